/*
 * Runs the Windows back end in a thread of its own against a fake port list and checks the exact
 * order of what it reports. Run owns the thread and the back end and records the signals in the
 * test's thread, while LogCapture supplies the debug line that marks each scan. A case changes the
 * ports, lets whole passes go by with waitForPasses(), then compares the recorded events and the
 * device list. One case counts port requests instead, because it must hold back the delivery of
 * events while it waits.
 */
#include "devicediscoveryagentwindows.h"
#include "fakeserialports.h"
#include "logcapture.h"
#include "serialportdevice.h"
#include "serialportprovider.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <condition_variable>
#include <mutex>

namespace {

// The start of the text is the function name, followed by the message. arg() fills in the number
// of ports for an exact match, while passes() uses only the part before the number.
const QString PassLine
        = QStringLiteral("void DeviceDiscoveryAgentWindows::scanPorts() Found %1 serial ports");

// Has the name of a serial port but the Bluetooth type, so a list can hold it beside the serial
// device of that name.
class FakeDevice : public Device
{
public:
    explicit FakeDevice(const QString &name, QObject *parent = nullptr)
        : Device(static_cast<QIODevice *>(nullptr), parent)
    {
        m_name = name;
        m_deviceType = DeviceType::DeviceTypeBluetooth;
    }

    QString name() const override { return m_name; }
};

// A back end run in a thread of its own, as the agent runs it; what it reports is recorded in
// this thread, in order.
class Run : public QObject
{
public:
    // The lambdas have this object as their context, and it stays in the test's thread. Signals
    // from the discovery thread are therefore queued to it, and the plain containers below need no
    // lock, but they change only when this thread handles its events.
    Run()
    {
        backEnd.setRefreshInterval(20);
        connect(&thread, &QThread::started, &backEnd, &DeviceDiscoveryAgentWindows::start);
        connect(&backEnd, &DeviceDiscoveryAgentInterface::clearList, this,
                [this] { events.append("clear"); });
        connect(&backEnd, &DeviceDiscoveryAgentInterface::deviceDiscovered, this,
                [this](Device *device) {
                    events.append("+" + device->name());
                    announced.append(device);
                });
        connect(&backEnd, &DeviceDiscoveryAgentInterface::removeItem, this,
                [this](const QString &name) { events.append("-" + name); });
        connect(&backEnd, &DeviceDiscoveryAgentInterface::runningChanged, this,
                [this] { ++runningChanges; });
    }

    // The thread must have ended before the members go, because destroying a running QThread
    // aborts the program. After an explicit stop() this second one finds nothing left to end.
    ~Run() override { stop(); }

    void start()
    {
        // Asks for the list while the back end still lives in this thread, where the tests read
        // it.
        backEnd.devices();
        // Qt lets an object be pushed only out of the current thread, so a second start() works
        // only if the back end has come back here after the stop.
        backEnd.moveToThread(&thread);
        thread.start();
    }

    void stop()
    {
        // Called straight from this thread while the back end may be scanning in the other. quit()
        // then ends the thread's event loop, and wait() returns only when the thread has finished.
        // Reports already posted to this thread stay queued.
        backEnd.stop();
        thread.quit();
        thread.wait();
    }

    QThread thread;
    DeviceDiscoveryAgentWindows backEnd;
    QStringList events;
    // The pointers turn null when a device is destroyed, which is how the cases tell a dead device
    // from a live one.
    QList<QPointer<Device>> announced;
    int runningChanges = 0;
};

int passes(const LogCapture &log)
{
    int count = 0;
    const QList<LogCapture::Entry> entries = log.entries();
    for (const LogCapture::Entry &entry : entries) {
        // Sections 0 to 2 are the text up to and including "Found", so a pass counts whatever
        // number of ports it saw.
        if (entry.type == QtDebugMsg && entry.text.startsWith(PassLine.section(' ', 0, 2)))
            ++count;
    }
    return count;
}

// Lets `count` whole passes go by and delivers what they reported. A pass writes its line first
// and reports after it, so the line of the pass that follows them marks their end.
bool waitForPasses(const LogCapture &log, int count)
{
    const int target = passes(log) + count + 1;
    // Handles events while it polls, and gives false if the passes do not come within ten seconds.
    // The call after it delivers reports still queued at that moment.
    const bool done = QTest::qWaitFor([&] { return passes(log) >= target; }, 10000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return done;
}

// Lists one port and lets the test wait, without running its own event loop, until discovery
// has asked for the list a number of times.
class CountingPorts : public SerialPortProvider
{
public:
    explicit CountingPorts(const QStringList &ports) : m_ports(ports) { }

    // Called from the discovery thread while the test waits in its own, hence the lock. The
    // function is const, so the members it changes are mutable.
    QStringList portNames() const override
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        ++m_requests;
        m_requested.notify_all();
        return m_ports;
    }

    bool waitForRequests(int count) const
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        // The condition is tested before sleeping, so requests made earlier are not missed. The
        // lock is released during the wait, which lets portNames() go on; after ten seconds
        // without enough requests the result is false.
        return m_requested.wait_for(locker, std::chrono::seconds(10),
                                    [&] { return m_requests >= count; });
    }

private:
    const QStringList m_ports;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_requested;
    mutable int m_requests = 0;
};

