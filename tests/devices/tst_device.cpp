#include "device.h"
#include "devicesplugin.h"
#include "devicessingleton.h"

#include <QBuffer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

namespace {

// The two singleton instances as one engine gets them. QML names Devices as the uncreatable type
// registered after the singleton, so its provider is asked directly.
struct Singletons
{
    QObject *devices = nullptr;
    QObject *device = nullptr;
};

Singletons singletonsOf(QQmlEngine *engine)
{
    QQmlComponent component(engine);
    component.setData("import QtQml 2.0\nimport Veltro.Corvina.Devices 1.0\n"
                      "QtObject { property QtObject device: Device }",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    if (!object)
        return {};
    return {DevicesPlugin::singletonProvider(engine, engine),
            object->property("device").value<QObject *>()};
}

} // namespace

class tst_Device : public QObject
{
    Q_OBJECT

private slots:
    void baseTransport();
    void fromJsonFailures_data();
    void fromJsonFailures();
    void singletonsPerEngine();
    void fromJsonRegistersWithRecordedEngine();
};

void tst_Device::baseTransport()
{
    auto *buffer = new QBuffer;
    QPointer<QBuffer> watched(buffer);
    {
        Device device(buffer, nullptr);
        QCOMPARE(device.deviceType(), Device::DeviceType::DeviceTypeUnknown);
        QVERIFY(!device.connected());
        QVERIFY(buffer->open(QIODevice::ReadWrite));
        QVERIFY(device.connected());
        QCOMPARE(device.write("x", 1), qint64(-1));
        QCOMPARE(device.toJson(), QVariantMap());
    }
    QVERIFY(watched.isNull());
}

void tst_Device::fromJsonFailures_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("not JSON") << "{deviceType: SerialPort";
    QTest::newRow("empty text") << "";
    QTest::newRow("top level is an array") << R"([{"deviceType":"SerialPort"}])";
    QTest::newRow("empty object") << "{}";
    QTest::newRow("no deviceType") << R"({"deviceName":"COM3","address":{"deviceComPort":"COM3"}})";
    QTest::newRow("deviceType is a number")
            << R"({"deviceType":1,"deviceName":"COM3","address":{"deviceComPort":"COM3"}})";
    QTest::newRow("deviceType is null")
            << R"({"deviceType":null,"address":{"deviceComPort":"COM3"}})";
    QTest::newRow("unknown kind") << R"({"deviceType":"Zigbee","deviceName":"x","address":{}})";
    QTest::newRow("kind Unknown") << R"({"deviceType":"Unknown","deviceName":"x","address":{}})";
    QTest::newRow("kind DeviceTypeUnknown")
            << R"({"deviceType":"DeviceTypeUnknown","deviceName":"x","address":{}})";
    QTest::newRow("lower-case kind")
            << R"({"deviceType":"bluetoothle","deviceName":"x","address":{"btAddress":"00:11:22:33:44:55"}})";
    QTest::newRow("lower-case key")
            << R"({"devicetype":"SerialPort","address":{"deviceComPort":"COM3"}})";
    QTest::newRow("serial port without address")
            << R"({"deviceType":"SerialPort","deviceName":"COM3"})";
    QTest::newRow("serial port with null address")
            << R"({"deviceType":"SerialPort","deviceName":"COM3","address":null})";
    QTest::newRow("Bluetooth without name")
            << R"({"deviceType":"Bluetooth","address":{"sockAddr":1,"classOfDevice":2}})";
    QTest::newRow("Bluetooth with a number as name")
            << R"({"deviceType":"Bluetooth","deviceName":7,"address":{"sockAddr":1}})";
    QTest::newRow("Bluetooth without address")
            << R"({"deviceType":"Bluetooth","deviceName":"GPS"})";
    QTest::newRow("BluetoothLE with empty name")
            << R"({"deviceType":"BluetoothLE","deviceName":"","address":{"btAddress":"00:11:22:33:44:55"}})";
    QTest::newRow("BluetoothLE without address")
            << R"({"deviceType":"DeviceTypeBluetoothLE","deviceName":"Tag"})";
}

void tst_Device::fromJsonFailures()
{
    QFETCH(QString, json);
    QCOMPARE(Device::fromJson(json), nullptr);
}

void tst_Device::singletonsPerEngine()
{
    auto *first = new QQmlEngine;
    const Singletons a = singletonsOf(first);
    QVERIFY(a.devices && a.device);
    QCOMPARE(a.devices->parent(), first);
    QCOMPARE(a.device->parent(), first);
    QVERIFY(qobject_cast<Device *>(a.device));
    QVERIFY(qobject_cast<DevicesSingleton *>(a.devices));
    QCOMPARE(a.devices->metaObject()->propertyCount(), QObject::staticMetaObject.propertyCount());
    QCOMPARE(singletonsOf(first).device, a.device);
    QCOMPARE(singletonsOf(first).devices, a.devices);

    QPointer<QObject> oldDevices(a.devices), oldDevice(a.device);
    delete first;
    QVERIFY(oldDevices.isNull());
    QVERIFY(oldDevice.isNull());

    QQmlEngine second;
    const Singletons b = singletonsOf(&second);
    QVERIFY(b.devices && b.device);
    QCOMPARE(b.devices->parent(), &second);
    QCOMPARE(b.device->parent(), &second);
}

void tst_Device::fromJsonRegistersWithRecordedEngine()
{
    const auto record = [](const char *port) {
        return QStringLiteral(R"({"deviceType":"SerialPort","deviceName":"%1",)"
                              R"("address":{"deviceComPort":"%1","deviceBaudRate":9600}})")
                .arg(QLatin1String(port));
    };

    auto *first = new QQmlEngine;
    QVERIFY(singletonsOf(first).device);
    QPointer<Device> kept = Device::fromJson(record("ttyKEPT0"));
    QVERIFY(kept);
    QCOMPARE(qjsEngine(kept), first);
    QCOMPARE(QQmlEngine::objectOwnership(kept), QQmlEngine::JavaScriptOwnership);

    // The engine that owned the singleton is gone: nothing is registered, nothing dangles.
    delete first;
    QPointer<Device> orphan = Device::fromJson(record("ttyORPHAN0"));
    QVERIFY(orphan);
    QCOMPARE(qjsEngine(orphan), nullptr);

    QQmlEngine second;
    QVERIFY(singletonsOf(&second).device);
    QPointer<Device> adopted = Device::fromJson(record("ttyADOPTED0"));
    QVERIFY(adopted);
    QCOMPARE(qjsEngine(adopted), &second);
    delete orphan.data();
}

QTEST_GUILESS_MAIN(tst_Device)
#include "tst_device.moc"
