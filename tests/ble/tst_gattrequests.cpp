/*
 * Drives the BLE classes against a simulated Bluetooth stack and checks where each answer or
 * failure of a GATT request ends up. The fake stack is started once and shared by the cases, while
 * each case adds a peripheral, connects a device to it and drops that device afterwards. Most
 * cases go through connectPeripheral(), then fire requests without returning to the event loop, so
 * that many are outstanding at once. They then let the loop run and compare values, error texts
 * and the number of entries still waiting. The data functions supply the expected outcome of each
 * row.
 */
#include "bluetoothlecharacteristic.h"
#include "bluetoothledescriptor.h"
#include "bluetoothledevice.h"
#include "bluetoothleservice.h"
#include "characteristiclistmodel.h"
#include "descriptorlistmodel.h"
#include "fakebluez.h"
#include "gattrequests.h"
#include "peripheral.h"
#include "servicelistmodel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Where the outcome of a GATT request goes when Qt does not say whose it is, and what becomes of
// requests when their service ends. Each case connects a peripheral of its own.
class tst_GattRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void waitingRequestsEndWithTheService_data();
    void waitingRequestsEndWithTheService();
    void failureReachesOnlyItsOwner_data();
    void failureReachesOnlyItsOwner();
    void writesWithoutResponseAreNotKept_data();
    void writesWithoutResponseAreNotKept();
    void notificationWhileDiscoveringAddsNoRow();

private:
    // Connects a new peripheral and discovers the details of its sensor service.
    bool connectPeripheral();
    // Takes the UUID without braces, and works only after connectPeripheral() has set m_sensor.
    BluetoothLECharacteristic *characteristic(const QString &uuid) const;
    QLowEnergyService *sensorService() const;

    FakeBluez m_bed;
    QString m_adapter;
    Peripheral m_p;
    // Owned here and destroyed in cleanup(). m_sensor only observes an object obtained from it,
    // and the QPointer turns null if that object is deleted.
    std::unique_ptr<BluetoothLEDevice> m_device;
    QPointer<BluetoothLEService> m_sensor;
};

void tst_GattRequests::initTestCase()
{
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
}

void tst_GattRequests::cleanupTestCase()
{
    m_bed.stop();
}

// Runs after each row, also after a failed one. Events of type DeferredDelete are otherwise held
// for the event loop, so they are delivered by hand; further passes catch deletions that are
// posted while earlier objects are being destroyed.
void tst_GattRequests::cleanup()
{
    m_device.reset();
    for (int nesting = 0; nesting < 3; ++nesting)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns false when either wait passes its 5 seconds. The QVERIFY and QTRY macros return without
// a value, so they cannot be used in a bool function; callers wrap the call in QVERIFY instead.
bool tst_GattRequests::connectPeripheral()
{
    m_p = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo"));
    m_device = std::make_unique<BluetoothLEDevice>(m_p.info(), QString());
    m_device->setConnected(true);
    if (!QTest::qWaitFor([&] { return m_device->services()->count() == 2; }, 5000))
        return false;
    // The sensor service is taken by position, so this relies on it being the first of the two
    // listed.
    m_sensor = m_device->services()->get(0);
    m_sensor->discoverDetails();
    return QTest::qWaitFor(
            [&] { return m_sensor->serviceState() == BluetoothLEService::DetailsDiscovered; },
            5000);
}

BluetoothLECharacteristic *tst_GattRequests::characteristic(const QString &uuid) const
{
    return m_sensor->characteristics()->getByUuid('{' + uuid + '}');
}

QLowEnergyService *tst_GattRequests::sensorService() const
{
    // Searches the device's whole object tree for Qt's own service object, which the tests need to
    // build a second wrapper or to reach the request queue. Gives null if no service with that
    // UUID exists.
    const auto services = m_device->findChildren<QLowEnergyService *>();
    for (QLowEnergyService *service : services) {
        if (service->serviceUuid() == QBluetoothUuid(Peripheral::SensorService))
            return service;
    }
    return nullptr;
}

void tst_GattRequests::waitingRequestsEndWithTheService_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the link drops") << QStringLiteral("drop");
    QTest::newRow("the application disconnects") << QStringLiteral("disconnect");
    QTest::newRow("the peripheral removes the service") << QStringLiteral("remove");
}

