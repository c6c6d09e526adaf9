#include "fakebluez.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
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
class TestProfile : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.bluez.Profile1")

public:
    ~TestProfile() override
    {
        const int fd = takeFd();
        if (fd >= 0)
            ::close(fd);
    }

    int takeFd() { return m_fd.exchange(-1); }

public slots:
    void NewConnection(const QDBusObjectPath &, const QDBusUnixFileDescriptor &fd,
                       const QVariantMap &)
    {
        const int old = m_fd.exchange(::fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0));
        if (old >= 0)
            ::close(old);
    }
    void RequestDisconnection(const QDBusObjectPath &) { }
    void Release() { }

private:
    std::atomic<int> m_fd {-1};
};

// The profile and its thread, registered on the system bus for as long as it lives.
struct ServedProfile
{
    ServedProfile()
    {
        profile.moveToThread(&thread);
        thread.start();
        registered = QDBusConnection::systemBus().registerObject(ProfilePath, &profile,
                                                                 QDBusConnection::ExportAllSlots);
    }
    ~ServedProfile()
    {
        QDBusConnection::systemBus().unregisterObject(ProfilePath);
        thread.quit();
        thread.wait();
    }

    QThread thread;
    TestProfile profile;
    bool registered = false;
};

QByteArray readSome(int fd)
{
    pollfd pfd {fd, POLLIN, 0};
    if (::poll(&pfd, 1, 5000) != 1)
        return {};
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    return got > 0 ? QByteArray(buffer, int(got)) : QByteArray();
}

QDBusMessage callDevice(const QString &device, const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.bluez"), device, QStringLiteral("org.bluez.Device1"), method);
    message.setArguments(args);
    return QDBusConnection::systemBus().call(message);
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
    void lowEnergyRoundTrip();
    void lowEnergyConnectFailure();
    void classicLinkCarriesBytesBothWays();
    void classicLinkNeedsTheUuid();

private:
    QString addLowEnergyDevice();

    FakeBluez m_bed;
    QString m_adapter;
    QString m_device;
};

void tst_FakeBluez::initTestCase()
{
    qRegisterMetaType<QBluetoothDeviceDiscoveryAgent::Error>();
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
    QCOMPARE(m_adapter, QStringLiteral("/org/bluez/hci0"));
}

void tst_FakeBluez::cleanup()
{
    if (!m_device.isEmpty())
        m_bed.removeDevice(m_device);
    m_device.clear();
    m_bed.setAdapterPowered(m_adapter, true);
}

QString tst_FakeBluez::addLowEnergyDevice()
{
    m_device = m_bed.addDevice(
            m_adapter,
            {{"Address", "C0:FF:EE:00:00:01"}, {"Name", "Thermo"}, {"RSSI", -61}, {"Class", 0}});
    return m_device;
}

void tst_FakeBluez::discoverySeesDeviceAddedDuringSearch()
{
    QBluetoothDeviceDiscoveryAgent agent;
    agent.setLowEnergyDiscoveryTimeout(0);
    QSignalSpy discovered(&agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered);
    agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    QTRY_VERIFY(m_bed.calls(m_adapter).contains(QStringLiteral("StartDiscovery")));
    QVERIFY(discovered.isEmpty());

    addLowEnergyDevice();
    QTRY_COMPARE(discovered.count(), 1);
    const auto info = discovered.first().first().value<QBluetoothDeviceInfo>();
    QCOMPARE(info.name(), QStringLiteral("Thermo"));
    QCOMPARE(info.address(), QBluetoothAddress(QStringLiteral("C0:FF:EE:00:00:01")));
    QCOMPARE(info.rssi(), qint16(-61));
    QCOMPARE(info.coreConfigurations(), QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    agent.stop();
}

void tst_FakeBluez::discoveryWithAdapterOff()
{
    m_bed.setAdapterPowered(m_adapter, false);
    QBluetoothDeviceDiscoveryAgent agent;
    QSignalSpy errors(&agent,
                      QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(
                              &QBluetoothDeviceDiscoveryAgent::error));
    agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(agent.error(), QBluetoothDeviceDiscoveryAgent::PoweredOffError);
}

void tst_FakeBluez::lowEnergyRoundTrip()
{
    const QString device = addLowEnergyDevice();
    const QString service = m_bed.addService(device, ServiceUuid);
    const QString characteristic = m_bed.addCharacteristic(
            service, CharacteristicUuid, {"read", "write", "write-without-response", "notify"},
            QByteArray("\x2a", 1));
    const QString ccc = m_bed.addDescriptor(characteristic, CccUuid);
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
    QCOMPARE(m_bed.calls(device), QStringList {QStringLiteral("Connect")});

    QSignalSpy discoveryFinished(controller.get(), &QLowEnergyController::discoveryFinished);
    controller->discoverServices();
    QTRY_COMPARE(discoveryFinished.count(), 1);
    QCOMPARE(controller->services(), QList<QBluetoothUuid> {QBluetoothUuid(ServiceUuid)});

    std::unique_ptr<QLowEnergyService> gatt(
            controller->createServiceObject(QBluetoothUuid(ServiceUuid)));
    QVERIFY(gatt);
    gatt->discoverDetails();
    QTRY_COMPARE(gatt->state(), QLowEnergyService::ServiceDiscovered);
    const QLowEnergyCharacteristic c = gatt->characteristic(QBluetoothUuid(CharacteristicUuid));
    QVERIFY(c.isValid());
    QCOMPARE(c.value(), QByteArray("\x2a", 1));
    const QLowEnergyDescriptor cccDescriptor
            = c.descriptor(QBluetoothUuid::ClientCharacteristicConfiguration);
    QVERIFY(cccDescriptor.isValid());

    m_bed.setValue(characteristic, "\x2b");
    QSignalSpy read(gatt.get(), &QLowEnergyService::characteristicRead);
    gatt->readCharacteristic(c);
    QTRY_COMPARE(read.count(), 1);
    QCOMPARE(read.first().at(1).toByteArray(), QByteArray("\x2b"));

    QSignalSpy written(gatt.get(), &QLowEnergyService::characteristicWritten);
    gatt->writeCharacteristic(c, QByteArray("\x01\x02", 2));
    QTRY_COMPARE(written.count(), 1);
    gatt->writeCharacteristic(c, QByteArray("\xff"), QLowEnergyService::WriteWithoutResponse);
    QTRY_VERIFY(m_bed.calls(characteristic).contains(QStringLiteral("WriteValue command ff")));
    QVERIFY(m_bed.calls(characteristic).contains(QStringLiteral("WriteValue request 0102")));
    QCOMPARE(m_bed.value(characteristic), QByteArray("\xff"));

    QSignalSpy descriptorWritten(gatt.get(), &QLowEnergyService::descriptorWritten);
    gatt->writeDescriptor(cccDescriptor, QByteArray::fromHex("0100"));
    QTRY_COMPARE(descriptorWritten.count(), 1);
    QVERIFY(m_bed.calls(characteristic).contains(QStringLiteral("StartNotify")));
    QSignalSpy changed(gatt.get(), &QLowEnergyService::characteristicChanged);
    m_bed.notify(characteristic, "abc");
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(1).toByteArray(), QByteArray("abc"));

    m_bed.dropLink(device);
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(controller->state(), QLowEnergyController::UnconnectedState);
}

