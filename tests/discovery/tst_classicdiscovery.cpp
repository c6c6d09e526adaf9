#include "classicsearch.h"
#include "devicediscoveryagent.h"
#include "devicediscoveryagentwindows.h"
#include "fakebluez.h"
#include "fakeserialports.h"
#include "logcapture.h"
#include "serialbluetoothdevice.h"
#include "serialportprovider.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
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
        connect(&backEnd, &DeviceDiscoveryAgentInterface::discoverDevicesCompleted, this, [this] {
            events.append("completed");
            completedAt.append(clock.elapsed());
        });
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
        clock.start();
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
    QElapsedTimer clock;
    // Milliseconds on `clock` at which each classic pass was seen complete.
    QList<qint64> completedAt;
    QList<QPointer<Device>> announced;
    QList<QPointer<Device>> others;
};

QStringList namesOf(DeviceListModel *model)
{
    QStringList names;
    for (int row = 0; row < model->count(); ++row)
        names.append(model->get(row)->name());
    return names;
}

// One port, and the time of every pass over the ports.
class TimedPorts : public SerialPortProvider
{
public:
    TimedPorts() { m_clock.start(); }

    QStringList portNames() const override
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_passes.append(m_clock.elapsed());
        return {QStringLiteral("COM1")};
    }

    QList<qint64> passes() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return m_passes;
    }

private:
    QElapsedTimer m_clock;
    mutable std::mutex m_mutex;
    mutable QList<qint64> m_passes;
};

// The shortest time between two consecutive entries.
qint64 shortestGap(const QList<qint64> &times)
{
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (int i = 1; i < times.size(); ++i)
        shortest = qMin(shortest, times.at(i) - times.at(i - 1));
    return shortest;
}

// The threads of this process named so (Linux cuts names to 15 bytes).
int threadsNamed(const QByteArray &name)
{
    int count = 0;
    const QStringList tasks
            = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.left(15))
            ++count;
    }
    return count;
}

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
    void devicesOfOneNameAreTwo_data();
    void devicesOfOneNameAreTwo();
    void stalledBluezHoldsNoCall();
    void searchGoneAsItsThreadReports_data();
    void searchGoneAsItsThreadReports();
    void refreshIntervalNotPositive_data();
    void refreshIntervalNotPositive();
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
    // Not paired: seen by the Low Energy search, so it has a signal strength.
    QVERIFY(!m_bed.addDevice(m_adapter,
                             {{"Address", "00:1A:7D:DA:71:02"}, {"Name", "Stranger"}, {"RSSI", -60}})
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

void tst_ClassicDiscovery::devicesOfOneNameAreTwo_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shown");

    QTest::newRow("two HC-05") << "HC-05"
                               << "HC-05"
                               << "HC-05";
    // The record holds 247 units and a NUL: the names as shown are one.
    QString longName(10000, QLatin1Char('n'));
    QString otherLongName = longName;
    otherLongName[250] = QLatin1Char('o');
    QTest::newRow("10,000-unit names that first differ after unit 247")
            << longName << otherLongName << longName.left(247);
}

