/*
 * Drives the characteristic, descriptor and service objects and their list models against a fake
 * BlueZ, and compares what the object holds, what its row shows and which calls reached the
 * peripheral. initTestCase connects one device and discovers its two services, which the cases
 * then share. Qt Test runs the private slots in the order they are declared, so values and errors
 * left on the shared objects carry over to later cases. Requests are answered through the event
 * loop, so a case waits for a signal, polls with QTRY_COMPARE or calls settle() before it judges
 * the outcome.
 */
#include "bluetoothlecharacteristic.h"
#include "bluetoothledescriptor.h"
#include "bluetoothledevice.h"
#include "bluetoothleservice.h"
#include "characteristiclistmodel.h"
#include "debugtext_p.h"
#include "descriptorlistmodel.h"
#include "fakebluez.h"
#include "logcapture.h"
#include "peripheral.h"
#include "servicelistmodel.h"

#include <QJSEngine>
#include <QLowEnergyService>
#include <QPointer>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

#include <memory>

// One connected peripheral whose services have their details, shared by the cases; each case
// leaves the lists as it found them, except the last ones, which say so.
class tst_Gatt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Qt Test pairs a slot ending in _data with the slot of the same name without it: the first
    // fills a table, and the second runs once for each row of it. init() runs again before each
    // row as well.
    void characteristicRows_data();
    void characteristicRows();
    void descriptorRows_data();
    void descriptorRows();
    void readAndWrite();
    void writeAndReadNeedTheirProperty_data();
    void writeAndReadNeedTheirProperty();
    void descriptorReadAndWrite();
    void switches_data();
    void switches();
    void objectsMadeByQml();
    void notificationUpdatesRowAndObject();
    void notificationReachesTheObjectsOfItsCharacteristic();
    void handlerEndsTheServiceOfItsNotification();
    void getByUuid_data();
    void getByUuid();
    void outOfRange_data();
    void outOfRange();
    void handedOutObjectsStayAlive_data();
    void handedOutObjectsStayAlive();
    void writesSendTheBytes_data();
    void writesSendTheBytes();
    void failuresReachTheObject_data();
    void failuresReachTheObject();
    void failureOfAnotherObjectsRequest();
    void configurationFollowsTheSwitch();
    void oneDebugLinePerNotification();
    void debugLineQuotesBytesAsQDebug_data();
    void debugLineQuotesBytesAsQDebug();
    // The place of these cases matters. clearReleasesTheRows leaves the information service
    // without rows and notificationForAnUnlistedCharacteristic leaves the sensor service with one,
    // so a case that counts on the four sensor rows must be declared above them. The order of the
    // definitions further down has no effect.
    void clearReleasesTheRows();
    void rowsOfDestroyedObjects();
    void notificationForAnUnlistedCharacteristic();

private:
    // Takes the UUID without braces, as the Peripheral constants hold it. The object belongs to
    // the sensor service's list, so a case must neither delete it nor use it after the list is
    // cleared.
    BluetoothLECharacteristic *characteristic(const QString &uuid) const;
    // The Qt service behind m_sensor, for cases that make their own characteristic objects on it
    // or write a descriptor past them. Null when the device has no such child.
    QLowEnergyService *sensorService() const;
    // Waits until the service has answered everything asked before this call.
    bool settle();

    // Declared ahead of m_device, and members are destroyed in reverse order, so the device goes
    // first even when cleanupTestCase did not get that far.
    FakeBluez m_bed;
    QString m_adapter;
    Peripheral m_p;
    std::unique_ptr<BluetoothLEDevice> m_device;
    // Outlives the objects handed to it, as an application's engine does.
    std::unique_ptr<QQmlEngine> m_engine;
    // Plain observers: these two do not keep the services alive, and they turn null by themselves
    // when a service is destroyed.
    QPointer<BluetoothLEService> m_sensor;
    QPointer<BluetoothLEService> m_information;
};

// Builds the shared fixture step by step, each step needing the one before: bus, adapter,
// peripheral, connection, service list, details. When a check here fails, Qt Test runs none of the
// cases.
void tst_Gatt::initTestCase()
{
    QVERIFY(m_bed.start());
    m_engine = std::make_unique<QQmlEngine>();
    m_adapter = m_bed.addAdapter();
    m_p = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo"));
    m_device = std::make_unique<BluetoothLEDevice>(m_p.info(), QString());
    m_device->setConnected(true);
    QTRY_COMPARE(m_device->services()->count(), 2);
    // The positions are relied on throughout: service 0 is the sensor service with four
    // characteristics, service 1 the information service with one.
    m_sensor = m_device->services()->get(0);
    m_information = m_device->services()->get(1);
    m_sensor->discoverDetails();
    // Waiting for the details is what makes the rows usable. Before that, characteristic() would
    // have nothing to find.
    QTRY_COMPARE(m_sensor->serviceState(), BluetoothLEService::DetailsDiscovered);
    m_information->discoverDetails();
    QTRY_COMPARE(m_information->serviceState(), BluetoothLEService::DetailsDiscovered);
}

// Takes the fixture down with the bus last, so the device is destroyed and the deferred deletions
// are delivered while the fake BlueZ still runs.
void tst_Gatt::cleanupTestCase()
{
    m_engine.reset();
    m_device.reset();
    // Lists delete the objects they drop later; the leak checker looks once the loop is gone.
    for (int nesting = 0; nesting < 3; ++nesting)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_bed.stop();
}

// Empties the call records before each case and each data row, so that a case can compare a whole
// list of calls and not see the reads of discovery or the writes of its predecessor. Values,
// errors and switches are not reset here; a case that changes them has to allow for that itself.
void tst_Gatt::init()
{
    for (const QString &path :
         {m_p.measurement, m_p.command, m_p.alarm, m_p.silent, m_p.measurementCcc, m_p.alarmCcc,
          m_p.measurementDescription, m_p.measurementVendor})
        m_bed.clearCalls(path);
}

// getByUuid() matches the braced form only, so the braces are added here. The search covers the
// sensor service; a UUID of the information service gives null.
BluetoothLECharacteristic *tst_Gatt::characteristic(const QString &uuid) const
{
    return m_sensor->characteristics()->getByUuid('{' + uuid + '}');
}

// Searches the device's children by UUID and not by position, since the information service has a
// QLowEnergyService of its own among them.
QLowEnergyService *tst_Gatt::sensorService() const
{
    const auto services = m_device->findChildren<QLowEnergyService *>();
    for (QLowEnergyService *service : services) {
        if (service->serviceUuid() == QBluetoothUuid(Peripheral::SensorService))
            return service;
    }
    return nullptr;
}

// The service runs one request at a time, in order: once a read asked now is answered, every
// request made before it has reached the peripheral. It reads a descriptor, which changes no
// characteristic's value.
bool tst_Gatt::settle()
{
    QLowEnergyService *service = sensorService();
    // The spy counts a read of any descriptor of this service. settle() therefore marks the right
    // moment only while no other descriptor read is under way; a read still pending from the case
    // would end the wait too early.
    QSignalSpy read(service, &QLowEnergyService::descriptorRead);
    service->readDescriptor(
            service->characteristic(QBluetoothUuid(Peripheral::Measurement))
                    .descriptor(QBluetoothUuid::DescriptorType::CharacteristicUserDescription));
    // False after five seconds without an answer, which is why the callers wrap the call in
    // QVERIFY.
    return read.wait(5000);
}

