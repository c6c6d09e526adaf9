#include "devicediscoveryagentwindows.h"
#include "fakebluez.h"
#include "fakeserialports.h"
#include "serialbluetoothdevice.h"

#include <QPointer>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <unistd.h>

namespace {

const QString Zeta = QStringLiteral("Zeta GPS");
const QString Alpha = QStringLiteral("Alpha Logger");

// A back end run in a thread of its own, as the agent runs it; what it reports is recorded in
// this thread, in order.
class Run : public QObject
{
public:
    Run()
    {
        backEnd.setRefreshInterval(10);
        connect(&thread, &QThread::started, &backEnd, &DeviceDiscoveryAgentWindows::start);
        connect(&backEnd, &DeviceDiscoveryAgentInterface::clearList, this,
                [this] { events.append("clear"); });
        connect(&backEnd, &DeviceDiscoveryAgentInterface::deviceDiscovered, this,
                [this](Device *device) {
                    // The Low Energy search's finds (null for a classic one) are not ours.
                    if (!device)
                        return;
                    if (device->deviceType() != Device::DeviceType::DeviceTypeBluetooth) {
                        others.append(device);
                        return;
                    }
                    events.append("+" + device->name());
                    announced.append(device);
                    connect(device, &Device::connectedChanged, this, [this, device] {
                        events.append((device->connected() ? "connected " : "disconnected ")
                                      + device->name());
                    });
                });
        connect(&backEnd, &DeviceDiscoveryAgentInterface::removeItem, this,
                [this](const QString &name) { events.append("-" + name); });
        connect(&backEnd, &DeviceDiscoveryAgentInterface::discoverDevicesCompleted, this,
                [this] { events.append("completed"); });
        connect(&backEnd, &DeviceDiscoveryAgentInterface::errorChanged, this,
                [this] { events.append("error " + backEnd.error()); });
    }

    ~Run() override
    {
        stop();
        // The devices are parentless and the leak checker looks.
        QCoreApplication::sendPostedEvents();
        for (const QPointer<Device> &device : qAsConst(announced))
            delete device.data();
        for (const QPointer<Device> &device : qAsConst(others))
            delete device.data();
    }

    void start()
    {
        backEnd.devices();
        backEnd.moveToThread(&thread);
        thread.start();
    }

    void stop()
    {
        backEnd.stop();
        thread.quit();
        thread.wait();
    }

    Device *device(const QString &name) const
    {
        for (const QPointer<Device> &device : announced) {
            if (device && device->name() == name)
                return device;
        }
        return nullptr;
    }

    // The events from the first one equal to `from` on.
    QStringList eventsFrom(const QString &from) const { return events.mid(events.indexOf(from)); }

    QThread thread;
    DeviceDiscoveryAgentWindows backEnd;
    QStringList events;
    QList<QPointer<Device>> announced;
    QList<QPointer<Device>> others;
};

} // namespace

class tst_ClassicDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void announcesPairedDevicesOnce();
    void vanishedDeviceIsDisconnectedBeforeRemoval();
    void failedPassKeepsTheDevices_data();
    void failedPassKeepsTheDevices();
    void restartGivesNewFacades();
    // Runs in a process of its own (see CMakeLists.txt).
    void bluezMissing();

private:
    bool withBluez() const { return m_mode == FakeBluez::Mode::WithBluez; }

    FakeBluez::Mode m_mode = FakeBluez::Mode::WithBluez;
    FakeBluez m_bed;
    FakeSerialPorts m_ports;
    QString m_adapter;
    QString m_zeta;
    QString m_alpha;
};

void tst_ClassicDiscovery::initTestCase()
{
    if (QCoreApplication::arguments().contains("bluezMissing"))
        m_mode = FakeBluez::Mode::BusOnly;
    QVERIFY(m_bed.start(m_mode));
}

