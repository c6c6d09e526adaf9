/*
 * Checks how Device::fromJson() turns a JSON record into a device: which records it refuses, which
 * QML engine the new device is registered with, and what a Bluetooth record reads back as. The
 * engine tests first load the Device singleton through deviceSingletonOf(), since fromJson()
 * registers devices with the engine recorded there. A serial port has one device at a time in the
 * process, so the tests use a different port name, or delete the earlier device, wherever they
 * need a new one.
 */
#include "device.h"
#include "devicesplugin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

namespace {

// The Device singleton as an engine gets it from QML, which records that engine for fromJson().
QObject *deviceSingletonOf(QQmlEngine *engine)
{
    // Reading the singleton into a property makes the engine create it. The component needs no
    // file, as its source is given inline.
    QQmlComponent component(engine);
    component.setData("import QtQml 2.0\nimport Veltro.Corvina.Devices 1.0\n"
                      "QtObject { property QtObject device: Device }",
                      QUrl());
    // Only the wrapper object is freed on return; the singleton stays with its engine. create()
    // gives null if the QML does not load, and the callers' QVERIFY then fails.
    QScopedPointer<QObject> object(component.create());
    return object ? object->property("device").value<QObject *>() : nullptr;
}

QString serialRecord(const char *port)
{
    // Both %1 markers are filled by the one arg() call, so the device's name and its port are the
    // same text.
    return QStringLiteral(R"({"deviceType":"SerialPort","deviceName":"%1",)"
                          R"("address":{"deviceComPort":"%1","deviceBaudRate":9600}})")
            .arg(QLatin1String(port));
}

// Whether any record of the given record's kind gives a device: one complete record per kind.
bool kindIsBuilt(const QString &record)
{
    // The prefix is cut so that both spellings find the same entry: DeviceTypeBluetoothLE is
    // looked up as BluetoothLE.
    const QString kind = QJsonDocument::fromJson(record.toUtf8())
                                 .object()
                                 .value(QLatin1String("deviceType"))
                                 .toString()
                                 .remove(QLatin1String("DeviceType"));
    const QHash<QString, QString> complete {
            {QStringLiteral("SerialPort"),
             R"({"deviceType":"SerialPort","deviceName":"COM3","address":{"deviceComPort":"COM3"}})"},
            {QStringLiteral("Bluetooth"),
             R"({"deviceType":"Bluetooth","deviceName":"GPS","address":{"sockAddr":1,"classOfDevice":2}})"},
            {QStringLiteral("BluetoothLE"),
             R"({"deviceType":"BluetoothLE","deviceName":"Tag","address":{"btAddress":"00:11:22:33:44:55","classOfDevice":7936}})"}};
    // The probe device is deleted at once. Call this only while no device for COM3 is in use, as
    // fromJson() would return that one and it would be deleted here.
    return QScopedPointer<Device>(Device::fromJson(complete.value(kind))) != nullptr;
}

} // namespace

// Data-driven tests of refused and accepted records, with two tests of engine registration and
// ownership between them.
class tst_DeviceRecord : public QObject
{
    Q_OBJECT

private slots:
    void fromJsonFailures_data();
    void fromJsonFailures();
    void fromJsonRegistersWithRecordedEngine();
    void restoringAgainKeepsTheDeviceAlive();
    void bluetoothRecords_data();
    void bluetoothRecords();
};