// The information column picks the service, and row is the position in that service's list. The
// UUIDs stand without braces, and the test adds them. An empty value is expected where the
// characteristic cannot be read, because discovery then had nothing to fetch.
void tst_Gatt::characteristicRows_data()
{
    QTest::addColumn<bool>("information");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("properties");
    QTest::addColumn<QByteArray>("value");

    // "ab" is also what readAndWrite and writesSendTheBytes put back on the peripheral when they
    // end.
    QTest::newRow("read, write and notify, listed in table order")
            << false << 0 << Peripheral::Measurement << QString()
            << QStringList {"Notify", "Read", "Write"} << QByteArray("ab");
    QTest::newRow("write without response only, nothing read at discovery")
            << false << 1 << Peripheral::Command << QString() << QStringList {"WriteNoResponse"}
            << QByteArray();
    QTest::newRow("indicate only") << false << 2 << Peripheral::Alarm << QString()
                                   << QStringList {"Indicate"} << QByteArray();
    QTest::newRow("notify without a configuration descriptor")
            << false << 3 << Peripheral::Silent << QString() << QStringList {"Notify"}
            << QByteArray();
    QTest::newRow("a 16-bit UUID in its braced 128-bit form, with Qt's name")
            << true << 0 << Peripheral::ManufacturerName
            << QStringLiteral("Manufacturer Name String") << QStringList {"Read"}
            << QByteArray("Veltro");
}

// Has to run before the cases that read, write or notify. Afterwards the row no longer shows the
// value of discovery, and the object holds a value of its own, which the last check rules out.
void tst_Gatt::characteristicRows()
{
    QFETCH(bool, information);
    QFETCH(int, row);
    QFETCH(QString, uuid);
    QFETCH(QString, name);
    QFETCH(QStringList, properties);
    QFETCH(QByteArray, value);

    CharacteristicListModel *list = (information ? m_information : m_sensor)->characteristics();
    QCOMPARE(list->count(), information ? 1 : 4);
    const QModelIndex index = list->index(row);
    const QString braced = '{' + uuid + '}';
    QCOMPARE(list->data(index, CharacteristicListModel::UuidRole).toString(), braced);
    QCOMPARE(list->data(index, CharacteristicListModel::NameRole).toString(), name);
    QCOMPARE(list->data(index, CharacteristicListModel::PropertiesRole).toStringList(), properties);
    QCOMPARE(list->data(index, CharacteristicListModel::ValidRole).toBool(), true);
    QCOMPARE(list->data(index, CharacteristicListModel::ValueRole).toByteArray(), value);
    // The model answers its own roles only; a view that asks for the display text gets an invalid
    // value.
    QVERIFY(!list->data(index, Qt::DisplayRole).isValid());

    BluetoothLECharacteristic *object = list->get(row);
    QCOMPARE(object->uuid(), braced);
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters, also for a UUID that is
    // assigned as 16 bits.
    QCOMPARE(object->uuid().length(), 38);
    QCOMPARE(object->properties(), properties);
    // The value found at discovery goes only into the list.
    QVERIFY(!object->value().isValid());
}

// The three descriptors of the measurement characteristic in table order; later cases reach them
// by these positions: 0 for the configuration, 1 for the user description, 2 for the vendor's own.
// A type that Qt does not know is expected as 0.
void tst_Gatt::descriptorRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("Client Characteristic Configuration")
            << 0 << QStringLiteral("{00002902-0000-1000-8000-00805f9b34fb}")
            << QStringLiteral("Client Characteristic Configuration") << 0x2902
            << QByteArray::fromHex("0000");
    QTest::newRow("user description")
            << 1 << QStringLiteral("{00002901-0000-1000-8000-00805f9b34fb}")
            << QStringLiteral("Characteristic User Description") << 0x2901
            << QByteArray("Temperature");
    QTest::newRow("a type unknown to Qt")
            << 2 << '{' + Peripheral::VendorDescriptor + '}' << QString() << 0 << QByteArray("v1");
}

// Like characteristicRows, this needs descriptor objects that have not been read yet. settle()
// reads the user description, so a case that calls it cannot come earlier.
void tst_Gatt::descriptorRows()
{
    QFETCH(int, row);
    QFETCH(QString, uuid);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QByteArray, value);

    DescriptorListModel *list = characteristic(Peripheral::Measurement)->descriptors();
    QCOMPARE(list->count(), 3);
    const QModelIndex index = list->index(row);
    QCOMPARE(list->data(index, DescriptorListModel::UuidRole).toString(), uuid);
    QCOMPARE(list->data(index, DescriptorListModel::NameRole).toString(), name);
    QCOMPARE(list->data(index, DescriptorListModel::TypeRole).toInt(), type);
    QCOMPARE(list->data(index, DescriptorListModel::ValidRole).toBool(), true);
    QCOMPARE(list->data(index, DescriptorListModel::ValueRole).toByteArray(), value);
    QVERIFY(!list->get(row)->value().isValid());
    // A characteristic without descriptors still has a list, which is empty and not null.
    QCOMPARE(characteristic(Peripheral::Command)->descriptors()->count(), 0);
}

// Follows one value through a read and a write with response. The peripheral goes from "ab" to
// "cd" behind the object's back, the read fetches "cd", and the write then replaces it with "AT";
// after both steps the object and row 0 must agree.
void tst_Gatt::readAndWrite()
{
    BluetoothLECharacteristic *measurement = characteristic(Peripheral::Measurement);
    CharacteristicListModel *list = m_sensor->characteristics();
    QSignalSpy valueChanged(measurement, &BluetoothLECharacteristic::valueChanged);

    // The new value differs from the one found at discovery, so a read that returned the old one
    // would be noticed.
    m_bed.setValue(m_p.measurement, "cd");
    measurement->read();
    QVERIFY(valueChanged.wait(5000));
    QCOMPARE(measurement->value().toByteArray(), QByteArray("cd"));
    // The row follows what was read, written and notified.
    QCOMPARE(list->data(list->index(0), CharacteristicListModel::ValueRole).toByteArray(),
             QByteArray("cd"));

    // No mode is given, and the call recorded below is a "request": the default is a write with
    // response. That is why a confirmation, and with it valueChanged, can be waited for.
    measurement->write(QStringLiteral("AT"));
    QVERIFY(valueChanged.wait(5000));
    QCOMPARE(measurement->value().toByteArray(), QByteArray("AT"));
    QCOMPARE(list->data(list->index(0), CharacteristicListModel::ValueRole).toByteArray(),
             QByteArray("AT"));
    QCOMPARE(measurement->error(), QString());
    // The whole record is compared, so an extra call would fail the case too. 4154 is "AT" in
    // hexadecimal: A is 41 and T is 54.
    QCOMPARE(
            m_bed.calls(m_p.measurement),
            (QStringList {QStringLiteral("ReadValue"), QStringLiteral("WriteValue request 4154")}));
    QCOMPARE(m_bed.value(m_p.measurement), QByteArray("AT"));
    // Every object of the service hears the confirmation; only its own changes.
    QVERIFY(!characteristic(Peripheral::Alarm)->value().isValid());
    // Changes the peripheral alone. The case ends without another read, so later cases must not
    // take "ab" for granted in the object or the row.
    m_bed.setValue(m_p.measurement, "ab");
}

