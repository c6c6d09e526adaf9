#include "tcpdevice.h"

#include "logging.h"
#include "messages.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QTcpSocket>

namespace {

// How long lines go out in one go before the event loop gets its turn: well under a frame.
constexpr int ReadMilliseconds = 5;

} // namespace

TcpDevice::TcpDevice(QObject *parent) : TcpDevice(DeviceType::DeviceTypeTcp, QString(), 0, parent)
{
}

TcpDevice::TcpDevice(const QString &host, int port, QObject *parent)
    : TcpDevice(DeviceType::DeviceTypeTcp, host, port, parent)
{
}

TcpDevice::TcpDevice(DeviceType type, const QString &host, int port, QObject *parent)
    : SerialDevice(new QTcpSocket, parent), m_host(host), m_port(port)
{
    m_deviceType = type;
    QTcpSocket *tcp = socket();
    tcp->setReadBufferSize(MaxBufferedBytes);
    QObject::connect(tcp, &QTcpSocket::connected, this, &TcpDevice::onConnected);
    QObject::connect(tcp, &QTcpSocket::readyRead, this,
                     [this] { readLines(QDeadlineTimer(ReadMilliseconds)); });
    QObject::connect(tcp, &QTcpSocket::errorOccurred, this, &TcpDevice::onSocketError);
    QObject::connect(tcp, &QTcpSocket::disconnected, this, &TcpDevice::closeLink);
    watchLinkKeeper(m_linkKeeper);
    QObject::connect(m_linkKeeper, &LinkKeeper::attemptDue, this, &TcpDevice::openLink);
}

TcpDevice::~TcpDevice()
{
    // The base deletes the socket, which reports its end to a device no longer there.
    QObject::disconnect(socket(), nullptr, this, nullptr);
}

TcpDevice *TcpDevice::fromJsonAddress(const QJsonValue &address, QObject *parent)
{
    const QJsonObject object = address.toObject();
    return new TcpDevice(object.value(QLatin1String("deviceHost")).toString(),
                         object.value(QLatin1String("devicePort")).toInt(), parent);
}

QVariantMap TcpDevice::toJson()
{
    if (m_host.isEmpty())
        return {};
    const QVariantMap address {{QStringLiteral("deviceHost"), m_host},
                               {QStringLiteral("devicePort"), m_port}};
    return {{QStringLiteral("deviceType"), recordType()},
            {QStringLiteral("deviceName"), name()},
            {QStringLiteral("address"), address}};
}

bool TcpDevice::connected() const
{
    return m_state == State::Connected;
}

QString TcpDevice::name() const
{
    return address();
}

QString TcpDevice::address() const
{
    // An IPv6 address holds colons of its own.
    const QString host = m_host.contains(QLatin1Char(':')) ? QLatin1Char('[') + m_host + QLatin1Char(']')
                                                           : m_host;
    return host + QLatin1Char(':') + QString::number(m_port);
}

qint64 TcpDevice::write(const char *data, qint64 size)
{
    return send(data, size);
}

LinkKeeper *TcpDevice::linkKeeper() const
{
    return m_linkKeeper;
}

QString TcpDevice::host() const
{
    return m_host;
}

void TcpDevice::setHost(const QString &host)
{
    if (host == m_host)
        return;
    m_host = host;
    emit hostChanged();
}

int TcpDevice::port() const
{
    return m_port;
}

void TcpDevice::setPort(int port)
{
    if (port == m_port)
        return;
    m_port = port;
    emit portChanged();
}

QString TcpDevice::recordType() const
{
    return QStringLiteral("Tcp");
}

void TcpDevice::linkUp() { }

void TcpDevice::lineReceived(const QByteArray &line)
{
    deliverLine(line);
}

QString TcpDevice::socketErrorText(QAbstractSocket::SocketError error) const
{
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return Messages::HostNotFound;
    case QAbstractSocket::ConnectionRefusedError:
        return Messages::ConnectionRefused;
    case QAbstractSocket::RemoteHostClosedError:
        return Messages::ConnectionClosed;
    case QAbstractSocket::SocketTimeoutError:
        return Messages::NoAnswer;
    default:
        // The catalogue's text is translated; the system's reason goes to the log.
        qCWarning(lcNetwork, "TcpDevice: connection to %s failed: %s", qPrintable(address()),
                  qPrintable(socket()->errorString()));
        return Messages::ConnectionFailed;
    }
}

void TcpDevice::deliverLine(const QByteArray &line)
{
    m_readBuffer = line;
    emit readDataChanged();
}

void TcpDevice::setError(const QString &text)
{
    m_error = text;
    emit errorChanged();
}

// Bytes go out as they are: corrections for a receiver are binary.
qint64 TcpDevice::send(const char *data, qint64 size)
{
    if (m_state != State::Connected) {
        // Bytes kept for a peer that may come back in a minute, or never, would pile up unseen.
        setError(m_linkKeeper->isReconnecting() ? LinkKeeper::writeRefusedText()
                                                : Messages::NotConnected);
        return -1;
    }
    return socket()->write(data, size);
}

void TcpDevice::openLink()
{
    if (m_state != State::Closed)
        return;
    // The application may set them right between two attempts: these fail as any other.
    const QString problem = settingsError();
    if (!problem.isEmpty()) {
        setError(problem);
        m_linkKeeper->linkDown();
        return;
    }
    m_state = State::Connecting;
    socket()->connectToHost(m_host, quint16(m_port));
}

void TcpDevice::closeLink()
{
    if (m_state == State::Closed)
        return;
    const bool wasConnected = m_state == State::Connected;
    m_state = State::Closed;
    // The lines that came whole before the end still go out; the start of one cut short does not.
    readLines(QDeadlineTimer(QDeadlineTimer::Forever));
    socket()->abort();
    // A connect that failed counts as a drop. Counted before connected turns false, so that a
    // handler of the change that connects again makes its attempt at once.
    m_linkKeeper->linkDown();
    if (wasConnected)
        emit connectedChanged();
}

QString TcpDevice::settingsError() const
{
    if (m_host.isEmpty())
        return Messages::NoHost;
    if (m_port < 1 || m_port > 65535)
        return Messages::PortOutOfRange;
    return {};
}

void TcpDevice::onConnected()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Connected;
    m_linkKeeper->linkUp();
    linkUp();
    emit connectedChanged();
}

void TcpDevice::onSocketError(QAbstractSocket::SocketError error)
{
    // What came before the end goes out before the error that tells of it.
    if (m_state == State::Connected)
        readLines(QDeadlineTimer(QDeadlineTimer::Forever));
    setError(socketErrorText(error));
    // A connection that never stood ends here; one that stood ends with disconnected().
    if (socket()->state() == QAbstractSocket::UnconnectedState)
        closeLink();
}

// Hands out the complete lines waiting in the socket until the deadline; the rest goes in a later
// turn of the event loop, so a peer that sends faster than the handlers take its lines does not
// freeze the application.
void TcpDevice::readLines(const QDeadlineTimer &deadline)
{
    QTcpSocket *tcp = socket();
    // Input without line ends would pile up for ever: full pieces go on as they are.
    const auto lineWaits
            = [tcp] { return tcp->canReadLine() || tcp->bytesAvailable() >= MaxLineLength; };
    for (bool first = true; lineWaits(); first = false) {
        if (!first && deadline.hasExpired()) {
            readLater([this] { readLines(QDeadlineTimer(ReadMilliseconds)); });
            return;
        }
        lineReceived(tcp->readLine(MaxLineLength));
    }
}

QTcpSocket *TcpDevice::socket() const
{
    return static_cast<QTcpSocket *>(m_transport);
}