void tst_DeviceRecord::fromJsonFailures_data()
{
    QTest::addColumn<QString>("json");
    // The same record with the row's one fault mended, which gives a device: so the row fails
    // for the reason its name states. Empty where nothing mends it.
    QTest::addColumn<QString>("mended");
    QTest::newRow("not JSON") << "{deviceType: SerialPort"
                              << "";
    QTest::newRow("empty text") << ""
                                << "";
    QTest::newRow("top level is an array") << R"([{"deviceType":"SerialPort"}])"
                                           << "";
    QTest::newRow("empty object") << "{}"
                                  << "";
    QTest::newRow("no deviceType, which a serial port record needs")
            << R"({"deviceName":"COM3","address":{"deviceComPort":"COM3"}})"
            << R"({"deviceType":"SerialPort","deviceName":"COM3","address":{"deviceComPort":"COM3"}})";
    // The mended record differs in the type of deviceType alone, so a parser that took 1 as an
    // enum value would fail this row.
    QTest::newRow("deviceType is a number, not the text SerialPort")
            << R"({"deviceType":1,"deviceName":"COM3","address":{"deviceComPort":"COM3"}})"
            << R"({"deviceType":"SerialPort","deviceName":"COM3","address":{"deviceComPort":"COM3"}})";
    // Neither record has a deviceName: a serial port, unlike the Bluetooth kinds below, is
    // expected to give a device without one.
    QTest::newRow("deviceType is null")
            << R"({"deviceType":null,"address":{"deviceComPort":"COM3"}})"
            << R"({"deviceType":"SerialPort","address":{"deviceComPort":"COM3"}})";
    QTest::newRow("unknown kind") << R"({"deviceType":"Zigbee","deviceName":"x","address":{}})"
                                  << "";
    QTest::newRow("kind Unknown") << R"({"deviceType":"Unknown","deviceName":"x","address":{}})"
                                  << "";
    QTest::newRow("kind DeviceTypeUnknown")
            << R"({"deviceType":"DeviceTypeUnknown","deviceName":"x","address":{}})"
            << "";
    // Kinds are matched with their case: the two records differ only in bluetoothle against
    // BluetoothLE.
    QTest::newRow("lower-case kind bluetoothle, a complete BluetoothLE record otherwise")
            << R"({"deviceType":"bluetoothle","deviceName":"x","address":{"btAddress":"00:11:22:33:44:55"}})"
            << R"({"deviceType":"BluetoothLE","deviceName":"x","address":{"btAddress":"00:11:22:33:44:55"}})";
    // The doubled backslash leaves the escape for the JSON parser, so the zero byte ends up inside
    // the parsed kind. A comparison that stopped at the zero byte would see just SerialPort and
    // wrongly give a device.
    QTest::newRow("kind SerialPort followed by a zero byte and more")
            << QStringLiteral("{\"deviceType\":\"SerialPort\\u0000Zigbee\",\"deviceName\":\"COM3\","
                              "\"address\":{\"deviceComPort\":\"COM3\"}}")
            << R"({"deviceType":"SerialPort","deviceName":"COM3","address":{"deviceComPort":"COM3"}})";
    QTest::newRow("lower-case key devicetype")
            << R"({"devicetype":"SerialPort","address":{"deviceComPort":"COM3"}})"
            << R"({"deviceType":"SerialPort","address":{"deviceComPort":"COM3"}})";
    QTest::newRow("serial port without address")
            << R"({"deviceType":"SerialPort","deviceName":"COM3"})"
            << R"({"deviceType":"SerialPort","deviceName":"COM3","address":{"deviceComPort":"COM3"}})";
    QTest::newRow("serial port with null address")
            << R"({"deviceType":"SerialPort","deviceName":"COM3","address":null})"
            << R"({"deviceType":"SerialPort","deviceName":"COM3","address":{"deviceComPort":"COM3"}})";
    QTest::newRow("Bluetooth without name: named, the record gives a device")
            << R"({"deviceType":"Bluetooth","address":{"sockAddr":1,"classOfDevice":2}})"
            << R"({"deviceType":"Bluetooth","deviceName":"GPS","address":{"sockAddr":1,"classOfDevice":2}})";
    // The name 7 must not be converted to text; the quoted "7" is a valid name.
    QTest::newRow("Bluetooth with a number as name: with a text, the record gives a device")
            << R"({"deviceType":"Bluetooth","deviceName":7,"address":{"sockAddr":1}})"
            << R"({"deviceType":"Bluetooth","deviceName":"7","address":{"sockAddr":1}})";
    QTest::newRow("Bluetooth without address: with one, the record gives a device")
            << R"({"deviceType":"Bluetooth","deviceName":"GPS"})"
            << R"({"deviceType":"Bluetooth","deviceName":"GPS","address":{"sockAddr":1}})";
    QTest::newRow("BluetoothLE with empty name: named, the record gives a device")
            << R"({"deviceType":"BluetoothLE","deviceName":"","address":{"btAddress":"00:11:22:33:44:55"}})"
            << R"({"deviceType":"BluetoothLE","deviceName":"Tag","address":{"btAddress":"00:11:22:33:44:55"}})";
    // The prefixed kind is accepted, as the mended record shows, so the missing address is what
    // makes this one fail.
    QTest::newRow("BluetoothLE without address: with one, the record gives a device")
            << R"({"deviceType":"DeviceTypeBluetoothLE","deviceName":"Tag"})"
            << R"({"deviceType":"DeviceTypeBluetoothLE","deviceName":"Tag","address":{"btAddress":"00:11:22:33:44:55"}})";
}

