/*
 * Builds the sources Qt Positioning asks for, each around a feed read from the parameters. Both Qt
 * branches reach positionSource(), which makes the feed first, so that parameters giving no device
 * yield null instead of a source with nothing to read. Satellites take the same path, but in the
 * Qt 6 branch alone. Area monitors are refused in both.
 */
#include "devicepositionfactory.h"

#include "devicefeed.h"
#include "devicepositionsource.h"

namespace {

const QString RangeErrorParameter = QStringLiteral("corvina.userEquivalentRangeError");

// Qt's NMEA source tells accuracy from the dilutions of precision only with the receiver's range
// error, in metres, which the application knows and the sentences do not say.
QGeoPositionInfoSource *positionSource(QObject *parent, const QVariantMap &parameters)
{
    // The feed starts without a parent; the source's constructor adopts it, so deleting the source
    // deletes the feed too.
    DeviceFeed *feed = DeviceFeed::fromParameters(parameters, nullptr);
    if (!feed)
        return nullptr;
    auto *source = new DevicePositionSource(feed, parent);
    if (parameters.contains(RangeErrorParameter))
        source->setUserEquivalentRangeError(parameters.value(RangeErrorParameter).toDouble());
    return source;
}

} // namespace

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include "devicesatellitesource.h"

QGeoPositionInfoSource *DevicePositionFactory::positionInfoSource(QObject *parent,
                                                                  const QVariantMap &parameters)
{
    return positionSource(parent, parameters);
}

QGeoSatelliteInfoSource *DevicePositionFactory::satelliteInfoSource(QObject *parent,
                                                                    const QVariantMap &parameters)
{
    DeviceFeed *feed = DeviceFeed::fromParameters(parameters, nullptr);
    // Null from the feed, after its warning, goes on to Qt as null.
    return feed ? new DeviceSatelliteSource(feed, parent) : nullptr;
}

QGeoAreaMonitorSource *DevicePositionFactory::areaMonitor(QObject *, const QVariantMap &)
{
    return nullptr;
}
#else
QGeoPositionInfoSource *DevicePositionFactory::positionInfoSource(QObject *parent)
{
    // An empty map names no record, so this ends in null.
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
    return positionSource(parent, parameters);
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