// Pairs a request with a characteristic that lacks the property for it. The expected text names
// the missing property, and write with response and write without response are told apart: having
// one of them does not permit the other.
void tst_Gatt::writeAndReadNeedTheirProperty_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("error");

    const int withResponse = BluetoothLECharacteristic::WriteWithResponse;
    QTest::newRow("write on write-without-response only")
            << Peripheral::Command << true << withResponse
            << QStringLiteral("Write failed: the characteristic does not offer Write");
    // read() takes no mode; the value given here just fills the column.
    QTest::newRow("read without the read property")
            << Peripheral::Command << false << withResponse
            << QStringLiteral("Read failed: the characteristic does not offer Read");
    QTest::newRow("write on indicate only")
            << Peripheral::Alarm << true << withResponse
            << QStringLiteral("Write failed: the characteristic does not offer Write");
    QTest::newRow("write without response on write only")
            << Peripheral::Measurement << true << int(BluetoothLECharacteristic::WriteWithoutResponse)
            << QStringLiteral("Write without response failed: the characteristic does not offer "
                              "WriteNoResponse");
}

// A request without the matching property is turned down on the spot: the error is compared
// straight after the call, with no return to the event loop in between.
void tst_Gatt::writeAndReadNeedTheirProperty()
{
    QFETCH(QString, uuid);
    QFETCH(bool, write);
    QFETCH(int, mode);
    QFETCH(QString, error);
    BluetoothLECharacteristic *object = characteristic(uuid);
    QSignalSpy valueChanged(object, &BluetoothLECharacteristic::valueChanged);
    QSignalSpy errorChanged(object, &BluetoothLECharacteristic::errorChanged);
    // An error left by an earlier request is cleared first.
    const int cleared = object->error().isEmpty() ? 0 : 1;
    if (write)
        object->write(QStringLiteral("AT"), BluetoothLECharacteristic::WriteMode(mode));
    else
        object->read();
    QCOMPARE(object->error(), error);
    // Clearing an old error emits once and setting the new one emits again. The second row meets
    // the error that the first left on the command characteristic, so cleared is 1 and two signals
    // are expected; an object without an old error emits one.
    QCOMPARE(errorChanged.count(), cleared + 1);
    // Gives a request that went out after all the time to arrive and be recorded; without the wait
    // the two checks below would pass too easily.
    QVERIFY(settle());
    const QString path = uuid == Peripheral::Command ? m_p.command
            : uuid == Peripheral::Alarm              ? m_p.alarm
                                                     : m_p.measurement;
    QCOMPARE(m_bed.calls(path).filter(QStringLiteral("Write")), QStringList());
    QCOMPARE(valueChanged.count(), 0);
}

// Reads one descriptor and writes another of the same characteristic, with a spy on both, to show
// that an answer changes the object it is for and leaves its neighbour alone.
void tst_Gatt::descriptorReadAndWrite()
{
    DescriptorListModel *list = characteristic(Peripheral::Measurement)->descriptors();
    BluetoothLEDescriptor *description = list->get(1);
    BluetoothLEDescriptor *vendor = list->get(2);
    QSignalSpy descriptionChanged(description, &BluetoothLEDescriptor::valueChanged);
    QSignalSpy vendorChanged(vendor, &BluetoothLEDescriptor::valueChanged);

    m_bed.setValue(m_p.measurementDescription, "Temp (C)");
    description->read();
    QVERIFY(descriptionChanged.wait(5000));
    QCOMPARE(description->value().toByteArray(), QByteArray("Temp (C)"));
    // A read descriptor value goes to the object while the row keeps the value of discovery. This
    // differs from the characteristic list, whose row follows a read.
    QCOMPARE(list->data(list->index(1), DescriptorListModel::ValueRole).toByteArray(),
             QByteArray("Temperature"));

    // These four characters arrive as the four bytes 30 31 30 30, not as the two bytes 01 00.
    vendor->write(QStringLiteral("0100"));
    QVERIFY(vendorChanged.wait(5000));
    // Text goes as its UTF-8 bytes, not as hexadecimal.
    QCOMPARE(m_bed.value(m_p.measurementVendor), QByteArray("0100"));
    QCOMPARE(vendor->value().toByteArray(), QByteArray("0100"));
    // One signal each after one read and one write: neither object reacted to the other's answer.
    QCOMPARE(descriptionChanged.count(), 1);
    QCOMPARE(vendorChanged.count(), 1);
    m_bed.setValue(m_p.measurementDescription, "Temperature");
    m_bed.setValue(m_p.measurementVendor, "v1");
}

// Two things decide the outcome. Without a configuration descriptor nothing happens at all. With
// one, the flag follows the setter and signals once, while a call goes out only if the
// characteristic offers the kind asked for.
void tst_Gatt::switches_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("indicate");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("signalCount");

    QTest::newRow("notify on, offered")
            << Peripheral::Measurement << false << true << QStringList {"StartNotify"} << true << 1;
    // The object is new and its flag is already false, yet switching off still sends StopNotify
    // and emits one signal. The setter does not skip a value that is equal to the present one.
    QTest::newRow("notify off, offered") << Peripheral::Measurement << false << false
                                         << QStringList {"StopNotify"} << false << 1;
    QTest::newRow("indicate on, offered")
            << Peripheral::Alarm << true << true << QStringList {"StartNotify"} << true << 1;
    // The alarm characteristic has a configuration descriptor but offers indications only, so the
    // flag turns true although nothing is sent.
    QTest::newRow("notify on where only indicate is offered: flag only")
            << Peripheral::Alarm << false << true << QStringList() << true << 1;
    QTest::newRow("indicate on where only notify is offered: flag only")
            << Peripheral::Measurement << true << true << QStringList() << true << 1;
    QTest::newRow("notify without a configuration descriptor: nothing")
            << Peripheral::Silent << false << true << QStringList() << false << 0;
    QTest::newRow("indicate without a configuration descriptor: nothing")
            << Peripheral::Command << true << true << QStringList() << false << 0;
}

void tst_Gatt::switches()
{
    QFETCH(QString, uuid);
    QFETCH(bool, indicate);
    QFETCH(bool, enable);
    QFETCH(QStringList, calls);
    QFETCH(bool, flag);
    QFETCH(int, signalCount);

    // A fresh object per row, so that no flag carries over.
    BluetoothLECharacteristic object(characteristic(uuid)->characteristic(), sensorService());
    QSignalSpy notifyChanged(&object, &BluetoothLECharacteristic::enableNotifyChanged);
    QSignalSpy indicateChanged(&object, &BluetoothLECharacteristic::enableIndicateChanged);
    if (indicate)
        object.setEnableIndicate(enable);
    else
        object.setEnableNotify(enable);
    // The expected record can be empty, and an empty record means something only once a call that
    // was sent would have arrived.
    QVERIFY(settle());

    const QString path = uuid == Peripheral::Measurement ? m_p.measurement
            : uuid == Peripheral::Alarm                  ? m_p.alarm
            : uuid == Peripheral::Silent                 ? m_p.silent
                                                         : m_p.command;
    // "Notify" matches StartNotify as well as StopNotify. BlueZ has one pair of calls for both
    // kinds, so a switched indication shows up under the same names.
    QCOMPARE(m_bed.calls(path).filter(QStringLiteral("Notify")), calls);
    QCOMPARE(indicate ? object.enableIndicate() : object.enableNotify(), flag);
    QCOMPARE((indicate ? indicateChanged : notifyChanged).count(), signalCount);
    QCOMPARE((indicate ? notifyChanged : indicateChanged).count(), 0);
    // Switches the peripheral off again by a direct descriptor write, since the object with the
    // flag is about to go. Rows that sent no StartNotify have nothing to undo.
    if (!calls.isEmpty() && enable) {
        const QLowEnergyCharacteristic c = object.characteristic();
        sensorService()->writeDescriptor(
                c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration),
                QByteArray::fromHex("0000"));
        // Without this wait the StopNotify could arrive after init() has emptied the record for
        // the next row. "notify off, offered" would then find two StopNotify calls where it
        // expects one.
        QVERIFY(settle());
    }
}

