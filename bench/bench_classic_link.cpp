// 80-byte lines from a socket pair into a QML handler: through the classic link (a
// SerialBluetoothDevice whose socket thread reads the pair's end as it would an RFCOMM socket),
// beside QLocalSocket::readLine on another pair feeding the same handler. A sender thread writes
// the lines flat out, then one at a time at a steady rate. Each side counts the CPU time of the
// whole process from the first write to the last line the handler counted, less the sender's,
// and reports the median of its rounds per line. Before them: the peak resident memory while the
// handler is slower than the sender, and a line that never ends. The last line gives the CPU
// time per line flat out and its ratio.

#include "residentmemory.h"
#include "serialbluetoothdevice.h"
#include "socketpairprovider.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int LineLength = 80;

// The peer: lines read with QLocalSocket::readLine into a buffer of its own, each set as `line`.
class LocalSocketLines : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString line READ line NOTIFY lineChanged)

public:
    explicit LocalSocketLines(int descriptor)
    {
        connect(&m_socket, &QLocalSocket::readyRead, this, &LocalSocketLines::readLines);
        m_socket.setSocketDescriptor(descriptor);
    }

    QString line() const { return m_line; }

signals:
    void lineChanged();

private:
    void readLines()
    {
        while (m_socket.canReadLine()) {
            qint64 length = m_socket.readLine(m_buffer, sizeof m_buffer);
            if (length >= 2 && m_buffer[length - 2] == '\r' && m_buffer[length - 1] == '\n')
                length -= 2;
            m_line = QString::fromLatin1(m_buffer, int(qMax<qint64>(0, length)));
            emit lineChanged();
        }
    }

    QLocalSocket m_socket;
    QString m_line;
    char m_buffer[LineLength * 2];
};

// The handler both sides feed: counts each line and reads it once; `work` loops per line make it
// slower than the sender.
const char *const HandlerQml = R"(
import QtQml 2.2
QtObject {
    property QtObject source
    property string text: ""
    property int count: 0
    property int length: 0
    property int work: 0
    property Connections connections: Connections {
        target: source
        ignoreUnknownSignals: true
        function onReadDataChanged() {
            count++
            length += source.readData.length
            for (var i = 0; i < work; ++i) { }
        }
        function onLineChanged() {
            count++
            length += source.line.length
            for (var i = 0; i < work; ++i) { }
        }
    }
}
)";

QByteArray numberedLines(int count)
{
    QByteArray lines;
    lines.reserve(count * LineLength);
    for (int n = 0; n < count; ++n) {
        QByteArray line = "$PCOR," + QByteArray::number(n).rightJustified(8, '0') + ',';
        line.append(QByteArray(LineLength - 2 - line.size(), 'x'));
        lines += line + "\r\n";
    }
    return lines;
}

void writeAll(int descriptor, const QByteArray &bytes)
{
    SocketPairProvider::writeAll(descriptor, bytes.constData(), bytes.size());
}

// Writes the stream flat out, or one line at a time at rate lines a second.
void send(int descriptor, const QByteArray &stream, int rate)
{
    if (rate <= 0)
        return writeAll(descriptor, stream);
    const auto start = std::chrono::steady_clock::now();
    for (qint64 n = 0; n * LineLength < stream.size(); ++n) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(n * 1000000 / rate));
        SocketPairProvider::writeAll(descriptor, stream.constData() + n * LineLength, LineLength);
    }
}

// CPU seconds: of the calling thread, or of all the process's threads.
double threadCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

double processCpuSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop until the handler has counted target lines; a look every few milliseconds
// costs either side next to nothing.
void waitForCount(QObject *handler, int target)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (handler->property("count").toInt() >= target)
            loop.quit();
    });
    poll.start(5);
    loop.exec();
}

// One round of one side: its wall time and its CPU time, the sender's left out.
struct Round
{
    double seconds = 0;
    double cpuSeconds = 0;
};

class Bench
{
public:
    Bench() : m_provider(SocketPairProvider::install()), m_component(&m_engine)
    {
        m_component.setData(HandlerQml, QUrl());
        if (!m_component.isReady())
            qFatal("%s", qPrintable(m_component.errorString()));
    }

    // From the first write to the handler's last line, through the classic link; the lines
    // flat out, or at rate lines a second.
    Round module(const QByteArray &stream, int work = 0, int rate = 0)
    {
        SerialBluetoothDevice device(SocketPairProvider::newDevice());
        std::unique_ptr<QObject> handler(m_component.create());
        handler->setProperty("source", QVariant::fromValue<QObject *>(&device));
        handler->setProperty("work", work);
        device.setConnected(true);
        const int remote = m_provider->takeRemote();
        const Round round = measure(handler.get(), remote, stream, rate);
        device.setConnected(false);
        ::close(remote);
        return round;
    }

    Round peer(const QByteArray &stream, int rate = 0)
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            qFatal("socketpair failed");
        LocalSocketLines lines(ends[0]);
        std::unique_ptr<QObject> handler(m_component.create());
        handler->setProperty("source", QVariant::fromValue<QObject *>(&lines));
        const Round round = measure(handler.get(), ends[1], stream, rate);
        ::close(ends[1]);
        return round;
    }

    int takeRemote() { return m_provider->takeRemote(); }

