#include "serialportprofile.h"

#include "bluetoothdeviceinfo.h"
#include "bluezobjectmanager.h"
#include "rfcommlinkrequest.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>
#include <QHash>
#include <QThread>
#include <QVector>

#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Qt's D-Bus works out a type's signature the first time it is needed and stores it where other
// threads may be reading the one they worked out: two threads doing it at once can free the text
// the other reads. The profile's thread marshals a{sv}, which Qt Bluetooth marshals in the main
// thread; its signature is worked out here, in the main thread, before either thread needs it.
void workOutBusSignatures()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QDBusMetaType::typeToSignature(QMetaType::fromType<QVariantMap>());
#else
    QDBusMetaType::typeToSignature(qMetaTypeId<QVariantMap>());
#endif
}
Q_COREAPP_STARTUP_FUNCTION(workOutBusSignatures)

const QString ProfileInterface = QStringLiteral("org.bluez.Profile1");
const QString RejectedError = QStringLiteral("org.bluez.Error.Rejected");

QString busErrorText(const QString &name, const QString &message)
{
    return QStringLiteral("%1 (%2)").arg(message.isEmpty() ? name : message, name);
}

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
    length = sizeof domain;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_DOMAIN, &domain, &length) != 0
        || (domain != AF_BLUETOOTH && domain != AF_UNIX))
        return false;
#else
    Q_UNUSED(domain)
#endif
    sockaddr_storage peer = {};
    length = sizeof peer;
    return ::getpeername(descriptor, reinterpret_cast<sockaddr *>(&peer), &length) == 0;
}

QString addressText(const RfcommLinkRequest &request)
{
    return BluetoothAddress::toString(request.address());
}

} // namespace

// The Profile1 object. Lives in the service thread; everything it keeps is touched only there,
// except the queue of requests from other threads. It never blocks: every call to BlueZ is
// answered through a QDBusPendingCallWatcher, so a stalled daemon holds up no other device's
// request, and the thread ends at once when told to.
class SerialPortProfileObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.bluez.Profile1")

public:
    using Request = std::shared_ptr<RfcommLinkRequest>;

    void post(const Request &request, bool open)
    {
        {
            std::lock_guard<std::mutex> locker(m_queueMutex);
            m_queue.append({request, open});
        }
        QMetaObject::invokeMethod(this, "processQueue", Qt::QueuedConnection);
    }

public slots:
    // BlueZ let go of the profile: register it again at the next connect.
    void Release() { m_registration = Registration::None; }

    void NewConnection(const QDBusObjectPath &device, const QDBusUnixFileDescriptor &descriptor,
                       const QVariantMap &)
    {
        // Only bluetoothd hands over links, and only those asked for here.
        const Request request = m_pending.value(device.path());
        if (message().service() != m_bluezOwner || !request || !descriptor.isValid()) {
            sendErrorReply(RejectedError, QStringLiteral("No connection was requested"));
            return;
        }
        if (!isConnectedStreamSocket(descriptor.fileDescriptor())) {
            // The descriptor closes with its message.
            const QString text = QStringLiteral("BlueZ handed over no connected stream socket");
            sendErrorReply(RejectedError, text);
            request->fail(text);
            return;
        }
        const int own = ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
        if (own < 0 || !request->complete(own)) {
            if (own >= 0)
                ::close(own);
            sendErrorReply(RejectedError, QStringLiteral("The connection is no longer wanted"));
            return;
        }
        m_pending.remove(device.path());
        m_links.insert(device.path(), request);
    }

    // BlueZ asks to let go, for another program's DisconnectProfile for one: the link ends as a
    // stop ends it, and BlueZ has its answer at once.
    void RequestDisconnection(const QDBusObjectPath &device)
    {
        if (message().service() != m_bluezOwner) {
            sendErrorReply(RejectedError, QStringLiteral("Only BlueZ ends links"));
            return;
        }
        if (const Request request = m_links.value(device.path()))
            request->requestDisconnection();
    }

private slots:
    void processQueue()
    {
        QVector<QPair<Request, bool>> queue;
        {
            std::lock_guard<std::mutex> locker(m_queueMutex);
            queue.swap(m_queue);
        }
        for (const auto &entry : qAsConst(queue)) {
            if (entry.second)
                openLink(entry.first);
            else
                releaseLink(entry.first);
        }
    }

    void bluezOwnerChanged(const QString &, const QString &oldOwner, const QString &newOwner)
    {
        m_bluezOwner = newOwner;
        // Registrations die with the BlueZ that took them.
        if (oldOwner.isEmpty())
            return;
        m_registration = Registration::None;
        const auto pending = m_pending;
        m_pending.clear();
        for (const Request &request : pending)
            request->fail(QStringLiteral("The Bluetooth service (BlueZ) went away"));
    }

