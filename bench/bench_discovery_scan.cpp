// The module's share of a core while discovery runs among a handful of devices: a QML agent with
// the explorer's filter and sort functions, on the fake BlueZ with Low Energy peripherals that
// advertise a changing signal strength (RSSI property changes, as bluetoothd sends them during
// discovery), two paired classic devices and a serial port. The advertising reports come from a
// process of their own, so this process spends only what the module and Qt spend on them.
// Prints each thread's share, then the process's share of one core on the last line.

#include "fakebluez.h"
#include "fakeserialports.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int WarmUpMs = 2000;
constexpr int MeasureMs = 10000;
constexpr int AdvertisingPerSecond = 5;

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
            + usage.ru_stime.tv_usec / 1e6;
}

// CPU seconds by thread, from /proc: "name (tid)" to seconds.
QMap<QString, double> threadSeconds()
{
    QMap<QString, double> seconds;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
        if (fields.size() < 13)
            continue;
        seconds.insert(QString::fromUtf8(line.mid(open + 1, close - open - 1)) + " (" + tid + ')',
                       (fields.at(11).toDouble() + fields.at(12).toDouble()) / tick);
    }
    return seconds;
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FakeBluez bed;
    if (!bed.start()) {
        std::fprintf(stderr, "the fake BlueZ did not start\n");
        return 1;
    }
    const QString adapter = bed.addAdapter();
    QStringList lowEnergy;
    const QStringList names {"Corvina HR-1", "Thermo", "Scale", "Tag"};
    for (int i = 0; i < names.size(); ++i)
        lowEnergy.append(bed.addDevice(adapter,
                                       {{"Address", QStringLiteral("C0:FF:EE:00:08:0%1").arg(i)},
                                        {"Name", names.at(i)},
                                        {"RSSI", -60},
                                        {"Class", 0}}));
    for (int i = 0; i < 2; ++i)
        bed.addDevice(adapter, {{"Address", QStringLiteral("00:1A:7D:00:08:0%1").arg(i)},
                                {"Name", QStringLiteral("GPS %1").arg(i)},
                                {"Class", 0x1f00},
                                {"Paired", true},
                                {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
    FakeSerialPorts ports({QStringLiteral("ttyUSB0")});

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(CORVINA_IMPORT_DIR));
    QQmlComponent component(&engine);
    component.setData(R"(import Veltro.Corvina.Devices 1.0
DeviceDiscoveryAgent {
    refreshInterval: 2000
    function signalOf(device) {
        return device.deviceType === Device.DeviceTypeBluetoothLE && device.rssi !== 0
                ? device.rssi : -1000
    }
    deviceFilter: function (device) { return device.name.toLowerCase().indexOf("") >= 0 }
    sortCompare: function (a, b) {
        if (signalOf(a) !== signalOf(b))
            return signalOf(a) > signalOf(b)
        return a.name.toLowerCase() < b.name.toLowerCase()
    }
})",
                      QUrl());
    std::unique_ptr<QObject> agent(component.create());
    if (!agent) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QMetaObject::invokeMethod(agent.get(), "start");
    wait(WarmUpMs);

    // Each peripheral swings by 20 dBm at every report, so bluetoothd would report each one.
    QProcess advertiser;
    advertiser.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments {QStringLiteral("-c"), QStringLiteral(R"(import sys, time, dbus
bus = dbus.bus.BusConnection(sys.argv[1])
control = dbus.Interface(bus.get_object('org.bluez', '/org/corvina/fakebluez'),
                         'org.corvina.FakeBluez.Control')
period = 1.0 / float(sys.argv[2])
strong = False
while True:
    strong = not strong
    for path in sys.argv[3:]:
        control.Advertise(dbus.ObjectPath(path), dbus.Int16(-50 if strong else -70))
    time.sleep(period)
)"),
                           bed.busAddress(), QString::number(AdvertisingPerSecond)};
    advertiser.start(QStringLiteral("/usr/bin/python3"), arguments + lowEnergy);
    if (!advertiser.waitForStarted()) {
        std::fprintf(stderr, "the advertiser did not start\n");
        return 1;
    }
    wait(500);

    int rowChanges = 0;
    QObject::connect(agent->property("devices").value<QAbstractItemModel *>(),
                     &QAbstractItemModel::dataChanged, [&rowChanges] { ++rowChanges; });
    const QMap<QString, double> threadsBefore = threadSeconds();
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    wait(MeasureMs);
    const double seconds = wall.nsecsElapsed() / 1e9;
    const double used = cpuSeconds() - before;
    const QMap<QString, double> threadsAfter = threadSeconds();

    advertiser.kill();
    advertiser.waitForFinished();
    QMetaObject::invokeMethod(agent.get(), "stop");
    const int listed = agent->property("devices").value<QObject *>()->property("count").toInt();

    for (auto thread = threadsAfter.cbegin(); thread != threadsAfter.cend(); ++thread) {
        const double share = (thread.value() - threadsBefore.value(thread.key())) / seconds * 100;
        if (share >= 0.05)
            std::printf("thread %s: %.1f %% of one core\n", qPrintable(thread.key()), share);
    }
    std::printf("devices listed: %d; rows changed: %d (%.1f a second)\n", listed, rowChanges,
                rowChanges / seconds);
    std::printf("discovery scan: %.1f %% of one core with %d devices in range (%d Low Energy "
                "advertising %d times a second, 2 paired classic, 1 serial port) over %.0f s\n",
                used / seconds * 100, int(names.size()) + 3, int(names.size()),
                AdvertisingPerSecond, seconds);
    return listed == int(names.size()) + 3 ? 0 : 1;
}
