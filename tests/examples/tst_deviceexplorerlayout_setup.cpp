#include "explorer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// What the test does to the simulated devices from outside: the fake BlueZ's controls on the
// simulator's system bus.
class Bed : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Ends the link of the device at the address as a peripheral out of range would; true when
    // the fake BlueZ took the call.
    Q_INVOKABLE bool dropLink(const QString &address) const
    {
        const QString path = QStringLiteral("/org/bluez/hci0/dev_")
                + QString(address).replace(QLatin1Char(':'), QLatin1Char('_'));
        QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.bluez"), QStringLiteral("/org/corvina/fakebluez"),
                QStringLiteral("org.corvina.FakeBluez.Control"), QStringLiteral("DropLink"));
        call << QVariant::fromValue(QDBusObjectPath(path));
        return QDBusConnection::systemBus().call(call).type() == QDBusMessage::ReplyMessage;
    }
};

// The explorer's window as the device simulator runs it: its virtual GPS port listed.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Veltro"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_deviceexplorerlayout"));
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        const QString port = qEnvironmentVariable("CORVINA_VIRTUAL_GPS_PORT");
        m_explorer.reset(new Explorer(port.isEmpty() ? QStringList() : QStringList {port}, {}, {}));
        m_explorer->setVirtualGpsPort(port);
        engine->rootContext()->setContextProperty(QStringLiteral("explorer"), m_explorer.get());
        engine->rootContext()->setContextProperty(QStringLiteral("bed"), &m_bed);
    }

private:
    std::unique_ptr<Explorer> m_explorer;
    Bed m_bed;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_deviceexplorerlayout, Setup)
#include "tst_deviceexplorerlayout_setup.moc"
