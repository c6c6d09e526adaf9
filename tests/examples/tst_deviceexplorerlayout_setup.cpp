#include "explorer.h"
#include "gpsfake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QHostAddress>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtQuickTest>

#include <memory>

// What the test does to the simulated devices from outside: the fake BlueZ's controls on the
// simulator's system bus, and receivers on the loopback network.
class Bed : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A TCP receiver on loopback that sends the virtual GPS's recording to each client, all of
    // it at once; its port.
    Q_INVOKABLE int serveRecording()
    {
        if (!m_server.isListening()) {
            QFile recording(QStringLiteral(RECORDING));
            if (!recording.open(QIODevice::ReadOnly) || !m_server.listen(QHostAddress::LocalHost))
                return 0;
            m_recording = recording.readAll();
            connect(&m_server, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket *client = m_server.nextPendingConnection()) {
                    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                    client->write(m_recording);
                }
            });
        }
        return m_server.serverPort();
    }

    // A gpsd of the test's own, which gpsfake feeds with the recording; its port, or 0 when
    // gpsd is not installed or did not start.
    Q_INVOKABLE int startGpsd()
    {
        if (!m_gpsd && GpsFake::isInstalled()) {
            m_gpsd = std::make_unique<GpsFake>(QStringLiteral(RECORDING));
            m_gpsdStarted = m_gpsd->waitForStarted();
            if (!m_gpsdStarted)
                qWarning("gpsd did not start: %s", qPrintable(m_gpsd->log()));
        }
        return m_gpsdStarted ? m_gpsd->port() : 0;
    }

    // The recording's lines, without their line ends.
    Q_INVOKABLE QStringList recordingLines() const
    {
        QFile recording(QStringLiteral(RECORDING));
        if (!recording.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(recording.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // A loopback port that nothing listens on now, of TCP or of UDP.
    Q_INVOKABLE int freePort(bool udp) const
    {
        if (udp) {
            QUdpSocket socket;
            return socket.bind(QHostAddress(QHostAddress::LocalHost), 0) ? socket.localPort() : 0;
        }
        QTcpServer server;
        return server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
    }

    // One datagram to the loopback port; true when it went.
    Q_INVOKABLE bool sendDatagram(int port, const QString &text) const
    {
        QUdpSocket socket;
        const QByteArray data = text.toLatin1();
        return socket.writeDatagram(data, QHostAddress::LocalHost, quint16(port)) == data.size();
    }

    // What a file the explorer saved holds; "" when it cannot be read.
    Q_INVOKABLE QString readText(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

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

private:
    QTcpServer m_server;
    QByteArray m_recording;
    std::unique_ptr<GpsFake> m_gpsd;
    bool m_gpsdStarted = false;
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
        // Where the pictures for the documentation go.
        engine->rootContext()->setContextProperty(QStringLiteral("shotsDir"),
                                                  QStringLiteral(SHOTS_DIR));
    }

private:
    std::unique_ptr<Explorer> m_explorer;
    Bed m_bed;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_deviceexplorerlayout, Setup)
#include "tst_deviceexplorerlayout_setup.moc"
