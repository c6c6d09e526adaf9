#include "fakebluez.h"
#include "fakeserialports.h"
#include "returningpeer.h"
#include "testbed.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtQuickTest>

#include <unistd.h>

// The far ends of the devices a PositionSource reads: a paired classic GPS receiver on the fake
// BlueZ, whose end of the link the test holds, and a receiver on a TCP port that goes away and
// comes back.
class Bed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int tcpPort READ tcpPort CONSTANT)

public:
    ~Bed() override { closeLink(); }

    bool start()
    {
        if (!m_bed.start() || !m_peer.listen())
            return false;
        const QString adapter = m_bed.addAdapter();
        m_receiver = m_bed.addDevice(adapter,
                                     {{"Address", QStringLiteral("00:1A:7D:DA:71:13")},
                                      {"Name", QStringLiteral("GPS receiver")},
                                      {"Class", 0x1f00},
                                      {"Paired", true},
                                      {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
        return !m_receiver.isEmpty();
    }

    int tcpPort() const { return m_peer.port(); }

    // True once the receiver's next link has arrived, which the test then holds.
    Q_INVOKABLE bool receiverLinked()
    {
        if (m_remote < 0 && !m_bed.isConnectProfilePending(m_receiver))
            m_remote = m_bed.takeRemoteEnd(m_receiver);
        return m_remote >= 0;
    }

    Q_INVOKABLE bool sendFromReceiver(const QString &text)
    {
        const QByteArray bytes = text.toLatin1();
        return ::write(m_remote, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // The receiver goes out of range: the link ends under the device.
    Q_INVOKABLE void closeLink()
    {
        if (m_remote >= 0)
            ::close(m_remote);
        m_remote = -1;
    }

    // Discovery never deletes the devices it announces; a test frees those no script owns.
    Q_INVOKABLE void release(QObject *device)
    {
        if (device && QQmlEngine::objectOwnership(device) == QQmlEngine::CppOwnership)
            device->deleteLater();
    }

    Q_INVOKABLE bool tcpClientArrived()
    {
        if (!m_client)
            m_client = m_peer.waitForClient(0);
        return m_client;
    }

    Q_INVOKABLE bool sendFromTcp(const QString &text)
    {
        const QByteArray bytes = text.toLatin1();
        return m_client && m_client->write(bytes) == bytes.size() && m_client->flush();
    }

    Q_INVOKABLE void tcpGoAway()
    {
        m_client = nullptr;
        m_peer.goAway();
    }

    Q_INVOKABLE bool tcpComeBack() { return m_peer.comeBack(); }

    // A UDP port on loopback that nothing listens on now.
    Q_INVOKABLE int freeUdpPort()
    {
        QUdpSocket probe;
        return probe.bind(QHostAddress(QHostAddress::LocalHost), 0) ? probe.localPort() : 0;
    }

    // The sentences in one datagram, as a marine multiplexer sends them.
    Q_INVOKABLE bool sendUdp(int port, const QString &text)
    {
        const QByteArray bytes = text.toLatin1();
        return m_udp.writeDatagram(bytes, QHostAddress::LocalHost, quint16(port)) == bytes.size();
    }

private:
    FakeBluez m_bed;
    QString m_receiver;
    int m_remote = -1;
    ReturningPeer m_peer;
    QTcpSocket *m_client = nullptr;
    QUdpSocket m_udp;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Before anything in the process touches Qt Bluetooth or the system bus.
    void applicationAvailable()
    {
        if (!m_bed.start())
            qFatal("The fake BlueZ or the TCP peer did not start");
        registerTestBedTypes();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("bed"), &m_bed);
        engine->rootContext()->setContextProperty(QStringLiteral("serialPorts"), &m_ports);
    }

private:
    Bed m_bed;
    FakeSerialPorts m_ports;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_positionsource, Setup)
#include "tst_positionsource_setup.moc"