// QML can create these types by itself, and such an object has no Qt service or characteristic
// behind it. Requests and setters must then return without effect, and the getters must give empty
// or default values, including a usable empty list.
void tst_Gatt::objectsMadeByQml()
{
    BluetoothLECharacteristic characteristic;
    QSignalSpy notifyChanged(&characteristic, &BluetoothLECharacteristic::enableNotifyChanged);
    characteristic.setEnableNotify(true);
    characteristic.setEnableIndicate(true);
    characteristic.read();
    characteristic.write(QStringLiteral("AT"));
    QVERIFY(!characteristic.enableNotify());
    QCOMPARE(notifyChanged.count(), 0);
    QVERIFY(!characteristic.valid());
    QCOMPARE(characteristic.properties(), QStringList());
    QCOMPARE(characteristic.descriptors()->count(), 0);

    BluetoothLEDescriptor descriptor;
    descriptor.read();
    descriptor.write(QStringLiteral("x"));
    QVERIFY(!descriptor.valid());
    // The same 0 that descriptorRows expects for a type unknown to Qt.
    QCOMPARE(descriptor.type().toInt(), 0);

    BluetoothLEService service;
    service.discoverDetails();
    QCOMPARE(service.name(), QString());
    QCOMPARE(service.uuid(), QString());
    QCOMPARE(service.serviceState(), BluetoothLEService::InvalidService);
    QCOMPARE(service.characteristics()->count(), 0);
}

// Checks how finely a notification is reported: the row, the object and the signals of the model,
// with the switch confirmed before and after.
void tst_Gatt::notificationUpdatesRowAndObject()
{
    CharacteristicListModel *list = m_sensor->characteristics();
    BluetoothLECharacteristic *measurement = list->get(0);
    BluetoothLEDescriptor *ccc = measurement->descriptors()->get(0);
    QSignalSpy cccChanged(ccc, &BluetoothLEDescriptor::valueChanged);
    measurement->setEnableNotify(true);
    // The configuration descriptor's object changes when the write is confirmed. Notifying before
    // that could send a value that nobody is subscribed to.
    QVERIFY(cccChanged.wait(5000));
    QCOMPARE(ccc->value().toByteArray(), QByteArray::fromHex("0100"));

    QSignalSpy valueChanged(measurement, &BluetoothLECharacteristic::valueChanged);
    // Made after the switch is confirmed, so the counts below belong to the notification alone.
    QSignalSpy reset(list, &QAbstractItemModel::modelReset);
    QSignalSpy dataChanged(list, &QAbstractItemModel::dataChanged);
    m_bed.notify(m_p.measurement, "xy");
    QVERIFY(valueChanged.wait(5000));
    QCOMPARE(measurement->value().toByteArray(), QByteArray("xy"));
    QCOMPARE(list->data(list->index(0), CharacteristicListModel::ValueRole).toByteArray(),
             QByteArray("xy"));
    // One row and one role change, nothing else.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(dataChanged.count(), 1);
    // The arguments of dataChanged are the first index, the last index and the roles. First and
    // last are both row 0, so a view redraws a single row.
    QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), list->index(0));
    QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), list->index(0));
    QCOMPARE(dataChanged.at(0).at(2).value<QVector<int>>(),
             QVector<int> {CharacteristicListModel::ValueRole});
    QCOMPARE(list->count(), 4);
    QVERIFY(!list->get(1)->value().isValid());

    // Switched off and waited for, both to leave the peripheral silent for the next case and to
    // have StopNotify in the record compared below.
    measurement->setEnableNotify(false);
    QVERIFY(cccChanged.wait(5000));
    QCOMPARE(m_bed.calls(m_p.measurement),
             (QStringList {QStringLiteral("StartNotify"), QStringLiteral("StopNotify")}));
}

// Each object of the characteristic hears the change, after the list's row and in the order they
// were made, also when one of them goes as it hears it; no other object hears it.
void tst_Gatt::notificationReachesTheObjectsOfItsCharacteristic()
{
    CharacteristicListModel *list = m_sensor->characteristics();
    BluetoothLECharacteristic *measurement = list->get(0);
    // Listens to the Qt service itself: descriptorWritten tells that the switch has been
    // confirmed, whichever object asked for it.
    QSignalSpy written(sensorService(), &QLowEnergyService::descriptorWritten);
    measurement->setEnableNotify(true);
    QVERIFY(written.wait(5000));
    QStringList heard;
    // Receiver of the connections below. It is declared after heard and so destroyed before it,
    // which ends the connections before the list that their lambdas write to is gone.
    QObject context;
    connect(list, &QAbstractItemModel::dataChanged, &context, [&] { heard << "row"; });
    connect(measurement, &BluetoothLECharacteristic::valueChanged, &context,
            [&] { heard << "object"; });
    // Held by a pointer so that its own handler can destroy it in the second round.
    auto second = std::make_unique<BluetoothLECharacteristic>(measurement->characteristic(),
                                                              sensorService());
    connect(second.get(), &BluetoothLECharacteristic::valueChanged, &context,
            [&] { heard << "second object"; });
    BluetoothLECharacteristic third(measurement->characteristic(), sensorService());
    connect(&third, &BluetoothLECharacteristic::valueChanged, &context,
            [&] { heard << "third object"; });
    // The remaining objects of both services add their UUID when they change, so a notification
    // delivered to the wrong object would spoil the comparison with the expected order.
    for (BluetoothLECharacteristic *other :
         {list->get(1), list->get(2), list->get(3), m_information->characteristics()->get(0)}) {
        connect(other, &BluetoothLECharacteristic::valueChanged, &context,
                [&heard, other] { heard << other->uuid(); });
    }
    const QStringList all {"row", "object", "second object", "third object"};

    m_bed.notify(m_p.measurement, "ef");
    QTRY_COMPARE(heard, all);
    QCOMPARE(second->value().toByteArray(), QByteArray("ef"));
    QCOMPARE(third.value().toByteArray(), QByteArray("ef"));

    heard.clear();
    // Slots run in the order they were connected. The earlier lambda notes "second object" first
    // and then this one destroys the sender, so the expected list is the same in both rounds.
    connect(second.get(), &BluetoothLECharacteristic::valueChanged, &context,
            [&] { second.reset(); });
    m_bed.notify(m_p.measurement, "gh");
    // "third object" must still be there: removing an object in the middle of the delivery must
    // not make the next one be skipped.
    QTRY_COMPARE(heard, all);
    QVERIFY(!second);
    QCOMPARE(third.value().toByteArray(), QByteArray("gh"));
    QVERIFY(settle());
    // QTRY_COMPARE stops at the first match. Comparing again after settle() catches a delivery
    // that came twice or late.
    QCOMPARE(heard, all);

    measurement->setEnableNotify(false);
    QVERIFY(written.wait(5000));
}

