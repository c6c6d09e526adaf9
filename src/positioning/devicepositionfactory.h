/*
 * Declares the plugin's factory twice, and the Qt version picks the one that is compiled, because
 * the interface changed between Qt 5 and Qt 6. In Qt 6 each method takes the parameters. In Qt 5
 * the methods without parameters come from the older interface, and those with them from its V2
 * extension. Signatures and the interface identifier have to match the Qt built against, or the
 * plugin does not load or compile.
 */
#ifndef DEVICEPOSITIONFACTORY_H
#define DEVICEPOSITIONFACTORY_H

#include <QGeoPositionInfoSourceFactory>
#include <QObject>
#include <QVariantMap>

// Qt Positioning's plugin "corvina": sources reading the device that the parameter
// corvina.record gives by its JSON record. Without a usable record it makes none, as Qt's
// serialnmea makes none without a port.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
class DevicePositionFactory : public QObject, public QGeoPositionInfoSourceFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.position.sourcefactory/6.0"
                      FILE "devicepositionfactory.json")
    Q_INTERFACES(QGeoPositionInfoSourceFactory)

public:
    // The source returned belongs to the parent, or to the caller when the parent is null.
    QGeoPositionInfoSource *positionInfoSource(QObject *parent,
                                               const QVariantMap &parameters) override;
    QGeoSatelliteInfoSource *satelliteInfoSource(QObject *parent,
                                                 const QVariantMap &parameters) override;
    // Gives null whatever the parameters.
    QGeoAreaMonitorSource *areaMonitor(QObject *parent, const QVariantMap &parameters) override;
};
#else
class DevicePositionFactory : public QObject, public QGeoPositionInfoSourceFactoryV2
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.position.sourcefactory/5.0"
                      FILE "devicepositionfactory.json")
    Q_INTERFACES(QGeoPositionInfoSourceFactoryV2)

public:
    // Has no way to name a device, so it comes back null; a usable record arrives through
    // positionInfoSourceWithParameters().
    QGeoPositionInfoSource *positionInfoSource(QObject *parent) override;
    QGeoSatelliteInfoSource *satelliteInfoSource(QObject *parent) override;
    QGeoAreaMonitorSource *areaMonitor(QObject *parent) override;
    QGeoPositionInfoSource *positionInfoSourceWithParameters(
            QObject *parent, const QVariantMap &parameters) override;
    // Null even with a usable record: satellites need the Qt 6 branch.
    QGeoSatelliteInfoSource *satelliteInfoSourceWithParameters(
            QObject *parent, const QVariantMap &parameters) override;
    QGeoAreaMonitorSource *areaMonitorWithParameters(QObject *parent,
                                                     const QVariantMap &parameters) override;
};
#endif

#endif // DEVICEPOSITIONFACTORY_H