private:
    enum class Registration { None, Asked, Done };

    QDBusConnection bus() const { return QDBusConnection::systemBus(); }

    // Sends call and hands its answer to answered(), in this thread.
    template<typename Answered>
    void ask(const QDBusMessage &call, Answered answered, int timeout = -1)
    {
        auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(call, timeout), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [answered](QDBusPendingCallWatcher *finished) {
                    finished->deleteLater();
                    answered(finished->reply());
                });
    }

    void openLink(const Request &request)
    {
        if (!request->isWaiting())
            return;
        if (m_registration == Registration::Done) {
            findDevice(request);
            return;
        }
        m_awaitingRegistration.append(request);
        if (m_registration == Registration::None)
            registerProfile();
    }

    // Exports this object and registers it with BlueZ; the requests that came meanwhile go on
    // once BlueZ has answered.
    void registerProfile()
    {
        m_registration = Registration::Asked;
        QDBusConnection connection = bus();
        if (!m_watcher) {
            m_watcher = new QDBusServiceWatcher(BluezObjectManager::service(), connection,
                                                QDBusServiceWatcher::WatchForOwnerChange, this);
            connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                    &SerialPortProfileObject::bluezOwnerChanged);
        }
        if (!m_exported) {
            m_exported = connection.registerObject(SerialPortProfile::objectPath(), this,
                                                   QDBusConnection::ExportAllSlots);
            if (!m_exported) {
                registered(QStringLiteral("The serial port profile could not be exported on "
                                          "the system bus"));
                return;
            }
        }
        // The owner first, from whom alone links are taken; the watcher follows it from here.
        QDBusMessage owner = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
        owner << BluezObjectManager::service();
        ask(owner, [this](const QDBusMessage &reply) {
            if (reply.type() == QDBusMessage::ErrorMessage) {
                registered(QStringLiteral("The Bluetooth service (BlueZ) is not running"));
                return;
            }
            m_bluezOwner = reply.arguments().value(0).toString();
            QDBusMessage call = QDBusMessage::createMethodCall(
                    BluezObjectManager::service(), QStringLiteral("/org/bluez"),
                    QStringLiteral("org.bluez.ProfileManager1"),
                    QStringLiteral("RegisterProfile"));
            const QVariantMap options {{QStringLiteral("Role"), QStringLiteral("client")},
                                       {QStringLiteral("Name"), QStringLiteral("Serial Port")},
                                       {QStringLiteral("AutoConnect"), false}};
            call << QVariant::fromValue(QDBusObjectPath(SerialPortProfile::objectPath()))
                 << SerialPortProfile::uuid() << options;
            ask(call, [this](const QDBusMessage &reply) { registered(registrationError(reply)); });
        });
    }

    static QString registrationError(const QDBusMessage &reply)
    {
        if (reply.type() != QDBusMessage::ErrorMessage
            || reply.errorName() == QLatin1String("org.bluez.Error.AlreadyExists"))
            return {};
        if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
            || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            return QStringLiteral("The Bluetooth service (BlueZ) is not running");
        // bluetoothd gives a UUID to one profile at a time, and matches ConnectProfile to the
        // first that claims the device's service: there is no link to be had beside the holder.
        if (reply.errorName() == QLatin1String("org.bluez.Error.NotPermitted"))
            return QStringLiteral("Another program holds BlueZ's Serial Port profile (UUID "
                                  "already registered): end it to link from this application");
        return busErrorText(reply.errorName(), reply.errorMessage());
    }

    void registered(const QString &error)
    {
        m_registration = error.isEmpty() ? Registration::Done : Registration::None;
        const QVector<Request> waiting = std::exchange(m_awaitingRegistration, {});
        for (const Request &request : waiting) {
            if (error.isEmpty())
                findDevice(request);
            else
                request->fail(error);
        }
    }

    void findDevice(const Request &request)
    {
        if (!request->isWaiting())
            return;
        ask(BluezObjectManager::readCall(), [this, request](const QDBusMessage &reply) {
            BluezObjectManager bluez;
            if (!bluez.take(reply)) {
                request->fail(bluez.errorString());
                return;
            }
            const QString path = bluez.devicePath(request->address());
            if (path.isEmpty()) {
                request->fail(QStringLiteral("The Bluetooth device %1 is not known to the system")
                                      .arg(addressText(*request)));
                return;
            }
            connectProfile(request, path);
        });
    }

    void connectProfile(const Request &request, const QString &path)
    {
        if (!request->isWaiting())
            return;
        // BlueZ would answer a second ConnectProfile with success and no NewConnection, and a
        // DisconnectProfile would end the other object's link: this one asks for nothing.
        if (m_links.contains(path)) {
            request->fail(alreadyLinkedText(*request));
            return;
        }
        const Request busy = m_pending.value(path);
        if (busy && busy->isWaiting()) {
            request->fail(QStringLiteral("A connection to the Bluetooth device %1 is already "
                                         "being made")
                                  .arg(addressText(*request)));
            return;
        }
        m_pending.insert(path, request);
        m_paths.insert(request.get(), path);

        QDBusMessage call = QDBusMessage::createMethodCall(BluezObjectManager::service(), path,
                                                           BluezObjectManager::deviceInterface(),
                                                           QStringLiteral("ConnectProfile"));
        call << SerialPortProfile::uuid();
        // Answered only after NewConnection.
        ask(call, [this, request, path](const QDBusMessage &reply) {
            if (m_pending.value(path) == request)
                m_pending.remove(path);
            // Holding no link, its release asks nothing of BlueZ.
            if (m_links.value(path) != request)
                m_paths.remove(request.get());
            if (reply.type() == QDBusMessage::ErrorMessage)
                request->fail(busErrorText(reply.errorName(), reply.errorMessage()));
            else
                request->fail(alreadyLinkedText(*request));
        });
    }

    static QString alreadyLinkedText(const RfcommLinkRequest &request)
    {
        return QStringLiteral("Another object of this application already has a link to the "
                              "Bluetooth device %1")
                .arg(addressText(request));
    }

    // Only what this request connected, or is connecting, is disconnected.
    void releaseLink(const Request &request)
    {
        const QString path = m_paths.take(request.get());
        if (path.isEmpty())
            return;
        if (m_pending.value(path) == request)
            m_pending.remove(path);
        if (m_links.value(path) == request)
            m_links.remove(path);
        QDBusMessage call = QDBusMessage::createMethodCall(BluezObjectManager::service(), path,
                                                           BluezObjectManager::deviceInterface(),
                                                           QStringLiteral("DisconnectProfile"));
        call << SerialPortProfile::uuid();
        // BlueZ may ask this object to let go first (RequestDisconnection).
        ask(call, [](const QDBusMessage &) {});
    }

    std::mutex m_queueMutex;
    QVector<QPair<Request, bool>> m_queue;

    bool m_exported = false;
    Registration m_registration = Registration::None;
    QVector<Request> m_awaitingRegistration;
    QDBusServiceWatcher *m_watcher = nullptr;
    // The unique name of the running BlueZ, the only one that may hand over links.
    QString m_bluezOwner;
    // Device path to the connect waiting for its NewConnection.
    QHash<QString, Request> m_pending;
    // Device path to the link handed over for it, until it is released.
    QHash<QString, Request> m_links;
    // The device path of each request that BlueZ is connecting or has linked, until released.
    QHash<RfcommLinkRequest *, QString> m_paths;
};

