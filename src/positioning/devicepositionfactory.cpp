#include "devicepositionfactory.h"

#include "devicefeed.h"
#include "devicepositionsource.h"

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include "devicesatellitesource.h"

QGeoPositionInfoSource *DevicePositionFactory::positionInfoSource(QObject *parent,
                                                                  const QVariantMap &parameters)
{
    DeviceFeed *feed = DeviceFeed::fromParameters(parameters, nullptr);
    return feed ? new DevicePositionSource(feed, parent) : nullptr;
}

QGeoSatelliteInfoSource *DevicePositionFactory::satelliteInfoSource(QObject *parent,
                                                                    const QVariantMap &parameters)
{
    DeviceFeed *feed = DeviceFeed::fromParameters(parameters, nullptr);
    return feed ? new DeviceSatelliteSource(feed, parent) : nullptr;
}

QGeoAreaMonitorSource *DevicePositionFactory::areaMonitor(QObject *, const QVariantMap &)
{
    return nullptr;
}
#else
QGeoPositionInfoSource *DevicePositionFactory::positionInfoSource(QObject *parent)
{
    return positionInfoSourceWithParameters(parent, {});
}

QGeoSatelliteInfoSource *DevicePositionFactory::satelliteInfoSource(QObject *)
{
    return nullptr;
}

QGeoAreaMonitorSource *DevicePositionFactory::areaMonitor(QObject *)
{
    return nullptr;
}

QGeoPositionInfoSource *DevicePositionFactory::positionInfoSourceWithParameters(
        QObject *parent, const QVariantMap &parameters)
{
    DeviceFeed *feed = DeviceFeed::fromParameters(parameters, nullptr);
    return feed ? new DevicePositionSource(feed, parent) : nullptr;
}

QGeoSatelliteInfoSource *DevicePositionFactory::satelliteInfoSourceWithParameters(
        QObject *, const QVariantMap &)
{
    return nullptr;
}

QGeoAreaMonitorSource *DevicePositionFactory::areaMonitorWithParameters(QObject *,
                                                                        const QVariantMap &)
{
    return nullptr;
}
#endif
