/*
 * Runs a dbus-daemon and a Python fake as child processes and turns test actions into D-Bus method
 * calls to the fake. start() brings up the bus, opens a named control connection to it, points the
 * process environment at it and then starts the fake; stop() takes down the fake, the connection,
 * the bus and its directory in that order. The action methods only pack arguments with the right
 * D-Bus types and go through call() or callForValue(), which find the connection by
 * m_connectionName. takeRemoteEnd() and sendUnsolicitedNewConnection() build their own messages
 * because they need different error handling or a running event loop.
 */
#include "fakebluez.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const QString ControlService = QStringLiteral("org.bluez");
const QString ControlPath = QStringLiteral("/org/corvina/fakebluez");
const QString ControlInterface = QStringLiteral("org.corvina.FakeBluez.Control");
// takeRemoteEnd() compares error replies with this name, so it must match the fake's spelling
// exactly.
const QString NoLinkError = QStringLiteral("org.corvina.FakeBluez.Error.NoLink");
// Applied twice in startProcess(), once to the launch and once to the first output line, so one
// child may take up to about 20 seconds.
constexpr int StartTimeoutMs = 10000;
// Bounds a control call, so a fake that never replies yields an error reply after 30 seconds
// instead of a hang.
constexpr int CallTimeoutMs = 30000;

// A child that dies with the thread that started it, so a crashed test leaves no bus behind
// holding ctest's output pipe.
class ChildProcess : public QProcess
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
public:
    // Runs in the child between fork and exec, where only async-signal-safe work is allowed; the
    // death signal setting survives the exec.
    ChildProcess() { setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }); }
#else
protected:
    // Qt 5 has no setChildProcessModifier(), so the same step goes through its virtual hook.
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
#endif
};

// Gives the argument the D-Bus type "o"; a plain QString would be sent as "s" and change the
// call's signature.
QVariant objectPath(const QString &path)
{
    return QVariant::fromValue(QDBusObjectPath(path));
}

// Ends the child and empties the pointer; a null pointer is fine. SIGTERM gets 5 seconds, then
// SIGKILL another 5, so this blocks for about 10 seconds at worst.
void endProcess(std::unique_ptr<QProcess> &process)
{
    if (!process)
        return;
    // processId() is 0 once the child has ended, and kill() with pid 0 would signal our own
    // process group, so signals are sent only while it runs.
    if (process->state() != QProcess::NotRunning) {
        ::kill(pid_t(process->processId()), SIGTERM);
        if (!process->waitForFinished(5000)) {
            ::kill(pid_t(process->processId()), SIGKILL);
            process->waitForFinished(5000);
        }
    }
    process.reset();
}

} // namespace

// Defined here because the unique_ptr members need the complete QProcess and QTemporaryDir, which
// the header only forward declares.
FakeBluez::FakeBluez() = default;

FakeBluez::~FakeBluez()
{
    stop();
}

bool FakeBluez::start(Mode mode)
{
    // A second start() begins from nothing: new directory, new bus, new address.
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        qWarning("FakeBluez: no temporary directory: %s", qPrintable(m_dir->errorString()));
        return false;
    }
    m_bus = std::make_unique<ChildProcess>();
    // Kept, not forwarded: as root it warns on every start that it cannot raise its fd limit.
    m_bus->setProcessChannelMode(QProcess::SeparateChannels);
    const QString config = QStringLiteral(CORVINA_FAKEBLUEZ_DIR "/bus.conf");
    // --nofork keeps the daemon our direct child, so its process id and death signal stay valid.
    // --print-address writes the line startProcess() waits for, and --address puts the socket in
    // our temporary directory.
    if (!startProcess(m_bus.get(), QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address"),
                       QStringLiteral("--address=unix:path=") + m_dir->filePath("bus")})) {
        stop();
        return false;
    }
    m_address = QString::fromLocal8Bit(m_bus->readLine()).trimmed();

    // Qt registers connections by name for the whole process, so the object's address keeps two
    // instances apart: an object at 0x7ffe10 gets "fakebluez-control-7ffe10". Set before
    // connecting, so that stop() also drops a failed connection.
    m_connectionName = QStringLiteral("fakebluez-control-%1").arg(quintptr(this), 0, 16);
    const QDBusConnection control = QDBusConnection::connectToBus(m_address, m_connectionName);
    if (!control.isConnected()) {
        qWarning("FakeBluez: cannot connect to %s: %s", qPrintable(m_address),
                 qPrintable(control.lastError().message()));
        stop();
        return false;
    }
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toLocal8Bit());
    // Qt takes a Python owner of org.bluez for a BlueZ too old for its D-Bus back ends.
    qputenv("BLUETOOTH_FORCE_DBUS_LE_VERSION", "5.50");

    // In BusOnly mode the bus is left without the fake; startBluez() can still add it later.
    if (mode == Mode::WithBluez && !startBluez()) {
        stop();
        return false;
    }
    return true;
}

