#include "bluetoothlecharacteristic.h"
#include "bluetoothledescriptor.h"
#include "bluetoothledevice.h"
#include "bluetoothleservice.h"
#include "characteristiclistmodel.h"
#include "descriptorlistmodel.h"
#include "fakebluez.h"
#include "servicelistmodel.h"

#include <QBluetoothAddress>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QString uuid16(int number)
{
    return QStringLiteral("0000%1-0000-1000-8000-00805f9b34fb").arg(number, 4, 16, QLatin1Char('0'));
}

QString braced(int number)
{
    return '{' + uuid16(number) + '}';
}

} // namespace

// A heart-rate monitor's Battery Service in each form bluetoothd shows it: the module lists it
// once and its Battery Level gives the percentage, on Qt 5.15 as on Qt 6.
class tst_BatteryService : public QObject
{
    Q_OBJECT

public:
    // How BlueZ shows the Battery Service.
    enum class Form {
        // bluetoothd 5.48 to 5.54: org.bluez.Battery1 on the device, no GATT objects.
        Battery1Only,
        // 5.55 and later (5.66): the GATT objects and Battery1 on the device.
        GattAndBattery1,
        // 5.55 and later just after connecting: the GATT objects; the battery plugin adds
        // Battery1 once it has read the level.
        GattThenBattery1,
    };
    Q_ENUM(Form)

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void listedOnce_data();
    void listedOnce();
    void readGivesThePercentage_data();
    void readGivesThePercentage();
    void notificationsFollowTheLevel_data();
    void notificationsFollowTheLevel();
    void readFailsWhenTheLinkEnds();

private:
    // A connected monitor whose services are all listed.
    bool connectMonitor(Form form, int percentage);
    BluetoothLEService *batteryService() const;
    // Everything BlueZ has sent so far has been handled.
    static void inStepWithBluez();
    // The Battery Level of the Battery Service, its details discovered.
    BluetoothLECharacteristic *batteryLevel();

    FakeBluez m_bed;
    QString m_adapter;
    QString m_monitor;
    std::unique_ptr<BluetoothLEDevice> m_device;
};

void tst_BatteryService::initTestCase()
{
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
}

void tst_BatteryService::cleanupTestCase()
{
    m_device.reset();
    for (int nesting = 0; nesting < 3; ++nesting)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_bed.stop();
}

void tst_BatteryService::cleanup()
{
    m_device.reset();
    if (!m_monitor.isEmpty())
        m_bed.removeDevice(m_monitor);
    m_monitor.clear();
}