SerialPortProfile::SerialPortProfile() = default;

SerialPortProfile::~SerialPortProfile() = default;

QSharedPointer<SerialPortProfile> SerialPortProfile::instance()
{
    static const QSharedPointer<SerialPortProfile> profile(new SerialPortProfile);
    return profile;
}

void SerialPortProfile::open(const std::shared_ptr<RfcommLinkRequest> &request)
{
    SerialPortProfileObject *object = service();
    if (!object) {
        request->fail(QStringLiteral("Bluetooth links need an application object"));
        return;
    }
    object->post(request, true);
}

void SerialPortProfile::release(const std::shared_ptr<RfcommLinkRequest> &request)
{
    if (SerialPortProfileObject *object = service())
        object->post(request, false);
}

SerialPortProfileObject *SerialPortProfile::service()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_thread)
        return m_object;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("Serial port profile"));
    m_thread->moveToThread(application->thread());
    m_object = new SerialPortProfileObject;
    m_object->moveToThread(m_thread);
    m_thread->start();
    static bool routineAdded = false;
    if (!routineAdded) {
        qAddPostRoutine(stopService);
        routineAdded = true;
    }
    return m_object;
}

// The service ends with the application object, while the bus connection still exists.
void SerialPortProfile::stopService()
{
    SerialPortProfile *profile = instance().data();
    std::lock_guard<std::mutex> locker(profile->m_mutex);
    if (!profile->m_thread)
        return;
    QDBusConnection::systemBus().unregisterObject(objectPath());
    // Deleted in its own thread as the thread finishes, where all it keeps was touched. Nothing
    // there waits for BlueZ, so the thread ends with the handler it runs, if any.
    profile->m_object->deleteLater();
    profile->m_thread->quit();
    profile->m_thread->wait();
    delete profile->m_thread;
    profile->m_object = nullptr;
    profile->m_thread = nullptr;
}

#include "serialportprofile.moc"