void tst_GattRequests::waitingRequestsEndWithTheService()
{
    QFETCH(QString, end);
    QVERIFY(connectPeripheral());
    BluetoothLECharacteristic *measurement = characteristic(Peripheral::Measurement);
    BluetoothLEDescriptor *vendor = measurement->descriptors()->get(2);
    // The spy has to exist before notifications are switched on, or the change could be missed.
    // Waiting for this descriptor's new value also completes the enabling before the requests
    // below are counted.
    QSignalSpy ccc(measurement->descriptors()->get(0), &BluetoothLEDescriptor::valueChanged);
    measurement->setEnableNotify(true);
    QVERIFY(ccc.wait(5000));

    // Only the end of the text is matched, so reads and writes count alike: "Read failed: the
    // service is no longer available" ends this way too.
    const QString ended = QStringLiteral("failed: the service is no longer available");
    int measurementFailures = 0;
    int vendorFailures = 0;
    connect(measurement, &BluetoothLECharacteristic::errorChanged, this,
            [&] { measurementFailures += measurement->error().endsWith(ended); });
    connect(vendor, &BluetoothLEDescriptor::errorChanged, this,
            [&] { vendorFailures += vendor->error().endsWith(ended); });
    QSignalSpy measurementValues(measurement, &BluetoothLECharacteristic::valueChanged);
    QSignalSpy vendorValues(vendor, &BluetoothLEDescriptor::valueChanged);
    QSignalSpy notifyChanged(measurement, &BluetoothLECharacteristic::enableNotifyChanged);
    // Queues 20 reads and 20 writes, 40 requests in all, with no turn of the event loop before the
    // service is ended. The descriptor adds two of its own, counted apart.
    for (int n = 0; n < 20; ++n) {
        measurement->read();
        measurement->write(QStringLiteral("w%1").arg(n));
    }
    vendor->write(QStringLiteral("v2"));
    vendor->read();

    // Removal is simulated by publishing a UUID list that names only the other service, while the
    // link itself stays up.
    if (end == QLatin1String("drop"))
        m_bed.dropLink(m_p.device);
    else if (end == QLatin1String("disconnect"))
        m_device->setConnected(false);
    else
        m_bed.setDeviceProperty(m_p.device, QStringLiteral("UUIDs"),
                                QStringList {Peripheral::InformationService});

    // Every request ends: answered, or failed with the reason.
    QTRY_COMPARE(measurementValues.count() + measurementFailures, 40);
    QTRY_COMPARE(vendorValues.count() + vendorFailures, 2);
    // If all 40 had been answered in time, the sum above would match without any request having
    // been ended by the service.
    QVERIFY(measurementFailures > 0);
    // Notifications ended with the service.
    QTRY_VERIFY(!measurement->enableNotify());
    // The spy was created after notifications were on, so the single change is the switch back to
    // off.
    QCOMPARE(notifyChanged.count(), 1);

    // A request to an object of the ended service says why it cannot go out.
    measurement->read();
    // Compared without waiting: the failure has to be reported before read() returns.
    QCOMPARE(measurement->error(), QStringLiteral("Read failed: the service is no longer available"));
    vendor->read();
    QCOMPARE(vendor->error(), QStringLiteral("Read failed: the service is no longer available"));
}

