/*
 * Gives QML tests a synchronous handle on helper peers that live in another process. Each
 * invokable makes one D-Bus method call on the system bus through call() and unwraps the reply
 * into a type QML can read. Setup owns the one Peers object and publishes it to the QML engine, so
 * the test scripts share its state, which is just the cached info map.
 */
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQuickTest>

// The peers of the real-stack bed (peers.py), for QML to drive as "peers". Each call answers at
// once: what it causes at the central comes later, and tests wait for it.
class Peers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap info READ info CONSTANT)

public:
    QVariantMap info()
    {
        // Only an answer with entries is kept. After a failed call the map is still empty, so the
        // next read asks again.
        if (m_info.isEmpty()) {
            QDBusReply<QVariantMap> reply = call(QStringLiteral("Info"));
            m_info = reply.value();
        }
        return m_info;
    }

    Q_INVOKABLE QVariantList linkHandles(const QString &controller)
    {
        // Copied element by element because QML sees a QVariantList as a JavaScript array.
        QVariantList handles;
        const QList<int> reply
                = QDBusReply<QList<int>>(call(QStringLiteral("LinkHandles"), {controller})).value();
        for (int handle : reply)
            handles.append(handle);
        return handles;
    }
    // Empty on success, else why the peer has no spare link.
    Q_INVOKABLE QString holdSpareLink(const QString &peer, bool hold)
    {
        return QDBusReply<QString>(call(QStringLiteral("HoldSpareLink"), {peer, hold})).value();
    }
    Q_INVOKABLE void dropLink(const QString &peer) { call(QStringLiteral("DropLink"), {peer}); }
    Q_INVOKABLE void startAdvertising(const QString &peer)
    {
        call(QStringLiteral("StartAdvertising"), {peer});
    }
    Q_INVOKABLE QStringList writes(const QString &uuid)
    {
        return QDBusReply<QStringList>(call(QStringLiteral("Writes"), {uuid})).value();
    }
    Q_INVOKABLE bool notifying(const QString &peer)
    {
        return QDBusReply<bool>(call(QStringLiteral("Notifying"), {peer})).value();
    }
    Q_INVOKABLE bool serialLinkUp(const QString &peer)
    {
        return QDBusReply<bool>(call(QStringLiteral("SerialLinkUp"), {peer})).value();
    }
    Q_INVOKABLE QString serialReceived(const QString &peer)
    {
        return QDBusReply<QString>(call(QStringLiteral("SerialReceived"), {peer})).value();
    }
    Q_INVOKABLE void closeSerialLink(const QString &peer)
    {
        call(QStringLiteral("CloseSerialLink"), {peer});
    }
    Q_INVOKABLE void disconnectProfile(const QString &peer)
    {
        call(QStringLiteral("DisconnectProfile"), {peer});
    }
    // Empty on success, else bluetoothd's refusal.
    Q_INVOKABLE QString holdSerialPortUuid(bool hold)
    {
        return QDBusReply<QString>(call(QStringLiteral("HoldSerialPortUuid"), {hold})).value();
    }

private:
    // Blocks until the reply or the bus timeout, so no QML timer or signal handler runs meanwhile.
    // An error reply is returned like any other, and QDBusReply then yields a default-constructed
    // value.
    QDBusMessage call(const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.corvina.RealStack"), QStringLiteral("/org/corvina/peers"),
            QStringLiteral("org.corvina.RealStack.Peers"), method);
        message.setArguments(arguments);
        QDBusMessage reply = QDBusConnection::systemBus().call(message);
        // For callers that drop the reply, such as dropLink(), this warning is the sole trace of a
        // failure.
        if (reply.type() == QDBusMessage::ErrorMessage)
            qWarning("peers: %s failed: %s", qPrintable(method), qPrintable(reply.errorMessage()));
        return reply;
    }

    QVariantMap m_info;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Qt Quick Test finds this slot by its name, so renaming it would leave "peers" undefined in
    // QML.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The context property takes no ownership: m_peers must outlive the engine.
        engine->rootContext()->setContextProperty(QStringLiteral("peers"), &m_peers);
    }

private:
    Peers m_peers;
};

QUICK_TEST_MAIN_WITH_SETUP(realstack, Setup)

#include "tst_realstack_setup.moc"
