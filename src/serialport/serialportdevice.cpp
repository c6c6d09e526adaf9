#include "serialportdevice.h"

#include "logging.h"
#include "terminaldescriptor.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <cstring>
#include <mutex>

namespace {

// A line in the read buffer: at most 1023 bytes of text and the terminating NUL.
constexpr int LineCapacity = 1024;
// How long lines go out in one go before the event loop gets its turn: well under a frame.
constexpr int ReadMilliseconds = 5;

// One device per port name, so discovery and restored records hand out the same object.
// Discovery asks from the main thread, but forPort() may be called from any thread. Never
// destroyed: the parentless devices it lists live as long as the process, and stay reachable
// through it until the end.
struct Registry
{
    std::mutex mutex;
    QHash<QString, SerialPortDevice *> devices;
};

Registry *registry()
{
    static Registry *const instance = new Registry;
    return instance;
}

// The error's number as Qt 5 gives it, so the error text reads the same on Qt 6, which dropped
// the parity, framing and break condition errors that came before WriteError.
int qt5ErrorNumber(QSerialPort::SerialPortError error)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return error >= QSerialPort::WriteError ? int(error) + 3 : int(error);
#else
    return int(error);
#endif
}

// The bytes may not be NUL-terminated: never look past size.
QString textUpToNul(const char *data, qint64 size)
{
    if (!data || size <= 0)
        return {};
    const void *nul = std::memchr(data, 0, size_t(size));
    return QString::fromUtf8(data, int(nul ? static_cast<const char *>(nul) - data : size));
}

// The port's ways of ending, each reported to the device's sourceDataClosed().
void connectCloseSignals(QSerialPort *port, QObject *device)
{
    QObject::connect(port, SIGNAL(aboutToClose()), device, SLOT(sourceDataClosed()),
                     Qt::UniqueConnection);
    QObject::connect(port, SIGNAL(readChannelFinished()), device, SLOT(sourceDataClosed()),
                     Qt::UniqueConnection);
    QObject::connect(port, SIGNAL(destroyed()), device, SLOT(sourceDataClosed()),
                     Qt::UniqueConnection);
}

} // namespace

SerialPortDevice::SerialPortDevice(QObject *parent) : SerialDevice(nullptr, parent)
{
    m_deviceType = DeviceType::DeviceTypeSerialPort;
    keepLink();
}

SerialPortDevice::SerialPortDevice(QSerialPort *port, const QString &portName, int baudRate,
                                   QObject *parent)
    : SerialDevice(port, parent), m_baudRate(baudRate)
{
    m_deviceType = DeviceType::DeviceTypeSerialPort;
    m_name = portName;
    keepLink();
}

void SerialPortDevice::keepLink()
{
    watchLinkKeeper(m_linkKeeper);
    QObject::connect(m_linkKeeper, &LinkKeeper::attemptDue, this, [this] { connect(); });
}

SerialPortDevice::~SerialPortDevice()
{
    {
        std::lock_guard<std::mutex> locker(registry()->mutex);
        const auto entry = registry()->devices.constFind(m_name);
        if (entry != registry()->devices.constEnd() && entry.value() == this)
            registry()->devices.erase(entry);
    }
    QSerialPort *serialPort = port();
    if (serialPort && serialPort->isOpen())
        serialPort->close();
}

SerialPortDevice *SerialPortDevice::forPort(const QString &portName, int baudRate, QObject *parent)
{
    std::lock_guard<std::mutex> locker(registry()->mutex);
    SerialPortDevice *&device = registry()->devices[portName];
    if (device)
        return device;
    auto *serialPort = new QSerialPort(portName);
    device = new SerialPortDevice(serialPort, portName, baudRate, parent);
    QThread *mainThread = QCoreApplication::instance()->thread();
    serialPort->moveToThread(mainThread);
    // Moved here rather than later by a caller in another thread: once registered, the main
    // thread may take this device from the registry, and its port's signals must not be queued
    // to another thread.
    if (!parent)
        device->moveToThread(mainThread);
    return device;
}

SerialPortDevice *SerialPortDevice::fromJsonAddress(const QJsonValue &address, QObject *parent)
{
    const QJsonObject object = address.toObject();
    const QString portName = object.value(QLatin1String("deviceComPort")).toString();
    const int baudRate = object.contains(QLatin1String("deviceBaudRate"))
            ? object.value(QLatin1String("deviceBaudRate")).toInt()
            : 4800;
    return forPort(portName, baudRate, parent);
}

