// Sentences per second through each kind of device into an NmeaSource and a QML handler, in one
// run: a serial port (a pseudo-terminal), a TCP client (a local server), a UDP listener (a local
// sender), gpsd (gpsfake's daemon, when gpsd is installed) and the Low Energy serial line (a UART
// peripheral on the fake BlueZ). Each kind gets the same recording; the clock runs from the first
// byte sent to the last sentence the handler took, and each kind reports the median of its
// rounds. The serial path is the anchor: the others are written beside it.
//
// The peers differ in what limits them, and the figures say so: the terminal and the sockets are
// fed by a thread of their own as fast as the device takes them, UDP with at most a window of
// datagrams ahead (a listener that falls behind loses datagrams, and the run would wait for them);
// gpsd sends what gpsfake feeds it, a sentence at a time with a pause between; the fake BlueZ is a
// Python process whose notifications cross the D-Bus daemon one signal each.

#include "bluetoothledevice.h"
#include "bluetoothleserialdevice.h"
#include "fakebluez.h"
#include "gpsddevice.h"
#include "nmeasource.h"
#include "serialportdevice.h"
#include "tcpdevice.h"
#include "uartperipheral.h"
#include "udpdevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// What an application's handler does with a sentence: the cheap path of the README, which reads
// the fields of a GGA once.
const char *const HandlerQml = R"(
import QtQml 2.12
import Veltro.Corvina.Devices 1.0
NmeaSource {
    property int fixes: 0
    onReceivedNmeaData: {
        if (receivedSentence.substring(3, 6) !== "GGA")
            return
        var fields = receivedFields
        if (String(fields[6]) !== "0")
            ++fixes
    }
}
)";

QList<QByteArray> recordedLines()
{
    QFile file(QStringLiteral(BENCH_RECORDING));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", BENCH_RECORDING);
    QList<QByteArray> lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed() + "\r\n");
    }
    return lines;
}

// The first count lines of the recording, over and over.
QList<QByteArray> sentences(const QList<QByteArray> &recording, int count)
{
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines.append(recording.at(i % recording.size()));
    return lines;
}

QByteArray joined(const QList<QByteArray> &lines)
{
    QByteArray stream;
    for (const QByteArray &line : lines)
        stream += line;
    return stream;
}

// The source under the QML handler, and the count of what it accepted, readable from a sending
// thread.
struct Handler
{
    explicit Handler(QQmlEngine *engine)
    {
        QQmlComponent component(engine);
        component.setData(HandlerQml, QUrl());
        source.reset(qobject_cast<NmeaSource *>(component.create()));
        if (!source)
            qFatal("%s", qPrintable(component.errorString()));
        // After the handler of QML, which connected first.
        QObject::connect(source.get(), &NmeaSource::receivedNmeaData, source.get(),
                         [this] { ++accepted; });
    }

    std::unique_ptr<NmeaSource> source;
    std::atomic<int> accepted {0};
};

struct Run
{
    double seconds = 0;
    int received = 0;
    // The fixes the QML handler counted: it ran.
    int fixes = 0;
};

// Runs the loop until the handler has taken target sentences, or nothing came for a while.
Run measure(Handler &handler, int target, const QElapsedTimer &clock)
{
    QEventLoop loop;
    QTimer poll;
    int seen = -1;
    QElapsedTimer quiet;
    quiet.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (handler.accepted >= target) {
            loop.quit();
            return;
        }
        if (handler.accepted != seen) {
            seen = handler.accepted;
            quiet.restart();
        } else if (quiet.elapsed() > 10000) {
            loop.quit();
        }
    });
    poll.start(1);
    loop.exec();
    return {clock.nsecsElapsed() * 1e-9, handler.accepted,
            handler.source->property("fixes").toInt()};
}

void writeAll(int fd, const QByteArray &stream)
{
    for (qint64 at = 0; at < stream.size();) {
        const ssize_t n = ::write(fd, stream.constData() + at, size_t(stream.size() - at));
        if (n <= 0)
            return;
        at += n;
    }
}

// One round of a kind: its peer, set up, and the sentences it sends.
using Round = std::function<Run(QQmlEngine *engine, const QList<QByteArray> &lines)>;

