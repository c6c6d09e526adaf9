/*
 * Runs BluetoothWorker against a fake BlueZ and compares the exact sequence of signals it emits,
 * written out as strings by a Recorder. The table-driven case calls the scan directly, so its
 * events are complete when the call returns. The two threaded cases start the worker's loop from a
 * QThread and receive its signals through this thread's event loop, so they poll, then stop and
 * join the thread, and deliver what is still queued before the last comparison.
 */
#include "bluetoothworker.h"
#include "fakebluez.h"
#include "qtcompat.h"

#include <QThread>
#include <QtTest>

namespace {

struct PairedDevice
{
    QString address;
    QString name;
    bool paired;
};

// What the worker reports, recorded in the test's thread in order.
class Recorder : public QObject
{
public:
    explicit Recorder(BluetoothWorker *worker)
    {
        // The recorder is the context object of each connection: signals from a worker moved to
        // another thread are queued to the recorder's thread, so the list needs no lock.
        connect(worker, &BluetoothWorker::clear, this, [this] { events.append("clear"); });
        connect(worker, &BluetoothWorker::found, this,
                [this](const BLUETOOTH_DEVICE_INFO &info, const QString &name) {
                    // The address is printed as 12 hex digits padded with zeros, so
                    // 00:1A:7D:DA:71:13 becomes 001a7dda7113; the class is unpadded hex. A record
                    // whose own name differs from the signal's, or that is not marked
                    // authenticated, ends in "?" and fails the comparison.
                    events.append(QStringLiteral("found %1 %2 %3 %4")
                                          .arg(name)
                                          .arg(info.Address, 12, 16, QLatin1Char('0'))
                                          .arg(info.ulClassofDevice, 0, 16)
                                          .arg(info.name() == name && info.fAuthenticated ? "paired"
                                                                                          : "?"));
                });
        connect(worker, &BluetoothWorker::doneScan, this, [this] { events.append("done"); });
        connect(worker, &BluetoothWorker::errorChanged, this,
                [this](const QString &error) { events.append("error " + error); });
    }

    QStringList events;
};

} // namespace

// Lets the list travel in a QVariant, as a test data column requires. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<PairedDevice>)

class tst_BluetoothWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void onePass_data();
    void onePass();
    void stopDuringAPassLetsItReport();
    void passesRepeatUntilStopped();
    void recordTravelsUnderBothNames();

private:
    FakeBluez m_bed;
};

void tst_BluetoothWorker::initTestCase()
{
    QVERIFY(m_bed.start());
}

void tst_BluetoothWorker::init()
{
    // A BlueZ of its own for every case.
    m_bed.stopBluez();
    // This runs before each data row too, so a row starts without the adapter of the row before
    // it. If it fails, Qt Test does not run the test function.
    QVERIFY(m_bed.startBluez());
}

void tst_BluetoothWorker::onePass_data()
{
    // Takes "on", "off", "none" or "no BlueZ". With the last two, onePass() adds no devices,
    // whatever the next column holds.
    QTest::addColumn<QString>("adapter");
    QTest::addColumn<QList<PairedDevice>>("devices");
    QTest::addColumn<QStringList>("events");

    // Zeta comes first although Alpha is lower both by name and by address, so a worker that
    // sorted its finds would fail.
    const QList<PairedDevice> two {{"00:1A:7D:DA:71:13", "Zeta GPS", true},
                                   {"00:1A:7D:DA:71:01", "Alpha Logger", true}};
    QTest::newRow("two paired devices in enumeration order")
            << "on" << two
            << QStringList {"clear", "found Zeta GPS 001a7dda7113 1f00 paired",
                            "found Alpha Logger 001a7dda7101 1f00 paired", "done"};
    QTest::newRow("a non-ASCII name unchanged")
            << "on" << QList<PairedDevice> {{"00:1A:7D:DA:71:13", "Récepteur № 7 ✓", true}}
            << QStringList {"clear", "found Récepteur № 7 ✓ 001a7dda7113 1f00 paired", "done"};
    QTest::newRow("unpaired devices are left out")
            << "on"
            << QList<PairedDevice> {{"00:1A:7D:DA:71:13", "Zeta GPS", true},
                                    {"00:1A:7D:DA:71:02", "Stranger", false}}
            << QStringList {"clear", "found Zeta GPS 001a7dda7113 1f00 paired", "done"};
    // The error precedes the clear here, and the missing "done" is part of the expected result.
    QTest::newRow("no paired device: clear without done")
            << "on" << QList<PairedDevice> {{"00:1A:7D:DA:71:02", "Stranger", false}}
            << QStringList {"error No paired Bluetooth device was found", "clear"};
    // Both devices are paired and present, so the absence of any "found" is due to the adapter's
    // power alone.
    QTest::newRow("adapter off: done without clear")
            << "off" << two
            << QStringList {"error The Bluetooth adaptor is powered off, power it on before doing "
                            "discovery",
                            "done"};
    QTest::newRow("no adapter: done without clear")
            << "none" << QList<PairedDevice>()
            << QStringList {"error No Bluetooth adapter was found", "done"};
    QTest::newRow("BlueZ missing: done without clear")
            << "no BlueZ" << QList<PairedDevice>()
            << QStringList {"error The Bluetooth service (BlueZ) is not running", "done"};
}

