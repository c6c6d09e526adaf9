/*
 * Makes the C++ classes available to QML and loads the plugin's translation. registerTypes() puts
 * the QML types under the given uri as version 1.0, and initializeEngine() does the work that
 * belongs to one engine. The two singleton providers first search the engine's children for an
 * instance and create one only if there is none, so the engine's child list is the sole record of
 * what exists.
 */
#include "devicesplugin.h"

#include "beacon.h"
#include "beacondiscoveryagent.h"
#include "beaconregion.h"
#include "bluetoothlecharacteristic.h"
#include "bluetoothledescriptor.h"
#include "bluetoothledevice.h"
#include "bluetoothleserialdevice.h"
#include "bluetoothleservice.h"
#include "characteristiclistmodel.h"
#include "datasource.h"
#include "descriptorlistmodel.h"
#include "device.h"
#include "devicediscoveryagent.h"
#include "devicelistmodel.h"
#include "devicessingleton.h"
#include "gpsddevice.h"
#include "logging.h"
#include "nmeasource.h"
#include "serialbluetoothdevice.h"
#include "serialdevice.h"
#include "serialportdevice.h"
#include "servicelistmodel.h"
#include "tcpdevice.h"
#include "udpdevice.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSerialPort>
#include <QTranslator>
#include <QtQml>

namespace {

// Each engine has its own instances, as its children: an engine destroys its singletons with
// itself, so one shared between engines would be gone for the others.
template<typename Singleton>
Singleton *engineInstance(QQmlEngine *engine)
{
    const QObjectList children = engine->children();
    for (QObject *child : children) {
        // The class must match exactly, which a qobject_cast would not ensure: a SerialDevice that
        // is a child of the engine is also a Device, but must not be taken for the Device
        // singleton. Only direct children are searched.
        if (child->metaObject() == &Singleton::staticMetaObject)
            return static_cast<Singleton *>(child);
    }
    return nullptr;
}

// The text of a type's QML_UNCREATABLE declaration: registration and the type information that
// Qt's tools read say the same.
template<typename T>
QString uncreatableReason()
{
    // The lookup also covers base classes, so a type without a declaration of its own gives the
    // text of its nearest base that has one. If there is none, the index is -1, the value is null
    // and the result is an empty string.
    const QMetaObject &meta = T::staticMetaObject;
    return QString::fromUtf8(
            meta.classInfo(meta.indexOfClassInfo("QML.UncreatableReason")).value());
}

} // namespace

