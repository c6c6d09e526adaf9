/*
 * Checks the fake BlueZ from the client's side: Qt's discovery agent and Low Energy controller
 * talk to it, and plain D-Bus calls drive the classic serial link. The tests share one bed and one
 * adapter, and cleanup() resets what a test left in m_device and the adapter's power. For a
 * classic link a ServedProfile must be up before ConnectProfile is called. The bed then hands one
 * end of the link to the profile's NewConnection and keeps the other for takeRemoteEnd(); whoever
 * takes an end has to close it.
 */
#include "fakebluez.h"
#include "qtcompat.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const QString ServiceUuid = QStringLiteral("0000fff0-0000-1000-8000-00805f9b34fb");
const QString CharacteristicUuid = QStringLiteral("0000fff1-0000-1000-8000-00805f9b34fb");
const QString CccUuid = QStringLiteral("00002902-0000-1000-8000-00805f9b34fb");
const QString ProfilePath = QStringLiteral("/org/corvina/test/profile");

// A Profile1 object as a classic link client would serve it; lives on a thread of its own, since
// ConnectProfile does not return before NewConnection is answered.
class TestProfile : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.bluez.Profile1")

public:
    // Closes an end that no test took.
    ~TestProfile() override
    {
        const int fd = takeFd();
        if (fd >= 0)
            ::close(fd);
    }

    // Hands the descriptor over once: the caller must close it, and the next call returns -1 until
    // another NewConnection arrives. The exchange is atomic because NewConnection stores the
    // descriptor from the profile's thread.
    int takeFd() { return m_fd.exchange(-1); }

    // Set by the test in the main thread and read by NewConnection in the profile's thread, hence
    // atomic.
    std::atomic<bool> reject {false};
    std::atomic<int> disconnectionRequests {0};

public slots:
    void NewConnection(const QDBusObjectPath &, const QDBusUnixFileDescriptor &fd,
                       const QVariantMap &)
    {
        // The error reply takes the place of the normal one. Returning here leaves m_fd alone, so
        // takeFd() still gives -1 after a rejected first connection.
        if (reject) {
            sendErrorReply(QStringLiteral("org.bluez.Error.Rejected"), QStringLiteral("Rejected"));
            return;
        }
        // The QDBusUnixFileDescriptor closes its own descriptor when it goes away, so the link has
        // to be kept through a duplicate. If the duplication fails, -1 is stored, which reads as
        // no link.
        const int old = m_fd.exchange(::fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0));
        // A second connection replaces the first; without this close, the first descriptor would
        // leak.
        if (old >= 0)
            ::close(old);
    }
    // Counts the request and keeps the descriptor open, so a test can look at the link between the
    // request and the client's own close.
    void RequestDisconnection(const QDBusObjectPath &) { ++disconnectionRequests; }
    void Release() { }

private:
    // -1 while there is no link or its end has been taken.
    std::atomic<int> m_fd {-1};
};

// Blocks until the answer is there. A failure comes back as an error message, so callers compare
// the type with ReplyMessage.
QDBusMessage callProfileManager(const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.bluez"), QStringLiteral("/org/bluez"),
            QStringLiteral("org.bluez.ProfileManager1"), method);
    message.setArguments(args);
    return QDBusConnection::systemBus().call(message);
}

// The profile on its thread, exported on the system bus and registered with BlueZ while it lives.
struct ServedProfile
{
    explicit ServedProfile(bool registerWithBluez = true)
    {
        // The object moves before it is exported, so its slots run in the new thread from the
        // first call on. If they ran in the main thread, a blocking ConnectProfile would wait for
        // a NewConnection that nobody could answer.
        profile.moveToThread(&thread);
        thread.start();
        exported = QDBusConnection::systemBus().registerObject(ProfilePath, &profile,
                                                               QDBusConnection::ExportAllSlots);
        // The system bus, made in the main thread, delivers no call (not even to this thread)
        // until the main event loop has run once, and ConnectProfile below blocks that loop.
        QCoreApplication::processEvents();
        // Without registration the object is on the bus but BlueZ has not been told of it, which
        // is the "no profile registered" case of connectProfileFailures().
        if (registerWithBluez) {
            registered = callProfileManager(QStringLiteral("RegisterProfile"),
                                            {QVariant::fromValue(QDBusObjectPath(ProfilePath)),
                                             FakeBluez::serialPortUuid(),
                                             QVariantMap {{"Role", "client"}}})
                                 .type()
                    == QDBusMessage::ReplyMessage;
        }
    }
    ~ServedProfile()
    {
        // BlueZ forgets the profile first, then the object leaves the bus, then the thread ends.
        // The wait() is needed because destroying a QThread that still runs aborts the program,
        // and because the profile must not be destroyed while its thread may be in a slot.
        if (registered)
            unregister();
        QDBusConnection::systemBus().unregisterObject(ProfilePath);
        thread.quit();
        thread.wait();
    }