void tst_BluetoothWorker::onePass()
{
    QFETCH(QString, adapter);
    QFETCH(QList<PairedDevice>, devices);
    QFETCH(QStringList, events);

    if (adapter == QLatin1String("no BlueZ")) {
        // Undoes the start made by init() for this row.
        m_bed.stopBluez();
    } else if (adapter != QLatin1String("none")) {
        // Any value other than "on" that gets here creates a powered-off adapter, so a misspelt
        // one would act as "off".
        const QString path = m_bed.addAdapter("00:11:22:33:44:55", adapter == "on");
        for (const PairedDevice &device : devices) {
            // An empty result counts as a failed set-up and ends the row before the worker runs.
            QVERIFY(!m_bed.addDevice(path,
                                     {{"Address", device.address},
                                      {"Name", device.name},
                                      {"Class", 0x1f00},
                                      {"Paired", device.paired}})
                             .isEmpty());
        }
    }

    BluetoothWorker worker;
    Recorder recorder(&worker);
    // Worker and recorder share this thread, so each signal is recorded during the call and no
    // waiting is needed.
    worker.scanBtDevices();
    QCOMPARE(recorder.events, events);
}

void tst_BluetoothWorker::stopDuringAPassLetsItReport()
{
    const QString adapter = m_bed.addAdapter();
    // No class is given, which is why the expected event has 0 where the table's rows have 1f00.
    m_bed.addDevice(adapter, {{"Address", "00:1A:7D:DA:71:13"}, {"Name", "GPS"}, {"Paired", true}});

    BluetoothWorker worker;
    worker.setInterval(0);
    Recorder recorder(&worker);
    QThread thread;
    worker.moveToThread(&thread);
    // The slot runs in the new thread because the worker has already been moved there; without the
    // move the loop would occupy the test's own thread.
    connect(&thread, SIGNAL(started()), &worker, SLOT(startWorker()));
    // The stop arrives in the middle of the first pass, in the worker's thread.
    connect(&worker, &BluetoothWorker::clear, &worker, &BluetoothWorker::stop,
            Qt::DirectConnection);
    worker.resume();
    thread.start();
    QTRY_COMPARE(recorder.events,
                 (QStringList {"clear", "found GPS 001a7dda7113 0 paired", "done"}));

    // Quitting ends the pause at once; a loop that had missed the stop would go on searching
    // and the thread would never finish.
    thread.quit();
    QVERIFY(thread.wait());
    // The joined thread can emit nothing more, but events it queued may still be undelivered.
    // Sending them now would expose a second pass in the comparison below.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(recorder.events, (QStringList {"clear", "found GPS 001a7dda7113 0 paired", "done"}));
}

void tst_BluetoothWorker::passesRepeatUntilStopped()
{
    const QString adapter = m_bed.addAdapter();
    m_bed.addDevice(adapter, {{"Address", "00:1A:7D:DA:71:13"}, {"Name", "GPS"}, {"Paired", true}});

    BluetoothWorker worker;
    worker.setInterval(10);
    QCOMPARE(worker.interval(), 10);
    Recorder recorder(&worker);
    QThread thread;
    worker.moveToThread(&thread);
    connect(&thread, SIGNAL(started()), &worker, SLOT(startWorker()));
    // A stop made before the thread runs is kept: resume() comes first.
    worker.resume();
    thread.start();
    // Three is only a lower bound: further passes may finish before the stop takes effect.
    QTRY_VERIFY(recorder.events.count("done") >= 3);

    worker.stop();
    thread.quit();
    QVERIFY(thread.wait());
    QCoreApplication::sendPostedEvents();
    // The total is read after the join and the delivery, when it can no longer change. The other
    // counts are compared with it and not with a fixed number: each pass, the last included, must
    // give one clear, one find and one done.
    const int passes = recorder.events.count("done");
    QCOMPARE(recorder.events.count("clear"), passes);
    QCOMPARE(recorder.events.count("found GPS 001a7dda7113 0 paired"), passes);
}

// Queued connections made by signature find the record under either of its names.
void tst_BluetoothWorker::recordTravelsUnderBothNames()
{
    BluetoothWorker worker;
    const int id = qMetaTypeId<BLUETOOTH_DEVICE_INFO>();
    QCOMPARE(QtCompat::metaTypeId("BLUETOOTH_DEVICE_INFO"), id);
    // Both spellings must lead to the id of the C++ type; a different id would mean a different
    // type to a queued call.
    QCOMPARE(QtCompat::metaTypeId("BLUETOOTH_DEVICE_INFO_STRUCT"), id);
}

QTEST_GUILESS_MAIN(tst_BluetoothWorker)
#include "tst_bluetoothworker.moc"
