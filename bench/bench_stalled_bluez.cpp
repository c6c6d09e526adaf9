// How long the main thread is held by a discovery agent while BlueZ is stalled: the fake BlueZ is
// stopped with SIGSTOP in the middle of a run, and the bench prints the time spent in stop(),
// start() and the agent's destruction, and the longest time the main thread's event loop could not
// run a 5 ms timer in the seconds after each call (what Qt Bluetooth's own blocking calls cost).
// Then SIGCONT, and the time until a new agent's first classic pass completes; last, the time
// Qt's own discovery agent blocks in start() and stop() against a stalled BlueZ.

#include "devicediscoveryagent.h"
#include "fakebluez.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>

namespace {

// Milliseconds f() took.
qint64 timed(const std::function<void()> &f)
{
    QElapsedTimer clock;
    clock.start();
    f();
    return clock.elapsed();
}

// Runs the event loop for `ms` and answers the longest gap between two ticks of a 5 ms timer.
qint64 longestStall(int ms)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    tick.start(5);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return qMax(longest, clock.elapsed() - last);
}

bool waitFor(QSignalSpy &spy, int count, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (spy.count() < count && clock.elapsed() < ms)
        spy.wait(ms);
    return spy.count() >= count;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FakeBluez bed;
    if (!bed.start())
        return 1;
    const QString adapter = bed.addAdapter();
    bed.addDevice(adapter,
                  {{"Address", "00:1A:7D:DA:71:13"},
                   {"Name", "Zeta GPS"},
                   {"Class", 0x1f00},
                   {"Paired", true}});
    const pid_t bluez = pid_t(bed.bluezProcessId());

    auto *agent = new DeviceDiscoveryAgent;
    agent->setRefreshInterval(100);
    QSignalSpy completed(agent, &DeviceDiscoveryAgent::discoverDevicesCompleted);
    const qint64 firstStart = timed([&] { agent->start(); });
    if (!waitFor(completed, 2, 10000)) {
        std::fprintf(stderr, "no classic pass with BlueZ answering\n");
        return 1;
    }
    std::printf("BlueZ answering: start() %lld ms, longest stall of the next 500 ms %lld ms\n",
                firstStart, longestStall(500));

    ::kill(bluez, SIGSTOP);
    // A pass of the worker is now waiting for BlueZ.
    QThread::msleep(300);
    std::printf("BlueZ stalled:\n");
    const qint64 stop = timed([&] { agent->stop(); });
    std::printf("  stop()    %6lld ms, longest stall of the next 2 s %6lld ms\n", stop,
                longestStall(2000));
    const qint64 start = timed([&] { agent->start(); });
    std::printf("  start()   %6lld ms, longest stall of the next 2 s %6lld ms\n", start,
                longestStall(2000));
    const qint64 destroy = timed([&] { delete agent; });
    std::printf("  delete    %6lld ms, longest stall of the next 2 s %6lld ms\n", destroy,
                longestStall(2000));
    std::fflush(stdout);

    ::kill(bluez, SIGCONT);
    DeviceDiscoveryAgent next;
    next.setRefreshInterval(100);
    QSignalSpy nextCompleted(&next, &DeviceDiscoveryAgent::discoverDevicesCompleted);
    QElapsedTimer clock;
    clock.start();
    next.start();
    const bool works = waitFor(nextCompleted, 1, 60000);
    std::printf("BlueZ answering again: a new agent's first classic pass %s after %lld ms\n",
                works ? "completed" : "did NOT complete", clock.elapsed());
    next.stop();

    // What is left: Qt's own agent, which the module starts only once BlueZ has answered, run
    // directly against a BlueZ that stalls after that answer.
    QBluetoothDeviceDiscoveryAgent qtAgent;
    qtAgent.start();
    ::kill(bluez, SIGSTOP);
    const qint64 qtStop = timed([&] { qtAgent.stop(); });
    const qint64 qtStart = timed([&] { qtAgent.start(); });
    ::kill(bluez, SIGCONT);
    std::printf("Qt's QBluetoothDeviceDiscoveryAgent with BlueZ stalled: stop() %lld ms, "
                "start() %lld ms\n",
                qtStop, qtStart);
    return works ? 0 : 1;
}
