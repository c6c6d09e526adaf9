#include "explorer.h"
#include "gpsfake.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QFile>
#include <QHostAddress>
#include <QMap>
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

    // A Low Energy peripheral that advertises the Nordic UART Service, with the service over
    // GATT or without it, as a board whose firmware lost it; its address. It stays until
    // removePeripheral().
    Q_INVOKABLE QString addUartPeripheral(const QString &name, bool withService)
    {
        const QString uartService = QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e");
        // A fresh address each time: discovery keeps a Low Energy device it saw for the run.
        const QString address = QStringLiteral("C0:FF:EE:0E:00:%1")
                                        .arg(++m_lastPeripheral, 2, 10, QLatin1Char('0'));
        const QDBusMessage added = control(QStringLiteral("AddDevice"), {
                QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/bluez/hci0"))),
                QVariantMap {{QStringLiteral("Address"), address},
                             {QStringLiteral("Name"), name},
                             {QStringLiteral("RSSI"), QVariant::fromValue(qint16(-58))},
                             {QStringLiteral("Class"), 0u},
                             {QStringLiteral("UUIDs"), QStringList {uartService}}}});
        if (added.type() != QDBusMessage::ReplyMessage)
            return {};
        Peripheral peripheral;
        peripheral.device = added.arguments().value(0).value<QDBusObjectPath>().path();
        if (withService) {
            const QDBusMessage uart = control(QStringLiteral("AddUartService"), {
                    QVariant::fromValue(QDBusObjectPath(peripheral.device)), QStringList(),
                    QStringList()});
            const QList<QDBusObjectPath> paths
                    = qdbus_cast<QList<QDBusObjectPath>>(uart.arguments().value(0));
            if (paths.size() != 3)
                return {};
            peripheral.tx = paths.at(1).path();
            peripheral.rx = paths.at(2).path();
        }
        m_peripherals.insert(address, peripheral);
        return address;
    }

    // Sends the text over the peripheral's UART, as notifications on TX; how many bytes went,
    // none while nobody has them switched on.
    Q_INVOKABLE int sendOverUart(const QString &address, const QString &text)
    {
        const QDBusMessage sent = control(QStringLiteral("NotifyStream"), {
                QVariant::fromValue(QDBusObjectPath(m_peripherals.value(address).tx)),
                text.toLatin1()});
        return sent.type() == QDBusMessage::ReplyMessage ? sent.arguments().value(0).toInt() : 0;
    }

    // The bytes the peripheral took on RX, as Latin-1.
    Q_INVOKABLE QString receivedOverUart(const QString &address)
    {
        const QDBusMessage calls = control(QStringLiteral("Calls"), {
                QVariant::fromValue(QDBusObjectPath(m_peripherals.value(address).rx))});
        QByteArray bytes;
        const QString prefix = QStringLiteral("WriteValue ");
        const QStringList all = calls.arguments().value(0).toStringList();
        for (const QString &call : all) {
            if (call.startsWith(prefix))
                bytes += QByteArray::fromHex(call.section(QLatin1Char(' '), 2).toLatin1());
        }
        return QString::fromLatin1(bytes);
    }

    // The peripheral leaves the fake BlueZ, so that the tests after it list what they did.
    Q_INVOKABLE bool removePeripheral(const QString &address)
    {
        const QString device = m_peripherals.take(address).device;
        return control(QStringLiteral("RemoveDevice"),
                       {QVariant::fromValue(QDBusObjectPath(device))}).type()
                == QDBusMessage::ReplyMessage;
    }

private:
    struct Peripheral
    {
        QString device;
        QString tx;
        QString rx;
    };

    static QDBusMessage control(const QString &method, const QVariantList &arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.bluez"), QStringLiteral("/org/corvina/fakebluez"),
                QStringLiteral("org.corvina.FakeBluez.Control"), method);
        call.setArguments(arguments);
        const QDBusMessage reply = QDBusConnection::systemBus().call(call);
        if (reply.type() != QDBusMessage::ReplyMessage)
            qWarning("fake BlueZ: %s: %s", qPrintable(method), qPrintable(reply.errorMessage()));
        return reply;
    }

    QMap<QString, Peripheral> m_peripherals;
    int m_lastPeripheral = 0;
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
