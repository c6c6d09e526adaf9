#include "fakebluez.h"
#include "fakeserialports.h"
#include "gpsfake.h"
#include "testbed.h"
#include "uartperipheral.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QUrl>
#include <QtQuickTest>

#include <sys/socket.h>
#include <unistd.h>

// The Bluetooth side of the examples: one adapter with a Low Energy heart-rate monitor and a
// paired classic GPS receiver with a Serial Port service, whose end of the link the test holds.
class Bed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString monitorName READ monitorName CONSTANT)
    Q_PROPERTY(QString monitorAddress READ monitorAddress CONSTANT)
    Q_PROPERTY(QString receiverName READ receiverName CONSTANT)
    Q_PROPERTY(QString uartAddress READ uartAddress CONSTANT)

public:
    ~Bed() override { closeLink(); }

    bool start()
    {
        if (!m_bed.start())
            return false;
        const QString adapter = m_bed.addAdapter();
        m_monitor = m_bed.addDevice(adapter,
                                    {{"Address", QStringLiteral("C4:7C:8D:6A:21:01")},
                                     {"Name", monitorName()},
                                     {"RSSI", -52}});
        const QString heartRate = m_bed.addService(m_monitor, uuid16(0x180d));
        m_measurement = m_bed.addCharacteristic(heartRate, uuid16(0x2a37), {"notify"});
        m_bed.addDescriptor(m_measurement, uuid16(0x2902));
        // As bluetoothd 5.66 shows it: over GATT and as the device's Battery1.
        m_bed.addBatteryService(m_monitor, 90);
        m_receiver = m_bed.addDevice(adapter,
                                     {{"Address", QStringLiteral("00:1A:7D:DA:71:13")},
                                      {"Name", receiverName()},
                                      {"Class", 0x1f00},
                                      {"Paired", true},
                                      {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
        m_uart = UartPeripheral::add(m_bed, adapter, QStringLiteral("GNSS-UART"));
        return !m_receiver.isEmpty() && !m_uart.tx.isEmpty();
    }

    QString monitorName() const { return QStringLiteral("Pulse"); }
    QString monitorAddress() const { return QStringLiteral("C4:7C:8D:6A:21:01"); }
    QString receiverName() const { return QStringLiteral("GPS receiver"); }
    QString uartAddress() const { return m_uart.address; }

    // What the UART receiver sends, as Latin-1 text; false while nobody has subscribed.
    Q_INVOKABLE bool sendFromUart(const QString &latin1)
    {
        const QByteArray bytes = latin1.toLatin1();
        return m_uart.send(bytes) == bytes.size();
    }
    // All the UART receiver has been written so far, as Latin-1 text.
    Q_INVOKABLE QString receivedByUart() { return QString::fromLatin1(m_uart.received()); }
    Q_INVOKABLE void dropUartLink() { m_bed.dropLink(m_uart.device); }

    // A Heart Rate Measurement as its bytes in hexadecimal, "0047".
    Q_INVOKABLE void notifyHeartRate(const QString &hex)
    {
        m_bed.notify(m_measurement, QByteArray::fromHex(hex.toLatin1()));
    }
    Q_INVOKABLE void dropMonitorLink() { m_bed.dropLink(m_monitor); }

    // True once the receiver's link has arrived, which the test then holds.
    Q_INVOKABLE bool receiverLinked()
    {
        if (m_remote >= 0)
            return true;
        const QString connect = "ConnectProfile " + FakeBluez::serialPortUuid();
        if (!m_bed.calls(m_receiver).contains(connect) || m_bed.isConnectProfilePending(m_receiver))
            return false;
        m_bed.clearCalls(m_receiver);
        m_remote = m_bed.takeRemoteEnd(m_receiver);
        return m_remote >= 0;
    }

    Q_INVOKABLE bool sendFromReceiver(const QString &latin1)
    {
        const QByteArray bytes = latin1.toLatin1();
        return ::write(m_remote, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // Discovery never deletes the devices it announces; a test frees those no script owns.
    Q_INVOKABLE void release(QObject *device)
    {
        if (device && QQmlEngine::objectOwnership(device) == QQmlEngine::CppOwnership)
            device->deleteLater();
    }

    // All the receiver has been sent so far, as Latin-1 text.
    Q_INVOKABLE QString receivedByReceiver()
    {
        char buffer[4096];
        ssize_t size;
        while (m_remote >= 0 && (size = ::recv(m_remote, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            m_received.append(buffer, int(size));
        return QString::fromLatin1(m_received);
    }

    Q_INVOKABLE void closeLink()
    {
        if (m_remote >= 0)
            ::close(m_remote);
        m_remote = -1;
    }

private:
    static QString uuid16(int number)
    {
        return QStringLiteral("0000%1-0000-1000-8000-00805f9b34fb")
                .arg(number, 4, 16, QLatin1Char('0'));
    }

    FakeBluez m_bed;
    QString m_monitor;
    QString m_measurement;
    QString m_receiver;
    int m_remote = -1;
    QByteArray m_received;
    UartPeripheral m_uart;
};

// The files an example leaves in the temporary directory.
class Files : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QStringList list(const QString &pattern) const
    {
        const QDir dir(QDir::tempPath());
        QStringList paths;
        const QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name);
        for (const QString &name : names)
            paths.append(dir.filePath(name));
        return paths;
    }

    // Readable and writable by the owner, by nobody else.
    Q_INVOKABLE bool ownerOnly(const QString &path) const
    {
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QFile::Permissions permissions = QFile::permissions(path);
        return (permissions & QFile::ReadOwner) && (permissions & QFile::WriteOwner)
                && !(permissions & others);
    }

    Q_INVOKABLE QString read(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }
};

// The network side of the examples: a TCP receiver, a UDP sender and gpsd fed by gpsfake, all on
// loopback.
class Peers : public QObject
{
    Q_OBJECT

public:
    // Listens for one receiver's client; its port.
    Q_INVOKABLE int serveTcp()
    {
        m_server.close();
        m_server.listen(QHostAddress::LocalHost);
        return m_server.serverPort();
    }

    // Written to the client once it has connected; false when none has.
    Q_INVOKABLE bool sendTcp(const QString &latin1)
    {
        if (!m_client)
            m_client = m_server.nextPendingConnection();
        return m_client && m_client->write(latin1.toLatin1()) > 0;
    }

    // A UDP port nothing listens on, taken from the system and let go.
    Q_INVOKABLE int freeUdpPort()
    {
        QUdpSocket probe;
        probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
        return probe.localPort();
    }

    Q_INVOKABLE void sendDatagram(int port, const QString &latin1)
    {
        m_sender.writeDatagram(latin1.toLatin1(), QHostAddress::LocalHost, quint16(port));
    }

    // gpsd's port, or 0 without gpsfake.
    Q_INVOKABLE int startGpsd()
    {
        if (!GpsFake::isInstalled())
            return 0;
        m_gpsd.reset(new GpsFake(QStringLiteral(CORVINA_RECORDING)));
        if (!m_gpsd->waitForStarted()) {
            qWarning("gpsfake did not start: %s", qPrintable(m_gpsd->log()));
            return 0;
        }
        return m_gpsd->port();
    }

    Q_INVOKABLE void stop()
    {
        m_gpsd.reset();
        delete m_client;
        m_server.close();
    }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QUdpSocket m_sender;
    QScopedPointer<GpsFake> m_gpsd;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Before anything in the process touches Qt Bluetooth or the system bus.
    void applicationAvailable()
    {
        if (!m_bed.start())
            qFatal("The fake BlueZ did not start");
        // Log files and settings of this run stay in directories of its own.
        qputenv("TMPDIR", QFile::encodeName(m_temp.filePath(QStringLiteral("tmp"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_temp.filePath(QStringLiteral("config"))));
        QDir().mkpath(m_temp.filePath(QStringLiteral("tmp")));
        QCoreApplication::setOrganizationName(QStringLiteral("Corvina"));
        QCoreApplication::setApplicationName(QStringLiteral("DocExamples"));
        registerTestBedTypes();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("bed"), &m_bed);
        context->setContextProperty(QStringLiteral("serialPorts"), &m_ports);
        context->setContextProperty(QStringLiteral("files"), &m_files);
        context->setContextProperty(QStringLiteral("peers"), &m_peers);
        context->setContextProperty(
                QStringLiteral("examples"),
                QUrl::fromLocalFile(QStringLiteral(CORVINA_DOCS_DIR "/examples/")).toString());
    }

private:
    QTemporaryDir m_temp;
    Bed m_bed;
    FakeSerialPorts m_ports;
    Files m_files;
    Peers m_peers;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_docexamples, Setup)
#include "tst_docexamples_setup.moc"