// The objects after the one whose handler ends the service hear nothing more of it.
void tst_Gatt::handlerEndsTheServiceOfItsNotification()
{
    // Has a peripheral and a device of its own, because the case destroys a service that the
    // shared fixture still needs.
    const Peripheral p = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo 2"));
    BluetoothLEDevice device(p.info(), QString());
    device.setConnected(true);
    QTRY_COMPARE(device.services()->count(), 2);
    BluetoothLEService *sensor = device.services()->get(0);
    sensor->discoverDetails();
    QTRY_COMPARE(sensor->serviceState(), BluetoothLEService::DetailsDiscovered);
    BluetoothLECharacteristic *measurement = sensor->characteristics()->get(0);
    QPointer<QLowEnergyService> service = device.findChild<QLowEnergyService *>();
    // findChild returns one service of the two; this makes sure that it is the sensor service, to
    // which the measurement belongs.
    QCOMPARE(service->serviceUuid(), QBluetoothUuid(Peripheral::SensorService));
    // Made after the list's object, so its turn in the delivery comes after the handler that
    // deletes the service.
    BluetoothLECharacteristic second(measurement->characteristic(), service);
    QSignalSpy secondChanged(&second, &BluetoothLECharacteristic::valueChanged);
    connect(measurement, &BluetoothLECharacteristic::valueChanged, service.data(),
            [&] { delete service; });

    // The signal is emitted directly instead of through the bus, so the whole chain, deletion
    // included, has run when this statement returns and the checks need no wait.
    emit service->characteristicChanged(measurement->characteristic(), QByteArray("ij"));
    QVERIFY(!service);
    // The object stores the value before it emits its signal; what the handler does to the service
    // cannot take the value back.
    QCOMPARE(measurement->value().toByteArray(), QByteArray("ij"));
    QCOMPARE(secondChanged.count(), 0);
    QVERIFY(second.serviceEnded());
    device.setConnected(false);
}

// The letter case of the digits does not matter, but the braces do: the same UUID without them
// finds nothing.
void tst_Gatt::getByUuid_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("found");

    const QString braced = '{' + Peripheral::Alarm + '}';
    QTest::newRow("braced lower case") << braced << true;
    QTest::newRow("braced upper case") << braced.toUpper() << true;
    QTest::newRow("without braces") << Peripheral::Alarm << false;
    QTest::newRow("unknown") << QStringLiteral("{0000aaaa-0000-1000-8000-00805f9b34fb}") << false;
}

void tst_Gatt::getByUuid()
{
    QFETCH(QString, uuid);
    QFETCH(bool, found);
    BluetoothLECharacteristic *characteristic = m_sensor->characteristics()->getByUuid(uuid);
    QCOMPARE(characteristic != nullptr, found);
    // The lookup returns the very object that get() returns for that row, not another one for the
    // same characteristic.
    if (found)
        QCOMPARE(characteristic, m_sensor->characteristics()->get(2));

    const QString ccc = QStringLiteral("{00002902-0000-1000-8000-00805F9B34FB}");
    DescriptorListModel *descriptors = m_sensor->characteristics()->get(0)->descriptors();
    QCOMPARE(descriptors->getByUuid(ccc), descriptors->get(0));
    // Of the 38 characters, mid(1, 36) leaves those between the braces.
    QVERIFY(!descriptors->getByUuid(ccc.mid(1, 36)));
}

// The model column is a number that the test turns into a list: 0 for services, 1 for
// characteristics, 2 for descriptors.
void tst_Gatt::outOfRange_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("warning");

    QTest::newRow("services") << 0 << QStringLiteral("ServiceModel: Index out of bound");
    QTest::newRow("characteristics")
            << 1 << QStringLiteral("CharacteristicModel: Index out of bound");
    QTest::newRow("descriptors") << 2 << QStringLiteral("DescriptorModel: Index out of bound");
}

// Asks each model for rows it does not have, by data() and by get(). The answer must be an invalid
// value or null, and the four questions together may log one warning, not one each.
void tst_Gatt::outOfRange()
{
    QFETCH(int, model);
    QFETCH(QString, warning);
    ServiceListModel *services = m_device->services();
    CharacteristicListModel *characteristics = m_sensor->characteristics();
    DescriptorListModel *descriptors = characteristics->get(0)->descriptors();
    const QAbstractListModel *list = model == 0 ? static_cast<QAbstractListModel *>(services)
            : model == 1                        ? static_cast<QAbstractListModel *>(characteristics)
                                                : descriptors;
    const int count = list->rowCount();
    // An index of another model stands for one a view kept from before a reset.
    QStringListModel other;
    // One row more than the list under test makes the index valid in itself but one past that
    // list's end. With 4 characteristics the other model has 5 rows, and index(4) has row 4.
    other.insertRows(0, count + 1);
    const QModelIndex beyond = other.index(count);

    // Starts here so that messages from fetching the lists above are not counted.
    LogCapture log;
    QVERIFY(!list->data(beyond, Qt::UserRole + 1).isValid());
    QVERIFY(!list->data(QModelIndex(), Qt::UserRole + 1).isValid());
    QObject *below = model == 0 ? static_cast<QObject *>(services->get(-1))
            : model == 1        ? static_cast<QObject *>(characteristics->get(-1))
                                : descriptors->get(-1);
    QObject *atCount = model == 0 ? static_cast<QObject *>(services->get(count))
            : model == 1          ? static_cast<QObject *>(characteristics->get(count))
                                  : descriptors->get(count);
    QVERIFY(!below);
    QVERIFY(!atCount);
    int warnings = 0;
    const auto entries = log.entries();
    for (const LogCapture::Entry &entry : entries)
        warnings += entry.type == QtWarningMsg;
    // The total comes first, so a second warning with a different text fails too; the next check
    // then pins down the text, the type and the category.
    QCOMPARE(warnings, 1);
    QCOMPARE(log.count(QtWarningMsg, warning, "default"), 1);
    QCOMPARE(list->flags(QModelIndex()), Qt::ItemIsEnabled);
    QVERIFY(list->flags(list->index(0)) & Qt::ItemIsSelectable);
}

// Each expression yields an object from one of the lists. In the last row the value of the second
// statement is the result, so that object is one which the engine has already been given.
void tst_Gatt::handedOutObjectsStayAlive_data()
{
    QTest::addColumn<QString>("expression");

    QTest::newRow("service by get") << QStringLiteral("services.get(1)");
    QTest::newRow("characteristic by get") << QStringLiteral("characteristics.get(2)");
    QTest::newRow("characteristic by getByUuid")
            << "characteristics.getByUuid('{" + Peripheral::Alarm.toUpper() + "}')";
    QTest::newRow("descriptor by getByUuid")
            << QStringLiteral("descriptors.getByUuid('{00002901-0000-1000-8000-00805f9b34fb}')");
    QTest::newRow("descriptor by get, twice")
            << QStringLiteral("descriptors.get(1); descriptors.get(1)");
}

