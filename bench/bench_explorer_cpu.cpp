// The device explorer's CPU time while discovery runs: the window inside tools/device-simulator
// on an X server of its own, measured from /proc over a span of seconds, per kind of thread.
//
//   bench_explorer_cpu [seconds] [--connect <name>]...
//
// Waits 8 s for the window to settle, then reads each thread's user and system time at the
// start and the end of the span (default 10 s) and prints the share of one core per group.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cstdio>

namespace {

// Clock ticks of user and system time per thread name of a process.
QMap<QString, qint64> threadTimes(qint64 pid)
{
    QMap<QString, qint64> times;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const int open = text.indexOf('('), close = text.lastIndexOf(')');
        QString name = QString::fromLocal8Bit(text.mid(open + 1, close - open - 1));
        // The renderer's workers count as one.
        name.remove(QRegularExpression(QStringLiteral("-\\d+$")));
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        times[name] += fields.value(11).toLongLong() + fields.value(12).toLongLong();
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int seconds = 10;
    if (!arguments.isEmpty() && arguments.first().toInt() > 0)
        seconds = arguments.takeFirst().toInt();

    QProcess x;
    x.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                      QStringLiteral("-screen"), QStringLiteral("0"),
                                      QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                                      QStringLiteral("tcp")});
    if (!x.waitForStarted() || !x.waitForReadyRead(10000)) {
        std::fprintf(stderr, "bench_explorer_cpu: Xvfb did not start\n");
        return 1;
    }
    const QString display = QStringLiteral(":") + QString::fromLatin1(x.readLine().trimmed());

    QTemporaryDir settings;
    QProcess simulator;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    simulator.setProcessEnvironment(environment);
    simulator.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    simulator.start(QStringLiteral(SOURCE_DIR "/tools/device-simulator"),
                    QStringList {QStringLiteral("--virtual-gps"), QStringLiteral(VIRTUAL_GPS),
                                 QStringLiteral("--"), QStringLiteral(DEVICE_EXPLORER)}
                            + arguments);
    static const QRegularExpression running(QStringLiteral("running \\S+device-explorer \\(pid (\\d+)\\)"));
    QByteArray errors;
    qint64 pid = 0;
    QElapsedTimer waited;
    waited.start();
    while (pid == 0 && simulator.state() != QProcess::NotRunning && waited.elapsed() < 30000) {
        simulator.waitForReadyRead(1000);
        errors += simulator.readAllStandardError();
        pid = running.match(QString::fromLocal8Bit(errors)).captured(1).toLongLong();
    }
    if (pid == 0) {
        std::fprintf(stderr, "bench_explorer_cpu: the explorer did not start\n%s", errors.constData());
        return 1;
    }
    QThread::sleep(8);
    const QMap<QString, qint64> before = threadTimes(pid);
    QThread::sleep(seconds);
    const QMap<QString, qint64> after = threadTimes(pid);

    const double ticks = double(sysconf(_SC_CLK_TCK)) * seconds;
    qint64 total = 0;
    std::printf("device-explorer %s, %d s:\n", qPrintable(arguments.join(QLatin1Char(' '))), seconds);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const qint64 used = it.value() - before.value(it.key());
        total += used;
        if (used > 0)
            std::printf("  %-20s %6.1f %%\n", qPrintable(it.key()), 100.0 * used / ticks);
    }
    std::printf("  %-20s %6.1f %% of one core\n", "all threads", 100.0 * total / ticks);

    simulator.terminate();
    simulator.waitForFinished(10000);
    x.terminate();
    x.waitForFinished(5000);
    return 0;
}