QVariantMap SerialPortDevice::toJson()
{
    if (m_name.isEmpty())
        return {};
    const QVariantMap address {{QStringLiteral("deviceComPort"), m_name},
                               {QStringLiteral("deviceBaudRate"), m_baudRate}};
    return {{QStringLiteral("deviceType"), QStringLiteral("SerialPort")},
            {QStringLiteral("deviceName"), m_name},
            {QStringLiteral("address"), address}};
}

bool SerialPortDevice::connected() const
{
    return m_portConnected;
}

QString SerialPortDevice::name() const
{
    return m_name;
}

QString SerialPortDevice::address() const
{
    return m_name;
}

void SerialPortDevice::openLink()
{
    connect();
}

void SerialPortDevice::closeLink()
{
    if (!m_portConnected)
        return;
    --m_openCount;
    QSerialPort *serialPort = port();
    if (m_openCount < 1 && serialPort && serialPort->isOpen())
        serialPort->close();
}

qint64 SerialPortDevice::write(const char *data, qint64 size)
{
    QSerialPort *serialPort = port();
    if (!serialPort)
        return -1;
    // Bytes kept for a link that may come back in a minute, or never, would pile up unseen.
    if (!m_portConnected && m_linkKeeper->isReconnecting()) {
        m_error = LinkKeeper::writeRefusedText();
        emit errorChanged();
        return -1;
    }
    qCDebug(lcSerialPort) << Q_FUNC_INFO << textUpToNul(data, size);
    return serialPort->write(data, size);
}

LinkKeeper *SerialPortDevice::linkKeeper() const
{
    return m_linkKeeper;
}

int SerialPortDevice::baudRate() const
{
    return m_baudRate;
}

void SerialPortDevice::setBaudRate(int baudRate)
{
    m_baudRate = baudRate;
    emit baudRateChanged();
}

QString SerialPortDevice::description() const
{
    return portInfo().description();
}

QString SerialPortDevice::manufacturer() const
{
    return portInfo().manufacturer();
}

ushort SerialPortDevice::productIdentifier() const
{
    return portInfo().productIdentifier();
}

QString SerialPortDevice::serialNumber() const
{
    return portInfo().serialNumber();
}

QString SerialPortDevice::systemLocation() const
{
    return portInfo().systemLocation();
}

ushort SerialPortDevice::vendorIdentifier() const
{
    return portInfo().vendorIdentifier();
}

bool SerialPortDevice::isSupported() const
{
    return true;
}

void SerialPortDevice::sourceDataClosed()
{
    QSerialPort *serialPort = port();
    // The port drops its buffer as it closes: what waits goes out now.
    if (serialPort && serialPort->bytesAvailable() > 0)
        readLines(QDeadlineTimer(QDeadlineTimer::Forever));
    if (serialPort)
        QObject::disconnect(serialPort, nullptr, nullptr, nullptr);
    m_portConnected = false;
    emit connectedChanged();
    m_linkKeeper->linkDown();
}

void SerialPortDevice::readyRead()
{
    if (!readLines(QDeadlineTimer(ReadMilliseconds)))
        return;
    // A port whose buffer filled up reads again only once the buffer is empty or its size is
    // set: with the start of a line left in it, it would wait for ever. Never while it closes:
    // its descriptor is gone by then, and Qt would keep a notifier for it that leaves the port
    // deaf once it opens again.
    QSerialPort *serialPort = port();
    if (serialPort->isOpen() && serialPort->bytesAvailable() > 0)
        serialPort->setReadBufferSize(MaxBufferedBytes);
}

// Hands out the complete lines waiting in the port until the deadline; the rest goes in a later
// turn of the event loop, so a device that sends faster than the handlers take its lines does
// not freeze the application. True once every complete line is out.
bool SerialPortDevice::readLines(const QDeadlineTimer &deadline)
{
    QSerialPort *serialPort = port();
    if (!serialPort)
        return false;
    // Reused rather than reallocated for every line; reserving keeps shrinking from freeing it.
    if (m_readBuffer.capacity() < LineCapacity)
        m_readBuffer.reserve(LineCapacity);
    // Input without line ends would pile up in the port for ever: full pieces go on as they are.
    const auto lineWaits = [serialPort] {
        return serialPort->canReadLine() || serialPort->bytesAvailable() >= LineCapacity - 1;
    };
    for (bool first = true; lineWaits(); first = false) {
        if (!first && deadline.hasExpired()) {
            readLater([this] { readyRead(); });
            return false;
        }
        m_readBuffer.resize(LineCapacity);
        const qint64 length = serialPort->readLine(m_readBuffer.data(), LineCapacity);
        if (length < 0) {
            m_readBuffer.resize(0);
            return false;
        }
        m_readBuffer.resize(int(length));
        emit readDataChanged();
    }
    return true;
}

