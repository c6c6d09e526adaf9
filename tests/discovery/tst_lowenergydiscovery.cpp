#include "bluetoothledevice.h"
#include "bluetoothleserialdevice.h"
#include "devicediscoveryagent.h"
#include "devicediscoveryagentwindows.h"
#include "fakebluez.h"
#include "fakeserialports.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// What an agent announced, and the devices to drop when it is gone.
struct Announced
{
    explicit Announced(DeviceDiscoveryAgent *agent)
        : spy(agent, &DeviceDiscoveryAgent::deviceDiscovered)
    {
    }

    ~Announced() { qDeleteAll(devices()); }

    QList<Device *> devices() const
    {
        QList<Device *> found;
        for (const QList<QVariant> &arguments : spy) {
            if (Device *device = arguments.at(0).value<Device *>())
                found.append(device);
        }
        return found;
    }

    int nulls() const { return spy.count() - devices().size(); }

    QSignalSpy spy;
};

QVariantMap lowEnergy(const QString &address, const QString &name, int rssi = -60)
{
    return {{"Address", address}, {"Name", name}, {"RSSI", rssi}, {"Class", 0}};
}

} // namespace

class tst_LowEnergyDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void findsBecomeDevicesNextToThePorts();
    void oneDevicePerName_data();
    void oneDevicePerName();
    void findThatIsNotLowEnergy();
    void searchErrors_data();
    void searchErrors();
    void newStartGivesNewDevices();
    void restartsWithAFilterKeepTheList();
    void rssiFollowsTheSearch();
    void advertisedDataFollowsTheSearch();
    void aPeripheralSeenBeforeTakesNothingOver();
    void onlyLowEnergyDevicesAreLowEnergy_data();
    void onlyLowEnergyDevicesAreLowEnergy();
    void searchEndsWithARunThatEndsWithoutStop();
    void uartServiceListsASerialLine_data();
    void uartServiceListsASerialLine();

private:
    QString addDevice(const QVariantMap &properties);

    FakeBluez m_bed;
    QString m_adapter;
    QStringList m_devices;
};

void tst_LowEnergyDiscovery::initTestCase()
{
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
}

void tst_LowEnergyDiscovery::cleanupTestCase()
{
    m_bed.stop();
}

void tst_LowEnergyDiscovery::cleanup()
{
    for (const QString &device : qAsConst(m_devices))
        m_bed.removeDevice(device);
    m_devices.clear();
    if (m_adapter.isEmpty())
        m_adapter = m_bed.addAdapter();
    m_bed.setAdapterPowered(m_adapter, true);
}

QString tst_LowEnergyDiscovery::addDevice(const QVariantMap &properties)
{
    const QString path = m_bed.addDevice(m_adapter, properties);
    m_devices.append(path);
    return path;
}

void tst_LowEnergyDiscovery::findsBecomeDevicesNextToThePorts()
{
    FakeSerialPorts ports({"COM1"});
    addDevice(lowEnergy("C0:FF:EE:00:01:01", "Thermo", -61));
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    // Known before the search: reported as it begins.
    QTRY_COMPARE(announced.devices().size(), 2);

    QVERIFY(m_bed.calls(m_adapter).contains(QStringLiteral("StartDiscovery")));
    addDevice(lowEnergy("C0:FF:EE:00:01:02", "Scale", -70));
    QTRY_COMPARE(announced.devices().size(), 3);
    QTRY_COMPARE(agent.devices()->count(), 3);

    QStringList names;
    for (Device *device : announced.devices()) {
        names.append(device->name());
        QCOMPARE(device->thread(), QCoreApplication::instance()->thread());
    }
    // The port and the first find come in either order; the find made during the search last.
    QCOMPARE(names.last(), QStringLiteral("Scale"));
    names.sort();
    QCOMPARE(names, (QStringList {"COM1", "Scale", "Thermo"}));
    auto *scale = qobject_cast<BluetoothLEDevice *>(announced.devices().at(2));
    QVERIFY(scale);
    QCOMPARE(scale->deviceType(), Device::DeviceType::DeviceTypeBluetoothLE);
    QCOMPARE(scale->address(), QStringLiteral("C0:FF:EE:00:01:02"));
    QCOMPARE(scale->rssi(), -70);
    QCOMPARE(scale->serviceClass(), QString());
    QCOMPARE(announced.nulls(), 0);
    agent.stop();
}

