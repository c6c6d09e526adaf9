/*
 * Receives datagrams on a bound UDP port and answers the sender last heard. The link keeper's
 * attemptDue leads to openLink(), which binds through bindPort() and tells the keeper how it went.
 * While bound, readyRead drives readDatagrams(), which filters by sender, records the peer and
 * emits each datagram. Whether the device is connected is read from the socket's own state, so
 * there is no separate flag to keep in step.
 */
#include "udpdevice.h"

#include "logging.h"
#include "messages.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

// How long datagrams go out in one go before the event loop gets its turn: well under a frame.
constexpr int ReadMilliseconds = 5;

// An empty text is any address; null is a text that names none.
QHostAddress hostAddress(const QString &text, QHostAddress::SpecialAddress any)
{
    // The two results must stay apart: bindPort() accepts the any address but turns a null one
    // into an error.
    if (text.isEmpty())
        return QHostAddress(any);
    return QHostAddress(text);
}

// A socket that listens on both families reports an IPv4 sender as mapped into IPv6.
QHostAddress plainAddress(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4) : address;
}

} // namespace

UdpDevice::UdpDevice(QObject *parent) : UdpDevice(DefaultPort, QString(), QString(), parent) { }

UdpDevice::UdpDevice(int port, const QString &bindAddress, const QString &sourceAddress,
                     QObject *parent)
    : SerialDevice(new QUdpSocket, parent),
      m_port(port),
      m_bindAddress(bindAddress),
      m_sourceAddress(sourceAddress)
{
    m_deviceType = DeviceType::DeviceTypeUdp;
    QObject::connect(socket(), &QUdpSocket::readyRead, this, &UdpDevice::readDatagrams);
    watchLinkKeeper(m_linkKeeper);
    QObject::connect(m_linkKeeper, &LinkKeeper::attemptDue, this, &UdpDevice::openLink);
}

UdpDevice::~UdpDevice()
{
    // The base still owns the socket after this destructor, so its signals must not reach a device
    // already half destroyed.
    QObject::disconnect(socket(), nullptr, this, nullptr);
}

UdpDevice *UdpDevice::fromJsonAddress(const QJsonValue &address, QObject *parent)
{
    const QJsonObject object = address.toObject();
    // A record without a port gets the default; one whose port is not a number gives 0, which
    // bindPort() rejects.
    const int port = object.contains(QLatin1String("devicePort"))
            ? object.value(QLatin1String("devicePort")).toInt()
            : DefaultPort;
    return new UdpDevice(port, object.value(QLatin1String("deviceBindAddress")).toString(),
                         object.value(QLatin1String("deviceSourceAddress")).toString(), parent);
}

QVariantMap UdpDevice::toJson()
{
    // The keys must match those fromJsonAddress() reads, or a stored record would not restore the
    // same device.
    const QVariantMap address {{QStringLiteral("devicePort"), m_port},
                               {QStringLiteral("deviceBindAddress"), m_bindAddress},
                               {QStringLiteral("deviceSourceAddress"), m_sourceAddress}};
    return {{QStringLiteral("deviceType"), QStringLiteral("Udp")},
            {QStringLiteral("deviceName"), name()},
            {QStringLiteral("address"), address}};
}

bool UdpDevice::connected() const
{
    return socket()->state() == QAbstractSocket::BoundState;
}

QString UdpDevice::name() const
{
    return address();
}

// ":10110" listens on every address, "192.0.2.1:10110" on that one.
QString UdpDevice::address() const
{
    // An IPv6 address has colons of its own, so it is bracketed to set the port apart: "::1" with
    // port 10110 gives "[::1]:10110".
    const QString host = m_bindAddress.contains(QLatin1Char(':'))
            ? QLatin1Char('[') + m_bindAddress + QLatin1Char(']')
            : m_bindAddress;
    return host + QLatin1Char(':') + QString::number(m_port);
}

// One datagram, its bytes as they are, to the sender last heard.
qint64 UdpDevice::write(const char *data, qint64 size)
{
    if (!connected()) {
        setError(m_linkKeeper->isReconnecting() ? LinkKeeper::writeRefusedText()
                                                : Messages::NotListening);
        return -1;
    }
    // Port 0 means that no accepted datagram has arrived since the port was bound, so there is
    // nobody to answer.
    if (m_peerPort == 0) {
        setError(Messages::NoSenderYet);
        return -1;
    }
    return socket()->writeDatagram(data, size, m_peerAddress, m_peerPort);
}

LinkKeeper *UdpDevice::linkKeeper() const
{
    return m_linkKeeper;
}

int UdpDevice::port() const
{
    return m_port;
}

void UdpDevice::setPort(int port)
{
    if (port == m_port)
        return;
    // An open socket keeps the port it was bound to; the new value counts from the next bind.
    m_port = port;
    emit portChanged();
}