void tst_GattRequests::failureReachesOnlyItsOwner_data()
{
    // An empty second means that only one request is sent, and an empty error means that the
    // object or device must stay free of errors.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("firstError");
    QTest::addColumn<QString>("secondError");
    QTest::addColumn<QString>("deviceError");

    // "short" and "long" are writes without response, a long one more than fits the link's
    // MTU, which bluetoothd refuses; "confirmed" is another object's write with response.
    const QString refused = QStringLiteral("Write without response failed: CharacteristicWriteError");
    // Writes of two objects are outstanding when the refusal arrives, so neither can be blamed and
    // the device gets the error.
    QTest::newRow("refused after another object's that went out")
            << "A short" << "B long" << QString() << QString() << refused;
    QTest::newRow("refused before another object's confirmed write")
            << "A long" << "confirmed" << QString() << QString()
            << QStringLiteral("Write failed: CharacteristicWriteError");
    // With one candidate the owner is certain, so the error goes to the object and the device
    // stays clear. The next row has two candidates, but both belong to the same object, which
    // makes the owner just as certain.
    QTest::newRow("refused, with nothing else waiting")
            << "A long" << QString() << refused << QString() << QString();
    QTest::newRow("refused after one of its own") << "A short" << "A long" << refused << refused
                                                  << QString();
}

void tst_GattRequests::failureReachesOnlyItsOwner()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, firstError);
    QFETCH(QString, secondError);
    QFETCH(QString, deviceError);
    QVERIFY(connectPeripheral());
    BluetoothLECharacteristic *a = characteristic(Peripheral::Command);
    // A second object for the same characteristic, as a list rebuilt while a script kept one.
    BluetoothLECharacteristic b(a->characteristic(), sensorService());
    BluetoothLECharacteristic *measurement = characteristic(Peripheral::Measurement);
    QSignalSpy measurementValue(measurement, &BluetoothLECharacteristic::valueChanged);
    // Starts after the connection is up, so only errors caused by the requests below are counted.
    QSignalSpy deviceErrorChanged(m_device.get(), &Device::errorChanged);

    // Turns a row's word into a request and returns the object that made it. "A long" sends 600
    // bytes through a, "B short" would send 2 through b, and "confirmed" must be tested first
    // because any word not starting with A falls to b.
    auto issue = [&](const QString &request) -> BluetoothLECharacteristic * {
        if (request == QLatin1String("confirmed")) {
            measurement->write(QStringLiteral("AT"));
            return measurement;
        }
        BluetoothLECharacteristic *object = request.startsWith('A') ? a : &b;
        const QByteArray bytes(request.endsWith(QLatin1String("long")) ? 600 : 2, 'x');
        object->write(QJSValue(QString::fromLatin1(bytes)),
                      BluetoothLECharacteristic::WriteWithoutResponse);
        return object;
    };
    BluetoothLECharacteristic *firstObject = issue(first);
    BluetoothLECharacteristic *secondObject = second.isEmpty() ? nullptr : issue(second);

    if (!deviceError.isEmpty())
        QTRY_COMPARE(m_device->error(), deviceError);
    else if (!firstError.isEmpty())
        QTRY_COMPARE(firstObject->error(), firstError);
    // The confirmed write must still succeed and report its value, although another object's
    // refusal arrived while it was waiting.
    if (second == QLatin1String("confirmed"))
        QTRY_COMPARE(measurementValue.count(), 1);
    // Whatever comes later has come once the service has answered a read asked now.
    QSignalSpy read(measurement, &BluetoothLECharacteristic::valueChanged);
    measurement->read();
    QVERIFY(read.wait(5000));

    QCOMPARE(firstObject->error(), firstError);
    // When both requests came from A the first comparison has covered it, and measurement is
    // checked separately below.
    if (secondObject && secondObject != firstObject && secondObject != measurement)
        QCOMPARE(secondObject->error(), secondError);
    QCOMPARE(measurement->error(), QString());
    QCOMPARE(m_device->error(), deviceError);
    // Counting the changes also catches an error that is reported twice, which comparing the final
    // text would not show.
    QCOMPARE(deviceErrorChanged.count(), deviceError.isEmpty() ? 0 : 1);
}

void tst_GattRequests::writesWithoutResponseAreNotKept_data()
{
    QTest::addColumn<bool>("twoObjects");
    QTest::addColumn<bool>("readsBetween");
    QTest::newRow("one object") << false << false;
    QTest::newRow("two objects in turn") << true << false;
    // No two write entries in a row to merge once the bound is passed.
    QTest::newRow("a read after each") << false << true;
}