    bool unregister()
    {
        // Cleared before the call, so the destructor does not unregister a second time after a
        // test has done so.
        registered = false;
        return callProfileManager(QStringLiteral("UnregisterProfile"),
                                  {QVariant::fromValue(QDBusObjectPath(ProfilePath))})
                       .type()
                == QDBusMessage::ReplyMessage;
    }

    // Members are destroyed in reverse order, so the profile goes before the thread object it
    // belongs to.
    QThread thread;
    TestProfile profile;
    bool exported = false;
    bool registered = false;
};

// Reads what arrives within a few seconds; empty at end-of-file.
QByteArray readSome(int fd)
{
    // A timeout, a failed read and end-of-file all come back empty; readsEndOfFile() tells the
    // last one apart. There is one read of at most 256 bytes, so this suits short texts that were
    // written in one go.
    pollfd pfd {fd, POLLIN, 0};
    if (::poll(&pfd, 1, 5000) != 1)
        return {};
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    return got > 0 ? QByteArray(buffer, int(got)) : QByteArray();
}

// Builds the call without sending it, so that heldConnectProfile() can send it asynchronously
// while callDevice() blocks on it.
QDBusMessage deviceCall(const QString &device, const QString &method, const QVariantList &args = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.bluez"), device, QStringLiteral("org.bluez.Device1"), method);
    message.setArguments(args);
    return message;
}

QDBusMessage callDevice(const QString &device, const QString &method, const QVariantList &args = {})
{
    // For ConnectProfile this wait includes the profile's answer to NewConnection, so both ends of
    // the link can be taken as soon as the call returns without an error.
    return QDBusConnection::systemBus().call(deviceCall(device, method, args));
}

// Whether fd has something to read (or end-of-file) right now.
bool hasEvent(int fd)
{
    // A timeout of 0 makes poll() return at once. A hang-up counts as an event although only
    // POLLIN is asked for, since poll() reports it regardless.
    pollfd pfd {fd, POLLIN, 0};
    return ::poll(&pfd, 1, 0) != 0;
}

bool readsEndOfFile(int fd)
{
    // When the other end has closed, poll() returns and read() gives 0. A byte still waiting would
    // give 1 and so fail the check, which means that the link must have been read empty before.
    pollfd pfd {fd, POLLIN, 0};
    char byte;
    return ::poll(&pfd, 1, 5000) == 1 && ::read(fd, &byte, 1) == 0;
}

} // namespace

class tst_FakeBluez : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void discoverySeesDeviceAddedDuringSearch();
    void discoveryWithAdapterOff();
    void nearbyDevicesShowDuringDiscovery_data();
    void nearbyDevicesShowDuringDiscovery();
    void lowEnergyRoundTrip();
    void lowEnergyConnectFailure();
    void lowEnergyConnectHeld();
    void classicLinkCarriesBytesBothWays();
    void disconnectProfileAsksTheClientToLetGo();
    void linkOutlivesEitherReference();
    void connectProfileFailures_data();
    void connectProfileFailures();
    void heldConnectProfile_data();
    void heldConnectProfile();
    void unsolicitedNewConnection_data();
    void unsolicitedNewConnection();

public slots:
    // PropertiesChanged of a device, as a test watches it.
    void recordInvalidated(const QString &, const QVariantMap &, const QStringList &invalidated)
    {
        // QtTest runs private slots as tests, which is why this one is public. The names of
        // several signals add up in one list until a test clears it.
        m_invalidated.append(invalidated);
    }

