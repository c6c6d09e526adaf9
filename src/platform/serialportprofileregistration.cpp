/*
 * Registers the profile with BlueZ and holds requests back until that is settled. An open() in
 * state None starts a chain of steps: export the object, ask the bus who owns BlueZ's name, then
 * ask BlueZ to register the profile. Whichever step ends the chain calls answered(), which passes
 * on or fails everything in m_waiting together. A failure, a Release or the loss of BlueZ puts
 * m_state back to None, so that a later open() runs the chain again.
 */
#include "serialportprofileregistration.h"

#include "asyncbuscall.h"
#include "bluezobjectmanager.h"
#include "rfcommlinkrequest.h"
#include "serialportprofile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>

#include <utility>

SerialPortProfileRegistration::SerialPortProfileRegistration(
        QObject *profile, std::function<void(const Request &)> registered, QObject *parent)
    : QObject(parent), m_profile(profile), m_registered(std::move(registered))
{
}

void SerialPortProfileRegistration::open(const Request &request)
{
    if (m_state == State::Done) {
        m_registered(request);
        return;
    }
    // Queued before the registration starts: registerProfile() can fail at once, in the export,
    // and answered() then settles only what is already in the list.
    m_waiting.append(request);
    if (m_state == State::None)
        registerProfile();
}

void SerialPortProfileRegistration::released()
{
    // The export and the watcher stay, so the next open() goes straight to asking for the owner
    // and registering.
    m_state = State::None;
}

// Exports the profile and registers it with BlueZ; the requests that come meanwhile go on once
// BlueZ has answered.
void SerialPortProfileRegistration::registerProfile()
{
    m_state = State::Asked;
    QDBusConnection connection = QDBusConnection::systemBus();
    // Made once and kept for later registrations. It watches before the owner is asked for, so a
    // change that follows the reply is seen too.
    if (!m_watcher) {
        m_watcher = new QDBusServiceWatcher(BluezObjectManager::service(), connection,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                &SerialPortProfileRegistration::bluezOwnerChanged);
    }
    if (!m_exported) {
        m_exported = connection.registerObject(SerialPortProfile::objectPath(), m_profile,
                                               QDBusConnection::ExportAllSlots);
        if (!m_exported) {
            answered(QStringLiteral("The serial port profile could not be exported on the "
                                    "system bus"));
            return;
        }
    }
    // The owner first, from whom alone links are taken; the watcher follows it from here.
    QDBusMessage owner = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    owner << BluezObjectManager::service();
    AsyncBusCall::send(this, owner, [this](const QDBusMessage &reply) {
        if (reply.type() == QDBusMessage::ErrorMessage) {
            answered(QStringLiteral("The Bluetooth service (BlueZ) is not running"));
            return;
        }
        m_bluezOwner = reply.arguments().value(0).toString();
        askToRegister();
    });
}

void SerialPortProfileRegistration::askToRegister()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
            BluezObjectManager::service(), QStringLiteral("/org/bluez"),
            QStringLiteral("org.bluez.ProfileManager1"), QStringLiteral("RegisterProfile"));
    const QVariantMap options {{QStringLiteral("Role"), QStringLiteral("client")},
                               {QStringLiteral("Name"), QStringLiteral("Serial Port")},
                               {QStringLiteral("AutoConnect"), false}};
    call << QVariant::fromValue(QDBusObjectPath(SerialPortProfile::objectPath()))
         << SerialPortProfile::uuid() << options;
    AsyncBusCall::send(this, call,
                       [this](const QDBusMessage &reply) { answered(registrationError(reply)); });
}

QString SerialPortProfileRegistration::registrationError(const QDBusMessage &reply)
{
    // AlreadyExists counts as success: the empty text takes answered() to Done, and the waiting
    // requests go on.
    if (reply.type() != QDBusMessage::ErrorMessage
        || reply.errorName() == QLatin1String("org.bluez.Error.AlreadyExists"))
        return {};
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return QStringLiteral("The Bluetooth service (BlueZ) is not running");
    // bluetoothd gives a UUID to one profile at a time, and matches ConnectProfile to the first
    // that claims the device's service: there is no link to be had beside the holder.
    if (reply.errorName() == QLatin1String("org.bluez.Error.NotPermitted"))
        return QStringLiteral("Another program holds BlueZ's Serial Port profile (UUID already "
                              "registered): end it to link from this application");
    return AsyncBusCall::errorText(reply);
}

void SerialPortProfileRegistration::answered(const QString &error)
{
    m_state = error.isEmpty() ? State::Done : State::None;
    // The list is emptied before the loop, so a request opened from within a callback joins a
    // fresh list, not the one being walked.
    const QVector<Request> waiting = std::exchange(m_waiting, {});
    for (const Request &request : waiting) {
        if (error.isEmpty())
            m_registered(request);
        else
            request->fail(error);
    }
}

void SerialPortProfileRegistration::bluezOwnerChanged(const QString &, const QString &oldOwner,
                                                      const QString &newOwner)
{
    // When BlueZ starts, the old owner is empty and the new one is, say, ":1.42": only the name is
    // noted. When it stops, ":1.42" gives way to an empty name, the state falls back to None and
    // bluezLost() goes out.
    m_bluezOwner = newOwner;
    // Registrations die with the BlueZ that took them.
    if (oldOwner.isEmpty())
        return;
    m_state = State::None;
    emit bluezLost();
}
