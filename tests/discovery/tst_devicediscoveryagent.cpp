/*
 * Drives a DeviceDiscoveryAgent from the main thread while its discovery runs in a child QThread,
 * with a fake list in place of the serial ports. The cases call start(), stop() and delete in
 * awkward orders, then judge the outcome by running(), the signals and the state of the thread.
 * stop() clears running() at once although the thread may finish later, so the cases poll or wait
 * before they look at the thread. A new run announces its ports again, which lets the count of
 * deviceDiscovered() tell one run from two.
 */
#include "devicediscoveryagent.h"
#include "fakeserialports.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// Notes, from whichever thread finishes it, that the agent's discovery thread has finished.
struct FinishWatch
{
    // Needs the thread to be a child of the agent before start() is called. The direct connection
    // sets the flag in whichever thread emits finished(); a queued one would need this thread's
    // event loop, which does not run between the deletion of the agent and the check. The watch
    // must outlive the thread, because the lambda holds its address.
    explicit FinishWatch(DeviceDiscoveryAgent *agent)
    {
        QThread *thread = agent->findChild<QThread *>();
        QObject::connect(
                thread, &QThread::finished, thread, [this] { finished = true; },
                Qt::DirectConnection);
    }

    std::atomic<bool> finished {false};
};

} // namespace

class tst_DeviceDiscoveryAgent : public QObject
{
    Q_OBJECT

private slots:
    void startTwiceRunsOneDiscovery();
    void stopWhenNeverStarted();
    void startRightAfterStop();
    void startStopCycles();
    void startFromRunningChangedDuringStop_data();
    void startFromRunningChangedDuringStop();
    void destroyWhileRunning();
    void destroyRightAfterStart();
};

void tst_DeviceDiscoveryAgent::startTwiceRunsOneDiscovery()
{
    FakeSerialPorts ports({"COM1"});
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    QSignalSpy runningChanged(&agent, &DeviceDiscoveryAgent::runningChanged);
    QSignalSpy discovered(&agent, &DeviceDiscoveryAgent::deviceDiscovered);

    agent.start();
    agent.start();
    QTRY_VERIFY(agent.running());
    agent.start();
    ports.setPorts({"COM1", "COM2"});
    // One run gives COM1 once and COM2 once. A second run would announce COM1 again and push the
    // count to three.
    QTRY_COMPARE(discovered.count(), 2);
    QTRY_COMPARE(agent.devices()->count(), 2);
    QCOMPARE(runningChanged.count(), 1);
    QCOMPARE(agent.findChildren<QThread *>().size(), 1);
}

void tst_DeviceDiscoveryAgent::stopWhenNeverStarted()
{
    DeviceDiscoveryAgent agent;
    QSignalSpy runningChanged(&agent, &DeviceDiscoveryAgent::runningChanged);
    agent.stop();
    QVERIFY(!agent.running());
    QCOMPARE(runningChanged.count(), 0);
}

void tst_DeviceDiscoveryAgent::startRightAfterStop()
{
    FakeSerialPorts ports({"COM1"});
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    QSignalSpy discovered(&agent, &DeviceDiscoveryAgent::deviceDiscovered);
    agent.start();
    QTRY_COMPARE(discovered.count(), 1);

    agent.stop();
    QVERIFY(!agent.running());
    // The previous run may still be finishing: this start waits for it and runs anew.
    agent.start();
    QTRY_COMPARE(discovered.count(), 2);
    QVERIFY(agent.running());
    // The second run announces the port with the same Device object, not with a new one for the
    // same name.
    QCOMPARE(discovered.at(1).at(0).value<Device *>(), discovered.at(0).at(0).value<Device *>());
}

void tst_DeviceDiscoveryAgent::startStopCycles()
{
    FakeSerialPorts ports({"COM1"});
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);

    // Stopped before the run could set its flag, or after it did: every one ends.
    for (int cycle = 0; cycle < 200; ++cycle) {
        agent.start();
        agent.stop();
    }
    QTRY_VERIFY(!agent.findChild<QThread *>()->isRunning());
    QVERIFY(!agent.running());

    for (int cycle = 0; cycle < 20; ++cycle) {
        agent.start();
        QTRY_VERIFY(agent.running());
        agent.stop();
        QVERIFY(!agent.running());
    }
    // What the ended runs reported is delivered before the last run starts.
    QTRY_VERIFY(!agent.findChild<QThread *>()->isRunning());
    QCoreApplication::sendPostedEvents();

    QSignalSpy discovered(&agent, &DeviceDiscoveryAgent::deviceDiscovered);
    agent.start();
    QTRY_COMPARE(discovered.count(), 1);
    QVERIFY(agent.running());
}

void tst_DeviceDiscoveryAgent::startFromRunningChangedDuringStop_data()
{
    QTest::addColumn<bool>("stopAgain");

    QTest::newRow("the restart runs once the stopping run has finished") << false;
    QTest::newRow("a later stop() cancels the restart still waiting") << true;
}

// The runningChanged() of stop() reaches its handlers while stop() is still under way.
void tst_DeviceDiscoveryAgent::startFromRunningChangedDuringStop()
{
    QFETCH(bool, stopAgain);

    FakeSerialPorts ports({"COM1"});
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    QSignalSpy discovered(&agent, &DeviceDiscoveryAgent::deviceDiscovered);
    agent.start();
    QTRY_COMPARE(discovered.count(), 1);

    bool restarted = false;
    connect(&agent, &DeviceDiscoveryAgent::runningChanged, this, [&] {
        // The flag limits the handler to a single restart; without it the later stop() could set
        // off another start() from here.
        if (!agent.running() && !restarted) {
            restarted = true;
            agent.start();
        }
    });
    agent.stop();
    QVERIFY(restarted);
    // The nested start() has returned, yet nothing runs: the restart is pending until the stopping
    // run has finished.
    QVERIFY(!agent.running());
    if (stopAgain)
        agent.stop();

    QThread *thread = agent.findChild<QThread *>();
    if (!stopAgain) {
        QTRY_VERIFY(agent.running());
        // A new run: it announces the port again.
        QTRY_COMPARE(discovered.count(), 2);
        return;
    }
    // wait() blocks without handling events, so whatever the ended run posted to this thread is
    // delivered only by the next line. A restart that was still pending would then show in the two
    // checks.
    QVERIFY(thread->wait());
    QCoreApplication::sendPostedEvents();
    QVERIFY(!thread->isRunning());
    QVERIFY(!agent.running());
}

void tst_DeviceDiscoveryAgent::destroyWhileRunning()
{
    FakeSerialPorts ports({"COM1"});
    auto *agent = new DeviceDiscoveryAgent;
    agent->setRefreshInterval(20);
    FinishWatch watch(agent);
    QSignalSpy discovered(agent, &DeviceDiscoveryAgent::deviceDiscovered);
    agent->start();
    QTRY_COMPARE(discovered.count(), 1);

    delete agent;
    // No event loop has run since the deletion, so the flag can be set only if the destructor
    // itself waited for the thread.
    QVERIFY(watch.finished);
}

void tst_DeviceDiscoveryAgent::destroyRightAfterStart()
{
    FakeSerialPorts ports({"COM1"});
    auto *agent = new DeviceDiscoveryAgent;
    agent->setRefreshInterval(20);
    FinishWatch watch(agent);
    agent->start();

    // Here the run may not have reported anything yet, or not even have begun its work; the
    // destructor must still see the thread finish.
    delete agent;
    QVERIFY(watch.finished);
}

QTEST_GUILESS_MAIN(tst_DeviceDiscoveryAgent)
#include "tst_devicediscoveryagent.moc"
