#include "serialportprofile.h"

#include "rfcommlinkrequest.h"
#include "serialportprofileservice.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QThread>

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

} // namespace

SerialPortProfile::SerialPortProfile() = default;

SerialPortProfile::~SerialPortProfile() = default;

QSharedPointer<SerialPortProfile> SerialPortProfile::instance()
{
    static const QSharedPointer<SerialPortProfile> profile(new SerialPortProfile);
    return profile;
}

void SerialPortProfile::open(const std::shared_ptr<RfcommLinkRequest> &request)
{
    SerialPortProfileService *profileService = service();
    if (!profileService) {
        request->fail(QStringLiteral("Bluetooth links need an application object"));
        return;
    }
    profileService->open(request);
}

void SerialPortProfile::release(const std::shared_ptr<RfcommLinkRequest> &request)
{
    if (SerialPortProfileService *profileService = service())
        profileService->release(request);
}

SerialPortProfileService *SerialPortProfile::service()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_thread)
        return m_service;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("Serial port profile"));
    m_thread->moveToThread(application->thread());
    m_service = new SerialPortProfileService;
    m_service->moveToThread(m_thread);
    m_thread->start();
    static bool routineAdded = false;
    if (!routineAdded) {
        qAddPostRoutine(stopService);
        routineAdded = true;
    }
    return m_service;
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
    // there waits for BlueZ, so the thread ends with the handler it runs, if any; one that has
    // not ended by the bound is left running, with what it keeps, rather than hold up the exit.
    profile->m_service->deleteLater();
    profile->m_thread->quit();
    if (profile->m_thread->wait(ExitWaitMs))
        delete profile->m_thread;
    profile->m_service = nullptr;
    profile->m_thread = nullptr;
}

