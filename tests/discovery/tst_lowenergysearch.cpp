#include "bluetoothledevice.h"
#include "devicediscoveryagent.h"
#include "fakebluez.h"
#include "fakeserialports.h"

#include <QSignalSpy>
#include <QtTest>

// The Low Energy search of a run lasts as long as the run. Qt ends a search after its time-out,
// 20 s unless told otherwise: this test outlasts it, and so takes that long.
class tst_LowEnergySearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchLastsTheRun();

private:
    FakeBluez m_bed;
    QString m_adapter;
};

void tst_LowEnergySearch::initTestCase()
{
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
}

void tst_LowEnergySearch::cleanupTestCase()
{
    m_bed.stop();
}

void tst_LowEnergySearch::searchLastsTheRun()
{
    FakeSerialPorts ports;
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    QSignalSpy discovered(&agent, &DeviceDiscoveryAgent::deviceDiscovered);
    agent.start();
    QTRY_VERIFY(m_bed.isDiscovering(m_adapter));

    // Past Qt's time-out, BlueZ still discovers for this run.
    const bool ended = QTest::qWaitFor([&] { return !m_bed.isDiscovering(m_adapter); }, 21000);
    QVERIFY2(!ended, "the search ended while the agent runs");
    QVERIFY(agent.running());

    // A peripheral switched on now is found, and its signal strength followed.
    const QString late = m_bed.addNearbyDevice(
            m_adapter, "le",
            {{"Address", "C0:FF:EE:00:09:01"}, {"Name", "Late"}, {"RSSI", -70}});
    QTRY_COMPARE(discovered.count(), 1);
    auto *device = qobject_cast<BluetoothLEDevice *>(discovered.first().at(0).value<Device *>());
    QVERIFY(device);
    QCOMPARE(device->address(), QStringLiteral("C0:FF:EE:00:09:01"));
    QVERIFY(m_bed.advertise(late, -50));
    QTRY_COMPARE(device->rssi(), -50);
    QTRY_COMPARE(agent.devices()->count(), 1);

    const QStringList calls = m_bed.calls(m_adapter);
    QCOMPARE(calls.count(QStringLiteral("StartDiscovery")), 1);
    QCOMPARE(calls.count(QStringLiteral("StopDiscovery")), 0);
    agent.stop();
    QVERIFY(m_bed.calls(m_adapter).contains(QStringLiteral("StopDiscovery")));
    m_bed.removeDevice(late);
    delete device;
}

QTEST_GUILESS_MAIN(tst_LowEnergySearch)
#include "tst_lowenergysearch.moc"
