#ifndef DEVICEPOSITIONSOURCE_H
#define DEVICEPOSITIONSOURCE_H

#include <QNmeaPositionInfoSource>

class DeviceFeed;

// Positions from a device's sentences: Qt's own NMEA source in real-time mode reads them, so they
// are what it gives for the same sentences, field by field; this adds the device's link, opened
// at the first start or request, and its errors: a link that cannot be made is an AccessError,
// one that ends a ClosedError, and the next sentence over it clears the error.
class DevicePositionSource : public QNmeaPositionInfoSource
{
    Q_OBJECT

public:
    // Takes the feed.
    DevicePositionSource(DeviceFeed *feed, QObject *parent);

    Error error() const override;

public slots:
    void startUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    void feedStateChanged();
    void setLinkError(Error error);

    DeviceFeed *m_feed;
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5's NMEA source keeps no error of its own that a subclass can set.
    Error m_error = NoError;
#endif
};

#endif // DEVICEPOSITIONSOURCE_H