void FakeBluez::stop()
{
    // Users of the bus go before the bus, and the directory holding its socket goes last. The
    // steps cope with parts that are absent, so this also cleans up a start() that failed halfway.
    stopBluez();
    if (!m_connectionName.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_connectionName.clear();
    }
    endProcess(m_bus);
    // An empty address is what makes startBluez() refuse to run.
    m_address.clear();
    m_dir.reset();
}

bool FakeBluez::startBluez()
{
    if (m_address.isEmpty()) {
        qWarning("FakeBluez: no bus; call start() first");
        return false;
    }
    // Replaces a fake that is still running; the bus and the control connection stay as they are.
    stopBluez();
    m_bluez = std::make_unique<ChildProcess>();
    // Python errors go straight to the test's own stderr, while stdout stays captured for the
    // "ready" line.
    m_bluez->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -I runs Python isolated, so PYTHON* variables and the user's site-packages cannot affect the
    // fake.
    if (!startProcess(m_bluez.get(), QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-I"), QStringLiteral(CORVINA_FAKEBLUEZ_DIR "/fakebluez.py"),
                       QStringLiteral("--bus"), m_address})) {
        // Only the fake is ended here; the bus stays up, and start() decides whether to take that
        // down too.
        endProcess(m_bluez);
        return false;
    }
    const QByteArray line = m_bluez->readLine().trimmed();
    if (line != "ready") {
        qWarning("FakeBluez: the fake said %s instead of ready", line.constData());
        endProcess(m_bluez);
        return false;
    }
    return true;
}

void FakeBluez::stopBluez()
{
    endProcess(m_bluez);
}

QString FakeBluez::busAddress() const
{
    return m_address;
}

qint64 FakeBluez::busProcessId() const
{
    return m_bus ? m_bus->processId() : 0;
}

qint64 FakeBluez::bluezProcessId() const
{
    return m_bluez ? m_bluez->processId() : 0;
}

// A failed call gives an invalid QVariant, which converts to a default object path and so to an
// empty string. The other methods that return a path behave the same way.
QString FakeBluez::addAdapter(const QString &address, bool powered)
{
    return callForValue(QStringLiteral("AddAdapter"), {address, powered})
            .value<QDBusObjectPath>()
            .path();
}

void FakeBluez::setAdapterPowered(const QString &adapter, bool powered)
{
    call(QStringLiteral("SetAdapterPowered"), {objectPath(adapter), powered});
}

void FakeBluez::removeAdapter(const QString &adapter)
{
    call(QStringLiteral("RemoveAdapter"), {objectPath(adapter)});
}

QString FakeBluez::addDevice(const QString &adapter, const QVariantMap &properties)
{
    return callForValue(QStringLiteral("AddDevice"), {objectPath(adapter), properties})
            .value<QDBusObjectPath>()
            .path();
}

QString FakeBluez::addNearbyDevice(const QString &adapter, const QString &bearer,
                                   const QVariantMap &properties)
{
    return callForValue(QStringLiteral("AddNearbyDevice"), {objectPath(adapter), bearer, properties})
            .value<QDBusObjectPath>()
            .path();
}