// Runs each row in two steps: the faulty record must give null, then the mended one, if the row
// has one, must give a device.
void tst_DeviceRecord::fromJsonFailures()
{
    QFETCH(QString, json);
    QFETCH(QString, mended);
    QCOMPARE(Device::fromJson(json), nullptr);
    if (mended.isEmpty())
        return;

    // Deleting the device at the end of the row matters, since many rows use COM3: a device left
    // over would be returned to a later row instead of one built from its own record.
    QScopedPointer<Device> device(Device::fromJson(mended));
    // The reason is asked only for a failure: the kind's record may give this very device.
    if (!device)
        QFAIL(kindIsBuilt(mended) ? "the mended record gives no device"
                                  : "no record of this kind gives a device");
}

// Follows the recorded engine through three states: alive, deleted, and replaced by another. Each
// state restores a port name of its own, so fromJson() has to build a device rather than return an
// earlier one.
void tst_DeviceRecord::fromJsonRegistersWithRecordedEngine()
{
    // On the heap so that it can be deleted in the middle of the test.
    auto *first = new QQmlEngine;
    QVERIFY(deviceSingletonOf(first));
    QPointer<Device> kept = Device::fromJson(serialRecord("ttyKEPT0"));
    QVERIFY(kept);
    QCOMPARE(qjsEngine(kept), first);
    // With JavaScript ownership the engine's collector may delete the device, hence the QPointer,
    // which turns null if that happens.
    QCOMPARE(QQmlEngine::objectOwnership(kept), QQmlEngine::JavaScriptOwnership);

    // The engine that owned the singleton is gone: nothing is registered, nothing dangles.
    delete first;
    QPointer<Device> orphan = Device::fromJson(serialRecord("ttyORPHAN0"));
    QVERIFY(orphan);
    // qjsEngine() is null for an object no engine has taken on, which shows that the deleted
    // engine was forgotten.
    QCOMPARE(qjsEngine(orphan), nullptr);

    // Loading the singleton in a new engine must make fromJson() register devices again, now with
    // this engine.
    QQmlEngine second;
    QVERIFY(deviceSingletonOf(&second));
    QPointer<Device> adopted = Device::fromJson(serialRecord("ttyADOPTED0"));
    QVERIFY(adopted);
    QCOMPARE(qjsEngine(adopted), &second);
    // Deleted while its engine still exists, as second is destroyed only when the function
    // returns.
    delete orphan.data();
}

