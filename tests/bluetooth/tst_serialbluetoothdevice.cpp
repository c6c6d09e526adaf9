#include "datasource.h"
#include "fakebluez.h"
#include "logcapture.h"
#include "serialbluetoothdevice.h"
#include "serialbluetoothdevicewindows.h"
#include "serialportprofile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

// Lets the enum be stored in a QVariant, which the handOver data column and its QFETCH need.
Q_DECLARE_METATYPE(FakeBluez::HandOver)

namespace {

const QString GpsAddress = QStringLiteral("00:1A:7D:DA:71:13");
const quint64 GpsAddressValue = 0x001A7DDA7113;
const QString GpsName = QStringLiteral("Corvina GPS");
// Belongs to a paired device that is added without UUIDs, so that connecting it gives the
// NotAvailable error.
const QString NoServiceAddress = QStringLiteral("00:1A:7D:DA:71:14");
const QString LoggerAddress = QStringLiteral("00:1A:7D:DA:71:15");
const quint64 LoggerAddressValue = 0x001A7DDA7115;
const QString LoggerName = QStringLiteral("Corvina Logger");

// Builds the info of a paired device. The class 0x1f00 is the value
// recordRoundTripReachesTheSameDevice expects back from the record, so both change together.
BLUETOOTH_DEVICE_INFO deviceInfo(quint64 address, const QString &name)
{
    BLUETOOTH_DEVICE_INFO info;
    info.Address = address;
    info.ulClassofDevice = 0x1f00;
    info.fAuthenticated = true;
    info.setName(name);
    return info;
}

// A facade over a fresh implementation for the paired GPS receiver.
std::unique_ptr<SerialBluetoothDevice> gpsDevice()
{
    // The facade becomes the parent of the implementation and deletes it. Each call gives a new
    // pair, so no error text or connection state passes from one test to the next.
    return std::make_unique<SerialBluetoothDevice>(
            new SerialBluetoothDeviceWindows(deviceInfo(GpsAddressValue, GpsName), GpsName));
}

// What a device reports, in order.
class Recorder : public QObject
{
public:
    // Each handler reads the device's state at the moment of the signal, so the list shows both
    // the order of the signals and the values they announced. The device pointer is used only
    // inside these handlers, which is why a recorder may outlive its device.
    explicit Recorder(Device *device) : m_device(device)
    {
        connect(device, &Device::connectedChanged, this,
                [this] { events.append(m_device->connected() ? "connected" : "disconnected"); });
        connect(device, &Device::errorChanged, this,
                [this] { events.append("error " + m_device->error()); });
        connect(device, &Device::readDataChanged, this,
                [this] { events.append("line " + m_device->readData()); });
    }

    QStringList events;

private:
    Device *m_device;
};

// The paired GPS receiver's device with a record of what it reports and, once linked, the
// remote device's end of its link, which goes with the fixture unless the test hangs it up.
struct GpsLink
{
    // Declared before the recorder, which takes its pointer during construction. On destruction
    // the remote end is closed first, then the recorder goes, and the device last.
    std::unique_ptr<SerialBluetoothDevice> device = gpsDevice();
    Recorder recorder {device.get()};
    // A value of -1 means no descriptor is held. The destructor relies on it to avoid closing a
    // number twice, by which time it could belong to something else.
    int remote = -1;

    GpsLink() = default;
    // A copy would close the same descriptor a second time.
    GpsLink(const GpsLink &) = delete;
    GpsLink &operator=(const GpsLink &) = delete;
    ~GpsLink()
    {
        if (remote >= 0)
            ::close(remote);
    }

    // Needs a descriptor to be held. Setting -1 afterwards tells the destructor that nothing is
    // left to close.
    void closeRemote()
    {
        ::close(remote);
        remote = -1;
    }

