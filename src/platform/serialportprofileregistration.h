#ifndef SERIALPORTPROFILEREGISTRATION_H
#define SERIALPORTPROFILEREGISTRATION_H

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
class QDBusMessage;
class QDBusServiceWatcher;
QT_END_NAMESPACE

class RfcommLinkRequest;

// The profile's standing with BlueZ: exports the Profile1 object, registers it with
// ProfileManager1 at the first link asked for and again after BlueZ let it go, and follows which
// running BlueZ may hand over links. Lives in the profile's thread.
class SerialPortProfileRegistration : public QObject
{
    Q_OBJECT

public:
    using Request = std::shared_ptr<RfcommLinkRequest>;

    // profile: the object to export; registered: takes each request on once BlueZ has the
    // profile.
    SerialPortProfileRegistration(QObject *profile, std::function<void(const Request &)> registered,
                                  QObject *parent);

    // Hands the request to registered(), at once when BlueZ has the profile, else once BlueZ has
    // answered; it fails with the reason when BlueZ does not take the profile.
    void open(const Request &request);
    // BlueZ let go of the profile: registered again at the next link.
    void released();
    // The unique name of the running BlueZ, the only one that may hand over links.
    QString bluezOwner() const { return m_bluezOwner; }

signals:
    // The BlueZ that took the registration went away, and what it was doing with it.
    void bluezLost();

private:
    enum class State { None, Asked, Done };

    void registerProfile();
    void askToRegister();
    void answered(const QString &error);
    static QString registrationError(const QDBusMessage &reply);
    void bluezOwnerChanged(const QString &service, const QString &oldOwner, const QString &newOwner);

    QObject *const m_profile;
    const std::function<void(const Request &)> m_registered;
    bool m_exported = false;
    State m_state = State::None;
    QVector<Request> m_waiting;
    QDBusServiceWatcher *m_watcher = nullptr;
    QString m_bluezOwner;
};

#endif // SERIALPORTPROFILEREGISTRATION_H