private:
    QString addLowEnergyDevice();
    QStringList m_invalidated;
    QString addClassicDevice(bool serialPort = true);

    FakeBluez m_bed;
    QString m_adapter;
    // Path of the device that cleanup() removes. It holds one path, so a test that adds more
    // devices has to remove the others itself.
    QString m_device;
};

void tst_FakeBluez::initTestCase()
{
    // The error type must be known to the meta-type system for a QSignalSpy to record the signal's
    // argument.
    qRegisterMetaType<QBluetoothDeviceDiscoveryAgent::Error>();
    // When a check fails in initTestCase(), QtTest runs none of the tests, so they can rely on the
    // bed and on m_adapter.
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
    QCOMPARE(m_adapter, QStringLiteral("/org/bluez/hci0"));
}

void tst_FakeBluez::cleanup()
{
    // Runs after a failed test too. The path is empty when the test added no device through the
    // two helpers, and the adapter is switched on again because some tests turn it off.
    if (!m_device.isEmpty())
        m_bed.removeDevice(m_device);
    m_device.clear();
    m_bed.setAdapterPowered(m_adapter, true);
}

QString tst_FakeBluez::addLowEnergyDevice()
{
    // The discovery test compares what the agent reports with these values, and the connection
    // tests build their controller from the same address, so a change here has to be made there as
    // well. The manufacturer id is text because the keys of a QVariantMap are strings; the agent
    // gives it back as the number 117.
    m_device = m_bed.addDevice(
            m_adapter,
            {{"Address", "C0:FF:EE:00:00:01"},
             {"Name", "Thermo"},
             {"RSSI", -61},
             {"Class", 0},
             {"ManufacturerData", QVariantMap {{"117", QByteArray::fromHex("0102")}}}});
    return m_device;
}

