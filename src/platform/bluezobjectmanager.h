#ifndef BLUEZOBJECTMANAGER_H
#define BLUEZOBJECTMANAGER_H

#include <QDBusMessage>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QVector>

// The objects BlueZ exports, read with one blocking GetManagedObjects call on the system bus.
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
    // The same from the reply to a GetManagedObjects call made elsewhere, without blocking.
    bool read(const QDBusMessage &reply);
    static QDBusMessage getManagedObjects();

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