// The QML engine may take an object returned by a method as its own and delete it once no script
// refers to it. The lists prevent that for their rows, and the case proves it by forcing a
// collection while nothing but the list refers to the object.
void tst_Gatt::handedOutObjectsStayAlive()
{
    QFETCH(QString, expression);
    QQmlEngine &engine = *m_engine;
    ServiceListModel *services = m_device->services();
    CharacteristicListModel *characteristics = m_sensor->characteristics();
    DescriptorListModel *descriptors = characteristics->get(0)->descriptors();
    // Done before newQObject(), which otherwise hands an object without a parent over to the
    // engine. A collection could then delete lists that the device and its services still use.
    for (QObject *list : {static_cast<QObject *>(services), static_cast<QObject *>(characteristics),
                          static_cast<QObject *>(descriptors)})
        QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty("services", engine.newQObject(services));
    engine.globalObject().setProperty("characteristics", engine.newQObject(characteristics));
    engine.globalObject().setProperty("descriptors", engine.newQObject(descriptors));

    // Nothing in the script or here holds the result: only the list can keep it.
    QPointer<QObject> object = engine.evaluate(expression).toQObject();
    QVERIFY(object);

    // The collector deletes objects by a deferred deletion, so collecting alone would prove
    // nothing: the deletion event has to be delivered before the pointer is checked.
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(object);
    QCOMPARE(services->count(), 2);
    QCOMPARE(characteristics->count(), 4);
    QCOMPARE(descriptors->count(), 3);
    // Asking again gives the same object, with its state, and not a replacement for the row.
    QCOMPARE(engine.evaluate(expression).toQObject(), object.data());
}

// The counterpart of handedOutObjectsStayAlive: once a row is dropped, its object must go, whether
// a script has seen it or not.
void tst_Gatt::clearReleasesTheRows()
{
    // Leaves the information service without rows.
    QQmlEngine engine;
    CharacteristicListModel *list = m_information->characteristics();
    QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty("list", engine.newQObject(list));
    QPointer<QObject> handedOut = engine.evaluate("list.get(0)").toQObject();
    QVERIFY(handedOut);
    // Enters the list without passing through the engine, so clear() has to release it with no
    // help from the collector.
    QPointer<QObject> notHandedOut = new BluetoothLECharacteristic;
    list->addCharacteristic(static_cast<BluetoothLECharacteristic *>(notHandedOut.data()), {});
    QCOMPARE(list->count(), 2);

    list->clear();
    QCOMPARE(list->count(), 0);
    engine.collectGarbage();
    // No event loop runs between clear() and the checks, so the pending deletions are delivered by
    // hand; otherwise both pointers could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!handedOut);
    QVERIFY(!notHandedOut);
}

// Deletes the objects behind the rows while the lists still hold them. A row must then read as
// empty, not through a dangling pointer, and must not be counted as out of range.
void tst_Gatt::rowsOfDestroyedObjects()
{
    CharacteristicListModel characteristics(nullptr);
    auto *characteristic = new BluetoothLECharacteristic;
    characteristics.addCharacteristic(characteristic, "v");
    DescriptorListModel descriptors;
    auto *descriptor = new BluetoothLEDescriptor;
    descriptors.addDescriptor(descriptor, "v");

    // Destroyed by whoever owned them: the rows stay, empty, until the next change.
    delete characteristic;
    delete descriptor;
    LogCapture log;
    // The loop walks the characteristic model's role numbers, so it relies on the roles between
    // these two being consecutive; the descriptor model is asked with the same numbers.
    for (int role = CharacteristicListModel::NameRole;
         role <= CharacteristicListModel::PropertiesRole; ++role) {
        QVERIFY(!characteristics.data(characteristics.index(0), role).isValid());
        QVERIFY(!descriptors.data(descriptors.index(0), role).isValid());
    }
    QVERIFY(!characteristics.get(0));
    // A search passes over a row whose object is gone; not even the null UUID may match it.
    QVERIFY(!characteristics.getByUuid(QUuid().toString()));
    QVERIFY(!descriptors.get(0));
    QVERIFY(!descriptors.getByUuid(QUuid().toString()));
    // Row 0 still exists, so get(0) returns null without the out-of-bound warning that a missing
    // row would cause.
    QVERIFY(log.entries().isEmpty());
    characteristics.addCharacteristic(new BluetoothLECharacteristic, {});
    // Adding a row removes the dead one: the count is 1 and not 2.
    QCOMPARE(characteristics.count(), 1);
}

// A notification for a characteristic that the list does not hold adds a row for it, with its UUID
// and the notified value. Switching on must come before the clearing, because clear() releases the
// object that is used to switch.
void tst_Gatt::notificationForAnUnlistedCharacteristic()
{
    // Leaves the sensor service with one row.
    CharacteristicListModel *list = m_sensor->characteristics();
    BluetoothLECharacteristic *measurement = list->get(0);
    QSignalSpy written(sensorService(), &QLowEnergyService::descriptorWritten);
    measurement->setEnableNotify(true);
    QVERIFY(written.wait(5000));
    list->clear();
    // Made after clear(), so the single signal expected below is that of the new row.
    QSignalSpy countChanged(list, &CharacteristicListModel::countChanged);

    m_bed.notify(m_p.measurement, "zz");
    QTRY_COMPARE(list->count(), 1);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(list->data(list->index(0), CharacteristicListModel::UuidRole).toString(),
             '{' + Peripheral::Measurement + '}');
    QCOMPARE(list->data(list->index(0), CharacteristicListModel::ValueRole).toByteArray(),
             QByteArray("zz"));
}

// The data column holds JavaScript source that the test evaluates, so write() gets what a QML
// caller would pass. The same five bytes go in as a buffer, as an array and as a part of a larger
// buffer.
void tst_Gatt::writesSendTheBytes_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("withResponse");
    QTest::addColumn<QByteArray>("bytes");

    // The decimal numbers in the scripts are these bytes: 0, 255, 10, 13, 128. The zero would cut
    // a C string short, and ff and 80 do not survive a detour through UTF-8 text.
    const QByteArray binary = QByteArray::fromHex("00ff0a0d80");
    QTest::newRow("text, with response") << QStringLiteral("'AT'") << true << QByteArray("AT");
    // The degree sign U+00B0 becomes the two bytes c2 b0. The expected literal is split because
    // C++ would otherwise read the C as a further digit of the escape.
    QTest::newRow("text beyond ASCII, as UTF-8")
            << QStringLiteral("'\u00b0C'") << true << QByteArray("\xc2\xb0" "C");
    QTest::newRow("ArrayBuffer, with response")
            << QStringLiteral("new Uint8Array([0, 255, 10, 13, 128]).buffer") << true << binary;
    QTest::newRow("Uint8Array, with response")
            << QStringLiteral("new Uint8Array([0, 255, 10, 13, 128])") << true << binary;
    // subarray(1, 6) covers the elements 1 to 5 and leaves out the 1 and the 2 at the ends.
    // Sending the whole buffer behind the view would give seven bytes instead of five.
    QTest::newRow("a Uint8Array over part of a buffer")
            << QStringLiteral("new Uint8Array([1, 0, 255, 10, 13, 128, 2]).subarray(1, 6)") << true
            << binary;
    QTest::newRow("ArrayBuffer, without response")
            << QStringLiteral("new Uint8Array([0, 255, 10, 13, 128]).buffer") << false << binary;
    QTest::newRow("Uint8Array, without response")
            << QStringLiteral("new Uint8Array([0, 255, 10, 13, 128])") << false << binary;
    QTest::newRow("text, without response") << QStringLiteral("'AT'") << false << QByteArray("AT");
}

