// A classic link whose QML handler is slower than the sender: a sender thread writes 70-byte
// NMEA lines at a steady rate into a socket pair that the link reads as it would an RFCOMM
// socket, and a QML handler spends a fixed time on each line. A 10 ms timer in the main thread
// measures how long the event loop goes without a turn; resident memory is read at each tick.
// The last line gives the longest gap between two ticks and the growth of resident memory.

#include "residentmemory.h"
#include "serialbluetoothdevice.h"
#include "socketpairprovider.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// Spends `work` loop rounds on each line, as a handler that parses and draws would.
const char *const HandlerQml = R"(
import QtQml 2.2
QtObject {
    property QtObject source
    property int count: 0
    property int work: 0
    property Connections connections: Connections {
        target: source
        function onReadDataChanged() {
            count++
            var text = source.readData
            spin(work)
        }
    }
    function spin(rounds) {
        for (var i = 0; i < rounds; ++i) { }
    }
}
)";

// Line n: a GGA-like sentence of 70 bytes with its line end.
QByteArray nmeaLine(int n)
{
    QByteArray line = "$GPGGA," + QByteArray::number(n).rightJustified(6, '0')
            + ".00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
    line = line.left(65);
    return line + "*00\r\n";
}

// Loop rounds of the handler's empty loop that take about `milliseconds`.
int calibrate(QObject *handler, double milliseconds)
{
    int rounds = 10000;
    for (;;) {
        QElapsedTimer clock;
        clock.start();
        QMetaObject::invokeMethod(handler, "spin", Q_ARG(QVariant, rounds));
        const double spent = clock.nsecsElapsed() / 1e6;
        if (spent > 20)
            return int(rounds * milliseconds / spent);
        rounds *= 2;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The link's debug lines would only measure the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("Veltro.Corvina.Devices.*.debug=false"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption rateOption(QStringLiteral("rate"),
                                        QStringLiteral("Lines per second sent (default 1000)."),
                                        QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption handlerOption(
            QStringLiteral("handler-ms"),
            QStringLiteral("Milliseconds the handler takes per line (default 1.5)."),
            QStringLiteral("ms"), QStringLiteral("1.5"));
    const QCommandLineOption secondsOption(
            QStringLiteral("seconds"), QStringLiteral("Seconds of sending (default 10)."),
            QStringLiteral("s"), QStringLiteral("10"));
    parser.addOptions({rateOption, handlerOption, secondsOption});
    parser.process(application);
    const int rate = qMax(1, parser.value(rateOption).toInt());
    const double handlerMilliseconds = qMax(0.0, parser.value(handlerOption).toDouble());
    const double seconds = qMax(0.1, parser.value(secondsOption).toDouble());
    const int total = int(rate * seconds);

    const QSharedPointer<SocketPairProvider> provider = SocketPairProvider::install();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(HandlerQml, QUrl());
    std::unique_ptr<QObject> handler(component.create());
    if (!handler)
        qFatal("%s", qPrintable(component.errorString()));
    const int rounds = calibrate(handler.get(), handlerMilliseconds);

    SerialBluetoothDevice device(SocketPairProvider::newDevice());
    handler->setProperty("source", QVariant::fromValue<QObject *>(&device));
    handler->setProperty("work", rounds);

    const double residentBefore = residentMegabytes("VmRSS:");
    double residentMost = residentBefore;
    device.setConnected(true);
    const int remote = provider->takeRemote();

    std::printf("slow handler benchmark: %d lines of 70 bytes at %d lines/s, QML handler %.1f ms "
                "a line (%.1f times slower than the sender)\n",
                total, rate, handlerMilliseconds, handlerMilliseconds * rate / 1000);
    std::fflush(stdout);

    // The sender keeps its pace, as a receiver does; it blocks while the link does not read.
    std::atomic<bool> sent {false};
    std::thread sender([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < total; ++n) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(qint64(n) * 1000000 / rate));
            const QByteArray line = nmeaLine(n);
            if (!SocketPairProvider::writeAll(remote, line.constData(), line.size()))
                return;
        }
        sent = true;
    });

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = qMax(longestGap, now - lastTick);
        lastTick = now;
        residentMost = qMax(residentMost, residentMegabytes("VmRSS:"));
        if (sent && handler->property("count").toInt() >= total)
            application.quit();
    });
    ticker.start(10);
    application.exec();
    const double elapsed = clock.nsecsElapsed() / 1e9;
    sender.join();
    device.setConnected(false);
    ::close(remote);

    std::printf("  %d lines handled in %.1f s (%.0f lines/s; sending took %.1f s)\n", total,
                elapsed, total / elapsed, seconds);
    std::printf("slow handler: longest timer gap %.0f ms, resident growth %.1f MB\n",
                longestGap / 1e6, residentMost - residentBefore);
    return 0;
}