    // The remote device hangs up; true once the device has seen its link end.
    bool hangUp()
    {
        closeRemote();
        // The wait runs the event loop, through which the device learns of the link's end; a plain
        // sleep would never see the change.
        return QTest::qWaitFor([this] { return !device->connected(); });
    }
};

// Collects bytes until size is reached, since a stream may deliver one write in pieces. It asks
// for no more than is still missing, so later bytes stay in the socket. At end-of-file or on an
// error it returns what it has, and the caller's comparison then fails. No events are processed
// meanwhile, so the device has to send without this thread's event loop.
QByteArray readExactly(int fd, int size)
{
    QByteArray bytes;
    char buffer[256];
    while (bytes.size() < size) {
        const ssize_t count
                = ::read(fd, buffer, size_t(qMin<int>(sizeof buffer, size - bytes.size())));
        if (count <= 0)
            break;
        bytes.append(buffer, int(count));
    }
    return bytes;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the one it is named after. initTestCase runs once, cleanup after every
// test and every row. All tests share one fake BlueZ, so what a test changes there must be undone
// in cleanup or by the test itself.
class tst_SerialBluetoothDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void facadeWithoutImplementation();
    void addressIsDecimal();
    void connectingTwiceMakesOneConnection();
    void writesReachTheRemoteEnd_data();
    void writesReachTheRemoteEnd();
    void everyLineIsAnnounced();
    void connectFailure_data();
    void connectFailure();
    void linkEndKeepsTheError_data();
    void linkEndKeepsTheError();
    void stopReachesAWaitForTheLink_data();
    void stopReachesAWaitForTheLink();
    void stopReachesABlockedReceive_data();
    void stopReachesABlockedReceive();
    void writeAfterTheLinkEndedReachesNoDescriptor();
    void newConnectionOnlyFromBluezForOurConnect();
    void recordRoundTripReachesTheSameDevice();
    void dataSourceTalksThroughTheFacade();
    void reconnectRightAfterTheLinkEnded();
    void reconnectRightAfterDisconnecting();
    void linkWorksWithEitherDescriptor_data();
    void linkWorksWithEitherDescriptor();
    void writeReturnsWhileThePeerReadsNothing();
    void writeWhileConnectingGoesOnceTheLinkIsUp_data();
    void writeWhileConnectingGoesOnceTheLinkIsUp();
    void linkFailureSetsTheError();
    void anotherProgramEndsTheLink();
    void refusesWhatIsNoSocket();
    void reconnectFromAnErrorHandlerConnectsOnce();
    void secondObjectLeavesTheFirstLinkAlone();
    void stalledCallHoldsUpNoOtherDevice();
    void keptLinkComesBackAfterEachDrop_data();
    void keptLinkComesBackAfterEachDrop();
    void droppedLinkWithoutKeepingStaysDown();
    // Restart BlueZ: keep them last.
    void linksAgainAfterBluezRestarts();
    void anotherProgramHoldsTheSerialPortProfile();

private:
    // Connects device and returns the remote device's end of its link.
    int connectAndTakeRemote(Device *device);
    int connectAndTakeRemote(Device *device, const QString &path);
    // The remote end of the link that follows the one connect made before counted, once it is up.
    int remoteEndOfTheNextLink(int before);
    // Connects the fixture's device and keeps the remote end; false if the link did not come up.
    bool link(GpsLink &gps);
    void addDevices();

    // Shared by all tests along with the object paths below. addDevices sets the paths again after
    // a restart, so a path must not be kept across one.
    FakeBluez m_bed;
    QString m_adapter;
    QString m_gps;
    QString m_logger;
};

void tst_SerialBluetoothDevice::initTestCase()
{
    // A failed check here makes Qt Test skip the test functions. The paths are checked here
    // because addDevices returns nothing.
    QVERIFY(m_bed.start());
    addDevices();
    QVERIFY(!m_gps.isEmpty());
    QVERIFY(!m_logger.isEmpty());
    // This device has no UUIDs, hence no Serial Port service. Only this function adds it, so a
    // test that needs it must run before BlueZ is restarted.
    QVERIFY(!m_bed.addDevice(m_adapter, {{"Address", NoServiceAddress}, {"Paired", true}})
                     .isEmpty());
}

void tst_SerialBluetoothDevice::addDevices()
{
    // The adapter comes first because each device is added under its path.
    m_adapter = m_bed.addAdapter();
    m_gps = m_bed.addDevice(m_adapter,
                            {{"Address", GpsAddress},
                             {"Name", GpsName},
                             {"Class", 0x1f00},
                             {"Paired", true},
                             {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
    m_logger = m_bed.addDevice(m_adapter,
                               {{"Address", LoggerAddress},
                                {"Name", LoggerName},
                                {"Paired", true},
                                {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
}

void tst_SerialBluetoothDevice::cleanup()
{
    // Runs even when a test stopped halfway at a failed check, so nothing held or set to fail
    // reaches the next one. The empty error name lets ConnectProfile succeed again. Clearing the
    // calls lets tests compare absolute counts or check that a call was never made. The logger's
    // calls are not cleared.
    m_bed.setMethodError(m_gps, "ConnectProfile", {}, {});
    m_bed.holdConnectProfile(m_gps, false);
    m_bed.setHandOver(m_gps, FakeBluez::HandOver::Socket);
    m_bed.releaseManagedObjects();
    m_bed.clearCalls(m_gps);
}

int tst_SerialBluetoothDevice::connectAndTakeRemote(Device *device)
{
    return connectAndTakeRemote(device, m_gps);
}

// Connects and waits until BlueZ has finished this connect, then takes the remote end, which the
// caller must close. Returns -1 if the connect did not finish in time.
int tst_SerialBluetoothDevice::connectAndTakeRemote(Device *device, const QString &path)
{
    const QString connect = "ConnectProfile " + FakeBluez::serialPortUuid();
    // Counted before connecting, so that an earlier connect is not taken for this one. On a second
    // connect within a test the count is 1 here, and the wait goes on until it is 2.
    const int before = m_bed.calls(path).count(connect);
    device->setConnected(true);
    // Both conditions are needed: before the call has reached BlueZ nothing is pending either, so
    // the second alone would hold too early.
    if (!QTest::qWaitFor([&] {
            return m_bed.calls(path).count(connect) > before
                    && !m_bed.isConnectProfilePending(path);
        }))
        return -1;
    return m_bed.takeRemoteEnd(path);
}

// Unlike connectAndTakeRemote it starts nothing, as the device reconnects by itself. The caller
// must count the connects before it causes the drop, or a quick reconnect would already be part of
// the count.
int tst_SerialBluetoothDevice::remoteEndOfTheNextLink(int before)
{
    const QString connect = "ConnectProfile " + FakeBluez::serialPortUuid();
    int remote = -1;
    const bool up = QTest::qWaitFor(
            [&] {
                // Attempts may fail before one succeeds, and a failed one raises the count too.
                // Taking the remote end is therefore part of the condition, tried again until it
                // yields a descriptor.
                return m_bed.calls(m_gps).count(connect) > before
                        && !m_bed.isConnectProfilePending(m_gps)
                        && (remote = m_bed.takeRemoteEnd(m_gps)) >= 0;
            },
            10000);
    return up ? remote : -1;
}

bool tst_SerialBluetoothDevice::link(GpsLink &gps)
{
    // A failure stores -1, which the fixture already reads as holding nothing.
    gps.remote = connectAndTakeRemote(gps.device.get());
    return gps.remote >= 0;
}

void tst_SerialBluetoothDevice::facadeWithoutImplementation()
{
    // The cast gives the null pointer the interface's type and so names the constructor that takes
    // an implementation. With none, setters have no effect, getters return empty or default values
    // and write returns -1.
    SerialBluetoothDevice device(static_cast<SerialBluetoothDeviceInterface *>(nullptr));
    QSignalSpy changes(&device, &Device::connectedChanged);
    device.setConnected(true);
    device.setWriteInBinary(true);
    device.setWriteData("Hello");
    device.setPairingStatus(Device::PairingStatus::PairingStatusPaired);
    QVERIFY(!device.connected());
    QVERIFY(!device.writeInBinary());
    QCOMPARE(device.error(), QString());
    QCOMPARE(device.name(), QString());
    QCOMPARE(device.address(), QString());
    QCOMPARE(device.readData(), QString());
    QCOMPARE(device.writeData(), QString());
    QCOMPARE(device.toJson(), QVariantMap());
    QCOMPARE(device.write("x", 1), qint64(-1));
    QCOMPARE(device.pairingStatus(), Device::PairingStatus::PairingStatusUnknown);
    QCOMPARE(device.deviceType(), Device::DeviceType::DeviceTypeBluetooth);
    // Asking to connect without an implementation must not announce a change that did not happen.
    QCOMPARE(changes.count(), 0);
}

void tst_SerialBluetoothDevice::addressIsDecimal()
{
    const auto device = gpsDevice();
    // The address is the 48-bit number written in base 10: 00:1A:7D:DA:71:13 is 0x001A7DDA7113,
    // which is 113780617491.
    QCOMPARE(device->address(), QStringLiteral("113780617491"));
    QCOMPARE(device->name(), GpsName);
    QCOMPARE(device->deviceType(), Device::DeviceType::DeviceTypeBluetooth);
}

void tst_SerialBluetoothDevice::connectingTwiceMakesOneConnection()
{
    const auto device = gpsDevice();
    Recorder recorder(device.get());
    LogCapture log;
    const int remote = connectAndTakeRemote(device.get());
    QVERIFY(remote >= 0);
    // The second request finds the device connected already. It must neither call BlueZ again nor
    // announce connected twice, so both the count of calls and the record hold a single entry.
    device->setConnected(true);
    QCOMPARE(m_bed.calls(m_gps).count("ConnectProfile " + FakeBluez::serialPortUuid()), 1);
    QCOMPARE(recorder.events, QStringList {"connected"});
    QVERIFY(device->connected());
    ::close(remote);
    QTRY_VERIFY(!device->connected());
}

void tst_SerialBluetoothDevice::writesReachTheRemoteEnd_data()
{
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // The character U+00E9 must arrive as the one byte E9; as UTF-8 it would be two bytes, C3 A9.
    QTest::newRow("text goes as Latin-1")
            << false << QStringLiteral("$PCOR,\u00e9\r\n") << QByteArray("$PCOR,\xe9\r\n");
    // Ten digits make five bytes: 48 65 6C 6C 6F is Hello. The next row sends the same digits with
    // binary off and expects all ten characters.
    QTest::newRow("hexadecimal pairs become bytes")
            << true << QStringLiteral("48656C6C6F") << QByteArray("Hello");
    QTest::newRow("hexadecimal text without binary goes as text")
            << false << QStringLiteral("48656C6C6F") << QByteArray("48656C6C6F");
    // The length 2 is given because a QByteArray made from a plain C string would end at the zero
    // byte and be empty.
    QTest::newRow("a zero byte goes through")
            << true << QStringLiteral("00FF") << QByteArray("\0\xff", 2);
}

void tst_SerialBluetoothDevice::writesReachTheRemoteEnd()
{
    QFETCH(bool, binary);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    GpsLink gps;
    QVERIFY(link(gps));
    // A line received shows the link is up at the device's end too.
    QCOMPARE(::write(gps.remote, "ready\r\n", 7), ssize_t(7));
    QTRY_COMPARE(gps.recorder.events, (QStringList {"connected", "line ready"}));

    // The change is announced from within setWriteData, so the count can be checked at once,
    // without running the event loop.
    QSignalSpy written(gps.device.get(), &Device::writeDataChanged);
    // The mode has to be set before the text, because setting the text already sends it.
    gps.device->setWriteInBinary(binary);
    gps.device->setWriteData(text);
    QCOMPARE(written.count(), 1);
    QCOMPARE(gps.device->writeData(), text);
    QCOMPARE(readExactly(gps.remote, bytes.size()), bytes);
    QVERIFY(gps.hangUp());
}

void tst_SerialBluetoothDevice::everyLineIsAnnounced()
{
    GpsLink gps;
    QVERIFY(link(gps));
    // The same line twice and an empty line: each must be announced although the value of readData
    // does not change between the first two. The bare line end gives an event with empty text.
    const QByteArray lines = "$GPGGA,1\r\n$GPGGA,1\r\n\r\n";
    QCOMPARE(::write(gps.remote, lines.constData(), size_t(lines.size())), ssize_t(lines.size()));
    QTRY_COMPARE(gps.recorder.events,
                 (QStringList {"connected", "line $GPGGA,1", "line $GPGGA,1", "line "}));
    QVERIFY(gps.hangUp());
}

// The expected texts show the form of an error that comes from BlueZ: its message, then the
// error's name in brackets. The last row uses an address that was never added, so its text comes
// from the device's own search.
void tst_SerialBluetoothDevice::connectFailure_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("error");

    QTest::newRow("out of range") << GpsAddress
                                  << QStringLiteral(
                                             "br-connection-page-timeout (org.bluez.Error.Failed)");
    QTest::newRow("no Serial Port service")
            << NoServiceAddress
            << QStringLiteral("Operation currently not available (org.bluez.Error.NotAvailable)");
    QTest::newRow("unknown to BlueZ")
            << QStringLiteral("00:1A:7D:DA:71:99")
            << QStringLiteral("The Bluetooth device 00:1A:7D:DA:71:99 is not known to the system");
}

void tst_SerialBluetoothDevice::connectFailure()
{
    QFETCH(QString, address);
    QFETCH(QString, error);

    // Applies to the GPS receiver alone, so the other two rows get their errors for their own
    // reasons.
    m_bed.setMethodError(m_gps, "ConnectProfile", "org.bluez.Error.Failed",
                         "br-connection-page-timeout");
    SerialBluetoothDevice device(new SerialBluetoothDeviceWindows(
            deviceInfo(BluetoothAddress::fromString(address), GpsName), GpsName));
    Recorder recorder(&device);
    device.setConnected(true);
    // connected() is true as soon as connecting is asked for, before there is a link. A failure
    // therefore shows as connected followed by disconnected, and only then the error.
    QVERIFY(device.connected());
    QTRY_COMPARE(recorder.events, (QStringList {"connected", "disconnected", "error " + error}));
    QVERIFY(!device.connected());
    QCOMPARE(device.error(), error);
}

void tst_SerialBluetoothDevice::linkEndKeepsTheError_data()
{
    QTest::addColumn<bool>("bluezEndsIt");
    QTest::newRow("the remote device hangs up") << false;
    QTest::newRow("BlueZ ends the link") << true;
}

void tst_SerialBluetoothDevice::linkEndKeepsTheError()
{
    QFETCH(bool, bluezEndsIt);

    const auto device = gpsDevice();
    // An earlier failure, whose text must stay.
    m_bed.setMethodError(m_gps, "ConnectProfile", "org.bluez.Error.Failed", "Host is down");
    device->setConnected(true);
    QTRY_COMPARE(device->error(), QStringLiteral("Host is down (org.bluez.Error.Failed)"));
    QVERIFY(!device->connected());
    // Without this the second connect would fail as well, and there would be no link to end.
    m_bed.setMethodError(m_gps, "ConnectProfile", {}, {});

    // Created after the failed connect so that its list starts with the second one. No error event
    // may appear in it: the end of a link is not a failure, and it does not clear the earlier text
    // either.
    Recorder recorder(device.get());
    const int remote = connectAndTakeRemote(device.get());
    QVERIFY(remote >= 0);
    if (bluezEndsIt)
        m_bed.closeLink(m_gps);
    else
        ::close(remote);
    QTRY_COMPARE(recorder.events, (QStringList {"connected", "disconnected"}));
    QCOMPARE(device->error(), QStringLiteral("Host is down (org.bluez.Error.Failed)"));
    // Closed only now, so that in this row the device saw BlueZ end the link and not a hang-up by
    // the remote end.
    if (bluezEndsIt)
        ::close(remote);
}

void tst_SerialBluetoothDevice::stopReachesAWaitForTheLink_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("disconnect") << false;
    QTest::newRow("destroy") << true;
}

void tst_SerialBluetoothDevice::stopReachesAWaitForTheLink()
{
    QFETCH(bool, destroy);

    // Keeps ConnectProfile unanswered, so the device stays in its wait for the link until cleanup
    // lifts the hold.
    m_bed.holdConnectProfile(m_gps, true);
    auto device = gpsDevice();
    device->setConnected(true);
    QTRY_VERIFY(m_bed.isConnectProfilePending(m_gps));

    // BlueZ holds the connect: nothing but the stop can end the wait.
    if (destroy) {
        // The destructor has to return although the reply never came; if it waited for BlueZ, the
        // test would hang here.
        device.reset();
    } else {
        device->setConnected(false);
        QVERIFY(!device->connected());
        // Letting go on purpose is no failure, so no error is set.
        QCOMPARE(device->error(), QString());
    }
    // The connect is taken back from BlueZ too.
    QTRY_VERIFY(m_bed.calls(m_gps).contains("DisconnectProfile " + FakeBluez::serialPortUuid()));
    // The hold is still on, so the connect can only have ended because the device took it back.
    QTRY_VERIFY(!m_bed.isConnectProfilePending(m_gps));
}

void tst_SerialBluetoothDevice::stopReachesABlockedReceive_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("disconnect") << false;
    QTest::newRow("destroy") << true;
}

void tst_SerialBluetoothDevice::stopReachesABlockedReceive()
{
    QFETCH(bool, destroy);

    auto device = gpsDevice();
    // With the link up and nothing sent from the remote end, the device is left waiting for data
    // when the stop comes.
    const int remote = connectAndTakeRemote(device.get());
    QVERIFY(remote >= 0);

    // The remote device keeps the link open and stays silent.
    if (destroy) {
        device.reset();
    } else {
        device->setConnected(false);
        QVERIFY(!device->connected());
    }
    // Only now does the remote end see the link end.
    char byte;
    // A result of 0 is end-of-file: the device's side has closed the link. This end is still open
    // here, so the close cannot have started with it.
    QCOMPARE(::read(remote, &byte, 1), ssize_t(0));
    ::close(remote);
}

void tst_SerialBluetoothDevice::writeAfterTheLinkEndedReachesNoDescriptor()
{
    GpsLink gps;
    QVERIFY(link(gps));
    QVERIFY(gps.hangUp());

    // The lowest free descriptors, among them the one the link had.
    int pipes[4][2];
    // The system hands out the lowest free number, so one of these eight descriptors is likely to
    // get the number the link had. A write to a number kept too long would then land in a pipe.
    for (auto &ends : pipes)
        QCOMPARE(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    QCOMPARE(gps.device->write("late", 4), qint64(-1));
    gps.device->setWriteData("later");
    for (auto &ends : pipes) {
        char byte;
        // The pipes are non-blocking, so an empty one gives -1 at once; a stray byte would give 1.
        QCOMPARE(::read(ends[0], &byte, 1), ssize_t(-1));
        ::close(ends[0]);
        ::close(ends[1]);
    }
}

// Checks that a link is accepted only from BlueZ and only while this program waits for one. Three
// offers are made: one from BlueZ without a connect, one from another bus client during a connect,
// and at last the expected one.
void tst_SerialBluetoothDevice::newConnectionOnlyFromBluezForOurConnect()
{
    // The profile is registered with the first connect.
    {
        const auto device = gpsDevice();
        const int remote = connectAndTakeRemote(device.get());
        QVERIFY(remote >= 0);
        ::close(remote);
        QTRY_VERIFY(!device->connected());
    }
    // The device that registered the profile is gone by now, yet the registration stays: it
    // belongs to the program and not to a single device.
    QCOMPARE(m_bed.registeredProfiles(), QStringList {FakeBluez::serialPortUuid()});

    // bluetoothd offering a link nobody asked for.
    QCOMPARE(m_bed.sendUnsolicitedNewConnection(m_gps), QStringLiteral("org.bluez.Error.Rejected"));

    // Another client of the bus offering a link for a connect that waits.
    m_bed.holdConnectProfile(m_gps, true);
    // This time a connect is waiting, so a refusal can only be due to who makes the offer.
    const auto device = gpsDevice();
    Recorder recorder(device.get());
    device->setConnected(true);
    QTRY_VERIFY(m_bed.isConnectProfilePending(m_gps));
    int ends[2];
    // A real stream socket is offered, so it cannot be turned down for being the wrong kind of
    // descriptor.
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    {
        QDBusConnection other = QDBusConnection::connectToBus(m_bed.busAddress(), "intruder");
        // Addressed to this program's own unique name on the bus, so the call reaches the profile
        // without passing through BlueZ.
        QDBusMessage call = QDBusMessage::createMethodCall(
                QDBusConnection::systemBus().baseService(), SerialPortProfile::objectPath(),
                "org.bluez.Profile1", "NewConnection");
        call << QVariant::fromValue(QDBusObjectPath(m_gps))
             << QVariant::fromValue(QDBusUnixFileDescriptor(ends[0])) << QVariantMap();
        // This call blocks the thread until the reply, so the profile has to answer without this
        // thread's event loop.
        QCOMPARE(other.call(call).errorName(), QStringLiteral("org.bluez.Error.Rejected"));
    }
    QDBusConnection::disconnectFromBus("intruder");
    // Every copy of the offered descriptor is closed: its peer reads end-of-file.
    ::close(ends[0]);
    char byte;
    // End-of-file comes only when no copy of the other end is left open. One kept by the profile
    // would leave this read waiting.
    QCOMPARE(::read(ends[1], &byte, 1), ssize_t(0));
    ::close(ends[1]);

    // The real link still arrives.
    m_bed.holdConnectProfile(m_gps, false);
    // The refused offer must not have used up the waiting connect: once the hold is lifted, the
    // same connect completes.
    QTRY_VERIFY(!m_bed.isConnectProfilePending(m_gps));
    const int remote = m_bed.takeRemoteEnd(m_gps);
    QVERIFY(remote >= 0);
    QCOMPARE(::write(remote, "ok\r\n", 4), ssize_t(4));
    QTRY_COMPARE(recorder.events, (QStringList {"connected", "line ok"}));
    ::close(remote);
    QTRY_VERIFY(!device->connected());
}

void tst_SerialBluetoothDevice::recordRoundTripReachesTheSameDevice()
{
    const auto original = gpsDevice();
    const QVariantMap record = original->toJson();
    QCOMPARE(record.value("deviceType").toString(), QStringLiteral("Bluetooth"));
    QCOMPARE(record.value("deviceName").toString(), GpsName);
    const QVariantMap address = record.value("address").toMap();
    QCOMPARE(address.value("sockAddr").toULongLong(), GpsAddressValue);
    QCOMPARE(address.value("classOfDevice").toUInt(), 0x1f00u);

    // The record goes through text, as it would when stored, so a value that JSON cannot carry
    // would show up in the comparisons below.
    const QByteArray json = QJsonDocument::fromVariant(record).toJson();
    // The restored device belongs to the caller, hence the smart pointer.
    std::unique_ptr<Device> restored(Device::fromJson(QString::fromUtf8(json)));
    QVERIFY(restored);
    QVERIFY(qobject_cast<SerialBluetoothDevice *>(restored.get()));
    QCOMPARE(restored->name(), GpsName);
    QCOMPARE(restored->address(), QStringLiteral("113780617491"));
    // Its platform name comes from the record, so it writes the record it was made from.
    QCOMPARE(restored->toJson(), record);

    Recorder recorder(restored.get());
    const int remote = connectAndTakeRemote(restored.get());
    QVERIFY(remote >= 0);
    // A line received shows the link is up at the device's end too.
    QCOMPARE(::write(remote, "ready\r\n", 7), ssize_t(7));
    QTRY_COMPARE(recorder.events, (QStringList {"connected", "line ready"}));
    restored->setWriteData("$PCOR,1\r\n");
    QCOMPARE(readExactly(remote, 9), QByteArray("$PCOR,1\r\n"));
    ::close(remote);
    QTRY_COMPARE(recorder.events, (QStringList {"connected", "line ready", "disconnected"}));
}

void tst_SerialBluetoothDevice::dataSourceTalksThroughTheFacade()
{
    auto device = gpsDevice();
    DataSource source;
    // The line end is removed from what is received and added to what is sent: the seven
    // characters of $PCOR,2 leave as nine bytes.
    source.setEndOfLine("\r\n");
    source.setSource(QVariant::fromValue<QObject *>(device.get()));
    const int remote = connectAndTakeRemote(device.get());
    QVERIFY(remote >= 0);

    QCOMPARE(::write(remote, "$GPRMC,1\r\n", 10), ssize_t(10));
    QTRY_COMPARE(source.receivedData(), QStringLiteral("$GPRMC,1"));
    source.setSendData("$PCOR,2");
    QCOMPARE(readExactly(remote, 9), QByteArray("$PCOR,2\r\n"));
    ::close(remote);
    QTRY_VERIFY(!device->connected());

    // The implementation is the facade's child and goes with it.
    QPointer<QObject> implementation = device->findChild<SerialBluetoothDeviceInterface *>();
    // QPointer turns null when its object is destroyed, so checking it before and after the reset
    // shows that the facade deleted the implementation.
    QVERIFY(implementation);
    // The source lets go of the device before the device is destroyed.
    source.setSource({});
    device.reset();
    QVERIFY(!implementation);
}

// Covers reports left over from a finished link. They are queued while the device disconnects and
// connects again, and must not be taken for news of the new link.
void tst_SerialBluetoothDevice::reconnectRightAfterTheLinkEnded()
{
    const auto device = gpsDevice();
    Recorder recorder(device.get());
    int remote = connectAndTakeRemote(device.get());
    QVERIFY(remote >= 0);

    // The run ends and reports it, but nothing is delivered yet when the device reconnects.
    QCOMPARE(::write(remote, "last\r\n", 6), ssize_t(6));
    ::shutdown(remote, SHUT_WR);
    auto *thread = device->findChild<SocketThread *>();
    QVERIFY(thread);
    // Waits for the thread without running the event loop, so its last line and the end of the
    // link stay undelivered. A QTRY check here would deliver them and defeat the test.
    QVERIFY(thread->wait());
    ::close(remote);
    device->setConnected(false);
    remote = connectAndTakeRemote(device.get());
    QVERIFY(remote >= 0);

    // The line the ended link left goes with it, as the device was disconnected; its end does
    // not end the new link.
    QCOMPARE(::write(remote, "next\r\n", 6), ssize_t(6));
    // Neither a line "last" nor a second disconnected may appear: the first would be stale data,
    // the second the old link's end counted against the new one.
    QTRY_COMPARE(recorder.events,
                 (QStringList {"connected", "disconnected", "connected", "line next"}));
    QVERIFY(device->connected());
    ::close(remote);
    QTRY_VERIFY(!device->connected());
}

void tst_SerialBluetoothDevice::reconnectRightAfterDisconnecting()
{
    const auto device = gpsDevice();
    Recorder recorder(device.get());
    const int first = connectAndTakeRemote(device.get());
    QVERIFY(first >= 0);

    // The new connect reaches BlueZ before the old link is down there.
    device->setConnected(false);
    const int second = connectAndTakeRemote(device.get());
    QVERIFY(second >= 0);
    char byte;
    // The old end must read end-of-file although a new link is up, which shows that the two links
    // are separate and the first was really closed.
    QCOMPARE(::read(first, &byte, 1), ssize_t(0));
    ::close(first);
    QCOMPARE(::write(second, "next\r\n", 6), ssize_t(6));
    QTRY_COMPARE(recorder.events,
                 (QStringList {"connected", "disconnected", "connected", "line next"}));
    ::close(second);
    QTRY_VERIFY(!device->connected());
}

void tst_SerialBluetoothDevice::linkWorksWithEitherDescriptor_data()
{
    QTest::addColumn<FakeBluez::HandOver>("handOver");
    QTest::newRow("non-blocking, as bluetoothd hands it over") << FakeBluez::HandOver::Socket;
    QTest::newRow("blocking") << FakeBluez::HandOver::BlockingSocket;
}

void tst_SerialBluetoothDevice::linkWorksWithEitherDescriptor()
{
    QFETCH(FakeBluez::HandOver, handOver);

    // A non-blocking socket with no data makes a read fail with EAGAIN, which must not be taken
    // for the end of the link. The blocking kind has to be served equally well.
    m_bed.setHandOver(m_gps, handOver);
    GpsLink gps;
    QVERIFY(link(gps));
    // The link stays up while the remote device is silent, and works both ways.
    gps.device->setWriteData("$PCOR,1\r\n");
    QCOMPARE(readExactly(gps.remote, 9), QByteArray("$PCOR,1\r\n"));
    QCOMPARE(::write(gps.remote, "$GPGGA,1\r\n", 10), ssize_t(10));
    QTRY_COMPARE(gps.recorder.events, (QStringList {"connected", "line $GPGGA,1"}));
    QVERIFY(gps.device->connected());
    gps.closeRemote();
    QTRY_COMPARE(gps.recorder.events, (QStringList {"connected", "line $GPGGA,1", "disconnected"}));
    // The remote device hanging up is an ordinary end and leaves the error empty.
    QCOMPARE(gps.device->error(), QString());
}

void tst_SerialBluetoothDevice::writeWhileConnectingGoesOnceTheLinkIsUp_data()
{
    QTest::addColumn<bool>("giveUp");
    QTest::newRow("the link comes up") << false;
    QTest::newRow("given up before the link came up: the next link gets none of it") << true;
}

void tst_SerialBluetoothDevice::writeWhileConnectingGoesOnceTheLinkIsUp()
{
    QFETCH(bool, giveUp);

    m_bed.holdConnectProfile(m_gps, true);
    const auto device = gpsDevice();
    device->setConnected(true);
    QTRY_VERIFY(m_bed.isConnectProfilePending(m_gps));
    // There is no link yet, but the write is accepted in full: the seven bytes wait for it.
    QCOMPARE(device->write("early\r\n", 7), qint64(7));

    if (giveUp) {
        device->setConnected(false);
        // The hold is lifted only after the old connect is gone; otherwise that connect could
        // still complete and be mistaken for the new one.
        QTRY_VERIFY(!m_bed.isConnectProfilePending(m_gps));
        m_bed.holdConnectProfile(m_gps, false);
        const int remote = connectAndTakeRemote(device.get());
        QVERIFY(remote >= 0);
        QCOMPARE(device->write("late\r\n", 6), qint64(6));
        // Had the early text been kept, the first six bytes read here would be "early" and a
        // carriage return.
        QCOMPARE(readExactly(remote, 6), QByteArray("late\r\n"));
        ::close(remote);
    } else {
        m_bed.holdConnectProfile(m_gps, false);
        QTRY_VERIFY(!m_bed.isConnectProfilePending(m_gps));
        const int remote = m_bed.takeRemoteEnd(m_gps);
        QVERIFY(remote >= 0);
        QCOMPARE(readExactly(remote, 7), QByteArray("early\r\n"));
        ::close(remote);
    }
    QTRY_VERIFY(!device->connected());
}

void tst_SerialBluetoothDevice::writeReturnsWhileThePeerReadsNothing()
{
    GpsLink gps;
    QVERIFY(link(gps));
    QCOMPARE(::write(gps.remote, "ready\r\n", 7), ssize_t(7));
    QTRY_COMPARE(gps.recorder.events, (QStringList {"connected", "line ready"}));

    // Far more than the socket holds: each write returns at once, until 1 MiB waits.
    const QString half(512 * 1024, QLatin1Char('w'));
    // Each character is one byte, so the two halves make 524288 + 524288 = 1048576 bytes, exactly
    // the limit, and both are accepted.
    gps.device->setWriteData(half);
    gps.device->setWriteData(half);
    QCOMPARE(gps.recorder.events, (QStringList {"connected", "line ready"}));
    // Another 1048576 bytes pass the limit as long as a single byte still waits. The write is
    // dropped whole, the error is set before the call returns, and the link stays up.
    gps.device->setWriteData(QString(1024 * 1024, QLatin1Char('m')));
    const QString full = QStringLiteral(
            "Write dropped: more than 1048576 bytes would wait for the Bluetooth device");
    QCOMPARE(gps.recorder.events, (QStringList {"connected", "line ready", "error " + full}));
    QVERIFY(gps.device->connected());

    // A disconnect ends the pending write and the link.
    gps.device->setConnected(false);
    QCOMPARE(gps.recorder.events,
             (QStringList {"connected", "line ready", "error " + full, "disconnected"}));
    qint64 received = 0;
    char buffer[65536];
    ssize_t count;
    // Reads what had already gone into the socket, up to end-of-file. Any m would mean that part
    // of the dropped write was sent.
    while ((count = ::read(gps.remote, buffer, sizeof buffer)) > 0) {
        QVERIFY(std::all_of(buffer, buffer + count, [](char c) { return c == 'w'; }));
        received += count;
    }
    QCOMPARE(count, ssize_t(0));
    // Less than the two halves together must arrive, as the disconnect gives up the rest instead
    // of waiting for a peer that does not read.
    QVERIFY(received < 1024 * 1024);
    gps.closeRemote();
}

void tst_SerialBluetoothDevice::linkFailureSetsTheError()
{
    GpsLink gps;
    QVERIFY(link(gps));
    // The remote end goes with a byte it never read: the system resets the link.
    gps.device->setWriteData("x");
    // FIONREAD tells how many bytes wait without taking them. Closing before the byte has arrived
    // would look like an ordinary hang-up, with no error. The lambda is called again at each poll.
    QTRY_VERIFY([&] {
        int waiting = 0;
        return ::ioctl(gps.remote, FIONREAD, &waiting) == 0 && waiting == 1;
    }());
    gps.closeRemote();
    // Built from the error number, so the comparison holds whatever wording the system uses.
    const QString text = qt_error_string(ECONNRESET);
    QTRY_COMPARE(gps.recorder.events, (QStringList {"connected", "disconnected", "error " + text}));
    QCOMPARE(gps.device->error(), text);
}

void tst_SerialBluetoothDevice::anotherProgramEndsTheLink()
{
    GpsLink gps;
    QVERIFY(link(gps));

    // bluetoothd asks this program to let go (RequestDisconnection) and answers the other one
    // once it has.
    {
        QDBusConnection other = QDBusConnection::connectToBus(m_bed.busAddress(), "other");
        QDBusMessage call = QDBusMessage::createMethodCall("org.bluez", m_gps, "org.bluez.Device1",
                                                           "DisconnectProfile");
        call << FakeBluez::serialPortUuid();
        // Blocks this thread until BlueZ answers, and that answer comes only after the link has
        // been let go. The device must therefore release it without this thread's event loop.
        const QDBusMessage reply = other.call(call);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }
    QDBusConnection::disconnectFromBus("other");
    QTRY_COMPARE(gps.recorder.events, (QStringList {"connected", "disconnected"}));
    QCOMPARE(gps.device->error(), QString());
    char byte;
    QCOMPARE(::read(gps.remote, &byte, 1), ssize_t(0));
    gps.closeRemote();
}

void tst_SerialBluetoothDevice::refusesWhatIsNoSocket()
{
    // A pipe is a valid descriptor but no socket, so the device has to look at what it received
    // and not just whether it received something. cleanup puts the usual kind back.
    m_bed.setHandOver(m_gps, FakeBluez::HandOver::Pipe);
    const auto device = gpsDevice();
    Recorder recorder(device.get());
    device->setConnected(true);
    const QString text = QStringLiteral("BlueZ handed over no connected stream socket");
    QTRY_COMPARE(recorder.events, (QStringList {"connected", "disconnected", "error " + text}));
    // bluetoothd has the refusal: the connect failed there too.
    QTRY_VERIFY(!m_bed.isConnectProfilePending(m_gps));
}

void tst_SerialBluetoothDevice::reconnectFromAnErrorHandlerConnectsOnce()
{
    const auto device = gpsDevice();
    Recorder recorder(device.get());
    // The run fails, and its report waits while the device disconnects and connects again.
    m_bed.setMethodError(m_gps, "ConnectProfile", "org.bluez.Error.Failed", "Host is down");
    device->setConnected(true);
    auto *thread = device->findChild<SocketThread *>();
    QVERIFY(thread);
    // As the event loop does not run during this wait, the failure is still undelivered when the
    // device disconnects on the next line.
    QVERIFY(thread->wait());
    device->setConnected(false);

    // Its error handler connects once more, from inside the connect that delivers the error.
    const QMetaObject::Connection reconnect
            = connect(device.get(), &Device::errorChanged, this, [&] {
                  // The failure is cleared first, so the connect made from inside the handler can
                  // succeed.
                  m_bed.setMethodError(m_gps, "ConnectProfile", {}, {});
                  device->setConnected(true);
              });
    // This connect delivers the waiting error first, so the handler's connect runs nested within
    // it. Only one of the two may start a link.
    const int remote = connectAndTakeRemote(device.get());
    // The handler captures locals and would connect again on any later error, so it is removed as
    // soon as its work is done.
    disconnect(reconnect);
    QVERIFY(remote >= 0);
    QCOMPARE(::write(remote, "a\r\nb\r\n", 6), ssize_t(6));
    QTRY_COMPARE(recorder.events.mid(recorder.events.indexOf("line a")),
                 (QStringList {"line a", "line b"}));
    // A single connected follows the error. Two links made at once would show as a second one, or
    // as lines lost between them.
    QCOMPARE(recorder.events,
             (QStringList {"connected", "disconnected",
                           "error Host is down (org.bluez.Error.Failed)", "connected", "line a",
                           "line b"}));
    ::close(remote);
    QTRY_VERIFY(!device->connected());
}

// Two agents list the same paired device, or a record is restored while discovery's object is
// connected: the second object gets no link, and the first keeps its own.
void tst_SerialBluetoothDevice::secondObjectLeavesTheFirstLinkAlone()
{
    const auto first = gpsDevice();
    Recorder firstEvents(first.get());
    const int remote = connectAndTakeRemote(first.get());
    QVERIFY(remote >= 0);

    auto second = gpsDevice();
    Recorder secondEvents(second.get());
    second->setConnected(true);
    const QString text = QStringLiteral("Another object of this application already has a link "
                                        "to the Bluetooth device ")
            + GpsAddress;
    QTRY_COMPARE(secondEvents.events, (QStringList {"connected", "disconnected", "error " + text}));
    // Destroying the object that got no link must not end the other's, so no DisconnectProfile may
    // have reached BlueZ.
    second.reset();

    QCOMPARE(::write(remote, "still here\r\n", 12), ssize_t(12));
    QTRY_COMPARE(firstEvents.events, (QStringList {"connected", "line still here"}));
    QVERIFY(first->connected());
    QVERIFY(!m_bed.calls(m_gps).contains("DisconnectProfile " + FakeBluez::serialPortUuid()));
    ::close(remote);
    QTRY_VERIFY(!first->connected());
}

// BlueZ keeps one device's call waiting; another device links meanwhile.
void tst_SerialBluetoothDevice::stalledCallHoldsUpNoOtherDevice()
{
    // Only one call is held, so it matters whose comes first: the test waits for the GPS
    // receiver's before it starts the logger.
    m_bed.holdManagedObjects(1);
    const auto gps = gpsDevice();
    gps->setConnected(true);
    QTRY_COMPARE(m_bed.heldManagedObjects(), 1);

    const auto logger = std::make_unique<SerialBluetoothDevice>(new SerialBluetoothDeviceWindows(
            deviceInfo(LoggerAddressValue, LoggerName), LoggerName));
    Recorder loggerEvents(logger.get());
    const int loggerRemote = connectAndTakeRemote(logger.get(), m_logger);
    QVERIFY(loggerRemote >= 0);
    QCOMPARE(::write(loggerRemote, "log\r\n", 5), ssize_t(5));
    QTRY_COMPARE(loggerEvents.events, (QStringList {"connected", "line log"}));
    // The receiver has not got as far as its connect, which shows that the logger's link was made
    // during the stall and not after it.
    QVERIFY(!m_bed.calls(m_gps).contains("ConnectProfile " + FakeBluez::serialPortUuid()));

    m_bed.releaseManagedObjects();
    QTRY_VERIFY(m_bed.calls(m_gps).contains("ConnectProfile " + FakeBluez::serialPortUuid())
                && !m_bed.isConnectProfilePending(m_gps));
    const int gpsRemote = m_bed.takeRemoteEnd(m_gps);
    QVERIFY(gpsRemote >= 0);
    ::close(gpsRemote);
    ::close(loggerRemote);
    QTRY_VERIFY(!gps->connected() && !logger->connected());
}

void tst_SerialBluetoothDevice::keptLinkComesBackAfterEachDrop_data()
{
    // Selects how the link goes: 0 closes the remote end, 1 has BlueZ close the link, 2 drops it.
    // The second column makes ConnectProfile fail for a while, so several attempts are needed.
    QTest::addColumn<int>("drop");
    QTest::addColumn<bool>("outOfReach");
    QTest::newRow("the remote device hangs up") << 0 << false;
    QTest::newRow("BlueZ closes the link") << 1 << false;
    QTest::newRow("the link is lost") << 2 << false;
    QTest::newRow("the link is lost, the device out of reach a while") << 2 << true;
}

// Five times the link goes and comes back: the device makes it again by itself, and every line
// sent over a link arrives once; the piece of a line cut by the drop does not.
void tst_SerialBluetoothDevice::keptLinkComesBackAfterEachDrop()
{
    QFETCH(int, drop);
    QFETCH(bool, outOfReach);

    GpsLink gps;
    SerialBluetoothDevice *device = gps.device.get();
    // A small interval keeps the rounds short. Both settings are made before the first connect, so
    // they already apply to its link.
    device->setReconnectInterval(10);
    device->setKeepConnected(true);
    QVERIFY(link(gps));
    const QString connect = "ConnectProfile " + FakeBluez::serialPortUuid();

    QStringList expected;
    int next = 1;
    // Six rounds of three lines, numbered 1 to 18, with a drop after each round but the last.
    // Since the numbers never repeat, a line lost or delivered twice shows up in the comparison.
    for (int round = 0; round < 6; ++round) {
        QByteArray lines;
        for (int n = 0; n < 3; ++n, ++next) {
            const QByteArray line = "$GPXXX," + QByteArray::number(next);
            lines += line + "\r\n";
            expected << "line " + QString::fromLatin1(line);
        }
        QCOMPARE(::write(gps.remote, lines.constData(), size_t(lines.size())),
                 ssize_t(lines.size()));
        QCOMPARE(::write(gps.remote, "$GPXXX,cut", 10), ssize_t(10));
        QTRY_COMPARE(gps.recorder.events.filter(QStringLiteral("line ")), expected);
        QCOMPARE(device->reconnectAttempt(), 0);
        if (round == 5)
            break;

        if (outOfReach)
            m_bed.setMethodError(m_gps, "ConnectProfile", "org.bluez.Error.Failed",
                                 "Host is down");
        // Counted before the drop, because the device may reconnect before the next statement
        // runs.
        const int before = m_bed.calls(m_gps).count(connect);
        if (drop == 0)
            gps.closeRemote();
        else if (drop == 1)
            m_bed.closeLink(m_gps);
        else
            m_bed.dropLink(m_gps);
        // The count stays up until a line arrives over the new link, so even a reconnect that
        // succeeds at once cannot slip past this check.
        QTRY_VERIFY(device->reconnectAttempt() >= 1);
        // When BlueZ ended the link, this side still holds the old end. It is closed here so that
        // the new descriptor does not overwrite it.
        if (gps.remote >= 0)
            gps.closeRemote();
        if (outOfReach) {
            // Attempts have to go on after a failure, and each failure sets the error.
            // ConnectProfile is then allowed to succeed, and the next attempt brings the link
            // back.
            QTRY_VERIFY_WITH_TIMEOUT(device->reconnectAttempt() >= 3, 10000);
            QCOMPARE(device->error(), QStringLiteral("Host is down (org.bluez.Error.Failed)"));
            m_bed.setMethodError(m_gps, "ConnectProfile", {}, {});
        }
        gps.remote = remoteEndOfTheNextLink(before);
        QVERIFY(gps.remote >= 0);
        QVERIFY(device->connected());
    }
    QCOMPARE(gps.recorder.events.filter(QStringLiteral("line ")), expected);
    // The first line over a new link says it is up.
    QCOMPARE(device->reconnectAttempt(), 0);
    QVERIFY(!device->nextAttemptTime().isValid());

    // Between attempts a write is refused; the application letting go ends the attempts.
    m_bed.setMethodError(m_gps, "ConnectProfile", "org.bluez.Error.Failed", "Host is down");
    gps.closeRemote();
    // Between attempts connected() is false even though the device still means to come back.
    QTRY_VERIFY(!device->connected() && device->reconnectAttempt() >= 2);
    // While reconnecting a write is refused with an error, unlike one made during a first connect,
    // which waits for the link.
    device->setWriteData(QStringLiteral("$PCOR,1*00"));
    QCOMPARE(device->error(), QStringLiteral("Write refused: the link is down and reconnecting"));
    device->setConnected(false);
    // Takes effect within setConnected(false): both values are checked without running the event
    // loop.
    QCOMPARE(device->reconnectAttempt(), 0);
    QVERIFY(!device->nextAttemptTime().isValid());
    QVERIFY(!device->connected());
}

void tst_SerialBluetoothDevice::droppedLinkWithoutKeepingStaysDown()
{
    GpsLink gps;
    QVERIFY(!gps.device->keepConnected());
    // Set up before the link so that a change at any point of the test is counted.
    QSignalSpy attempts(gps.device.get(), &SerialDevice::reconnectAttemptChanged);
    QVERIFY(link(gps));
    QCOMPARE(::write(gps.remote, "one\r\n", 5), ssize_t(5));
    QTRY_COMPARE(gps.recorder.events, (QStringList {"connected", "line one"}));
    QVERIFY(gps.hangUp());
    QCOMPARE(gps.device->reconnectAttempt(), 0);
    QVERIFY(!gps.device->nextAttemptTime().isValid());
    QCOMPARE(attempts.count(), 0);
    // A write goes nowhere, as before: no error.
    gps.device->setWriteData(QStringLiteral("x"));
    QCOMPARE(gps.device->error(), QString());
}

// The first block registers the profile with the old BlueZ. The second link works only if the
// program notices that BlueZ is new and registers again, which the list of profiles confirms.
void tst_SerialBluetoothDevice::linksAgainAfterBluezRestarts()
{
    {
        const auto device = gpsDevice();
        const int remote = connectAndTakeRemote(device.get());
        QVERIFY(remote >= 0);
        ::close(remote);
        QTRY_VERIFY(!device->connected());
    }

    // A new bluetoothd knows nothing of the profile registered with the old one.
    m_bed.stopBluez();
    QVERIFY(m_bed.startBluez());
    QCOMPARE(m_bed.registeredProfiles(), QStringList());
    // The new BlueZ starts without adapters or devices, so they are added again and the stored
    // paths replaced.
    addDevices();

    const auto device = gpsDevice();
    Recorder recorder(device.get());
    const int remote = connectAndTakeRemote(device.get());
    QVERIFY(remote >= 0);
    QCOMPARE(m_bed.registeredProfiles(), QStringList {FakeBluez::serialPortUuid()});
    QCOMPARE(::write(remote, "back\r\n", 6), ssize_t(6));
    QTRY_COMPARE(recorder.events, (QStringList {"connected", "line back"}));
    ::close(remote);
    QTRY_VERIFY(!device->connected());
}

// bluetoothd gives the UUID to one profile at a time: while another program holds it, no link is
// made here, and none of that program's is touched.
void tst_SerialBluetoothDevice::anotherProgramHoldsTheSerialPortProfile()
{
    // The restart also drops this program's own registration from earlier tests, which leaves the
    // UUID free for the other program to take.
    m_bed.stopBluez();
    QVERIFY(m_bed.startBluez());
    addDevices();
    QDBusConnection other = QDBusConnection::connectToBus(m_bed.busAddress(), "holder");
    // Returns the type of the reply, so a refused call shows as an error message in the
    // comparison.
    const auto callProfileManager = [&](const QString &method, const QVariantList &arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall("org.bluez", "/org/bluez",
                                                           "org.bluez.ProfileManager1", method);
        call.setArguments(arguments);
        return other.call(call).type();
    };
    // Wrapped as an object path because D-Bus treats that as a type of its own, distinct from a
    // string.
    const QVariant holderPath = QVariant::fromValue(QDBusObjectPath("/org/example/serial"));
    QCOMPARE(callProfileManager("RegisterProfile",
                                {holderPath, FakeBluez::serialPortUuid(),
                                 QVariantMap {{"Role", "client"}}}),
             QDBusMessage::ReplyMessage);

    {
        const auto device = gpsDevice();
        Recorder recorder(device.get());
        device->setConnected(true);
        const QString text = QStringLiteral("Another program holds BlueZ's Serial Port profile "
                                            "(UUID already registered): end it to link from this "
                                            "application");
        QTRY_COMPARE(recorder.events, (QStringList {"connected", "disconnected", "error " + text}));
        // With the profile taken, the device gives up before it calls anything on the remote
        // device, so the other program's link cannot be disturbed.
        QVERIFY(m_bed.calls(m_gps).isEmpty());
    }

    // Once that program lets go, the link is made here.
    QCOMPARE(callProfileManager("UnregisterProfile", {holderPath}), QDBusMessage::ReplyMessage);
    QDBusConnection::disconnectFromBus("holder");
    // The earlier failure must not be remembered: a new device registers the profile now that it
    // is free, and links.
    const auto device = gpsDevice();
    const int remote = connectAndTakeRemote(device.get());
    QVERIFY(remote >= 0);
    ::close(remote);
    QTRY_VERIFY(!device->connected());
}

// Runs the tests with a QCoreApplication, which supplies the event loop but needs no display.
QTEST_GUILESS_MAIN(tst_SerialBluetoothDevice)
#include "tst_serialbluetoothdevice.moc"