Run serialRound(QQmlEngine *engine, const QList<QByteArray> &lines)
{
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        qFatal("openpty failed");
    termios mode;
    ::tcgetattr(slave, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(slave, TCSANOW, &mode);
    std::unique_ptr<SerialPortDevice> device(
            SerialPortDevice::forPort(QString::fromLocal8Bit(name), 115200));
    Handler handler(engine);
    handler.source->setSource(QVariant::fromValue(device.get()));
    device->setConnected(true);
    const QByteArray stream = joined(lines);
    QElapsedTimer clock;
    clock.start();
    std::thread writer([&] { writeAll(master, stream); });
    const Run run = measure(handler, lines.size(), clock);
    device->setConnected(false);
    // A reader that stopped short leaves the writer blocked on a full terminal.
    ::tcflush(slave, TCIFLUSH);
    ::close(master);
    writer.join();
    ::close(slave);
    return run;
}

Run tcpRound(QQmlEngine *engine, const QList<QByteArray> &lines)
{
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(server, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(server, 1) != 0
        || ::getsockname(server, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("no TCP server");
    TcpDevice device(QStringLiteral("127.0.0.1"), ntohs(address.sin_port));
    Handler handler(engine);
    handler.source->setSource(QVariant::fromValue(&device));
    const QByteArray stream = joined(lines);
    std::atomic<int> client {-1};
    std::atomic<bool> go {false};
    std::thread writer([&] {
        const int accepted = ::accept(server, nullptr, nullptr);
        client = accepted;
        while (!go)
            std::this_thread::yield();
        writeAll(accepted, stream);
    });
    device.setConnected(true);
    // The clock starts at the first byte, once the connection stands.
    while (client < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QElapsedTimer clock;
    clock.start();
    go = true;
    const Run run = measure(handler, lines.size(), clock);
    writer.join();
    device.setConnected(false);
    ::close(client);
    ::close(server);
    return run;
}

Run udpRound(QQmlEngine *engine, const QList<QByteArray> &lines)
{
    // The port a socket of the system's choosing was given, let go for the device.
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr *>(&address), length);
    ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(probe);
    UdpDevice device(ntohs(address.sin_port), QStringLiteral("127.0.0.1"), QString());
    Handler handler(engine);
    handler.source->setSource(QVariant::fromValue(&device));
    device.setConnected(true);
    if (!device.connected())
        qFatal("UDP: %s", qPrintable(device.error()));
    // A multiplexer's datagrams: a fix's sentences each, from one RMC to the next.
    QList<QByteArray> datagrams;
    QList<int> counts;
    for (const QByteArray &line : lines) {
        if (datagrams.isEmpty() || line.startsWith("$GPRMC")) {
            datagrams.append(QByteArray());
            counts.append(0);
        }
        datagrams.last() += line;
        ++counts.last();
    }
    // At most this many sentences ahead of the handler: the socket's buffer holds them.
    constexpr int Window = 200;
    std::atomic<bool> stop {false};
    QElapsedTimer clock;
    clock.start();
    std::thread sender([&] {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        int sent = 0;
        for (int i = 0; i < datagrams.size() && !stop; ++i) {
            while (sent - handler.accepted > Window && !stop)
                std::this_thread::yield();
            ::sendto(socket, datagrams.at(i).constData(), size_t(datagrams.at(i).size()), 0,
                     reinterpret_cast<sockaddr *>(&address), sizeof address);
            sent += counts.at(i);
        }
        ::close(socket);
    });
    const Run run = measure(handler, lines.size(), clock);
    stop = true;
    sender.join();
    device.setConnected(false);
    return run;
}

bool gpsdInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gpsfake")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("gpsd"), {"/usr/sbin", "/sbin"})
                        .isEmpty();
}

// gpsfake replays the lines over and over into a daemon of its own, which passes them on at its
// pace: its cycle (-c) is the pause it makes between two sentences.
Run gpsdRound(QQmlEngine *engine, const QList<QByteArray> &lines)
{
    QTemporaryFile replay;
    if (!replay.open())
        qFatal("no replay file");
    replay.write(joined(lines));
    replay.flush();
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess gpsfake;
    gpsfake.setProcessChannelMode(QProcess::MergedChannels);
    gpsfake.start(QStringLiteral("gpsfake"),
                  {QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral(BENCH_GPSFAKE_CYCLE),
                   QStringLiteral("-P"), QString::number(port), replay.fileName()});
    GpsdDevice device(QStringLiteral("127.0.0.1"), port);
    Handler handler(engine);
    handler.source->setSource(QVariant::fromValue(&device));
    QElapsedTimer wait;
    wait.start();
    while (!device.connected() && wait.elapsed() < 20000) {
        device.setConnected(true);
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // gpsd passes a receiver's sentences on once it has recognised it: the clock starts at the
    // first, and the count at the second.
    while (handler.accepted == 0 && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QElapsedTimer clock;
    clock.start();
    const int first = handler.accepted;
    Run run = measure(handler, first + lines.size(), clock);
    run.received -= first;
    device.setConnected(false);
    gpsfake.terminate();
    if (!gpsfake.waitForFinished(10000))
        gpsfake.kill();
    return run;
}

// The UART peripheral on the fake BlueZ; made once, as the bed is.
FakeBluez *bed = nullptr;
UartPeripheral *uart = nullptr;

Run bleSerialRound(QQmlEngine *engine, const QList<QByteArray> &lines)
{
    BluetoothLESerialDevice device(uart->info());
    Handler handler(engine);
    handler.source->setSource(QVariant::fromValue(&device));
    device.setConnected(true);
    QElapsedTimer wait;
    wait.start();
    while (!device.connected() && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!device.connected())
        qFatal("Low Energy serial line: %s", qPrintable(device.error()));
    // A chunk in flight while the next is sent: the fake sends a chunk's notifications in one
    // call, and the D-Bus daemon holds what the process has not read yet.
    constexpr int Chunk = 50;
    QElapsedTimer clock;
    clock.start();
    for (int at = 0; at < lines.size(); at += Chunk) {
        const QByteArray stream = joined(lines.mid(at, Chunk));
        if (uart->send(stream) != stream.size())
            break;
        while (handler.accepted < at && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const Run run = measure(handler, lines.size(), clock);
    device.setConnected(false);
    while (device.lowEnergyDevice()->connected())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return run;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

// The median rate over the rounds, 0 when a round lost sentences.
double rate(const char *kind, const Round &round, QQmlEngine *engine,
            const QList<QByteArray> &lines, int rounds)
{
    QVector<double> rates;
    int fixes = 0;
    for (int i = 0; i < rounds; ++i) {
        const Run run = round(engine, lines);
        if (run.received < lines.size()) {
            std::printf("  %-10s round %d: %d of %d sentences arrived\n", kind, i + 1, run.received,
                        int(lines.size()));
            return 0;
        }
        rates.append(run.received / run.seconds);
        fixes = run.fixes;
    }
    const double result = median(rates);
    std::printf("  %-10s %6d sentences (%d fixes in QML), median of %d rounds: %9.0f "
                "sentences/s\n",
                kind, int(lines.size()), fixes, rounds, result);
    std::fflush(stdout);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    // The fake BlueZ first: before anything touches Qt Bluetooth or the system bus.
    FakeBluez fakeBluez;
    if (!fakeBluez.start())
        qFatal("the fake BlueZ did not start");
    QCoreApplication app(argc, argv);
    bed = &fakeBluez;
    UartPeripheral peripheral
            = UartPeripheral::add(fakeBluez, fakeBluez.addAdapter(), QStringLiteral("GNSS-UART"));
    // What u-blox boards and ESP32 bridges agree with a phone or a computer.
    peripheral.setMtu(247);
    uart = &peripheral;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(CORVINA_IMPORT_DIR));
    const QList<QByteArray> recording = recordedLines();
    const QList<QByteArray> many = sentences(recording, 20000);
    const QList<QByteArray> fewer = sentences(recording, 3000);
    std::printf("bench_transports: the recording's sentences into an NmeaSource and a QML "
                "handler\n");
    const double serial = rate("serial", serialRound, &engine, many, 5);
    const double tcp = rate("tcp", tcpRound, &engine, many, 5);
    const double udp = rate("udp", udpRound, &engine, many, 5);
    double gpsd = 0;
    if (gpsdInstalled()) {
        gpsd = rate("gpsd", gpsdRound, &engine, fewer, 3);
        std::printf("  %-10s gpsfake feeds the daemon with a pause of %s s between sentences: "
                    "gpsd's figure is that pace\n",
                    "", BENCH_GPSFAKE_CYCLE);
    } else {
        std::printf("  gpsd: not measured, gpsd and gpsfake are not installed (Debian's gpsd, "
                    "gpsd-clients)\n");
    }
    const double bleSerial = rate("ble-serial", bleSerialRound, &engine, fewer, 3);
    std::printf("  %-10s the fake BlueZ (Python) sends each notification as a D-Bus signal; MTU "
                "247\n",
                "");
    std::printf("transports: serial %.0f/s, tcp %.0f/s, udp %.0f/s, gpsd %.0f/s, ble-serial "
                "%.0f/s\n",
                serial, tcp, udp, gpsd, bleSerial);
    return 0;
}
