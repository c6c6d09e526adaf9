#ifndef BLUEZOBJECTMANAGER_H
#define BLUEZOBJECTMANAGER_H

#include <QDBusMessage>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QVector>

QT_BEGIN_NAMESPACE
class QDBusMessage;
QT_END_NAMESPACE

// The objects BlueZ exports, read with one GetManagedObjects call on the system bus: blocking with
// read(), or sent by the caller (readCall()) and its reply taken in with take().
class BluezObjectManager
{
public:
    static QString service() { return QStringLiteral("org.bluez"); }
    static QString adapterInterface() { return QStringLiteral("org.bluez.Adapter1"); }
    static QString deviceInterface() { return QStringLiteral("org.bluez.Device1"); }

    struct Object
    {
        QString path;
        // Interface name to its properties.
        QMap<QString, QVariantMap> interfaces;
    };

    enum class Failure {
        None,
        BluezMissing, // nobody owns org.bluez
        BusError, // any other D-Bus failure
    };

    // Every object with its interfaces, in the order BlueZ sends them. Safe to call from any
    // thread; blocks until BlueZ answers.
    bool read();
    static QDBusMessage readCall();
    // The reply (or error) to readCall(), as read() takes it.
    bool take(const QDBusMessage &reply);

    QVector<Object> objects() const { return m_objects; }
    Failure failure() const { return m_failure; }
    // A readable English sentence for the failure.
    QString errorString() const { return m_errorString; }

    // The path of the device with this address, empty if BlueZ has none.
    QString devicePath(quint64 address) const;

private:
    QVector<Object> m_objects;
    Failure m_failure = Failure::None;
    QString m_errorString;
};

#endif // BLUEZOBJECTMANAGER_H