void tst_FakeBluez::lowEnergyConnectFailure()
{
    const QString device = addLowEnergyDevice();
    m_bed.setConnectError(device, QStringLiteral("org.bluez.Error.Failed"),
                          QStringLiteral("le-connection-abort-by-local"));
    std::unique_ptr<QLowEnergyController> controller(QLowEnergyController::createCentral(
            QBluetoothDeviceInfo(QBluetoothAddress(QStringLiteral("C0:FF:EE:00:00:01")),
                                 QStringLiteral("Thermo"), 0)));
    QSignalSpy errors(controller.get(),
                      QOverload<QLowEnergyController::Error>::of(&QLowEnergyController::error));
    controller->connectToDevice();
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(controller->error(), QLowEnergyController::UnknownError);
    QCOMPARE(m_bed.calls(device), QStringList {QStringLiteral("Connect")});
}

void tst_FakeBluez::classicLinkCarriesBytesBothWays()
{
    m_device = m_bed.addDevice(m_adapter,
                               {{"Address", "00:0A:3A:00:00:01"},
                                {"Name", QStringLiteral("Gärmin GPS 📡")},
                                {"Class", 0x1f00},
                                {"Paired", true},
                                {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});

    ServedProfile served;
    QVERIFY(served.registered);
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusMessage registration = QDBusMessage::createMethodCall(
            QStringLiteral("org.bluez"), QStringLiteral("/org/bluez"),
            QStringLiteral("org.bluez.ProfileManager1"), QStringLiteral("RegisterProfile"));
    registration.setArguments({QVariant::fromValue(QDBusObjectPath(ProfilePath)),
                               FakeBluez::serialPortUuid(), QVariantMap {{"Role", "client"}}});
    QCOMPARE(bus.call(registration).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(m_bed.registeredProfiles(), QStringList {FakeBluez::serialPortUuid()});

    const QDBusMessage reply
            = callDevice(m_device, QStringLiteral("ConnectProfile"), {FakeBluez::serialPortUuid()});
    QCOMPARE(reply.errorName(), QString());
    const int client = served.profile.takeFd();
    const int remote = m_bed.takeRemoteEnd(m_device);
    QVERIFY(client >= 0);
    QVERIFY(remote >= 0);

    QCOMPARE(::write(remote, "$GPGGA", 6), ssize_t(6));
    QCOMPARE(readSome(client), QByteArray("$GPGGA"));
    QCOMPARE(::write(client, "ok", 2), ssize_t(2));
    QCOMPARE(readSome(remote), QByteArray("ok"));
    ::close(remote);
    pollfd hangUp {client, POLLIN, 0};
    QCOMPARE(::poll(&hangUp, 1, 5000), 1);
    char byte;
    QCOMPARE(::read(client, &byte, 1), ssize_t(0));
    ::close(client);

    QDBusMessage unregistration = QDBusMessage::createMethodCall(
            QStringLiteral("org.bluez"), QStringLiteral("/org/bluez"),
            QStringLiteral("org.bluez.ProfileManager1"), QStringLiteral("UnregisterProfile"));
    unregistration.setArguments({QVariant::fromValue(QDBusObjectPath(ProfilePath))});
    QCOMPARE(bus.call(unregistration).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(m_bed.registeredProfiles(), QStringList());
}

void tst_FakeBluez::classicLinkNeedsTheUuid()
{
    m_device = m_bed.addDevice(m_adapter,
                               {{"Address", "00:0A:3A:00:00:02"},
                                {"Name", "Headset"},
                                {"Class", 0x240404},
                                {"Paired", true}});
    const QDBusMessage reply
            = callDevice(m_device, QStringLiteral("ConnectProfile"), {FakeBluez::serialPortUuid()});
    QCOMPARE(reply.errorName(), QStringLiteral("org.bluez.Error.NotAvailable"));
    QCOMPARE(m_bed.takeRemoteEnd(m_device), -1);
}

QTEST_GUILESS_MAIN(tst_FakeBluez)
#include "tst_fakebluez.moc"
