/*
 * Makes and ends Serial Port links through BlueZ and tracks which request belongs to which device
 * path. connectDevice() looks up the path, connectProfile() enters the request in m_pending and
 * asks for the link, and takeConnection() receives the descriptor and moves the request to
 * m_links. m_paths leads from a request back to its path for release(). The maps have no lock, so
 * calls belong in this object's thread, where the bus answers arrive too.
 */
#include "serialportlinks.h"

#include "asyncbuscall.h"
#include "bluetoothdeviceinfo.h"
#include "bluezobjectmanager.h"
#include "rfcommlinkrequest.h"
#include "serialportprofile.h"
#include "serialportprofileregistration.h"

#include <QDBusMessage>

#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// bluetoothd hands over a connected RFCOMM socket; a local stream socket stands in for one where
// the link comes through another program (the test bed's socket pairs among them).
bool isConnectedStreamSocket(int descriptor)
{
    int type = 0;
    int domain = 0;
    socklen_t length = sizeof type;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM)
        return false;
#ifdef SO_DOMAIN
    // getsockopt() writes the size it used back into length, so it is set anew before each call.
    length = sizeof domain;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_DOMAIN, &domain, &length) != 0
        || (domain != AF_BLUETOOTH && domain != AF_UNIX))
        return false;
#else
    Q_UNUSED(domain)
#endif
    sockaddr_storage peer = {};
    length = sizeof peer;
    // Fails for a socket without a peer, such as one that is listening or not yet connected.
    return ::getpeername(descriptor, reinterpret_cast<sockaddr *>(&peer), &length) == 0;
}

QString addressText(const RfcommLinkRequest &request)
{
    return BluetoothAddress::toString(request.address());
}

QString alreadyLinkedText(const RfcommLinkRequest &request)
{
    return QStringLiteral("Another object of this application already has a link to the "
                          "Bluetooth device %1")
            .arg(addressText(request));
}

QDBusMessage deviceCall(const QString &path, const QString &method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
            BluezObjectManager::service(), path, BluezObjectManager::deviceInterface(), method);
    // The UUID limits ConnectProfile and DisconnectProfile to this one service; the device's other
    // profiles are left alone.
    call << SerialPortProfile::uuid();
    return call;
}

} // namespace

SerialPortLinks::SerialPortLinks(const SerialPortProfileRegistration *registration,
                                 QObject *parent)
    : QObject(parent), m_registration(registration)
{
}

// The answer's function holds a copy of the request and either fails it or passes it on with the
// device's path.
void SerialPortLinks::connectDevice(const Request &request)
{
    if (!request->isWaiting())
        return;
    AsyncBusCall::send(this, BluezObjectManager::readCall(),
                       [this, request](const QDBusMessage &reply) {
                           BluezObjectManager bluez;
                           if (!bluez.take(reply)) {
                               request->fail(bluez.errorString());
                               return;
                           }
                           const QString path = bluez.devicePath(request->address());
                           if (path.isEmpty()) {
                               request->fail(QStringLiteral("The Bluetooth device %1 is not "
                                                            "known to the system")
                                                     .arg(addressText(*request)));
                               return;
                           }
                           connectProfile(request, path);
                       });
}