void tst_ClassicDiscovery::devicesOfOneNameAreTwo()
{
    if (!withBluez())
        QSKIP("Needs BlueZ");
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, shown);
    // A radio name has at most 248 bytes; an alias, which the user gives, any length.
    const QString one = m_bed.addDevice(m_adapter,
                                        {{"Address", "98:D3:31:00:00:01"},
                                         {"Name", "HC-05"},
                                         {"Alias", first},
                                         {"Class", 0x1f00},
                                         {"Paired", true},
                                         {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
    QVERIFY(!m_bed.addDevice(m_adapter,
                             {{"Address", "98:D3:31:00:00:02"},
                              {"Name", "HC-05"},
                              {"Alias", second},
                              {"Class", 0x1f00},
                              {"Paired", true},
                              {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}})
                     .isEmpty());

    Run run;
    run.start();
    QTRY_VERIFY(run.events.count("completed") >= 2);
    QCOMPARE(run.events.count("+" + shown), 2);
    QList<QPointer<Device>> twins;
    for (const QPointer<Device> &device : qAsConst(run.announced)) {
        if (device->name() == shown)
            twins.append(device);
    }
    QCOMPARE(twins.size(), 2);
    QCOMPARE(QSet<QString>({twins.at(0)->address(), twins.at(1)->address()}),
             QSet<QString>(
                     {QString::number(0x98D331000001ULL), QString::number(0x98D331000002ULL)}));
    QTRY_COMPARE(namesOf(run.backEnd.devices()).count(shown), 2);

    // The list removes by name; the twin still paired is listed again, as the same object.
    const QPointer<Device> staying = twins.at(0)->address() == QString::number(0x98D331000002ULL)
            ? twins.at(0)
            : twins.at(1);
    m_bed.setDeviceProperty(one, "Paired", false);
    QTRY_VERIFY(run.events.contains("-" + shown));
    QCOMPARE(run.eventsFrom("-" + shown).mid(0, 3),
             (QStringList {"-" + shown, "+" + shown, "completed"}));
    QCOMPARE(run.announced.last(), staying);
    QTRY_COMPARE(namesOf(run.backEnd.devices()).count(shown), 1);
    QVERIFY(run.backEnd.devices()->get(namesOf(run.backEnd.devices()).indexOf(shown)) == staying);
}

// A bluetoothd that stops answering holds every blocking D-Bus call to it until the D-Bus time-out
// (25 s): none of the agent's calls waits for BlueZ, and the searches go on once it answers.
void tst_ClassicDiscovery::stalledBluezHoldsNoCall()
{
    if (!withBluez())
        QSKIP("Needs BlueZ");
    // Well below the time-out a call that waits for BlueZ takes.
    constexpr qint64 BoundMs = 100;
    LogCapture log;
    const QString serialPass
            = QStringLiteral("void DeviceDiscoveryAgentWindows::scanPorts() Found 0 serial ports");
    QSet<Device *> found;
    auto keep = [&found](const QSignalSpy &discovered) {
        for (const QList<QVariant> &arguments : discovered)
            found.insert(arguments.at(0).value<Device *>());
    };
    // Qt Bluetooth learns, once per process and with blocking calls, which BlueZ runs: first with
    // BlueZ answering, as an application meets it before the daemon stalls.
    {
        DeviceDiscoveryAgent first;
        QSignalSpy completed(&first, &DeviceDiscoveryAgent::discoverDevicesCompleted);
        QSignalSpy discovered(&first, &DeviceDiscoveryAgent::deviceDiscovered);
        first.start();
        // The Low Energy search has run too: the stranger, without a class and seen by it, is a
        // Low Energy device.
        QTRY_VERIFY(completed.count() >= 1
                    && std::any_of(discovered.cbegin(), discovered.cend(),
                                   [](const QList<QVariant> &arguments) {
                                       Device *device = arguments.at(0).value<Device *>();
                                       return device
                                               && device->deviceType()
                                               == Device::DeviceType::DeviceTypeBluetoothLE;
                                   }));
        keep(discovered);
    }
    const pid_t bluez = pid_t(m_bed.bluezProcessId());
    QElapsedTimer clock;
    auto timed = [&clock](const std::function<void()> &call) {
        clock.start();
        call();
        return clock.elapsed();
    };

    // A failed check must not leave the next case a stopped daemon.
    const auto resume = qScopeGuard([bluez] { ::kill(bluez, SIGCONT); });
    QVERIFY(::kill(bluez, SIGSTOP) == 0);
    auto agent = std::make_unique<DeviceDiscoveryAgent>();
    agent->setRefreshInterval(10);
    QSignalSpy completed(agent.get(), &DeviceDiscoveryAgent::discoverDevicesCompleted);
    QSignalSpy discovered(agent.get(), &DeviceDiscoveryAgent::deviceDiscovered);
    qint64 took = timed([&] { agent->start(); });
    QVERIFY2(took < BoundMs, qPrintable(QStringLiteral("start() %1 ms").arg(took)));
    // Serial passes go on meanwhile; after three of them the worker's pause is over and its pass
    // waits for BlueZ.
    const int serialPasses = log.count(QtDebugMsg, serialPass);
    QTRY_VERIFY(log.count(QtDebugMsg, serialPass) >= serialPasses + 3);
    took = timed([&] { agent->stop(); });
    QVERIFY2(took < BoundMs, qPrintable(QStringLiteral("stop() %1 ms").arg(took)));
    took = timed([&] { agent->start(); });
    QVERIFY2(took < BoundMs, qPrintable(QStringLiteral("start() after stop() %1 ms").arg(took)));
    QTRY_VERIFY(agent->running());
    QCOMPARE(completed.count(), 0);

    // The pass of the first run reports, then the second run searches on.
    QVERIFY(::kill(bluez, SIGCONT) == 0);
    QTRY_VERIFY(completed.count() >= 3);

    QVERIFY(::kill(bluez, SIGSTOP) == 0);
    const int before = log.count(QtDebugMsg, serialPass);
    QTRY_VERIFY(log.count(QtDebugMsg, serialPass) >= before + 3);
    took = timed([&] { agent.reset(); });
    QVERIFY2(took < BoundMs, qPrintable(QStringLiteral("destruction %1 ms").arg(took)));
    keep(discovered);
    qDeleteAll(found);

    // The pass left behind ends once BlueZ answers, and takes its thread with it.
    QVERIFY(::kill(bluez, SIGCONT) == 0);
    QTRY_COMPARE(threadsNamed("Classic Bluetooth search"), 0);
    Run next;
    next.start();
    QTRY_VERIFY(next.events.count("completed") >= 1);
    QVERIFY(next.device(Zeta));
}

void tst_ClassicDiscovery::searchGoneAsItsThreadReports_data()
{
    QTest::addColumn<int>("interval");
    // The stop ends the pause, so the thread ends as the search goes.
    QTest::newRow("in the pause") << 60000;
    // Passes follow each other: the search goes as one reports.
    QTest::newRow("between passes") << 1;
}

// A search destroyed while its thread reports leaves nothing of its connections behind; the leak
// checker looks as the process ends. The two meet in a narrow window, hence the many rounds.
void tst_ClassicDiscovery::searchGoneAsItsThreadReports()
{
    if (!withBluez())
        QSKIP("Needs BlueZ");
    QFETCH(int, interval);
    DeviceDiscoveryAgentWindows backEnd;
    backEnd.setRefreshInterval(interval);
    for (int round = 0; round < 200; ++round) {
        QList<QPointer<Device>> announced;
        auto search = std::make_unique<ClassicSearch>(&backEnd);
        connect(search.get(), &ClassicSearch::deviceDiscovered, this,
                [&announced](Device *device) { announced.append(device); });
        QSignalSpy completed(search.get(), &ClassicSearch::passCompleted);
        search->beginRun();
        // Returns as the pass ends, so the rounds follow each other closely.
        QVERIFY(completed.wait(30000));
        search.reset();
        QCOMPARE(announced.size(), 2);
        for (const QPointer<Device> &device : qAsConst(announced))
            delete device.data();
    }
    QTRY_COMPARE(threadsNamed("Classic Bluetooth search"), 0);
}

void tst_ClassicDiscovery::refreshIntervalNotPositive_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("the least int") << std::numeric_limits<int>::min();
}

// Neither a search without a pause nor a run that stops searching: the default pause.
void tst_ClassicDiscovery::refreshIntervalNotPositive()
{
    if (!withBluez())
        QSKIP("Needs BlueZ");
    QFETCH(int, interval);
    const QSharedPointer<SerialPortProvider> previous = SerialPortProvider::instance();
    auto ports = QSharedPointer<TimedPorts>::create();
    SerialPortProvider::setInstance(ports);
    const auto restore = qScopeGuard([&previous] { SerialPortProvider::setInstance(previous); });
    LogCapture log;
    Run run;
    run.backEnd.setRefreshInterval(interval);
    QCOMPARE(run.backEnd.refreshInterval(), interval);
    run.start();
    QTRY_VERIFY_WITH_TIMEOUT(run.completedAt.size() >= 3 && ports->passes().size() >= 3, 10000);
    run.stop();
    // A timer may end up to 5 % early.
    QVERIFY2(shortestGap(run.completedAt) >= 900,
             qPrintable(QString::number(shortestGap(run.completedAt))));
    QVERIFY2(shortestGap(ports->passes()) >= 900,
             qPrintable(QString::number(shortestGap(ports->passes()))));
    QVERIFY(log.contains(QtWarningMsg,
                         QStringLiteral("DevicesPlugin: refreshInterval %1 is not a positive "
                                        "number of milliseconds, 1000 is used")
                                 .arg(interval)));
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