void tst_Gatt::writesSendTheBytes()
{
    QFETCH(QString, data);
    QFETCH(bool, withResponse);
    QFETCH(QByteArray, bytes);
    const QJSValue value = m_engine->evaluate(data);
    QVERIFY(!value.isError());

    // The command characteristic offers write without response only, the measurement write only.
    BluetoothLECharacteristic *object
            = characteristic(withResponse ? Peripheral::Measurement : Peripheral::Command);
    const QString path = withResponse ? m_p.measurement : m_p.command;
    QSignalSpy valueChanged(object, &BluetoothLECharacteristic::valueChanged);
    object->write(value,
                  withResponse ? BluetoothLECharacteristic::WriteWithResponse
                               : BluetoothLECharacteristic::WriteWithoutResponse);
    // Checked twice: here for a refusal by the object itself, and after settle() for a failure
    // reported by the service.
    QCOMPARE(object->error(), QString());
    // A write without response has no confirmation to wait for, so the answer to a later read is
    // what shows that it has gone through.
    QVERIFY(settle());
    QCOMPARE(object->error(), QString());
    QCOMPARE(m_bed.calls(path).filter(QStringLiteral("WriteValue")),
             QStringList {QStringLiteral("WriteValue %1 %2")
                                  .arg(withResponse ? "request" : "command",
                                       QString::fromLatin1(bytes.toHex()))});
    QCOMPARE(m_bed.value(path), bytes);
    // Only a write with response is confirmed.
    QCOMPARE(valueChanged.count(), withResponse ? 1 : 0);
    if (withResponse)
        QCOMPARE(object->value().toByteArray(), bytes);
    m_bed.setValue(m_p.measurement, "ab");
}

// The method column is the call that the fake BlueZ refuses on the object's path; the error column
// is the text the object must show, ending in the name of Qt's error value.
void tst_Gatt::failuresReachTheObject_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("error");

    QTest::newRow("a refused write") << QStringLiteral("write") << QStringLiteral("WriteValue")
                                     << QStringLiteral("Write failed: CharacteristicWriteError");
    QTest::newRow("a refused read") << QStringLiteral("read") << QStringLiteral("ReadValue")
                                    << QStringLiteral("Read failed: CharacteristicReadError");
    // To Qt the switch is a write of the configuration descriptor, while on the bus it is
    // StartNotify. Refusing the one therefore surfaces as DescriptorWriteError.
    QTest::newRow("a refused notification switch")
            << QStringLiteral("notify") << QStringLiteral("StartNotify")
            << QStringLiteral("Switching notifications on failed: DescriptorWriteError");
    QTest::newRow("a refused descriptor write")
            << QStringLiteral("descriptor write") << QStringLiteral("WriteValue")
            << QStringLiteral("Write failed: DescriptorWriteError");
    QTest::newRow("a refused descriptor read")
            << QStringLiteral("descriptor read") << QStringLiteral("ReadValue")
            << QStringLiteral("Read failed: DescriptorReadError");
}

// Sends one request that is refused and then one that succeeds, and follows the error, the value,
// the switch and their signals through both.
void tst_Gatt::failuresReachTheObject()
{
    QFETCH(QString, operation);
    QFETCH(QString, method);
    QFETCH(QString, error);
    BluetoothLECharacteristic *measurement = characteristic(Peripheral::Measurement);
    BluetoothLEDescriptor *vendor = measurement->descriptors()->get(2);
    const bool onDescriptor = operation.startsWith(QLatin1String("descriptor"));
    QObject *object = onDescriptor ? static_cast<QObject *>(vendor) : measurement;
    const QString path = onDescriptor ? m_p.measurementVendor : m_p.measurement;
    // Writes without response of earlier cases are over once a read asked now is answered.
    measurement->read();
    QVERIFY(settle());
    const QVariant value = object->property("value");
    // An error left by an earlier request is cleared first.
    const int cleared = object->property("error").toString().isEmpty() ? 0 : 1;
    // The string form of the signal serves both classes: object is a plain QObject here, either
    // the characteristic or the descriptor.
    QSignalSpy errorChanged(object, SIGNAL(errorChanged()));
    QSignalSpy valueChanged(object, SIGNAL(valueChanged()));
    QSignalSpy notifyChanged(measurement, &BluetoothLECharacteristic::enableNotifyChanged);
    // Set after settle(), so the refusal meets the request of this case and not the read above.
    m_bed.setMethodError(path, method, QStringLiteral("org.bluez.Error.NotPermitted"),
                         QStringLiteral("Refused"));

    if (operation == QLatin1String("write"))
        measurement->write(QStringLiteral("AT"));
    else if (operation == QLatin1String("read"))
        measurement->read();
    else if (operation == QLatin1String("notify"))
        measurement->setEnableNotify(true);
    else if (operation == QLatin1String("descriptor write"))
        vendor->write(QStringLiteral("v2"));
    else
        vendor->read();
    // A switch turns at once.
    if (operation == QLatin1String("notify"))
        QVERIFY(measurement->enableNotify());
    QTRY_COMPARE(object->property("error").toString(), error);
    m_bed.setMethodError(path, method, QString(), QString());
    // One signal for the new error, and one more if an old error had to be cleared when the
    // request went out.
    QCOMPARE(errorChanged.count(), cleared + 1);
    QVERIFY(!m_bed.calls(path).filter(method).isEmpty());
    // Nothing reads as done: the value stays, a refused switch turns back with its signal.
    QCOMPARE(valueChanged.count(), 0);
    QCOMPARE(object->property("value"), value);
    QVERIFY(!measurement->enableNotify());
    // The flag turns on with the request and off again with the refusal, which makes two signals.
    // The other operations do not touch it.
    QCOMPARE(notifyChanged.count(), operation == QLatin1String("notify") ? 2 : 0);
    QCOMPARE(measurement->descriptors()
                     ->data(measurement->descriptors()->index(0), DescriptorListModel::ValueRole)
                     .toByteArray(),
             QByteArray::fromHex("0000"));

    // The next request that goes out clears it.
    if (onDescriptor)
        vendor->read();
    else
        measurement->read();
    // Checked before the event loop runs again: the error is cleared as the request is sent, not
    // when its answer arrives.
    QCOMPARE(object->property("error").toString(), QString());
    QCOMPARE(errorChanged.count(), cleared + 2);
    QTRY_COMPARE(valueChanged.count(), 1);
    QCOMPARE(object->property("error").toString(), QString());
}

