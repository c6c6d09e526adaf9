#include "device.h"
#include "devicediscoveryagent.h"
#include "fakeserialports.h"
#include "gpsddevice.h"
#include "gpsfake.h"

#include <QPointer>
#include <QScopedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// The gpsd devices discovery lists.
QList<Device *> listedGpsd(DeviceDiscoveryAgent &agent)
{
    QList<Device *> found;
    DeviceListModel *devices = agent.devices();
    for (int row = 0; row < devices->count(); ++row) {
        Device *device = devices->get(row);
        if (device && device->deviceType() == Device::DeviceType::DeviceTypeGpsd)
            found.append(device);
    }
    return found;
}

} // namespace

// Discovery's look for a gpsd on this computer: gpsd itself, fed by gpsfake on a port of its own,
// and peers on that port that are not gpsd.
class tst_GpsdDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void portFromTheEnvironment_data();
    void portFromTheEnvironment();
    void gpsdIsListedWhileItRuns();
    void otherPeersAreNotListed_data();
    void otherPeersAreNotListed();

private:
    // No serial port, so that the list holds what the look for gpsd finds.
    FakeSerialPorts m_ports;
};

void tst_GpsdDiscovery::portFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<int>("port");
    QTest::newRow("unset: gpsd's own") << QByteArray() << 2947;
    QTest::newRow("0: none") << QByteArray("0") << 0;
    QTest::newRow("another port") << QByteArray("12947") << 12947;
    QTest::newRow("not a number: gpsd's own") << QByteArray("gpsd") << 2947;
}

// CORVINA_GPSD_PORT gives the default that an agent starts with; gpsdPort still replaces it.
void tst_GpsdDiscovery::portFromTheEnvironment()
{
    QFETCH(QByteArray, variable);
    QFETCH(int, port);

    const QByteArray name("CORVINA_GPSD_PORT");
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray was = qgetenv(name);
    if (variable.isNull())
        qunsetenv(name);
    else
        qputenv(name, variable);
    DeviceDiscoveryAgent agent;
    if (wasSet)
        qputenv(name, was);
    else
        qunsetenv(name);
    QCOMPARE(agent.gpsdPort(), port);
    agent.setGpsdPort(4000);
    QCOMPARE(agent.gpsdPort(), 4000);
}

void tst_GpsdDiscovery::gpsdIsListedWhileItRuns()
{
    if (!GpsFake::isInstalled())
        QSKIP("needs gpsfake and gpsd (Debian packages gpsd, gpsd-clients)");
    QScopedPointer<GpsFake> gpsd(new GpsFake(QStringLiteral(CORVINA_RECORDING)));
    QVERIFY2(gpsd->waitForStarted(), qPrintable(gpsd->log()));
    const quint16 port = gpsd->port();

    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    QCOMPARE(agent.gpsdPort(), 2947);
    agent.setGpsdPort(port);
    QSignalSpy discovered(&agent, &DeviceDiscoveryAgent::deviceDiscovered);
    agent.start();
    QTRY_COMPARE_WITH_TIMEOUT(listedGpsd(agent).size(), 1, 10000);
    QPointer<Device> device = listedGpsd(agent).first();
    auto *gpsdDevice = qobject_cast<GpsdDevice *>(device.data());
    QVERIFY(gpsdDevice);
    QCOMPARE(gpsdDevice->host(), QStringLiteral("localhost"));
    QCOMPARE(gpsdDevice->port(), int(port));
    QCOMPARE(device->name(), QStringLiteral("localhost:%1").arg(port));
    // The listed device reads gpsd's sentences.
    QSignalSpy lines(device.data(), &Device::readDataChanged);
    device->setConnected(true);
    QTRY_VERIFY_WITH_TIMEOUT(lines.count() >= 3, 20000);
    QVERIFY2(device->readData().startsWith(QLatin1Char('$')), qPrintable(device->readData()));
    device->setConnected(false);

    // Announced once, however many passes looked again meanwhile.
    int announced = 0;
    for (const QList<QVariant> &arguments : qAsConst(discovered)) {
        auto *found = arguments.at(0).value<Device *>();
        announced += found && found->deviceType() == Device::DeviceType::DeviceTypeGpsd;
    }
    QCOMPARE(announced, 1);

    // gpsd ends: the device leaves the list.
    gpsd.reset();
    QTRY_COMPARE_WITH_TIMEOUT(listedGpsd(agent).size(), 0, 10000);
    agent.stop();
    delete device.data();
}

void tst_GpsdDiscovery::otherPeersAreNotListed_data()
{
    QTest::addColumn<QByteArray>("greeting");
    QTest::newRow("a peer that says something else") << QByteArray("$GPTST,1*00\r\n");
    QTest::newRow("a peer that says nothing and ends") << QByteArray();
    QTest::newRow("JSON of another kind") << QByteArray("{\"class\":\"DEVICES\"}\r\n");
}

// Each look connects, reads the greeting and leaves; none of them lists a device.
void tst_GpsdDiscovery::otherPeersAreNotListed()
{
    QFETCH(QByteArray, greeting);

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int looks = 0;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *client = server.nextPendingConnection()) {
            ++looks;
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            if (greeting.isEmpty())
                client->disconnectFromHost();
            else
                client->write(greeting);
        }
    });
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    agent.setGpsdPort(server.serverPort());
    QSignalSpy discovered(&agent, &DeviceDiscoveryAgent::deviceDiscovered);
    agent.start();
    // A third look begins only once the second has ended, with what it found reported.
    QTRY_VERIFY_WITH_TIMEOUT(looks >= 3, 10000);
    agent.stop();
    QCOMPARE(discovered.count(), 0);
    QCOMPARE(listedGpsd(agent).size(), 0);
}

QTEST_MAIN(tst_GpsdDiscovery)
#include "tst_gpsddiscovery.moc"