void tst_GattRequests::writesWithoutResponseAreNotKept()
{
    QFETCH(bool, twoObjects);
    QFETCH(bool, readsBetween);
    QVERIFY(connectPeripheral());
    BluetoothLECharacteristic *a = characteristic(Peripheral::Command);
    // Lives on the stack, so it is gone before cleanup() destroys the device and the service it
    // was built on.
    BluetoothLECharacteristic b(a->characteristic(), sensorService());
    BluetoothLECharacteristic *reader = characteristic(Peripheral::Measurement);
    GattRequests *requests = GattRequests::of(sensorService());

    // With two objects, even n goes to a and odd n to b, so neighbouring writes never share an
    // owner. The event loop does not run in between.
    for (int n = 0; n < 500; ++n) {
        (twoObjects && n % 2 ? &b : a)
                ->write(QStringLiteral("go"), BluetoothLECharacteristic::WriteWithoutResponse);
        if (readsBetween)
            reader->read();
    }
    // Up to 500 reads have to be answered before the queue is empty, hence the longer timeout. The
    // refusal check further down applies to the other two rows only.
    if (readsBetween) {
        // The reads bound them, and their answers take them away.
        QTRY_COMPARE_WITH_TIMEOUT(requests->waiting(), 0, 30000);
        return;
    }
    // 500 writes from one object may leave at most one entry. Alternating owners may use the full
    // bound plus one.
    QVERIFY(requests->waiting() <= (twoObjects ? GattRequests::CommandEntries + 1 : 1));

    // A refused one among those past the bound goes to the device, not to an object.
    b.write(QString(600, 'x'), BluetoothLECharacteristic::WriteWithoutResponse);
    QTRY_COMPARE_WITH_TIMEOUT(
            m_device->error(),
            QStringLiteral("Write without response failed: CharacteristicWriteError"), 30000);
    QCOMPARE(a->error(), QString());
    // The looser limit holds for both rows here, since the write through b adds a second owner
    // even where only a had written before.
    QVERIFY(requests->waiting() <= GattRequests::CommandEntries + 1);
}

void tst_GattRequests::notificationWhileDiscoveringAddsNoRow()
{
    // Repeats the connection steps of connectPeripheral() but stops short of discovery, because
    // the reset handler has to be attached before that begins.
    m_p = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo"));
    m_device = std::make_unique<BluetoothLEDevice>(m_p.info(), QString());
    m_device->setConnected(true);
    QTRY_COMPARE(m_device->services()->count(), 2);
    m_sensor = m_device->services()->get(0);
    CharacteristicListModel *list = m_sensor->characteristics();
    // The rows listed before Qt has the details.
    QLowEnergyService *service = sensorService();
    // Keeps the largest row count seen at a model reset before Qt reports the details as
    // discovered; zero means that no row was listed too soon.
    int early = 0;
    connect(list, &QAbstractItemModel::modelReset, this, [&] {
        if (service->state()
            != QLowEnergyService::ServiceState(BluetoothLEService::DetailsDiscovered))
            early = std::max(early, list->count());
    });

    m_sensor->discoverDetails();
    // Checked without waiting, so the state has to change inside discoverDetails() itself.
    QCOMPARE(m_sensor->serviceState(), BluetoothLEService::DiscoveringDetails);
    // Once discovery's first read has reached the peripheral, without a turn of the event loop:
    // the notification reaches Qt after that read's answer and before the reads that follow it.
    while (m_bed.calls(m_p.measurement).filter(QStringLiteral("ReadValue")).isEmpty())
        QThread::yieldCurrentThread();
    // This thread has not run its event loop since discovery began, so the read's answer and this
    // notification are handled only once the wait below spins it.
    m_bed.notify(m_p.measurement, "zz");
    QTRY_COMPARE(m_sensor->serviceState(), BluetoothLEService::DetailsDiscovered);
    // A row added by the early notification would make this more than four.
    QCOMPARE(list->count(), 4);
    QCOMPARE(early, 0);
}

// Supplies a main() with a QCoreApplication, which the event loop waits need, and no GUI.
QTEST_GUILESS_MAIN(tst_GattRequests)

#include "tst_gattrequests.moc"