QString UdpDevice::bindAddress() const
{
    return m_bindAddress;
}

void UdpDevice::setBindAddress(const QString &address)
{
    if (address == m_bindAddress)
        return;
    m_bindAddress = address;
    emit bindAddressChanged();
}

QString UdpDevice::sourceAddress() const
{
    return m_sourceAddress;
}

void UdpDevice::setSourceAddress(const QString &address)
{
    if (address == m_sourceAddress)
        return;
    // Read again at each call of readDatagrams(), so unlike the port and bind address it takes
    // effect without binding anew.
    m_sourceAddress = address;
    emit sourceAddressChanged();
}

void UdpDevice::openLink()
{
    if (connected())
        return;
    const QString problem = bindPort();
    // Settings errors and failed binds take the same path: the keeper hears of the failure, and a
    // kept link can try again later.
    if (!problem.isEmpty()) {
        setError(problem);
        m_linkKeeper->linkDown();
        return;
    }
    m_linkKeeper->linkUp();
    // The peer of an earlier listening period is forgotten before the signal, so a handler that
    // writes at once gets an error instead of reaching the old sender.
    m_peerAddress = QHostAddress();
    m_peerPort = 0;
    emit connectedChanged();
}

void UdpDevice::closeLink()
{
    if (!connected())
        return;
    // A datagram is whole or not at all: those the system holds yet are dropped with the socket.
    socket()->abort();
    // Emitted after the abort, so handlers already read connected as false. The keeper is not told
    // of a drop, since this end was asked for.
    emit connectedChanged();
}

QString UdpDevice::bindPort()
{
    // Checked before the cast to quint16 below, which would wrap silently: 70000 would bind port
    // 4464.
    if (m_port < 1 || m_port > 65535)
        return Messages::PortOutOfRange;
    const QHostAddress local = hostAddress(m_bindAddress, QHostAddress::Any);
    if (local.isNull())
        return Messages::NotAListenAddress;
    // The source address plays no part in the bind; checking it here reports a bad text at once
    // instead of listening with a filter that cannot work.
    if (hostAddress(m_sourceAddress, QHostAddress::Any).isNull())
        return Messages::NotASenderAddress;
    // Another listener on the port is an error, not a share that would split the datagrams.
    if (socket()->bind(local, quint16(m_port), QAbstractSocket::DontShareAddress))
        return {};
    // The cause is taken before abort() below, which returns the socket to its unconnected state
    // for the next attempt.
    const bool inUse = socket()->error() == QAbstractSocket::AddressInUseError;
    if (!inUse) {
        // The catalogue's text is translated; the system's reason goes to the log.
        qCWarning(lcNetwork, "UdpDevice: cannot listen on %s: %s", qPrintable(address()),
                  qPrintable(socket()->errorString()));
    }
    socket()->abort();
    return inUse ? Messages::PortInUse : Messages::CannotListen;
}

void UdpDevice::readDatagrams()
{
    QUdpSocket *udp = socket();
    const QHostAddress source = hostAddress(m_sourceAddress, QHostAddress::Any);
    const QDeadlineTimer deadline(ReadMilliseconds);
    // The first datagram is handled whatever the deadline says, so every turn makes progress.
    // Filtered ones use up the time too, so a flood from other senders cannot hold the event loop.
    for (bool first = true; udp->hasPendingDatagrams(); first = false) {
        if (!first && deadline.hasExpired()) {
            readLater([this] { readDatagrams(); });
            return;
        }
        const QNetworkDatagram datagram = udp->receiveDatagram();
        const QHostAddress sender = plainAddress(datagram.senderAddress());
        // Skipped datagrams leave the peer and readData as they were. The tolerant comparison also
        // matches a source address written in its IPv4-mapped form.
        if (!m_sourceAddress.isEmpty()
            && !sender.isEqual(source, QHostAddress::TolerantConversion))
            continue;
        // Peer and buffer are set before the signal, so a handler can answer this sender with
        // write() and read the same datagram from readData.
        m_peerAddress = sender;
        m_peerPort = quint16(datagram.senderPort());
        m_readBuffer = datagram.data();
        emit datagramReceived(QString::fromUtf8(m_readBuffer.constData()), sender.toString(),
                              m_peerPort);
        // A handler may have stopped listening.
        if (!connected())
            return;
    }
}

void UdpDevice::setError(const QString &text)
{
    // Signals even when the text is unchanged, so a repeated failure is noticed each time.
    m_error = text;
    emit errorChanged();
}

QUdpSocket *UdpDevice::socket() const
{
    // The cast holds because the constructor hands the base a QUdpSocket as its transport.
    return static_cast<QUdpSocket *>(m_transport);
}
