/*
 * Command-line tool that makes a pseudo-terminal and lets NmeaReplay play a recording onto it from
 * the Qt event loop. Options are checked and the recording is split into groups before any
 * descriptor for signals or the terminal is made. The terminal's path is printed only once the
 * replay is watching for a reader, and the loop then runs until a stop signal or the duration ends
 * it. A rejected option value exits with 2, a later setup failure with 1.
 */
#include "nmeareplay.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

namespace {

int fail(const QString &message, int exitCode = 1)
{
    std::fprintf(stderr, "virtual-gps: %s\n", qPrintable(message));
    return exitCode;
}

QString errnoText()
{
    // Reads errno as it stands at this moment, so call it before another library call can
    // overwrite the failure.
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so the signals arrive only through the signalfd below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    // A parent that dies, even by SIGKILL, takes the replay with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("virtual-gps"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Replays an NMEA-0183 recording onto a new pseudo-terminal, looping, one fix group "
            "at a time. The first line on standard output is the path of the terminal to open "
            "as a serial port. The replay begins when a reader first opens it."));
    parser.addHelpOption();
    const QCommandLineOption recordingOption(
            {QStringLiteral("f"), QStringLiteral("recording")},
            QStringLiteral("NMEA recording to replay (default: the bundled recording)."),
            QStringLiteral("file"));
    const QCommandLineOption rateOption(
            {QStringLiteral("r"), QStringLiteral("rate")},
            QStringLiteral("Fix groups per second (default: 1, the real pace)."),
            QStringLiteral("groups"), QStringLiteral("1"));
    const QCommandLineOption durationOption(
            {QStringLiteral("d"), QStringLiteral("duration")},
            QStringLiteral("Stop after this many seconds (default: 0, run until stopped)."),
            QStringLiteral("seconds"), QStringLiteral("0"));
    parser.addOptions({recordingOption, rateOption, durationOption});
    // Exits the process itself on --help or an unknown option, so the code below sees only options
    // that parsed.
    parser.process(app);

    bool ok = false;
    const double rate = parser.value(rateOption).toDouble(&ok);
    if (!ok || !(rate > 0) || rate > 1e6)
        return fail(QStringLiteral("--rate wants a number of groups per second above 0"), 2);
    const double duration = parser.value(durationOption).toDouble(&ok);
    // The bound keeps the later conversion to milliseconds within an int: 1e6 s becomes 1e9 ms.
    if (!ok || !(duration >= 0) || duration > 1e6)
        return fail(QStringLiteral("--duration wants a number of seconds, 0 or more"), 2);

    const QString recordingPath = parser.isSet(recordingOption)
            ? parser.value(recordingOption)
            : QStringLiteral(":/recording.nmea");
    QFile recording(recordingPath);
    if (!recording.open(QIODevice::ReadOnly))
        return fail(
                QStringLiteral("cannot read %1: %2").arg(recordingPath, recording.errorString()));
    QVector<QByteArray> groups = NmeaReplay::splitIntoGroups(recording.readAll());
    // The replay picks each group modulo their number, so an empty list must end here.
    if (groups.isEmpty())
        return fail(QStringLiteral("%1 holds no sentence").arg(recordingPath));

    const int signalFd = signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signalFd < 0)
        return fail(QStringLiteral("signalfd: %1").arg(errnoText()));
    QSocketNotifier signalNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&] {
        signalfd_siginfo info;
        // Reads until nothing is pending; a signal left unread would keep the descriptor readable
        // and fire the notifier again.
        while (::read(signalFd, &info, sizeof info) > 0) { }
        QCoreApplication::quit();
    });

    int masterFd = -1;
    int slaveFd = -1;
    if (openpty(&masterFd, &slaveFd, nullptr, nullptr, nullptr) != 0)
        return fail(QStringLiteral("openpty: %1").arg(errnoText()));
    // Raw, or the line discipline echoes the sentences back and turns CR LF into two line ends.
    // The slave stays open for the whole run: the terminal keeps its mode and the master never
    // reads EIO while no reader has it open.
    termios mode;
    if (tcgetattr(slaveFd, &mode) != 0)
        return fail(QStringLiteral("tcgetattr: %1").arg(errnoText()));
    cfmakeraw(&mode);
    if (tcsetattr(slaveFd, TCSANOW, &mode) != 0)
        return fail(QStringLiteral("tcsetattr: %1").arg(errnoText()));
    // The replay relies on EAGAIN: writeGroup takes it as a full buffer, and drainMaster's read
    // loop ends on it. A blocking master would stall the event loop, and with it the handling of
    // stop signals.
    fcntl(masterFd, F_SETFL, fcntl(masterFd, F_GETFL) | O_NONBLOCK);
    fcntl(masterFd, F_SETFD, FD_CLOEXEC);
    fcntl(slaveFd, F_SETFD, FD_CLOEXEC);

    const char *slavePath = ttyname(slaveFd);
    if (!slavePath)
        return fail(QStringLiteral("ttyname: %1").arg(errnoText()));
    // Watching before the path goes out: a reader may open it at once.
    NmeaReplay replay(masterFd, slaveFd, std::move(groups), rate);
    if (!replay.start(slavePath))
        return fail(QStringLiteral("watching %1: %2").arg(QString::fromLocal8Bit(slavePath),
                                                         errnoText()));
    std::printf("%s\n", slavePath);
    // Into a pipe, stdout is fully buffered, so without the flush a parent waiting for the path
    // would get nothing while the loop runs.
    std::fflush(stdout);
    // Counts from here, not from the first reader's open. Fractions work to the millisecond: 2.5
    // becomes 2500 ms.
    if (duration > 0)
        QTimer::singleShot(qint64(duration * 1000), &app, &QCoreApplication::quit);

    // The replay closes only its own open watch, so the descriptors made here are closed here,
    // after the loop has ended.
    const int exitCode = app.exec();
    ::close(slaveFd);
    ::close(masterFd);
    ::close(signalFd);
    return exitCode;
}