void SerialPortLinks::connectProfile(const Request &request, const QString &path)
{
    // Checked again, since the request may have been cancelled while the object tree was being
    // read.
    if (!request->isWaiting())
        return;
    // BlueZ would answer a second ConnectProfile with success and no NewConnection, and a
    // DisconnectProfile would end the other object's link: this one asks for nothing.
    if (m_links.contains(path)) {
        request->fail(alreadyLinkedText(*request));
        return;
    }
    const Request busy = m_pending.value(path);
    // A cancelled request can still be entered until its release or its answer. It does not block
    // a new one, which takes its place below.
    if (busy && busy->isWaiting()) {
        request->fail(QStringLiteral("A connection to the Bluetooth device %1 is already being "
                                     "made")
                              .arg(addressText(*request)));
        return;
    }
    m_pending.insert(path, request);
    // The key is a bare pointer, so the entry must go before the request does: release() takes it
    // out, or the answer below does when no link came of it.
    m_paths.insert(request.get(), path);
    // Answered only after NewConnection.
    AsyncBusCall::send(this, deviceCall(path, QStringLiteral("ConnectProfile")),
                       [this, request, path](const QDBusMessage &reply) {
                           // The path may belong to a newer request by now. If A was cancelled and
                           // B took its place, A's late answer must leave B's entry alone.
                           if (m_pending.value(path) == request)
                               m_pending.remove(path);
                           // Holding no link, its release asks nothing of BlueZ.
                           if (m_links.value(path) != request)
                               m_paths.remove(request.get());
                           // After a normal link the request is already completed, and the first
                           // answer wins, so failing it here changes nothing. One still waiting
                           // after a success got no NewConnection, which means the device was
                           // linked already.
                           if (reply.type() == QDBusMessage::ErrorMessage)
                               request->fail(AsyncBusCall::errorText(reply));
                           else
                               request->fail(alreadyLinkedText(*request));
                       });
}

void SerialPortLinks::release(const Request &request)
{
    // Taking the entry out makes a second release do nothing, as does one for a request that never
    // reached ConnectProfile.
    const QString path = m_paths.take(request.get());
    if (path.isEmpty())
        return;
    if (m_pending.value(path) == request)
        m_pending.remove(path);
    // Removed before the call goes out, so that a RequestDisconnection it causes finds no link
    // here and is answered at once.
    if (m_links.value(path) == request)
        m_links.remove(path);
    // BlueZ may ask this object to let go first (RequestDisconnection).
    AsyncBusCall::send(this, deviceCall(path, QStringLiteral("DisconnectProfile")),
                       [](const QDBusMessage &) {});
}

// Gives an empty string when the link is taken, otherwise the reason for refusing it.
QString SerialPortLinks::takeConnection(const QString &sender, const QString &device,
                                        int descriptor)
{
    // Only bluetoothd hands over links, and only those asked for here.
    const Request request = m_pending.value(device);
    if (sender != m_registration->bluezOwner() || !request || descriptor < 0)
        return QStringLiteral("No connection was requested");
    if (!isConnectedStreamSocket(descriptor)) {
        const QString text = QStringLiteral("BlueZ handed over no connected stream socket");
        request->fail(text);
        return text;
    }
    // The request gets its own duplicate, closed on exec, and the descriptor passed in is not
    // closed here. If the request was cancelled meanwhile, complete() refuses the duplicate and it
    // must be closed here, or it would leak.
    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0 || !request->complete(own)) {
        if (own >= 0)
            ::close(own);
        return QStringLiteral("The connection is no longer wanted");
    }
    // From pending to linked: a further connect to this path is now refused, and the answer to
    // ConnectProfile finds the request in m_links and keeps its path for release().
    m_pending.remove(device);
    m_links.insert(device, request);
    return {};
}

// BlueZ asks to let go, for another program's DisconnectProfile for one: the link ends as a stop
// ends it, and BlueZ has its answer at once.
QString SerialPortLinks::requestDisconnection(const QString &sender, const QString &device)
{
    if (sender != m_registration->bluezOwner())
        return QStringLiteral("Only BlueZ ends links");
    // This only passes the wish on. The entry stays in m_links until the link's user calls
    // release(), and a device without a link counts as success.
    if (const Request request = m_links.value(device))
        request->requestDisconnection();
    return {};
}

void SerialPortLinks::failConnects()
{
    // m_pending is emptied before the first request fails, so the loop runs over a list of its
    // own. Links already made stay in m_links until their release.
    const auto pending = std::exchange(m_pending, {});
    for (const Request &request : pending)
        request->fail(QStringLiteral("The Bluetooth service (BlueZ) went away"));
}