// Two objects have writes under way when a refusal arrives that could belong to either of them.
// Only the measurement's write is really refused, but neither object may claim the error.
void tst_Gatt::failureOfAnotherObjectsRequest()
{
    BluetoothLECharacteristic *measurement = characteristic(Peripheral::Measurement);
    BluetoothLECharacteristic *command = characteristic(Peripheral::Command);
    // The write clears an error left by earlier cases; the read leaves none on the measurement.
    const int commandCleared = command->error().isEmpty() ? 0 : 1;
    measurement->read();
    QVERIFY(settle());
    QSignalSpy measurementError(measurement, &BluetoothLECharacteristic::errorChanged);
    QSignalSpy commandError(command, &BluetoothLECharacteristic::errorChanged);
    m_bed.setMethodError(m_p.measurement, QStringLiteral("WriteValue"),
                         QStringLiteral("org.bluez.Error.Failed"), QStringLiteral("Refused"));

    // Qt names no characteristic in its error, and says nothing of a write without response that
    // went well: the refusal may be either object's, so the device reports it and neither object.
    command->write(QStringLiteral("go"), BluetoothLECharacteristic::WriteWithoutResponse);
    measurement->write(QStringLiteral("AT"));
    QTRY_COMPARE(m_device->error(), QStringLiteral("Write failed: CharacteristicWriteError"));
    m_bed.setMethodError(m_p.measurement, QStringLiteral("WriteValue"), QString(), QString());
    // Lets whatever is still on its way arrive, so that the unchanged errors below are final.
    QVERIFY(settle());
    QCOMPARE(command->error(), QString());
    QCOMPARE(commandError.count(), commandCleared);
    QCOMPARE(measurement->error(), QString());
    QCOMPARE(measurementError.count(), 0);
    // "go" is 67 6f in hexadecimal: the command went through although the refusal followed it.
    QCOMPARE(m_bed.calls(m_p.command), QStringList {QStringLiteral("WriteValue command 676f")});
}

// Switching writes the configuration descriptor, and both the descriptor's object and its row must
// show the new bytes: 01 00 for on, 00 00 for off.
void tst_Gatt::configurationFollowsTheSwitch()
{
    BluetoothLECharacteristic *measurement = characteristic(Peripheral::Measurement);
    DescriptorListModel *descriptors = measurement->descriptors();
    BluetoothLEDescriptor *ccc = descriptors->get(0);
    QSignalSpy cccChanged(ccc, &BluetoothLEDescriptor::valueChanged);
    QSignalSpy rowChanged(descriptors, &QAbstractItemModel::dataChanged);

    for (const bool enable : {true, false}) {
        const QByteArray value = QByteArray::fromHex(enable ? "0100" : "0000");
        measurement->setEnableNotify(enable);
        QVERIFY(cccChanged.wait(5000));
        QCOMPARE(ccc->value().toByteArray(), value);
        QCOMPARE(descriptors->data(descriptors->index(0), DescriptorListModel::ValueRole)
                         .toByteArray(),
                 value);
        // The spy lives across both rounds, so its count adds up: 1 after switching on, 2 after
        // switching off.
        QCOMPARE(rowChanged.count(), enable ? 1 : 2);
        QCOMPARE(rowChanged.last().at(0).toModelIndex(), descriptors->index(0));
    }
    // The other rows keep the values found at discovery.
    QCOMPARE(descriptors->data(descriptors->index(1), DescriptorListModel::ValueRole).toByteArray(),
             QByteArray("Temperature"));
}

// Runs one notification with debug output on and one with it off. The value and the row must be
// updated both times; the log line belongs to the first round alone.
void tst_Gatt::oneDebugLinePerNotification()
{
    CharacteristicListModel *list = m_sensor->characteristics();
    BluetoothLECharacteristic *measurement = list->get(0);
    QSignalSpy written(sensorService(), &QLowEnergyService::descriptorWritten);
    measurement->setEnableNotify(true);
    QVERIFY(written.wait(5000));
    QSignalSpy valueChanged(measurement, &BluetoothLECharacteristic::valueChanged);
    QSignalSpy rowChanged(list, &QAbstractItemModel::dataChanged);

    for (const bool enabled : {true, false}) {
        QLoggingCategory::setFilterRules(enabled ? QString()
                                                 : QStringLiteral("default.debug=false"));
        // Made anew in each round, so the second round cannot find the line of the first.
        LogCapture log;
        m_bed.notify(m_p.measurement, enabled ? "12" : "34");
        QVERIFY(valueChanged.wait(5000));
        // Lifted before the comparisons, which leave the function when they fail; the later cases
        // would then run with debug output still off.
        QLoggingCategory::setFilterRules(QString());
        QStringList lines;
        const auto entries = log.entries();
        for (const LogCapture::Entry &entry : entries) {
            if (entry.type == QtDebugMsg)
                lines.append(entry.text);
        }
        if (enabled) {
            // The line of the characteristic the change is for, none for the other three.
            QCOMPARE(lines.size(), 1);
            // The text contains the full signature of updateValue, so renaming that method or
            // changing its parameters changes the expected line.
            QCOMPARE(lines.at(0),
                     QStringLiteral("void BluetoothLECharacteristic::updateValue(const char*, const "
                                    "QLowEnergyCharacteristic&, const QByteArray&) "
                                    "characteristicChanged:  %1   value:  \"12\"")
                             .arg(measurement->uuid()));
        } else {
            QCOMPARE(lines, QStringList());
        }
    }
    // The second update came with debug output off: changing the row does not depend on the
    // logging.
    QCOMPARE(rowChanged.count(), 2);
    measurement->setEnableNotify(false);
    QVERIFY(written.wait(5000));
}

// Byte strings at the edges of the quoting rules. They are not paired with expected texts, because
// the test lets QDebug itself produce them.
void tst_Gatt::debugLineQuotesBytesAsQDebug_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("printable text") << QByteArray("Temp 21.5 C");
    QTest::newRow("a quote and a backslash") << QByteArray("a\"b\\c");
    QTest::newRow("control characters with names") << QByteArray("\b\f\n\r\t");
    // The bytes are 01 41 02 39. Both A and 9 are hexadecimal digits, so writing them directly
    // behind an escape would lengthen it; the quoted text has to keep them apart, as the split
    // literal does here.
    QTest::newRow("a byte escape before a hexadecimal digit") << QByteArray("\x01" "A\x02" "9", 4);
    // The explicit length is needed because the data starts with a zero byte, at which the
    // constructor would otherwise stop and give an empty array.
    QTest::newRow("a byte escape before other text") << QByteArray("\0H\x1bz", 4);
    // c2 b0 would be a degree sign if read as UTF-8, whereas here it stands among single bytes.
    QTest::newRow("DEL and bytes above ASCII") << QByteArray("\x7f\x80\xc2\xb0\xff");
}

// The line of a notification is made without QDebug, and must read the same.
void tst_Gatt::debugLineQuotesBytesAsQDebug()
{
    QFETCH(QByteArray, bytes);
    QString expected;
    // The temporary ends with this statement, so the text is complete when it is compared.
    // nospace() keeps a trailing blank out of it.
    QDebug(&expected).nospace() << bytes;
    QCOMPARE(debugQuoted(bytes), expected);
}

// Provides a QCoreApplication, whose event loop the waits above depend on, and needs no display.
// The moc output is included after it because the class with Q_OBJECT is declared in a .cpp file
// and not in a header.
QTEST_GUILESS_MAIN(tst_Gatt)
#include "tst_gatt.moc"