void tst_FakeBluez::discoverySeesDeviceAddedDuringSearch()
{
    QBluetoothDeviceDiscoveryAgent agent;
    // A timeout of 0 keeps the Low Energy search running until stop(), so it cannot end before the
    // device is added.
    agent.setLowEnergyDiscoveryTimeout(0);
    QSignalSpy discovered(&agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered);
    agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    // The device may be added only after the bed has logged StartDiscovery. If it came earlier,
    // the agent could find it among the devices known at the start, and the test would no longer
    // show that a late one is seen.
    QTRY_VERIFY(m_bed.calls(m_adapter).contains(QStringLiteral("StartDiscovery")));
    QVERIFY(discovered.isEmpty());

    addLowEnergyDevice();
    QTRY_COMPARE(discovered.count(), 1);
    const auto info = discovered.first().first().value<QBluetoothDeviceInfo>();
    QCOMPARE(info.name(), QStringLiteral("Thermo"));
    QCOMPARE(info.address(), QBluetoothAddress(QStringLiteral("C0:FF:EE:00:00:01")));
    QCOMPARE(info.rssi(), qint16(-61));
    QCOMPARE(info.coreConfigurations(), QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    QCOMPARE(info.manufacturerData(117), QByteArray::fromHex("0102"));
    agent.stop();
}

void tst_FakeBluez::discoveryWithAdapterOff()
{
    // The adapter has to be off before the agent starts, since the error is expected as the answer
    // to that start.
    m_bed.setAdapterPowered(m_adapter, false);
    QBluetoothDeviceDiscoveryAgent agent;
    QSignalSpy errors(&agent,
                      QtCompat::errorOccurred<QBluetoothDeviceDiscoveryAgent>());
    agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(agent.error(), QBluetoothDeviceDiscoveryAgent::PoweredOffError);
}

void tst_FakeBluez::nearbyDevicesShowDuringDiscovery_data()
{
    QTest::addColumn<int>("methods");
    QTest::addColumn<QStringList>("found");

    // The names are in alphabetical order because the test sorts what it found before comparing.
    // Logger is missing from the second row, as it is on "bredr" and that row asks for no inquiry.
    QTest::newRow("scan and inquiry")
            << int(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod
                   | QBluetoothDeviceDiscoveryAgent::ClassicMethod)
            << QStringList {"Dual", "Logger", "Tag"};
    QTest::newRow("scan only") << int(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod)
                               << QStringList {"Dual", "Tag"};
}

// As bluetoothd shows them: a device BlueZ does not know appears while a discovery that reaches
// its bearer runs; when discovery stops its RSSI goes, and it goes too unless paired.
void tst_FakeBluez::nearbyDevicesShowDuringDiscovery()
{
    QFETCH(int, methods);
    QFETCH(QStringList, found);
    // Tag and Logger are not paired and must vanish when discovery stops. Dual is paired and must
    // stay, losing just its RSSI.
    const QString tag = m_bed.addNearbyDevice(
            m_adapter, "le", {{"Address", "C0:FF:EE:00:00:11"}, {"Name", "Tag"}, {"RSSI", -60}});
    const QString logger = m_bed.addNearbyDevice(
            m_adapter, "bredr",
            {{"Address", "C0:FF:EE:00:00:12"}, {"Name", "Logger"}, {"RSSI", -50}});
    const QString dual = m_bed.addNearbyDevice(
            m_adapter, "dual",
            {{"Address", "C0:FF:EE:00:00:13"}, {"Name", "Dual"}, {"RSSI", -55}, {"Paired", true}});
    // Reading a property of an object that is not on the bus gives an error message, so a normal
    // reply proves that the path is exported.
    const auto exported = [](const QString &path) {
        QDBusMessage get = QDBusMessage::createMethodCall(
                QStringLiteral("org.bluez"), path,
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.bluez.Device1") << QStringLiteral("Address");
        return QDBusConnection::systemBus().call(get).type() == QDBusMessage::ReplyMessage;
    };
    QVERIFY(!exported(tag));
    QVERIFY(!exported(logger));

    QBluetoothDeviceDiscoveryAgent agent;
    agent.setLowEnergyDiscoveryTimeout(0);
    QStringList names;
    connect(&agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
            [&](const QBluetoothDeviceInfo &info) { names.append(info.name()); });
    agent.start(QBluetoothDeviceDiscoveryAgent::DiscoveryMethods(methods));
    // Waits for the number of names first and compares them sorted, because the order in which
    // devices are reported is not part of the check.
    QTRY_COMPARE(names.size(), found.size());
    names.sort();
    QCOMPARE(names, found);

    // Listens from here on, after the devices were found, and starts with an empty list, so what
    // is recorded belongs to the stop. The slot is looked up by its text, so its name and argument
    // types must match recordInvalidated().
    QDBusConnection::systemBus().connect(
            QStringLiteral("org.bluez"), dual, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"), this, SLOT(recordInvalidated(QString, QVariantMap, QStringList)));
    m_invalidated.clear();
    agent.stop();
    QTRY_VERIFY(!exported(tag));
    // No waiting here: once Tag has gone, Logger must have gone as well.
    QVERIFY(!exported(logger));
    QVERIFY(exported(dual));
    QTRY_COMPARE(m_invalidated, QStringList {"RSSI"});
    // The match has to repeat every argument of the connect() above to be removed; otherwise later
    // signals would still reach the slot.
    QDBusConnection::systemBus().disconnect(
            QStringLiteral("org.bluez"), dual, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"), this, SLOT(recordInvalidated(QString, QVariantMap, QStringList)));
    // These paths were never stored in m_device, so cleanup() would not remove them.
    for (const QString &path : {tag, logger, dual})
        m_bed.removeDevice(path);
    QVERIFY(!exported(dual));
}

void tst_FakeBluez::lowEnergyRoundTrip()
{
    const QString device = addLowEnergyDevice();
    const QString service = m_bed.addService(device, ServiceUuid);
    const QString characteristic = m_bed.addCharacteristic(
            service, CharacteristicUuid, {"read", "write", "write-without-response", "notify"},
            QByteArray("\x2a", 1));
    const QString ccc = m_bed.addDescriptor(characteristic, CccUuid);
    // The numbers run on from service to characteristic to descriptor, and 3 is left out: in GATT
    // a characteristic's value takes the handle after its declaration, so the descriptor gets 4.
    QCOMPARE(service, device + QStringLiteral("/service0001"));
    QCOMPARE(characteristic, service + QStringLiteral("/char0002"));
    QCOMPARE(ccc, characteristic + QStringLiteral("/desc0004"));

    std::unique_ptr<QLowEnergyController> controller(QLowEnergyController::createCentral(
            QBluetoothDeviceInfo(QBluetoothAddress(QStringLiteral("C0:FF:EE:00:00:01")),
                                 QStringLiteral("Thermo"), 0)));
    QSignalSpy connected(controller.get(), &QLowEnergyController::connected);
    QSignalSpy disconnected(controller.get(), &QLowEnergyController::disconnected);
    controller->connectToDevice();
    QTRY_COMPARE(connected.count(), 1);
    // Compares the whole log, so a second Connect or any other logged call on the device would
    // fail here too.
    QCOMPARE(m_bed.calls(device), QStringList {QStringLiteral("Connect")});

    QSignalSpy discoveryFinished(controller.get(), &QLowEnergyController::discoveryFinished);
    controller->discoverServices();
    QTRY_COMPARE(discoveryFinished.count(), 1);
    QCOMPARE(controller->services(), QList<QBluetoothUuid> {QBluetoothUuid(ServiceUuid)});

    std::unique_ptr<QLowEnergyService> gatt(
            controller->createServiceObject(QBluetoothUuid(ServiceUuid)));
    QVERIFY(gatt);
    // createServiceObject() gives a service without its contents; characteristics, values and
    // descriptors are there once the state below is reached.
    gatt->discoverDetails();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QTRY_COMPARE(gatt->state(), QLowEnergyService::RemoteServiceDiscovered);
#else
    QTRY_COMPARE(gatt->state(), QLowEnergyService::ServiceDiscovered);
#endif
    const QLowEnergyCharacteristic c = gatt->characteristic(QBluetoothUuid(CharacteristicUuid));
    QVERIFY(c.isValid());
    QCOMPARE(c.value(), QByteArray("\x2a", 1));
    const QLowEnergyDescriptor cccDescriptor
            = c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    QVERIFY(cccDescriptor.isValid());

    // The value now differs from the 2a that came with the service details, so the read has to
    // bring the new one.
    m_bed.setValue(characteristic, "\x2b");
    QSignalSpy read(gatt.get(), &QLowEnergyService::characteristicRead);
    gatt->readCharacteristic(c);
    QTRY_COMPARE(read.count(), 1);
    QCOMPARE(read.first().at(1).toByteArray(), QByteArray("\x2b"));

    QSignalSpy written(gatt.get(), &QLowEnergyService::characteristicWritten);
    gatt->writeCharacteristic(c, QByteArray("\x01\x02", 2));
    // The first write is acknowledged, so its signal can be awaited before the next one is sent. A
    // write without response brings no such signal, which is why the bed's log is watched for it.
    // In this order ff is the value left at the end.
    QTRY_COMPARE(written.count(), 1);
    gatt->writeCharacteristic(c, QByteArray("\xff"), QLowEnergyService::WriteWithoutResponse);
    QTRY_VERIFY(m_bed.calls(characteristic).contains(QStringLiteral("WriteValue command ff")));
    QVERIFY(m_bed.calls(characteristic).contains(QStringLiteral("WriteValue request 0102")));
    QCOMPARE(m_bed.value(characteristic), QByteArray("\xff"));

    QSignalSpy descriptorWritten(gatt.get(), &QLowEnergyService::descriptorWritten);
    // 0100 is the number 1 with its low byte first and turns notifications on. BlueZ clients do
    // this by calling StartNotify on the characteristic, so the log is checked there and not on
    // the descriptor.
    gatt->writeDescriptor(cccDescriptor, QByteArray::fromHex("0100"));
    QTRY_COMPARE(descriptorWritten.count(), 1);
    QVERIFY(m_bed.calls(characteristic).contains(QStringLiteral("StartNotify")));
    QSignalSpy changed(gatt.get(), &QLowEnergyService::characteristicChanged);
    // Sent after the subscription, as a client that has not subscribed gets no notifications.
    // Argument 1 of the signal is the value, argument 0 the characteristic.
    m_bed.notify(characteristic, "abc");
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(1).toByteArray(), QByteArray("abc"));

    // The link ends from the peripheral's side; the controller must notice without having asked
    // for it.
    m_bed.dropLink(device);
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(controller->state(), QLowEnergyController::UnconnectedState);
}

void tst_FakeBluez::lowEnergyConnectFailure()
{
    const QString device = addLowEnergyDevice();
    // Must be set before connectToDevice(), as it decides how the bed answers the coming Connect.
    m_bed.setConnectError(device, QStringLiteral("org.bluez.Error.Failed"),
                          QStringLiteral("le-connection-abort-by-local"));
    std::unique_ptr<QLowEnergyController> controller(QLowEnergyController::createCentral(
            QBluetoothDeviceInfo(QBluetoothAddress(QStringLiteral("C0:FF:EE:00:00:01")),
                                 QStringLiteral("Thermo"), 0)));
    QSignalSpy errors(controller.get(),
                      QtCompat::errorOccurred<QLowEnergyController>());
    controller->connectToDevice();
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(controller->error(), QLowEnergyController::UnknownError);
    // A single Connect shows that the failure did not lead to another attempt.
    QCOMPARE(m_bed.calls(device), QStringList {QStringLiteral("Connect")});
}

void tst_FakeBluez::lowEnergyConnectHeld()
{
    const QString device = addLowEnergyDevice();
    // The bed leaves the coming Connect unanswered, which keeps the controller in ConnectingState
    // for as long as the test needs.
    m_bed.holdConnect(device, true);
    std::unique_ptr<QLowEnergyController> controller(QLowEnergyController::createCentral(
            QBluetoothDeviceInfo(QBluetoothAddress(QStringLiteral("C0:FF:EE:00:00:01")),
                                 QStringLiteral("Thermo"), 0)));
    QSignalSpy connected(controller.get(), &QLowEnergyController::connected);
    controller->connectToDevice();
    QTRY_VERIFY(m_bed.isConnectPending(device));
    QCOMPARE(controller->state(), QLowEnergyController::ConnectingState);

    // Ending the hold lets the waiting Connect succeed; the controller does not have to call
    // again.
    m_bed.holdConnect(device, false);
    QTRY_COMPARE(connected.count(), 1);
    QVERIFY(!m_bed.isConnectPending(device));
    controller->disconnectFromDevice();
    QTRY_COMPARE(controller->state(), QLowEnergyController::UnconnectedState);
}

QString tst_FakeBluez::addClassicDevice(bool serialPort)
{
    // The name has characters outside ASCII, one of them outside the 16-bit range, to show that it
    // crosses D-Bus unchanged. With serialPort false the UUID list is empty, and ConnectProfile is
    // expected to fail.
    m_device = m_bed.addDevice(
            m_adapter,
            {{"Address", "00:0A:3A:00:00:01"},
             {"Name", QStringLiteral("Gärmin GPS 📡")},
             {"Class", 0x1f00},
             {"Paired", true},
             {"UUIDs", serialPort ? QStringList {FakeBluez::serialPortUuid()} : QStringList()}});
    return m_device;
}

void tst_FakeBluez::classicLinkCarriesBytesBothWays()
{
    const QString device = addClassicDevice();
    // The device was added with a Name and no Alias, so this also checks that the alias falls back
    // to the name. Get wraps its result in a variant, which is why the reply is unwrapped through
    // QDBusVariant.
    QDBusMessage alias = QDBusMessage::createMethodCall(
            QStringLiteral("org.bluez"), device, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
    alias.setArguments({QStringLiteral("org.bluez.Device1"), QStringLiteral("Alias")});
    QCOMPARE(QDBusConnection::systemBus()
                     .call(alias)
                     .arguments()
                     .value(0)
                     .value<QDBusVariant>()
                     .variant()
                     .toString(),
             QStringLiteral("Gärmin GPS 📡"));

    ServedProfile served;
    QVERIFY(served.exported);
    QVERIFY(served.registered);
    QCOMPARE(m_bed.registeredProfiles(), QStringList {FakeBluez::serialPortUuid()});
    QCOMPARE(m_bed.profileOptions().value("Role"), QVariant("client"));

    // The error name is empty for a normal reply, so comparing with an empty string checks for
    // success and shows the error's name when it fails.
    QCOMPARE(callDevice(device, QStringLiteral("ConnectProfile"), {FakeBluez::serialPortUuid()})
                     .errorName(),
             QString());
    QCOMPARE(m_bed.calls(device),
             QStringList {QStringLiteral("ConnectProfile ") + FakeBluez::serialPortUuid()});
    const int client = served.profile.takeFd();
    const int remote = m_bed.takeRemoteEnd(device);
    QVERIFY(client >= 0);
    QVERIFY(remote >= 0);
    // The bed gives its end away once; from then on the test owns it.
    QCOMPARE(m_bed.takeRemoteEnd(device), -1);

    // Both directions are tried, then the remote end is closed while the client's is still open,
    // which the client must see as end-of-file.
    QCOMPARE(::write(remote, "$GPGGA", 6), ssize_t(6));
    QCOMPARE(readSome(client), QByteArray("$GPGGA"));
    QCOMPARE(::write(client, "ok", 2), ssize_t(2));
    QCOMPARE(readSome(remote), QByteArray("ok"));
    ::close(remote);
    QVERIFY(readsEndOfFile(client));
    ::close(client);

    // Unregistered by hand to check the result; the destructor of served then skips this step.
    QVERIFY(served.unregister());
    QCOMPARE(m_bed.registeredProfiles(), QStringList());
}

void tst_FakeBluez::disconnectProfileAsksTheClientToLetGo()
{
    const QString device = addClassicDevice();
    ServedProfile served;
    QVERIFY(served.registered);
    QCOMPARE(callDevice(device, QStringLiteral("ConnectProfile"), {FakeBluez::serialPortUuid()})
                     .errorName(),
             QString());
    const int client = served.profile.takeFd();
    const int remote = m_bed.takeRemoteEnd(device);

    QCOMPARE(callDevice(device, QStringLiteral("DisconnectProfile"), {FakeBluez::serialPortUuid()})
                     .errorName(),
             QString());
    // Read without waiting: the request must have reached the client by the time DisconnectProfile
    // returns.
    QCOMPARE(served.profile.disconnectionRequests.load(), 1);
    // The client still holds its descriptor, so the remote end sees nothing yet. End-of-file has
    // to come from the client's close, not from DisconnectProfile itself.
    QVERIFY(!hasEvent(remote));
    ::close(client);
    QVERIFY(readsEndOfFile(remote));
    ::close(remote);
}

void tst_FakeBluez::linkOutlivesEitherReference()
{
    const QString device = addClassicDevice();
    ServedProfile served;
    QCOMPARE(callDevice(device, QStringLiteral("ConnectProfile"), {FakeBluez::serialPortUuid()})
                     .errorName(),
             QString());
    ::close(served.profile.takeFd());
    const int remote = m_bed.takeRemoteEnd(device);
    // The client has closed its descriptor, yet the remote end sees no hang-up, so the link is
    // still held on the BlueZ side. Unregistering the profile gives up that hold, and end-of-file
    // follows.
    QVERIFY(!hasEvent(remote));

    QVERIFY(served.unregister());
    QVERIFY(readsEndOfFile(remote));
    ::close(remote);
}

void tst_FakeBluez::connectProfileFailures_data()
{
    QTest::addColumn<bool>("serialPort");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("powered");
    QTest::addColumn<QString>("configuredError");
    QTest::addColumn<QString>("error");

    // Each row breaks one condition and leaves the others intact, so the error can be traced to
    // it. An empty configuredError means that the bed finds the failure itself.
    QTest::newRow("device without the Serial Port UUID")
            << false << true << true << QString() << "org.bluez.Error.NotAvailable";
    QTest::newRow("no profile registered")
            << true << false << true << QString() << "org.bluez.Error.NotAvailable";
    QTest::newRow("adapter off") << true << true << false << QString()
                                 << "org.bluez.Error.NotReady";
    QTest::newRow("out of range") << true << true << true << "org.bluez.Error.Failed"
                                  << "org.bluez.Error.Failed";
}

void tst_FakeBluez::connectProfileFailures()
{
    QFETCH(bool, serialPort);
    QFETCH(bool, registered);
    QFETCH(bool, powered);
    QFETCH(QString, configuredError);
    QFETCH(QString, error);

    const QString device = addClassicDevice(serialPort);
    ServedProfile served(registered);
    // Switched off after the profile was registered, so that ConnectProfile is the step that meets
    // the missing power; cleanup() turns it on again.
    m_bed.setAdapterPowered(m_adapter, powered);
    if (!configuredError.isEmpty())
        m_bed.setConnectProfileError(device, configuredError,
                                     QStringLiteral("br-connection-page-timeout"));

    QCOMPARE(callDevice(device, QStringLiteral("ConnectProfile"), {FakeBluez::serialPortUuid()})
                     .errorName(),
             error);
    // A failed call must leave no half-made link: neither the client nor the bed has an end to
    // give.
    QCOMPARE(served.profile.takeFd(), -1);
    QCOMPARE(m_bed.takeRemoteEnd(device), -1);
}

void tst_FakeBluez::heldConnectProfile_data()
{
    QTest::addColumn<bool>("release");
    QTest::addColumn<QString>("error");

    QTest::newRow("released: the hand-over goes on") << true << QString();
    QTest::newRow("cancelled by DisconnectProfile") << false << "org.bluez.Error.Failed";
}

void tst_FakeBluez::heldConnectProfile()
{
    QFETCH(bool, release);
    QFETCH(QString, error);

    const QString device = addClassicDevice();
    ServedProfile served;
    // Set before the call goes out, so the call cannot finish before the test looks at it.
    m_bed.holdConnectProfile(device, true);
    // Sent asynchronously because this same thread has to end the hold; a blocking call would wait
    // for a release that could not come.
    QDBusPendingCall pending = QDBusConnection::systemBus().asyncCall(
            deviceCall(device, QStringLiteral("ConnectProfile"), {FakeBluez::serialPortUuid()}));
    QTRY_VERIFY(m_bed.isConnectProfilePending(device));
    // While the call is held, no link has been made yet.
    QCOMPARE(m_bed.takeRemoteEnd(device), -1);

    if (release)
        m_bed.holdConnectProfile(device, false);
    else
        callDevice(device, QStringLiteral("DisconnectProfile"), {FakeBluez::serialPortUuid()});
    // Blocks the main thread, which works because NewConnection is answered in the profile's
    // thread.
    pending.waitForFinished();
    QCOMPARE(pending.error().name(), error);
    QVERIFY(!m_bed.isConnectProfilePending(device));

    const int client = served.profile.takeFd();
    const int remote = m_bed.takeRemoteEnd(device);
    // Both ends exist after a release and neither after a cancel, so release is itself the
    // expected value.
    QCOMPARE(client >= 0, release);
    QCOMPARE(remote >= 0, release);
    if (release) {
        ::close(client);
        ::close(remote);
    }
}

void tst_FakeBluez::unsolicitedNewConnection_data()
{
    QTest::addColumn<bool>("reject");
    QTest::addColumn<QString>("answer");

    // The answer is the error name the client replied with, empty when it accepted.
    QTest::newRow("accepted") << false << QString();
    QTest::newRow("rejected") << true << "org.bluez.Error.Rejected";
}

void tst_FakeBluez::unsolicitedNewConnection()
{
    QFETCH(bool, reject);
    QFETCH(QString, answer);

    const QString device = addClassicDevice();
    ServedProfile served;
    // Set before the connection is sent, since NewConnection reads it in the other thread as soon
    // as the call arrives.
    served.profile.reject = reject;
    // Here the bed opens the link without a ConnectProfile before it, as when the device connects
    // by itself.
    QCOMPARE(m_bed.sendUnsolicitedNewConnection(device), answer);

    const int client = served.profile.takeFd();
    const int remote = m_bed.takeRemoteEnd(device);
    QCOMPARE(client >= 0, !reject);
    // After a rejection the bed must not keep its end either, so there is nothing to close.
    QCOMPARE(remote >= 0, !reject);
    if (!reject) {
        ::close(client);
        ::close(remote);
    }
}

// Starts a QCoreApplication, which gives the event loop that D-Bus and the QTRY checks need
// without requiring a display.
QTEST_GUILESS_MAIN(tst_FakeBluez)
#include "tst_fakebluez.moc"