void tst_LowEnergyDiscovery::oneDevicePerName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("the same name: one device, the first")
            << QStringLiteral("Thermo") << QStringList {"Thermo"};
    // BlueZ never reports an empty name: without one, the alias is the address.
    QTest::newRow("no name: BlueZ names each by its address")
            << QString() << QStringList {"C0-FF-EE-00-02-01", "C0-FF-EE-00-02-02"};
}

void tst_LowEnergyDiscovery::oneDevicePerName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, names);
    FakeSerialPorts ports;
    addDevice(lowEnergy("C0:FF:EE:00:02:01", name, -61));
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    QTRY_COMPARE(announced.devices().size(), 1);
    auto *first = qobject_cast<BluetoothLEDevice *>(announced.devices().first());
    QVERIFY(first);
    QCOMPARE(first->address(), QStringLiteral("C0:FF:EE:00:02:01"));
    QSignalSpy rssiChanged(first, &BluetoothLEDevice::rssiChanged);
    QSignalSpy addressChanged(first, &Device::addressChanged);
    QSignalSpy nameChanged(first, &Device::nameChanged);

    addDevice(lowEnergy("C0:FF:EE:00:02:02", name, -50));
    if (names.size() == 1) {
        // A later find under that name stands for the first device from now on, and says so.
        QVERIFY(rssiChanged.wait(5000));
        QCOMPARE(first->rssi(), -50);
        QCOMPARE(first->address(), QStringLiteral("C0:FF:EE:00:02:02"));
        QCOMPARE(addressChanged.count(), 1);
        QCOMPARE(nameChanged.count(), 0);
        const QVariantMap address = first->toJson().value("address").toMap();
        QCOMPARE(address.value("btAddress").toString(), QStringLiteral("C0:FF:EE:00:02:02"));
    }
    QTRY_COMPARE(agent.devices()->count(), names.size());
    QStringList announcedNames;
    for (Device *device : announced.devices())
        announcedNames.append(device->name());
    QCOMPARE(announcedNames, names);
    QCOMPARE(announced.spy.count(), names.size());
    agent.stop();
}

void tst_LowEnergyDiscovery::findThatIsNotLowEnergy()
{
    FakeSerialPorts ports;
    // A classic phone: a class of device and no Low Energy service.
    addDevice({{"Address", "C0:FF:EE:00:03:01"}, {"Name", "Phone"}, {"Class", 0x5a020c}});
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    QTRY_COMPARE(announced.spy.count(), 1);
    QCOMPARE(announced.nulls(), 1);

    // Remembered under its name: a Low Energy find with that name is not announced.
    addDevice(lowEnergy("C0:FF:EE:00:03:02", "Phone"));
    addDevice(lowEnergy("C0:FF:EE:00:03:03", "Tag"));
    QTRY_COMPARE(announced.devices().size(), 1);
    QCOMPARE(announced.devices().first()->name(), QStringLiteral("Tag"));
    QCOMPARE(announced.spy.count(), 2);
    QTRY_COMPARE(agent.devices()->count(), 1);
    agent.stop();
}

void tst_LowEnergyDiscovery::searchErrors_data()
{
    QTest::addColumn<QString>("adapterChange");
    QTest::addColumn<bool>("duringTheSearch");
    QTest::addColumn<QString>("error");

    const QString poweredOff = QStringLiteral(
            "The Bluetooth adaptor is powered off, power it on before doing discovery");
    const QString inputOutput
            = QStringLiteral("Writing or reading from the device resulted in an error");
    QTest::newRow("adapter powered off") << "off" << false << poweredOff;
    QTest::newRow("no adapter") << "removed" << false << inputOutput;
    QTest::newRow("adapter removed during the search") << "removed" << true << inputOutput;
}

void tst_LowEnergyDiscovery::searchErrors()
{
    QFETCH(QString, adapterChange);
    QFETCH(bool, duringTheSearch);
    QFETCH(QString, error);
    FakeSerialPorts ports({"COM1"});
    const auto change = [&] {
        if (adapterChange == QLatin1String("off")) {
            m_bed.setAdapterPowered(m_adapter, false);
        } else {
            m_bed.removeAdapter(m_adapter);
            m_adapter.clear();
            m_devices.clear();
        }
    };
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    // The classic search reports the same adapter in its own words, in its own time: the Low
    // Energy text must be among the texts the agent went through.
    QStringList errors;
    connect(&agent, &DeviceDiscoveryAgent::errorChanged, this,
            [&] { errors.append(agent.error()); });
    if (!duringTheSearch)
        change();
    agent.start();
    if (duringTheSearch) {
        QTRY_VERIFY(m_bed.calls(m_adapter).contains(QStringLiteral("StartDiscovery")));
        change();
    }
    QTRY_VERIFY_WITH_TIMEOUT(errors.contains(error), 5000);
    // Discovery goes on.
    QVERIFY(agent.running());
    QTRY_COMPARE(announced.devices().size(), 1);
    agent.stop();
}