void FakeBluez::removeDevice(const QString &device)
{
    call(QStringLiteral("RemoveDevice"), {objectPath(device)});
}

void FakeBluez::setDeviceProperty(const QString &device, const QString &name, const QVariant &value)
{
    setProperty(device, name, value);
}

void FakeBluez::setProperty(const QString &path, const QString &name, const QVariant &value)
{
    // QDBusVariant makes the third argument a D-Bus variant ("v") whatever the value holds;
    // without it the call's signature would change with the value's type.
    call(QStringLiteral("SetProperty"),
         {objectPath(path), name, QVariant::fromValue(QDBusVariant(value))});
}

void FakeBluez::setConnectError(const QString &device, const QString &errorName,
                                const QString &message)
{
    setMethodError(device, QStringLiteral("Connect"), errorName, message);
}

void FakeBluez::setMethodError(const QString &path, const QString &method, const QString &errorName,
                               const QString &message)
{
    call(QStringLiteral("SetMethodError"), {objectPath(path), method, errorName, message});
}

void FakeBluez::dropLink(const QString &device)
{
    call(QStringLiteral("DropLink"), {objectPath(device)});
}

void FakeBluez::setBatteryPercentage(const QString &device, int percentage)
{
    // Sent as a D-Bus byte, so keep to 0 to 100; 300 would arrive as 44.
    call(QStringLiteral("SetBatteryPercentage"),
         {objectPath(device), QVariant::fromValue(uchar(percentage))});
}

QString FakeBluez::addBatteryService(const QString &device, int percentage)
{
    return callForValue(QStringLiteral("AddBatteryService"),
                        {objectPath(device), QVariant::fromValue(uchar(percentage))})
            .value<QDBusObjectPath>()
            .path();
}

void FakeBluez::holdConnect(const QString &device, bool hold)
{
    call(QStringLiteral("HoldConnect"), {objectPath(device), hold});
}

void FakeBluez::setDualMode(const QString &device, bool dual)
{
    call(QStringLiteral("SetDualMode"), {objectPath(device), dual});
}

bool FakeBluez::advertise(const QString &device, int rssi)
{
    // Sent as a signed 16-bit integer ("n"), so -60 keeps its sign. False means either no change
    // or a failed call; only the latter logs a warning.
    return callForValue(QStringLiteral("Advertise"), {objectPath(device), QVariant::fromValue(qint16(rssi))})
            .toBool();
}

bool FakeBluez::advertise(const QString &device, int rssi, const QVariantMap &data)
{
    return callForValue(QStringLiteral("AdvertiseData"),
                        {objectPath(device), QVariant::fromValue(qint16(rssi)), data})
            .toBool();
}

bool FakeBluez::isDiscovering(const QString &adapter)
{
    return callForValue(QStringLiteral("Discovering"), {objectPath(adapter)}).toBool();
}

bool FakeBluez::isConnectPending(const QString &device)
{
    return callForValue(QStringLiteral("ConnectPending"), {objectPath(device)}).toBool();
}

QString FakeBluez::addService(const QString &device, const QString &uuid, bool primary)
{
    return callForValue(QStringLiteral("AddService"), {objectPath(device), uuid, primary})
            .value<QDBusObjectPath>()
            .path();
}

QString FakeBluez::addCharacteristic(const QString &service, const QString &uuid,
                                     const QStringList &flags, const QByteArray &value)
{
    return callForValue(QStringLiteral("AddCharacteristic"),
                        {objectPath(service), uuid, flags, value})
            .value<QDBusObjectPath>()
            .path();
}

QString FakeBluez::addDescriptor(const QString &characteristic, const QString &uuid,
                                 const QByteArray &value)
{
    return callForValue(QStringLiteral("AddDescriptor"), {objectPath(characteristic), uuid, value})
            .value<QDBusObjectPath>()
            .path();
}

void FakeBluez::notify(const QString &characteristic, const QByteArray &value)
{
    call(QStringLiteral("Notify"), {objectPath(characteristic), value});
}