QStringList namesOf(DeviceListModel *model)
{
    QStringList names;
    for (int row = 0; row < model->count(); ++row)
        names.append(model->get(row)->name());
    return names;
}

} // namespace

class tst_DeviceDiscoveryAgentWindows : public QObject
{
    Q_OBJECT

private slots:
    void duplicatePortNames();
    void newPortsInNameOrder();
    void vanishedPortComesBack();
    void noPortsKeepsEarlierDevices();
    void removalTakesOtherKindsOfTheSameName();
    void destroyedDeviceAnnouncedAnew();
    void deviceDestroyedWhileAPassReportsIt();
    void restartYieldsSameObjects();
    void startWhileRunning();
    void stopWhenNotRunning();
};

void tst_DeviceDiscoveryAgentWindows::duplicatePortNames()
{
    FakeSerialPorts ports({"COM1", "COM2", "COM1"});
    LogCapture log;
    Run run;
    run.start();
    QVERIFY(waitForPasses(log, 3));

    QCOMPARE(run.events, QStringList({"clear", "+COM1", "+COM2"}));
    // The log gives the raw length of the list, 3 with the duplicate, although only two devices
    // were announced.
    QVERIFY(log.contains(QtDebugMsg, PassLine.arg(3), "Veltro.Corvina.Devices.DiscoveryAgent"));
    QTRY_COMPARE(namesOf(run.backEnd.devices()), QStringList({"COM1", "COM2"}));
}

void tst_DeviceDiscoveryAgentWindows::newPortsInNameOrder()
{
    FakeSerialPorts ports({"COM3", "COM10", "COM2"});
    LogCapture log;
    Run run;
    run.start();
    QVERIFY(waitForPasses(log, 1));
    // The order is that of the strings, not of the numbers: COM10 comes before COM2 because the
    // character 1 sorts before 2.
    QCOMPARE(run.events, QStringList({"clear", "+COM10", "+COM2", "+COM3"}));
}

void tst_DeviceDiscoveryAgentWindows::vanishedPortComesBack()
{
    FakeSerialPorts ports({"COM1", "COM2"});
    LogCapture log;
    Run run;
    run.start();
    QVERIFY(waitForPasses(log, 1));
    QCOMPARE(run.announced.size(), 2);
    // Ports are announced in name order, so index 1 is COM2. The pointer is kept to recognise the
    // object when the port returns.
    const QPointer<Device> com2 = run.announced.at(1);
    QVERIFY(com2);

    ports.setPorts({"COM1"});
    QVERIFY(waitForPasses(log, 3));
    // Several passes miss the port, but its removal is reported once.
    QCOMPARE(run.events.count("-COM2"), 1);
    QTRY_COMPARE(namesOf(run.backEnd.devices()), QStringList({"COM1"}));

    ports.setPorts({"COM2", "COM1"});
    QVERIFY(waitForPasses(log, 2));
    QCOMPARE(run.events, QStringList({"clear", "+COM1", "+COM2", "-COM2", "+COM2"}));
    // Removal took the device off the list without destroying it, and the returning port is
    // announced with the same object.
    QCOMPARE(run.announced.last(), com2);
}

void tst_DeviceDiscoveryAgentWindows::noPortsKeepsEarlierDevices()
{
    FakeSerialPorts ports({"COM1"});
    LogCapture log;
    Run run;
    run.start();
    QVERIFY(waitForPasses(log, 1));

    ports.setPorts({});
    QVERIFY(waitForPasses(log, 3));
    // The first of the three passes may have fetched its ports before the change, so only two
    // warnings are certain.
    QVERIFY(log.count(QtWarningMsg, "DevicesPlugin: No serial ports found", "default") >= 2);
    QVERIFY(log.contains(QtDebugMsg, PassLine.arg(0)));
    QCOMPARE(namesOf(run.backEnd.devices()), QStringList({"COM1"}));

    ports.setPorts({"COM1"});
    QVERIFY(waitForPasses(log, 2));
    // COM1 was never reported as removed while the list was empty, so its return is no news and
    // adds no event.
    QCOMPARE(run.events, QStringList({"clear", "+COM1"}));
}

void tst_DeviceDiscoveryAgentWindows::removalTakesOtherKindsOfTheSameName()
{
    FakeSerialPorts ports({"COM5"});
    LogCapture log;
    Run run;
    run.start();
    QVERIFY(waitForPasses(log, 1));
    FakeDevice classic("COM5");
    emit run.backEnd.deviceDiscovered(&classic);
    QTRY_COMPARE(run.backEnd.devices()->count(), 2);

    ports.setPorts({"COM6"});
    QVERIFY(waitForPasses(log, 2));
    // removeItem() carries only a name. When COM5 vanishes, both rows called COM5 go, the
    // Bluetooth one included, though no scan had found it.
    QCOMPARE(namesOf(run.backEnd.devices()), QStringList({"COM6"}));
}