QSerialPort *SerialPortDevice::port() const
{
    return static_cast<QSerialPort *>(m_transport);
}

QSerialPortInfo SerialPortDevice::portInfo() const
{
    return QSerialPortInfo(m_name);
}

bool SerialPortDevice::connect()
{
    qCDebug(lcSerialPort) << Q_FUNC_INFO << "Opening serial port: " << m_name;
    if (m_portConnected)
        return true;
    if (!openSourceDevice()) {
        m_linkKeeper->linkDown();
        return false;
    }
    QSerialPort *serialPort = port();
    QObject::connect(serialPort, &QSerialPort::errorOccurred, this,
                     [this](QSerialPort::SerialPortError error) { portError(error); });
    QObject::connect(serialPort, SIGNAL(readyRead()), this, SLOT(readyRead()));
    m_portConnected = true;
    m_linkKeeper->linkUp();
    emit connectedChanged();
    // Stale input may still sit in the system's buffer, not yet in the port's: drop both.
    serialPort->clear(QSerialPort::Input);
    return true;
}

bool SerialPortDevice::openSourceDevice()
{
    QSerialPort *serialPort = port();
    if (!serialPort) {
        qWarning("SerialPortDevice: no QIODevice data source");
        m_error = QStringLiteral("No source device");
        emit errorChanged();
        return false;
    }
    if (serialPort->isOpen()) {
        ++m_openCount;
        // An earlier end of input removed them, and without them a later close would leave
        // the device connected.
        connectCloseSignals(serialPort, this);
        return true;
    }
    // The handlers set the pace: past this, the device waits, or its overflow is lost in the
    // system's buffer, rather than the application's memory taking all it sends.
    serialPort->setReadBufferSize(MaxBufferedBytes);
    if (!serialPort->open(QIODevice::ReadWrite)) {
        qCritical() << Q_FUNC_INFO << "Failed to open" << m_name.toLocal8Bit()
                    << "Error: " << serialPort->error();
        m_error = QStringLiteral("AccessError");
        emit errorChanged();
        return false;
    }
    ++m_openCount;
    serialPort->setBaudRate(m_baudRate, QSerialPort::AllDirections);
    connectCloseSignals(serialPort, this);

    qCDebug(lcSerialPort) << Q_FUNC_INFO << "Serial port configuration:";
    qCDebug(lcSerialPort) << Q_FUNC_INFO << "portName" << m_name;
    qCDebug(lcSerialPort) << Q_FUNC_INFO << "baudRate"
                          << serialPort->baudRate(QSerialPort::AllDirections);
    qCDebug(lcSerialPort) << Q_FUNC_INFO << "dataBits" << serialPort->dataBits();
    qCDebug(lcSerialPort) << Q_FUNC_INFO << "stopBits" << serialPort->stopBits();
    qCDebug(lcSerialPort) << Q_FUNC_INFO << "parity" << serialPort->parity();
    qCDebug(lcSerialPort) << Q_FUNC_INFO << "flowControl" << serialPort->flowControl();
    qCDebug(lcSerialPort) << Q_FUNC_INFO << "readBufferSize" << serialPort->readBufferSize();
    return true;
}

void SerialPortDevice::portError(QSerialPort::SerialPortError error)
{
    // ReadError is how a hang-up of the far end shows on Linux: the port reads end-of-file and
    // reports it on every pass of the event loop while it stays open.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    QSerialPort *serialPort = port();
    // A read that finds nothing reads the same, or as a resource error, after which Qt stops
    // reading: input another holder of the terminal flushed between the system's word that some
    // waited and the read. The terminal is not hung up then, and the port reads on.
    if (serialPort && serialPort->isOpen() && !TerminalDescriptor::isGone(serialPort->handle())) {
        qCDebug(lcSerialPort) << Q_FUNC_INFO << "nothing to read after all:"
                              << serialPort->errorString();
        serialPort->clearError();
        serialPort->setReadBufferSize(MaxBufferedBytes);
        return;
    }
    // The port is gone for every user: it closes now, whatever the count of opens, rather than
    // stay open dead or spinning until each user has let go.
    if (m_portConnected) {
        m_openCount = 0;
        if (serialPort && serialPort->isOpen())
            serialPort->close();
    }
    m_error = QStringLiteral("SerialPortError: %1").arg(qt5ErrorNumber(error));
    emit errorChanged();
    if (serialPort)
        serialPort->clearError();
}