bool tst_BatteryService::connectMonitor(Form form, int percentage)
{
    static int next = 1;
    const QString address
            = QStringLiteral("C4:7C:8D:6A:22:%1").arg(next++, 2, 16, QLatin1Char('0')).toUpper();
    m_monitor = m_bed.addDevice(m_adapter, {{"Address", address}, {"Name", "Pulse"}});
    const QString heartRate = m_bed.addService(m_monitor, uuid16(0x180d));
    m_bed.addCharacteristic(heartRate, uuid16(0x2a37), {"notify"});
    switch (form) {
    case Form::Battery1Only:
        m_bed.setBatteryPercentage(m_monitor, percentage);
        break;
    case Form::GattAndBattery1:
        m_bed.addBatteryService(m_monitor, percentage);
        break;
    case Form::GattThenBattery1: {
        const QString battery = m_bed.addService(m_monitor, uuid16(0x180f));
        const QString level = m_bed.addCharacteristic(battery, uuid16(0x2a19), {"read", "notify"},
                                                      QByteArray(1, char(percentage)));
        m_bed.addDescriptor(level, uuid16(0x2902));
        break;
    }
    }
    QBluetoothDeviceInfo info(QBluetoothAddress(address), QStringLiteral("Pulse"), 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    m_device = std::make_unique<BluetoothLEDevice>(info, QString());
    QSignalSpy completed(m_device.get(), &BluetoothLEDevice::serviceDiscoveryCompleted);
    m_device->setConnected(true);
    return completed.wait(10000);
}

// BlueZ's answer comes after whatever it sent before, and is handed over after it.
void tst_BatteryService::inStepWithBluez()
{
    QDBusConnection::systemBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.bluez"), QStringLiteral("/"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
    QCoreApplication::processEvents();
}

BluetoothLEService *tst_BatteryService::batteryService() const
{
    ServiceListModel *services = m_device->services();
    for (int row = 0; row < services->count(); ++row) {
        if (services->get(row)->uuid() == braced(0x180f))
            return services->get(row);
    }
    return nullptr;
}

BluetoothLECharacteristic *tst_BatteryService::batteryLevel()
{
    BluetoothLEService *service = batteryService();
    if (!service)
        return nullptr;
    service->discoverDetails();
    if (!QTest::qWaitFor(
                [service] { return service->serviceState() == BluetoothLEService::DetailsDiscovered; },
                10000))
        return nullptr;
    return service->characteristics()->getByUuid(braced(0x2a19));
}

void tst_BatteryService::listedOnce_data()
{
    QTest::addColumn<Form>("form");
    QTest::newRow("Battery1 only") << Form::Battery1Only;
    QTest::newRow("GATT and Battery1, as bluetoothd 5.66") << Form::GattAndBattery1;
    QTest::newRow("GATT, Battery1 later") << Form::GattThenBattery1;
}

// Qt 5.15 announces the Battery Service twice when BlueZ shows it both ways.
void tst_BatteryService::listedOnce()
{
    QFETCH(Form, form);
    QVERIFY(connectMonitor(form, 90));
    QStringList uuids;
    for (int row = 0; row < m_device->services()->count(); ++row)
        uuids.append(m_device->services()->get(row)->uuid());
    QCOMPARE(uuids.count(braced(0x180f)), 1);
    QCOMPARE(uuids.count(braced(0x180d)), 1);
    QCOMPARE(uuids.size(), 2);
}

void tst_BatteryService::readGivesThePercentage_data()
{
    QTest::addColumn<Form>("form");
    QTest::newRow("Battery1 only") << Form::Battery1Only;
    QTest::newRow("GATT and Battery1, as bluetoothd 5.66") << Form::GattAndBattery1;
    QTest::newRow("GATT, Battery1 later") << Form::GattThenBattery1;
}

void tst_BatteryService::readGivesThePercentage()
{
    QFETCH(Form, form);
    QVERIFY(connectMonitor(form, 90));
    BluetoothLECharacteristic *level = batteryLevel();
    QVERIFY(level);
    QVERIFY(level->properties().contains(QStringLiteral("Read")));
    QVERIFY(level->properties().contains(QStringLiteral("Notify")));
    CharacteristicListModel *list = batteryService()->characteristics();
    const QModelIndex row = list->index(0);
    QCOMPARE(list->count(), 1);
    if (form != Form::GattThenBattery1) {
        // What discovery finds, as Qt 6 reads it from the GATT objects; on Qt 5.15 once BlueZ's
        // answer is in.
        QTRY_COMPARE(list->data(row, CharacteristicListModel::ValueRole).toByteArray(),
                     QByteArray(1, char(90)));
    }

    QSignalSpy valueChanged(level, &BluetoothLECharacteristic::valueChanged);
    level->read();
    if (form == Form::GattThenBattery1)
        m_bed.setBatteryPercentage(m_monitor, 90);
    // Qt's stand-in service answers within the call.
    QTRY_COMPARE(valueChanged.count(), 1);
    QCOMPARE(level->value().toByteArray(), QByteArray(1, char(90)));
    QCOMPARE(level->error(), QString());
    QCOMPARE(list->data(row, CharacteristicListModel::ValueRole).toByteArray(),
             QByteArray(1, char(90)));
}

void tst_BatteryService::notificationsFollowTheLevel_data()
{
    QTest::addColumn<Form>("form");
    QTest::newRow("Battery1 only") << Form::Battery1Only;
    QTest::newRow("GATT and Battery1, as bluetoothd 5.66") << Form::GattAndBattery1;
}

void tst_BatteryService::notificationsFollowTheLevel()
{
    QFETCH(Form, form);
    QVERIFY(connectMonitor(form, 90));
    BluetoothLECharacteristic *level = batteryLevel();
    QVERIFY(level);
    CharacteristicListModel *list = batteryService()->characteristics();
    BluetoothLEDescriptor *ccc = level->descriptors()->getByUuid(braced(0x2902));
    QVERIFY(ccc);

    level->setEnableNotify(true);
    QTRY_COMPARE(ccc->value().toByteArray(), QByteArray::fromHex("0100"));
    QSignalSpy valueChanged(level, &BluetoothLECharacteristic::valueChanged);
    m_bed.setBatteryPercentage(m_monitor, 80);
    QVERIFY(valueChanged.wait(5000));
    QCOMPARE(level->value().toByteArray(), QByteArray(1, char(80)));
    QCOMPARE(list->data(list->index(0), CharacteristicListModel::ValueRole).toByteArray(),
             QByteArray(1, char(80)));

    // Switched off, a change comes no more: the read after it is the one value that comes.
    level->setEnableNotify(false);
    QTRY_COMPARE(ccc->value().toByteArray(), QByteArray::fromHex("0000"));
    valueChanged.clear();
    m_bed.setBatteryPercentage(m_monitor, 75);
    inStepWithBluez();
    level->read();
    QTRY_COMPARE(valueChanged.count(), 1);
    QCOMPARE(level->value().toByteArray(), QByteArray(1, char(75)));
}

// On Qt 5.15 a read waits for BlueZ to show the level, and fails when the link ends first.
void tst_BatteryService::readFailsWhenTheLinkEnds()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QSKIP("Qt 6 reads the Battery Level over GATT: no read waits for BlueZ's Battery1");
#endif
    QVERIFY(connectMonitor(Form::GattThenBattery1, 90));
    BluetoothLECharacteristic *level = batteryLevel();
    QVERIFY(level);
    QSignalSpy errorChanged(level, &BluetoothLECharacteristic::errorChanged);
    level->read();
    m_bed.dropLink(m_monitor);
    QVERIFY(errorChanged.wait(5000));
    QCOMPARE(level->error(), QStringLiteral("Read failed: the service is no longer available"));
    QVERIFY(!level->value().isValid());
}

QTEST_GUILESS_MAIN(tst_BatteryService)
#include "tst_batteryservice.moc"