// The same registered device restored again and again stays one JavaScript-owned object that the
// collector leaves alone; once it is destroyed, the next restore builds and registers a new one.
void tst_DeviceRecord::restoringAgainKeepsTheDeviceAlive()
{
    QQmlEngine engine;
    QVERIFY(deviceSingletonOf(&engine));
    QPointer<Device> first = Device::fromJson(serialRecord("ttyAGAIN0"));
    QVERIFY(first);
    // Compares pointers: each of the 100 restores must return the first object, not an equal copy.
    for (int i = 0; i < 100; ++i)
        QCOMPARE(Device::fromJson(serialRecord("ttyAGAIN0")), first.data());
    // The collector does not delete a QObject on the spot but posts a deferred delete. Sending
    // those events here carries it out; without that step the check below would pass even for a
    // device already doomed.
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);
    QCOMPARE(qjsEngine(first), &engine);

    // Deleting the device must also free its port name, or the next restore would return a
    // dangling pointer.
    delete first.data();
    QPointer<Device> second = Device::fromJson(serialRecord("ttyAGAIN0"));
    QVERIFY(second);
    QCOMPARE(qjsEngine(second), &engine);
    QCOMPARE(QQmlEngine::objectOwnership(second), QQmlEngine::JavaScriptOwnership);
}

void tst_DeviceRecord::bluetoothRecords_data()
{
    // The address is expected as decimal text, the form address() returns, while the record holds
    // it as a number.
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("address");
    // The rows write their numbers with the ull suffix because Qt Test requires the value's type
    // to match the column's exactly.
    QTest::addColumn<qulonglong>("classOfDevice");

    // 113780617491 is 0x001A7DDA7113, the address 00:1A:7D:DA:71:13 as one number, and 7936 is
    // 0x1f00.
    QTest::newRow("address and class read back as written")
            << R"({"deviceType":"Bluetooth","deviceName":"GPS","address":{"sockAddr":113780617491,"classOfDevice":7936}})"
            << "113780617491" << 7936ull;
    QTest::newRow("the DeviceType prefix reads the same")
            << R"({"deviceType":"DeviceTypeBluetooth","deviceName":"GPS","address":{"sockAddr":113780617491,"classOfDevice":7936}})"
            << "113780617491" << 7936ull;
    // 281474976710655 is 2^48 - 1, all six bytes 0xff. It is below 2^53, so it stays exact even
    // where JSON numbers are held as doubles.
    QTest::newRow("the largest address")
            << R"({"deviceType":"Bluetooth","deviceName":"GPS","address":{"sockAddr":281474976710655}})"
            << "281474976710655" << 0ull;
    // Here sockAddr is the absent number and classOfDevice the negative one: -5 must give 0, not
    // wrap round to a huge unsigned value.
    QTest::newRow("absent or negative numbers read as 0")
            << R"({"deviceType":"Bluetooth","deviceName":"GPS","address":{"classOfDevice":-5}})"
            << "0" << 0ull;
}

void tst_DeviceRecord::bluetoothRecords()
{
    QFETCH(QString, json);
    QFETCH(QString, address);
    QFETCH(qulonglong, classOfDevice);

    std::unique_ptr<Device> device(Device::fromJson(json));
    QVERIFY(device);
    QCOMPARE(device->deviceType(), Device::DeviceType::DeviceTypeBluetooth);
    QCOMPARE(device->name(), QStringLiteral("GPS"));
    QCOMPARE(device->address(), address);
    // The record's name stands for the platform name: the device writes its record again.
    const QVariantMap expected {
            {"deviceType", "Bluetooth"},
            {"deviceName", "GPS"},
            {"address",
             QVariantMap {{"classOfDevice", classOfDevice}, {"sockAddr", address.toULongLong()}}}};
    // The written kind has no prefix even in the row that read DeviceTypeBluetooth, and
    // classOfDevice is written as 0 where the record had none.
    QCOMPARE(device->toJson(), expected);
}

// Runs on a QCoreApplication, which is enough for QQmlEngine and needs no display.
QTEST_GUILESS_MAIN(tst_DeviceRecord)
#include "tst_devicerecord.moc"