void tst_ClassicDiscovery::init()
{
    if (!withBluez())
        return;
    m_bed.stopBluez();
    QVERIFY(m_bed.startBluez());
    m_adapter = m_bed.addAdapter();
    m_zeta = m_bed.addDevice(m_adapter,
                             {{"Address", "00:1A:7D:DA:71:13"},
                              {"Name", Zeta},
                              {"Class", 0x1f00},
                              {"Paired", true},
                              {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
    m_alpha = m_bed.addDevice(m_adapter,
                              {{"Address", "00:1A:7D:DA:71:01"},
                               {"Name", Alpha},
                               {"Class", 0x1f00},
                               {"Paired", true},
                               {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
    QVERIFY(!m_bed.addDevice(m_adapter, {{"Address", "00:1A:7D:DA:71:02"}, {"Name", "Stranger"}})
                     .isEmpty());
}

void tst_ClassicDiscovery::announcesPairedDevicesOnce()
{
    if (!withBluez())
        QSKIP("Needs BlueZ");
    Run run;
    run.start();
    QTRY_VERIFY(run.events.count("completed") >= 3);

    // In BlueZ's order, each once however many passes report it.
    QCOMPARE(run.events.mid(0, 4), (QStringList {"clear", "+" + Zeta, "+" + Alpha, "completed"}));
    QCOMPARE(run.announced.size(), 2);
    for (const QPointer<Device> &device : qAsConst(run.announced)) {
        auto *facade = qobject_cast<SerialBluetoothDevice *>(device.data());
        QVERIFY(facade);
        QCOMPARE(facade->pairingStatus(), Device::PairingStatus::PairingStatusPaired);
        QCOMPARE(facade->deviceType(), Device::DeviceType::DeviceTypeBluetooth);
        QCOMPARE(facade->thread(), QCoreApplication::instance()->thread());
    }
    QCOMPARE(run.device(Zeta)->address(), QStringLiteral("113780617491"));
    QCOMPARE(run.backEnd.error(), QString());
}

void tst_ClassicDiscovery::vanishedDeviceIsDisconnectedBeforeRemoval()
{
    if (!withBluez())
        QSKIP("Needs BlueZ");
    Run run;
    run.start();
    QTRY_VERIFY(run.device(Alpha));
    Device *alpha = run.device(Alpha);
    alpha->setConnected(true);
    QTRY_VERIFY(m_bed.calls(m_alpha).contains("ConnectProfile " + FakeBluez::serialPortUuid())
                && !m_bed.isConnectProfilePending(m_alpha));
    const int remote = m_bed.takeRemoteEnd(m_alpha);
    QVERIFY(remote >= 0);

    m_bed.setDeviceProperty(m_alpha, "Paired", false);
    QTRY_VERIFY(run.events.contains("-" + Alpha));
    QCOMPARE(run.eventsFrom("disconnected " + Alpha).mid(0, 2),
             (QStringList {"disconnected " + Alpha, "-" + Alpha}));
    QVERIFY(!alpha->connected());
    char byte;
    QCOMPARE(::read(remote, &byte, 1), ssize_t(0));
    ::close(remote);
    // The pass that found the other device still ends as a pass.
    QCOMPARE(run.eventsFrom("-" + Alpha).mid(0, 2), (QStringList {"-" + Alpha, "completed"}));
    QVERIFY(!run.events.contains("-" + Zeta));
}

void tst_ClassicDiscovery::failedPassKeepsTheDevices_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("completes");

    QTest::newRow("no paired device: begins a pass, never ends it")
            << "unpair"
            << "No paired Bluetooth device was found" << false;
    QTest::newRow("adapter off: ends a pass on the old marks")
            << "power off"
            << "The Bluetooth adaptor is powered off, power it on before doing discovery" << true;
}

void tst_ClassicDiscovery::failedPassKeepsTheDevices()
{
    if (!withBluez())
        QSKIP("Needs BlueZ");
    QFETCH(QString, failure);
    QFETCH(QString, error);
    QFETCH(bool, completes);

    Run run;
    run.start();
    QTRY_VERIFY(run.events.contains("completed"));
    if (failure == QLatin1String("unpair")) {
        m_bed.setDeviceProperty(m_zeta, "Paired", false);
        m_bed.setDeviceProperty(m_alpha, "Paired", false);
    } else {
        m_bed.setAdapterPowered(m_adapter, false);
    }
    // Every failed pass reports its error.
    QTRY_VERIFY(run.events.count("error " + error) >= 3);

    const QStringList after = run.eventsFrom("error " + error);
    QCOMPARE(after.contains("completed"), completes);
    QVERIFY(!after.contains("-" + Zeta));
    QVERIFY(!after.contains("-" + Alpha));
    QCOMPARE(run.backEnd.error(), error);
}

void tst_ClassicDiscovery::restartGivesNewFacades()
{
    if (!withBluez())
        QSKIP("Needs BlueZ");
    Run run;
    run.start();
    QTRY_COMPARE(run.announced.size(), 2);
    const QList<QPointer<Device>> first = run.announced;
    run.stop();

    // A pass under way at the stop may still report, before or after the restart: which device
    // comes first again is open, that both come again as new objects is not.
    run.start();
    QTRY_COMPARE(run.announced.size(), 4);
    const QList<QPointer<Device>> second = run.announced.mid(2);
    QCOMPARE(QSet<QString>({second.at(0)->name(), second.at(1)->name()}),
             QSet<QString>({Zeta, Alpha}));
    for (const QPointer<Device> &device : second)
        QVERIFY(!first.contains(device));
    QTRY_VERIFY(run.events.mid(run.events.lastIndexOf("clear")).count("completed") >= 3);
    // Announced once in that run.
    QCOMPARE(run.announced.size(), 4);
}

void tst_ClassicDiscovery::bluezMissing()
{
    if (withBluez())
        QSKIP("Runs in a process of its own, without BlueZ");
    Run run;
    run.start();
    const QString error = QStringLiteral("error The Bluetooth service (BlueZ) is not running");
    QTRY_VERIFY(run.events.count(error) >= 2);
    // Each failed pass still ends as a pass.
    QCOMPARE(run.eventsFrom(error).mid(0, 2), (QStringList {error, "completed"}));
    QVERIFY(run.announced.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ClassicDiscovery)
#include "tst_classicdiscovery.moc"