// A creatable type can be written as an element in QML. An uncreatable one can only be named, for
// instance for its enums, and trying to create it reports the reason given here.
void DevicesPlugin::registerTypes(const char *uri)
{
    qmlRegisterSingletonType<DevicesSingleton>(uri, 1, 0, "Devices", singletonProvider);
    qmlRegisterUncreatableType<DevicesSingleton>(uri, 1, 0, "Devices",
                                                 uncreatableReason<DevicesSingleton>());
    qmlRegisterType<DeviceDiscoveryAgent>(uri, 1, 0, "DeviceDiscoveryAgent");
    qmlRegisterSingletonType<Device>(uri, 1, 0, "Device", deviceSingletonProvider);
    qmlRegisterUncreatableType<SerialDevice>(uri, 1, 0, "SerialDevice",
                                             uncreatableReason<SerialDevice>());
    qmlRegisterUncreatableType<SerialBluetoothDevice>(uri, 1, 0, "SerialBluetoothDevice",
                                                      uncreatableReason<SerialBluetoothDevice>());
    qmlRegisterUncreatableType<DeviceListModel>(uri, 1, 0, "DeviceListModel",
                                                uncreatableReason<DeviceListModel>());
    qmlRegisterType<DataSource>(uri, 1, 0, "DataSource");
    qmlRegisterType<NmeaSource>(uri, 1, 0, "NmeaSource");
    qmlRegisterType<SerialPortDevice>(uri, 1, 0, "SerialPortDevice");
    // Registered under the exact spelling given, so that code which finds a type by its name, as a
    // queued connection may for its arguments, can copy the value.
    qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");
    qRegisterMetaType<Device *>("Device*");
    qmlRegisterUncreatableType<BluetoothLEDevice>(uri, 1, 0, "BluetoothLEDevice",
                                                  uncreatableReason<BluetoothLEDevice>());
    qmlRegisterUncreatableType<ServiceListModel>(uri, 1, 0, "ServiceListModel",
                                                 uncreatableReason<ServiceListModel>());
    qmlRegisterType<BluetoothLEService>(uri, 1, 0, "BluetoothLEService");
    qmlRegisterUncreatableType<CharacteristicListModel>(
            uri, 1, 0, "CharacteristicListModel", uncreatableReason<CharacteristicListModel>());
    qmlRegisterType<BluetoothLECharacteristic>(uri, 1, 0, "BluetoothLECharacteristic");
    qmlRegisterUncreatableType<DescriptorListModel>(uri, 1, 0, "DescriptorListModel",
                                                    uncreatableReason<DescriptorListModel>());
    qmlRegisterType<BluetoothLEDescriptor>(uri, 1, 0, "BluetoothLEDescriptor");
    qRegisterMetaType<BeaconDiscoveryAgent::State>("BeaconDiscoveryAgent::State");
    qmlRegisterType<BeaconDiscoveryAgent>(uri, 1, 0, "BeaconDiscoveryAgent");
    qmlRegisterType<BeaconRegion>(uri, 1, 0, "BeaconRegion");
    qmlRegisterUncreatableType<Beacon>(uri, 1, 0, "Beacon", uncreatableReason<Beacon>());
    qmlRegisterType<TcpDevice>(uri, 1, 0, "TcpDevice");
    qmlRegisterType<UdpDevice>(uri, 1, 0, "UdpDevice");
    qmlRegisterType<GpsdDevice>(uri, 1, 0, "GpsdDevice");
    qmlRegisterUncreatableType<BluetoothLESerialDevice>(
            uri, 1, 0, "BluetoothLESerialDevice", uncreatableReason<BluetoothLESerialDevice>());
}

void DevicesPlugin::initializeEngine(QQmlEngine *engine, const char *uri)
{
    // The engine owns the translator, and a QTranslator removes itself from the application when
    // destroyed, so the texts go with the engine.
    auto *translator = new QTranslator(engine);
    const QStringList languages = QLocale::system().uiLanguages();
    // Guards first(), which must not be called on an empty list.
    if (!languages.isEmpty()) {
        // QLocale turns the language tag into the form used in the file names: "de-DE" becomes
        // "de_DE", so CorvinaDevicesPlugin_de_DE is tried first. QTranslator then shortens the
        // name at each underscore, so CorvinaDevicesPlugin_de serves as well. If nothing loads,
        // the source texts stay.
        const QString locale = QLocale(languages.first()).name();
        if (translator->load(QStringLiteral("CorvinaDevicesPlugin_") + locale,
                             QStringLiteral(":/languages"))) {
            if (!QCoreApplication::installTranslator(translator))
                qCDebug(lcDevices) << Q_FUNC_INFO << "installTranslator() Failed";
        }
    }
    QQmlExtensionPlugin::initializeEngine(engine, uri);
}

QObject *DevicesPlugin::singletonProvider(QQmlEngine *engine, QJSEngine *)
{
    DevicesSingleton *instance = engineInstance<DevicesSingleton>(engine);
    qDebug() << Q_FUNC_INFO << instance;
    // The engine as parent is what lets engineInstance() find this object on a later call.
    if (!instance)
        instance = new DevicesSingleton(engine);
    return instance;
}

QObject *DevicesPlugin::deviceSingletonProvider(QQmlEngine *engine, QJSEngine *)
{
    Device *instance = engineInstance<Device>(engine);
    qDebug() << Q_FUNC_INFO << instance;
    // Reached only when the engine has no child that is exactly a Device; the engine is handed on
    // to newSingleton().
    if (!instance)
        instance = Device::newSingleton(engine);
    return instance;
}