int FakeBluez::notifyStream(const QString &characteristic, const QByteArray &data)
{
    return callForValue(QStringLiteral("NotifyStream"), {objectPath(characteristic), data})
            .toInt();
}

QStringList FakeBluez::addUartService(const QString &device, const QStringList &txFlags,
                                      const QStringList &rxFlags)
{
    const QDBusMessage reply
            = call(QStringLiteral("AddUartService"), {objectPath(device), txFlags, rxFlags});
    QStringList paths;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return paths;
    // QtDBus does not decode an array of object paths by itself, unlike a string array, so it
    // arrives as a QDBusArgument to be read element by element, in the order the fake sent.
    const QDBusArgument array = reply.arguments().constFirst().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        QDBusObjectPath path;
        array >> path;
        paths.append(path.path());
    }
    array.endArray();
    return paths;
}

QByteArray FakeBluez::value(const QString &path)
{
    return callForValue(QStringLiteral("Value"), {objectPath(path)}).toByteArray();
}

void FakeBluez::setValue(const QString &path, const QByteArray &value)
{
    call(QStringLiteral("SetValue"), {objectPath(path), value});
}

QStringList FakeBluez::calls(const QString &path)
{
    return callForValue(QStringLiteral("Calls"), {objectPath(path)}).toStringList();
}

void FakeBluez::clearCalls(const QString &path)
{
    call(QStringLiteral("ClearCalls"), {objectPath(path)});
}

QStringList FakeBluez::registeredProfiles()
{
    return callForValue(QStringLiteral("RegisteredProfiles")).toStringList();
}

QVariantMap FakeBluez::profileOptions(const QString &uuid)
{
    // A nested map arrives as an undecoded QDBusArgument, which toMap() would not read; qdbus_cast
    // unpacks it and gives an empty map after a failed call.
    return qdbus_cast<QVariantMap>(callForValue(QStringLiteral("ProfileOptions"), {uuid}));
}

void FakeBluez::setConnectProfileError(const QString &device, const QString &errorName,
                                       const QString &message)
{
    setMethodError(device, QStringLiteral("ConnectProfile"), errorName, message);
}

void FakeBluez::holdConnectProfile(const QString &device, bool hold)
{
    call(QStringLiteral("HoldConnectProfile"), {objectPath(device), hold});
}

void FakeBluez::setHandOver(const QString &device, HandOver handOver)
{
    // These words are the fake's vocabulary, so a new HandOver value needs its own branch here;
    // otherwise it is sent as "socket".
    const QString kind = handOver == HandOver::BlockingSocket ? QStringLiteral("blocking socket")
            : handOver == HandOver::Pipe                      ? QStringLiteral("pipe")
                                                              : QStringLiteral("socket");
    call(QStringLiteral("SetHandOver"), {objectPath(device), kind});
}

bool FakeBluez::isConnectProfilePending(const QString &device)
{
    return callForValue(QStringLiteral("ConnectProfilePending"), {objectPath(device)}).toBool();
}

void FakeBluez::holdManagedObjects(int count)
{
    // The count is unsigned on the wire, so it must not be negative: -1 would be sent as
    // 4294967295.
    call(QStringLiteral("HoldManagedObjects"), {uint(count)});
}

void FakeBluez::failManagedObjects(int after, const QString &errorName, const QString &message)
{
    call(QStringLiteral("FailManagedObjects"), {uint(after), errorName, message});
}

int FakeBluez::heldManagedObjects()
{
    return int(callForValue(QStringLiteral("HeldManagedObjects"), {}).toUInt());
}

void FakeBluez::releaseManagedObjects()
{
    call(QStringLiteral("ReleaseManagedObjects"), {});
}