private:
    Round measure(QObject *handler, int remote, const QByteArray &stream, int rate)
    {
        const int target = int(stream.size() / LineLength);
        double senderCpuSeconds = 0;
        Round round;
        QElapsedTimer clock;
        const double cpuStart = processCpuSeconds();
        clock.start();
        std::thread sender([remote, &stream, rate, &senderCpuSeconds] {
            const double start = threadCpuSeconds();
            send(remote, stream, rate);
            senderCpuSeconds = threadCpuSeconds() - start;
        });
        waitForCount(handler, target);
        round.seconds = clock.nsecsElapsed() / 1e9;
        const double cpuEnd = processCpuSeconds();
        sender.join();
        round.cpuSeconds = cpuEnd - cpuStart - senderCpuSeconds;
        if (handler->property("length").toInt() != target * (LineLength - 2))
            qFatal("lines arrived cut or joined");
        return round;
    }

    QQmlEngine m_engine;
    QSharedPointer<SocketPairProvider> m_provider;
    QQmlComponent m_component;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The link's debug lines would only measure the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("Veltro.Corvina.Devices.*.debug=false"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Rounds per side (default 5)."),
                                          QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption linesOption(QStringLiteral("lines"),
                                         QStringLiteral("Lines per round (default 200000)."),
                                         QStringLiteral("n"), QStringLiteral("200000"));
    const QCommandLineOption rateOption(
            QStringLiteral("rate"),
            QStringLiteral("Lines per second of the steady rounds (default 3000)."),
            QStringLiteral("n"), QStringLiteral("3000"));
    const QCommandLineOption steadyOption(
            QStringLiteral("steady-lines"),
            QStringLiteral("Lines per steady round (default 6000)."), QStringLiteral("n"),
            QStringLiteral("6000"));
    parser.addOptions({roundsOption, linesOption, rateOption, steadyOption});
    parser.process(application);
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    const int count = qMax(1, parser.value(linesOption).toInt());
    const int rate = qMax(1, parser.value(rateOption).toInt());
    const int steadyCount = qMax(1, parser.value(steadyOption).toInt());

    Bench bench;
    const QByteArray stream = numberedLines(count);
    std::printf("classic link benchmark: %d lines of %d bytes per round, median of %d\n", count,
                LineLength, rounds);

    // A handler that takes far longer per line than the sender: the link must hold memory.
    const QByteArray slowStream = numberedLines(100000);
    const double before = residentMegabytes("VmRSS:");
    resetPeakResident();
    const double slowSeconds = bench.module(slowStream, 2000).seconds;
    const double peak = residentMegabytes("VmHWM:");
    std::printf("  slow QML handler (%.0f lines/s, %d lines, %.1f MB sent flat out): peak "
                "resident %.1f MB, %+.1f MB over the %.1f MB before\n",
                100000 / slowSeconds, 100000, slowStream.size() / 1e6, peak, peak - before, before);
    std::fflush(stdout);

    // A line without end, 64 MB of it: pieces of 4096 characters, memory flat, each MB as fast.
    {
        SerialBluetoothDevice device(SocketPairProvider::newDevice());
        int pieces = 0;
        QVector<qint64> marks;
        QElapsedTimer clock;
        QObject::connect(&device, &Device::readDataChanged, [&] {
            if (++pieces % 2048 == 0)
                marks.append(clock.nsecsElapsed());
        });
        const double start = residentMegabytes("VmRSS:");
        resetPeakResident();
        device.setConnected(true);
        const int remote = bench.takeRemote();
        clock.start();
        std::thread sender([remote] {
            const QByteArray block(1024 * 1024, 'z');
            for (int n = 0; n < 64; ++n)
                writeAll(remote, block);
            writeAll(remote, "\r\n");
        });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (pieces >= 64 * 256)
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        sender.join();
        const double endlessPeak = residentMegabytes("VmHWM:");
        device.setConnected(false);
        ::close(remote);
        std::printf("  64 MB without a line end: peak resident %+.1f MB, first 8 MB %.0f ms, "
                    "last 8 MB %.0f ms\n",
                    endlessPeak - start, marks.value(0) / 1e6,
                    (marks.value(7) - marks.value(6)) / 1e6);
    }

    // The median round of each side, by CPU time: flat out, then at the steady rate.
    const auto rows = [&](const QByteArray &lines, int linesPerSecond, double *moduleCpu,
                          double *peerCpu) {
        const int total = int(lines.size() / LineLength);
        QVector<double> moduleRates, peerRates, moduleCpus, peerCpus;
        for (int round = 0; round < rounds; ++round) {
            const Round module = bench.module(lines, 0, linesPerSecond);
            const Round peer = bench.peer(lines, linesPerSecond);
            moduleRates.append(total / module.seconds);
            peerRates.append(total / peer.seconds);
            moduleCpus.append(module.cpuSeconds * 1e6 / total);
            peerCpus.append(peer.cpuSeconds * 1e6 / total);
        }
        *moduleCpu = median(moduleCpus);
        *peerCpu = median(peerCpus);
        const char *const pace = linesPerSecond > 0 ? "steady" : "flat out";
        std::printf("  %-8s classic link into QML  %9.0f lines/s  CPU %6.2f us/line\n", pace,
                    median(moduleRates), *moduleCpu);
        std::printf("  %-8s QLocalSocket into QML  %9.0f lines/s  CPU %6.2f us/line  ratio %.2f\n",
                    pace, median(peerRates), *peerCpu, *moduleCpu / *peerCpu);
        std::fflush(stdout);
    };
    double moduleCpu = 0;
    double peerCpu = 0;
    std::printf("  steady: %d lines at %d lines/s, one write a line\n", steadyCount, rate);
    rows(numberedLines(steadyCount), rate, &moduleCpu, &peerCpu);
    rows(stream, 0, &moduleCpu, &peerCpu);
    std::printf("classic link: %.2f us per line, peer %.2f us per line, cpu ratio %.2f\n",
                moduleCpu, peerCpu, moduleCpu / peerCpu);
    return 0;
}

#include "bench_classic_link.moc"
