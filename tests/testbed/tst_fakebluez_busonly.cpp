/*
 * Runs a Bluetooth device search on a system bus that has no org.bluez name, then lets the fake
 * service join and leave that bus. The slots share m_bed and run in declaration order, so the
 * search comes before startBluez() is called.
 */
#include "fakebluez.h"
#include "qtcompat.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QtTest>

// A bus without BlueZ, in a process of its own: Qt caches whether BlueZ is there.
class tst_FakeBluezBusOnly : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void discoveryWithoutBluez();
    void bluezComesAndGoes();

private:
    FakeBluez m_bed;
};

void tst_FakeBluezBusOnly::initTestCase()
{
    qRegisterMetaType<QBluetoothDeviceDiscoveryAgent::Error>();
    QVERIFY(m_bed.start(FakeBluez::Mode::BusOnly));
    QVERIFY(m_bed.busProcessId() > 0);
    QCOMPARE(m_bed.bluezProcessId(), 0);
}

void tst_FakeBluezBusOnly::discoveryWithoutBluez()
{
    QBluetoothDeviceDiscoveryAgent agent;
    QSignalSpy errors(&agent,
                      QtCompat::errorOccurred<QBluetoothDeviceDiscoveryAgent>());
    agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    // The error may arrive through the event loop, which this macro keeps running while it waits.
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(agent.error(), QBluetoothDeviceDiscoveryAgent::InputOutputError);
}

void tst_FakeBluezBusOnly::bluezComesAndGoes()
{
    QDBusConnectionInterface *bus = QDBusConnection::systemBus().interface();
    QVERIFY(!bus->isServiceRegistered(QStringLiteral("org.bluez")));
    QVERIFY(m_bed.startBluez());
    QVERIFY(bus->isServiceRegistered(QStringLiteral("org.bluez")));
    QCOMPARE(m_bed.addAdapter(), QStringLiteral("/org/bluez/hci0"));
    m_bed.stopBluez();
    // Polled, while the name is checked at once after startBluez(), which therefore must not
    // return before it is registered.
    QTRY_VERIFY(!bus->isServiceRegistered(QStringLiteral("org.bluez")));
}

QTEST_GUILESS_MAIN(tst_FakeBluezBusOnly)
#include "tst_fakebluez_busonly.moc"