int FakeBluez::takeRemoteEnd(const QString &device)
{
    // Bypasses call(), which would warn on every error; having no link to take is an ordinary
    // answer here and gives a quiet -1.
    const QDBusConnection control(m_connectionName);
    QDBusMessage message = QDBusMessage::createMethodCall(
            ControlService, ControlPath, ControlInterface, QStringLiteral("TakeRemoteEnd"));
    message.setArguments({objectPath(device)});
    const QDBusMessage reply = control.call(message, QDBus::Block, CallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (reply.errorName() != NoLinkError)
            qWarning("FakeBluez: TakeRemoteEnd: %s: %s", qPrintable(reply.errorName()),
                     qPrintable(reply.errorMessage()));
        return -1;
    }
    const auto fd = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
    // The reply's descriptor is closed with its QDBusUnixFileDescriptor on return, so the caller
    // gets a duplicate to close. Close-on-exec keeps later child processes from inheriting it and
    // holding the link open.
    return fd.isValid() ? ::fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
}

void FakeBluez::closeLink(const QString &device, const QString &uuid)
{
    call(QStringLiteral("CloseLink"), {objectPath(device), uuid});
}

QString FakeBluez::sendUnsolicitedNewConnection(const QString &device, const QString &uuid)
{
    QDBusMessage message
            = QDBusMessage::createMethodCall(ControlService, ControlPath, ControlInterface,
                                             QStringLiteral("SendUnsolicitedNewConnection"));
    message.setArguments({objectPath(device), uuid});
    // Asynchronous because a blocking call would stop this thread from serving the NewConnection
    // that the fake makes before it replies.
    QDBusPendingCallWatcher watcher(
            QDBusConnection(m_connectionName).asyncCall(message, CallTimeoutMs));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    // If the reply is already in, the finished signal may not come again, and the loop would have
    // nothing to end it.
    if (!watcher.isFinished())
        loop.exec();
    const QDBusMessage reply = watcher.reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qWarning("FakeBluez: SendUnsolicitedNewConnection: %s: %s", qPrintable(reply.errorName()),
                 qPrintable(reply.errorMessage()));
        // The control call itself failed, for example by timeout, so this name need not come from
        // the client. The client's own error travels as a string in a normal reply.
        return reply.errorName();
    }
    return reply.arguments().value(0).toString();
}

QDBusMessage FakeBluez::call(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message
            = QDBusMessage::createMethodCall(ControlService, ControlPath, ControlInterface, method);
    message.setArguments(arguments);
    // Blocks without running the event loop, so signals caused by the action reach this thread's
    // slots only once the caller returns to one. The reply is returned even when it is an error,
    // so callers that read arguments must check its type.
    const QDBusMessage reply
            = QDBusConnection(m_connectionName).call(message, QDBus::Block, CallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        qWarning("FakeBluez: %s: %s: %s", qPrintable(method), qPrintable(reply.errorName()),
                 qPrintable(reply.errorMessage()));
    return reply;
}

QVariant FakeBluez::callForValue(const QString &method, const QVariantList &arguments)
{
    const QDBusMessage reply = call(method, arguments);
    // value(0) gives an invalid QVariant for a reply without arguments, so an empty reply looks
    // like a failed call, though without a warning.
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
}

// Returns true once the child has written a complete line, which is left unread for the caller. On
// failure the process is not cleaned up; the caller ends it.
bool FakeBluez::startProcess(QProcess *process, const QString &program,
                             const QStringList &arguments)
{
    process->start(program, arguments, QIODevice::ReadOnly);
    if (!process->waitForStarted(StartTimeoutMs)) {
        qWarning("FakeBluez: cannot start %s: %s", qPrintable(program),
                 qPrintable(process->errorString()));
        return false;
    }
    // Each child announces itself with one line: the bus its address, the fake "ready".
    const QDeadlineTimer deadline(StartTimeoutMs);
    // One deadline covers the whole wait: output without a newline after 4 seconds leaves 6 for
    // the rest. waitForReadyRead() also returns false when the child exits, so an early death is
    // reported at once.
    while (!process->canReadLine()) {
        if (deadline.hasExpired() || !process->waitForReadyRead(int(deadline.remainingTime()))) {
            // Empty for the fake, whose stderr is forwarded; for the bus it holds what the daemon
            // complained about.
            qWarning("FakeBluez: %s did not come up: %s", qPrintable(program),
                     process->readAllStandardError().constData());
            return false;
        }
    }
    return true;
}