void tst_DeviceDiscoveryAgentWindows::destroyedDeviceAnnouncedAnew()
{
    FakeSerialPorts ports({"COM7"});
    LogCapture log;
    Run run;
    run.start();
    QVERIFY(waitForPasses(log, 1));
    QCOMPARE(run.announced.size(), 1);

    // As when the engine that owned its script wrapper goes away.
    delete run.announced.first().data();
    QVERIFY(waitForPasses(log, 2));
    // The second announcement comes without a removal in between: the port never vanished, only
    // its object did. The old pointer is null and the new one refers to another device.
    QCOMPARE(run.events, QStringList({"clear", "+COM7", "+COM7"}));
    QVERIFY(!run.announced.first());
    QVERIFY(run.announced.last());
    QCOMPARE(namesOf(run.backEnd.devices()), QStringList({"COM7"}));
}

// The script engine that owns a device destroys it in the main thread whenever it likes, also
// while a pass that found its port is still on its way to the list.
void tst_DeviceDiscoveryAgentWindows::deviceDestroyedWhileAPassReportsIt()
{
    QSharedPointer<CountingPorts> ports(new CountingPorts({QStringLiteral("COM9")}));
    SerialPortProvider::setInstance(ports);
    // The device exists before discovery starts, so there is an object for the port that this
    // thread can delete while a report about it is queued.
    QPointer<SerialPortDevice> restored = SerialPortDevice::forPort(QStringLiteral("COM9"), 4800);

    Run run;
    run.start();
    // The first pass is over, and this thread has handled nothing of it yet.
    QVERIFY(ports->waitForRequests(2));
    delete restored.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);

    QCOMPARE(run.events, QStringList({"clear", "+COM9"}));
    QCOMPARE(run.announced.size(), 1);
    // Of the port, one announcement must arrive, and it must carry a live device, although the
    // earlier object was deleted before the report was handled.
    QVERIFY(run.announced.first());
    QCOMPARE(namesOf(run.backEnd.devices()), QStringList({"COM9"}));
    // Ends the passes before the device is deleted; a scan still running could otherwise notice
    // the loss and announce the port again.
    run.stop();
    delete run.announced.first().data();
    SerialPortProvider::setInstance({});
}

void tst_DeviceDiscoveryAgentWindows::restartYieldsSameObjects()
{
    FakeSerialPorts ports({"COM1", "COM2"});
    LogCapture log;
    Run run;
    run.start();
    QVERIFY(waitForPasses(log, 1));
    const QList<QPointer<Device>> first = run.announced;
    QCOMPARE(first.size(), 2);

    run.stop();
    // The back end has returned to this thread by the time stop() is over, which the next start()
    // relies on to move it again.
    QCOMPARE(run.backEnd.thread(), QThread::currentThread());
    run.events.clear();
    run.announced.clear();
    run.start();
    QVERIFY(waitForPasses(log, 1));
    QCOMPARE(run.events, QStringList({"clear", "+COM1", "+COM2"}));
    // Compares the pointers, so the restart must yield the very same objects in the same order.
    QCOMPARE(run.announced, first);
    QTRY_COMPARE(namesOf(run.backEnd.devices()), QStringList({"COM1", "COM2"}));
}

void tst_DeviceDiscoveryAgentWindows::startWhileRunning()
{
    FakeSerialPorts ports({"COM1"});
    LogCapture log;
    Run run;
    run.start();
    QVERIFY(waitForPasses(log, 1));

    // Runs in the discovery thread during the wait: it empties the list and the maps and returns.
    QMetaObject::invokeMethod(&run.backEnd, "start", Qt::QueuedConnection);
    QVERIFY(waitForPasses(log, 2));
    QCOMPARE(run.events, QStringList({"clear", "+COM1", "clear", "+COM1"}));
    QVERIFY(run.backEnd.running());
    // The extra start() clears and announces again, but the run goes on and the running state
    // never flips, so the only change counted is the first start.
    QCOMPARE(run.runningChanges, 1);
    QCOMPARE(namesOf(run.backEnd.devices()), QStringList({"COM1"}));
}

void tst_DeviceDiscoveryAgentWindows::stopWhenNotRunning()
{
    DeviceDiscoveryAgentWindows backEnd;
    QSignalSpy runningChanged(&backEnd, &DeviceDiscoveryAgentInterface::runningChanged);
    // Without a run there is nothing to stop: the call must return at once, with no thread
    // involved and no signal emitted.
    backEnd.stop();
    QVERIFY(!backEnd.running());
    QCOMPARE(runningChanged.count(), 0);
}

QTEST_GUILESS_MAIN(tst_DeviceDiscoveryAgentWindows)
#include "tst_devicediscoveryagentwindows.moc"