void tst_LowEnergyDiscovery::newStartGivesNewDevices()
{
    FakeSerialPorts ports;
    const QString thermo = addDevice(lowEnergy("C0:FF:EE:00:04:01", "Thermo"));
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    QTRY_COMPARE(announced.devices().size(), 1);
    QPointer<Device> first = announced.devices().first();

    // A device that goes away stays listed until the next start.
    m_bed.removeDevice(thermo);
    m_devices.removeAll(thermo);
    // The find after it comes after its removal on the bus.
    addDevice(lowEnergy("C0:FF:EE:00:04:02", "Scale"));
    QTRY_COMPARE(announced.devices().size(), 2);
    QTRY_COMPARE(agent.devices()->count(), 2);

    agent.stop();
    QVERIFY(m_bed.calls(m_adapter).contains(QStringLiteral("StopDiscovery")));
    agent.start();
    QTRY_COMPARE(announced.devices().size(), 3);
    QTRY_COMPARE(agent.devices()->count(), 1);
    Device *again = announced.devices().last();
    QCOMPARE(again->name(), QStringLiteral("Scale"));
    QVERIFY(again != announced.devices().at(1));
    QVERIFY(first);
    agent.stop();
}

// Restarts in quick succession, as an application makes them when its filter changes, list the
// known devices again each time.
void tst_LowEnergyDiscovery::restartsWithAFilterKeepTheList()
{
    FakeSerialPorts ports;
    addDevice(lowEnergy("C0:FF:EE:00:05:01", "Thermo"));
    addDevice(lowEnergy("C0:FF:EE:00:05:02", "Scale"));
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    agent.setDeviceFilter(QJSValue(true));
    Announced announced(&agent);
    agent.start();
    QTRY_COMPARE(agent.devices()->count(), 2);
    QSignalSpy cleared(agent.devices(), &QAbstractItemModel::modelReset);
    for (int restart = 0; restart < 10; ++restart) {
        cleared.clear();
        agent.stop();
        agent.start();
        // The new run is under way before this thread handles what the stop left queued, as
        // when the application's own work after the restart takes a while.
        QDeadlineTimer deadline(5000);
        while (!agent.running() && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        QTRY_COMPARE(cleared.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(agent.devices()->count(), 2, 3000);
    }
    agent.stop();
}

// During the search a listed device's rssi follows what BlueZ reports.
void tst_LowEnergyDiscovery::rssiFollowsTheSearch()
{
    FakeSerialPorts ports;
    const QString path = addDevice(lowEnergy("C0:FF:EE:00:06:01", "Thermo", -70));
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    QTRY_COMPARE(announced.devices().size(), 1);
    QTRY_VERIFY(m_bed.isDiscovering(m_adapter));
    auto *device = qobject_cast<BluetoothLEDevice *>(announced.devices().first());
    QVERIFY(device);
    QCOMPARE(device->rssi(), -70);
    QSignalSpy rssiChanged(device, &BluetoothLEDevice::rssiChanged);
    QSignalSpy addressChanged(device, &Device::addressChanged);

    // With the discovery filter Qt sets, BlueZ passes on every advertising report, a change of
    // less than 8 dBm too.
    for (int rssi : {-60, -45, -80, -77}) {
        QVERIFY(m_bed.advertise(path, rssi));
        QTRY_COMPARE(device->rssi(), rssi);
    }
    QCOMPARE(rssiChanged.count(), 4);
    // A report of the same strength changes nothing.
    QVERIFY(m_bed.advertise(path, -77));
    QVERIFY(m_bed.advertise(path, -70));
    QTRY_COMPARE(device->rssi(), -70);
    QCOMPARE(rssiChanged.count(), 5);
    QCOMPARE(addressChanged.count(), 0);
    QCOMPARE(announced.spy.count(), 1);
    agent.stop();
}

namespace {

QVariantMap entry(const char *keyName, const QVariant &key, const QByteArray &data)
{
    return {{QLatin1String(keyName), key}, {QStringLiteral("data"), data}};
}

} // namespace

// What the peripheral advertises, as Qt gives it: kept up to date while the search runs, each
// property signalled when it changes.
void tst_LowEnergyDiscovery::advertisedDataFollowsTheSearch()
{
    FakeSerialPorts ports;
    const QString heartRate = QStringLiteral("0000180d-0000-1000-8000-00805f9b34fb");
    const QString battery = QStringLiteral("0000180f-0000-1000-8000-00805f9b34fb");
    QVariantMap properties = lowEnergy("C0:FF:EE:00:0A:01", "Thermo", -70);
    properties.insert("ManufacturerData", QVariantMap {{"76", QByteArray("\x02\x15", 2)}});
    properties.insert("ServiceData", QVariantMap {{battery, QByteArray("\x64", 1)}});
    properties.insert("UUIDs", QStringList {heartRate});
    const QString path = addDevice(properties);
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    QTRY_COMPARE(announced.devices().size(), 1);
    QTRY_VERIFY(m_bed.isDiscovering(m_adapter));
    auto *device = qobject_cast<BluetoothLEDevice *>(announced.devices().first());
    QVERIFY(device);
    const auto braced = [](const QString &uuid) { return '{' + uuid + '}'; };
#if QT_VERSION >= QT_VERSION_CHECK(6, 3, 0)
    const bool hasServiceData = true;
#else
    const bool hasServiceData = false;
#endif
    QCOMPARE(device->manufacturerData(),
             (QVariantList {entry("id", 76, QByteArray("\x02\x15", 2))}));
    QCOMPARE(device->serviceData(),
             hasServiceData ? QVariantList {entry("uuid", braced(battery), QByteArray("\x64", 1))}
                            : QVariantList());
    QCOMPARE(device->serviceUuids(), QStringList {braced(heartRate)});
    QCOMPARE(device->coreConfigurations(), BluetoothLEDevice::LowEnergyCoreConfiguration);

    QSignalSpy manufacturerDataChanged(device, &BluetoothLEDevice::manufacturerDataChanged);
    QSignalSpy serviceDataChanged(device, &BluetoothLEDevice::serviceDataChanged);
    QSignalSpy serviceUuidsChanged(device, &BluetoothLEDevice::serviceUuidsChanged);

    // A new company's data joins, a changed value replaces its own; a new UUID is added.
    QVERIFY(m_bed.advertise(
            path, -65,
            {{"ManufacturerData",
              QVariantMap {{"76", QByteArray("\x02\x16", 2)}, {"89", QByteArray("\x01", 1)}}},
             {"ServiceData", QVariantMap {{battery, QByteArray("\x63", 1)}}},
             {"UUIDs", QStringList {battery}}}));
    QTRY_COMPARE(device->rssi(), -65);
    QTRY_COMPARE(device->manufacturerData(),
                 (QVariantList {entry("id", 76, QByteArray("\x02\x16", 2)),
                                entry("id", 89, QByteArray("\x01", 1))}));
    QCOMPARE(manufacturerDataChanged.count(), 1);
    QCOMPARE(device->serviceData(),
             hasServiceData ? QVariantList {entry("uuid", braced(battery), QByteArray("\x63", 1))}
                            : QVariantList());
    QCOMPARE(serviceDataChanged.count(), hasServiceData ? 1 : 0);
    QCOMPARE(device->serviceUuids(), (QStringList {braced(heartRate), braced(battery)}));
    QCOMPARE(serviceUuidsChanged.count(), 1);

    // The same data again: only the signal strength moves.
    QVERIFY(m_bed.advertise(path, -60,
                            {{"ManufacturerData", QVariantMap {{"89", QByteArray("\x01", 1)}}}}));
    QTRY_COMPARE(device->rssi(), -60);
    QCOMPARE(manufacturerDataChanged.count(), 1);
    QCOMPARE(serviceDataChanged.count(), hasServiceData ? 1 : 0);
    QCOMPARE(serviceUuidsChanged.count(), 1);
    QCOMPARE(announced.spy.count(), 1);
    agent.stop();
}

// Qt reports a peripheral again whenever its signal strength changes: the first of two with one
// name, taken over by the second, stays out of the device that now stands for the second.
void tst_LowEnergyDiscovery::aPeripheralSeenBeforeTakesNothingOver()
{
    FakeSerialPorts ports;
    const QString first = addDevice(lowEnergy("C0:FF:EE:00:07:01", "Thermo", -70));
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    QTRY_COMPARE(announced.devices().size(), 1);
    QTRY_VERIFY(m_bed.isDiscovering(m_adapter));
    auto *device = qobject_cast<BluetoothLEDevice *>(announced.devices().first());
    QVERIFY(device);
    const QString second = addDevice(lowEnergy("C0:FF:EE:00:07:02", "Thermo", -50));
    QTRY_COMPARE(device->address(), QStringLiteral("C0:FF:EE:00:07:02"));
    QSignalSpy addressChanged(device, &Device::addressChanged);
    QSignalSpy rssiChanged(device, &BluetoothLEDevice::rssiChanged);

    QVERIFY(m_bed.advertise(first, -40));
    // Reported after the first peripheral's, the second's change shows the first's has been
    // handled.
    QVERIFY(m_bed.advertise(second, -80));
    QTRY_COMPARE(device->rssi(), -80);
    QCOMPARE(device->address(), QStringLiteral("C0:FF:EE:00:07:02"));
    QCOMPARE(addressChanged.count(), 0);
    QCOMPARE(rssiChanged.count(), 1);
    QCOMPARE(announced.spy.count(), 1);
    agent.stop();
}

void tst_LowEnergyDiscovery::onlyLowEnergyDevicesAreLowEnergy_data()
{
    QTest::addColumn<QString>("bearer");
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<bool>("lowEnergy");

    const QString spp = QStringLiteral("00001101-0000-1000-8000-00805f9b34fb");
    const QString gatt = QStringLiteral("00001801-0000-1000-8000-00805f9b34fb");
    // BlueZ exports no Class for a class of device of 0, which Qt takes for Low Energy.
    QTest::newRow("BR/EDR only, class 0, found by inquiry")
            << "bredr"
            << QVariantMap {{"Address", "C0:FF:EE:00:08:01"}, {"Name", "Logger"}, {"RSSI", -50}}
            << false;
    QTest::newRow("BR/EDR only, class 0, paired: known, not seen")
            << "known"
            << QVariantMap {{"Address", "C0:FF:EE:00:08:01"}, {"Name", "Logger"},
                            {"Paired", true}, {"UUIDs", QStringList {spp}}}
            << false;
    // bluetoothd offers GATT over BR/EDR and lists its services in SDP, which Qt reads as Low
    // Energy beside a class of device.
    QTest::newRow("BR/EDR only, with a class and GATT over SDP, paired: known, not seen")
            << "known"
            << QVariantMap {{"Address", "C0:FF:EE:00:08:01"}, {"Name", "Logger"},
                            {"Class", 0x1f00}, {"Paired", true}, {"UUIDs", QStringList {spp, gatt}}}
            << false;
    QTest::newRow("Low Energy only") << "le" << lowEnergy("C0:FF:EE:00:08:01", "Tag") << true;
    QTest::newRow("dual mode, with a class and a GATT service")
            << "dual"
            << QVariantMap {{"Address", "C0:FF:EE:00:08:01"}, {"Name", "Watch"}, {"RSSI", -55},
                            {"Class", 0x240704}, {"UUIDs", QStringList {spp, gatt}}}
            << true;
}

// A device counts as Low Energy when it offers Low Energy, whatever its class of device.
void tst_LowEnergyDiscovery::onlyLowEnergyDevicesAreLowEnergy()
{
    QFETCH(QString, bearer);
    QFETCH(QVariantMap, properties);
    QFETCH(bool, lowEnergy);
    FakeSerialPorts ports;
    const QString address = properties.value("Address").toString();
    const QString path = bearer == QLatin1String("known")
            ? addDevice(properties)
            : m_bed.addNearbyDevice(m_adapter, bearer, properties);
    m_devices.append(path);
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    QTRY_VERIFY(m_bed.isDiscovering(m_adapter));
    // Found after the device under test, when the search would have reported that one.
    m_devices.append(m_bed.addNearbyDevice(m_adapter, "le",
                                           ::lowEnergy("C0:FF:EE:00:08:02", "Marker")));
    // Classic devices give their address as a number: by name for them.
    const auto listed = [&](Device::DeviceType type, const QString &addressOrName) {
        for (Device *device : announced.devices()) {
            if (device->deviceType() == type
                && (device->address() == addressOrName || device->name() == addressOrName))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(listed(Device::DeviceType::DeviceTypeBluetoothLE, "C0:FF:EE:00:08:02"));
    QCOMPARE(listed(Device::DeviceType::DeviceTypeBluetoothLE, address), lowEnergy);
    if (properties.value("Paired").toBool())
        QTRY_VERIFY(listed(Device::DeviceType::DeviceTypeBluetooth,
                           properties.value("Name").toString()));
    agent.stop();
}

// The agent ends a run that has not yet seen itself running by asking its thread to stop, which
// stop() never reaches: the search ends with the run all the same.
void tst_LowEnergyDiscovery::searchEndsWithARunThatEndsWithoutStop()
{
    FakeSerialPorts ports;
    QThread thread;
    DeviceDiscoveryAgentWindows backEnd;
    backEnd.setRefreshInterval(20);
    connect(&thread, &QThread::started, &backEnd, &DeviceDiscoveryAgentWindows::start);
    backEnd.devices();
    backEnd.moveToThread(&thread);
    thread.start();
    QTRY_VERIFY(m_bed.isDiscovering(m_adapter));

    thread.requestInterruption();
    thread.quit();
    QVERIFY(thread.wait(10000));
    QVERIFY(!backEnd.running());
    QTRY_VERIFY(!m_bed.isDiscovering(m_adapter));
}

void tst_LowEnergyDiscovery::uartServiceListsASerialLine_data()
{
    QTest::addColumn<bool>("inFirstReport");
    QTest::newRow("the UUID in the first report") << true;
    // As in a scan response: the name fills the advertisement, the 128-bit UUID comes after.
    QTest::newRow("the UUID in a later report") << false;
}

// A peripheral that advertises the Nordic UART Service is listed twice: as its Low Energy
// device and as its serial line; one that does not, once.
void tst_LowEnergyDiscovery::uartServiceListsASerialLine()
{
    QFETCH(bool, inFirstReport);

    FakeSerialPorts ports;
    const QString uart = BluetoothLESerialDevice::UartService.toString(QUuid::WithoutBraces);
    QVariantMap properties = lowEnergy("C0:FF:EE:00:0B:01", "GNSS-UART", -70);
    if (inFirstReport)
        properties.insert("UUIDs", QStringList {uart});
    const QString path = addDevice(properties);
    addDevice(lowEnergy("C0:FF:EE:00:0B:02", "Thermo", -60));
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    Announced announced(&agent);
    agent.start();
    QTRY_VERIFY(m_bed.isDiscovering(m_adapter));
    if (!inFirstReport) {
        QTRY_COMPARE(announced.devices().size(), 2);
        QVERIFY(m_bed.advertise(path, -65, {{"UUIDs", QStringList {uart}}}));
    }
    QTRY_COMPARE(announced.devices().size(), 3);
    QTRY_COMPARE(agent.devices()->count(), 3);

    QStringList kinds;
    BluetoothLESerialDevice *line = nullptr;
    BluetoothLEDevice *peripheral = nullptr;
    for (Device *device : announced.devices()) {
        kinds.append(device->name() + QLatin1Char(' ')
                     + QString::number(int(device->deviceType())));
        if (auto *serial = qobject_cast<BluetoothLESerialDevice *>(device))
            line = serial;
        else if (device->name() == QLatin1String("GNSS-UART"))
            peripheral = qobject_cast<BluetoothLEDevice *>(device);
    }
    kinds.sort();
    QCOMPARE(kinds, (QStringList {"GNSS-UART 2", "GNSS-UART 6", "Thermo 2"}));
    QVERIFY(line && peripheral);
    QCOMPARE(line->address(), QStringLiteral("C0:FF:EE:00:0B:01"));
    QCOMPARE(line->thread(), QCoreApplication::instance()->thread());

    // Further reports list nothing more.
    QVERIFY(m_bed.advertise(path, -50, {{"UUIDs", QStringList {uart}}}));
    QTRY_COMPARE(peripheral->rssi(), -50);
    QCOMPARE(announced.spy.count(), 3);
    agent.stop();
}

QTEST_GUILESS_MAIN(tst_LowEnergyDiscovery)
#include "tst_lowenergydiscovery.moc"
