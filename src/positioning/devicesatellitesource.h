#ifndef DEVICESATELLITESOURCE_H
#define DEVICESATELLITESOURCE_H

#include <QNmeaSatelliteInfoSource>

class DeviceFeed;

// The satellites of a device's sentences, read by Qt's own NMEA satellite source (Qt 6), with the
// device's link and its errors as DevicePositionSource has them.
class DeviceSatelliteSource : public QNmeaSatelliteInfoSource
{
    Q_OBJECT

public:
    // Takes the feed.
    DeviceSatelliteSource(DeviceFeed *feed, QObject *parent);

public slots:
    void startUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    void feedStateChanged();

    DeviceFeed *m_feed;
};

#endif // DEVICESATELLITESOURCE_H
