#include "portdiagnosis.h"
#include "terminal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QUrl>
#include <QVariantMap>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// A data source connects to a device's data signals by name, and a serial port has only some of
// them: Qt warns on binding and on unbinding, which reads like a fault here. Discovery also
// searches for Bluetooth devices, and Qt warns when the machine has no Bluetooth stack, which a
// serial console does not need.
void dropExpectedWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression unknownDataSignal(QStringLiteral(
            "^QObject::(dis)?connect: No such signal \\w+::(dataReceived\\(QVariant\\)"
            "|datagramReceived\\(QVariant, const QString, quint16\\))( in \\S+)?$"));
    // Qt 6 words the first one differently and adds the two of its BlueZ category.
    static const QRegularExpression noBluez(QStringLiteral(
            "^(Cannot find a (compatible )?running Bluez\\. Please check the Bluez installation\\."
            "( QtBluetooth requires at least BlueZ version 5\\.)?"
            "|Cannot open Bluetooth Management socket: .*"
            "|Cannot find Bluez 5 adapter for device search (true|false))$"));
    if (type == QtWarningMsg
        && (noBluez.match(message).hasMatch() || unknownDataSignal.match(message).hasMatch()))
        return;
    defaultMessageHandler(type, context, message);
}

QString virtualGpsProgram()
{
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()),
                           QStringLiteral("virtual-gps"));
    return beside.isExecutable() ? beside.filePath() : QStringLiteral(CORVINA_VIRTUAL_GPS);
}

// Starts the replay and returns the path of its terminal, or an empty text after reporting why not.
QString startVirtualGps(QProcess &gps, Terminal &terminal)
{
    gps.setProgram(virtualGpsProgram());
    gps.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gps.start(QIODevice::ReadOnly);
    if (!gps.waitForStarted()) {
        terminal.printError(
                QStringLiteral("cannot start %1: %2").arg(gps.program(), gps.errorString()));
        return {};
    }
    while (!gps.canReadLine() && gps.waitForReadyRead()) { }
    const QString path = QString::fromLocal8Bit(gps.readLine()).trimmed();
    if (path.isEmpty())
        terminal.printError(QStringLiteral("%1 gave no terminal path").arg(gps.program()));
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so Ctrl-C arrives through the signalfd below and ends the
    // event loop like the time limit does. The replay child inherits the mask and reads the same
    // signals through its own signalfd.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);

    defaultMessageHandler = qInstallMessageHandler(dropExpectedWarnings);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nmea-console"));
    // The module's debug lines would bury the fixes; QT_LOGGING_RULES still brings them back.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Prints the serial ports that discovery finds, then the position sentences of a GPS "
            "receiver, decoded. Without --port it replays a recording through virtual-gps. "
            "QT_LOGGING_RULES=\"Veltro.Corvina.*.debug=true\" shows the module's debug lines."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
            {QStringLiteral("p"), QStringLiteral("port")},
            QStringLiteral("Serial port of a GPS receiver, e.g. ttyUSB0 or /dev/ttyACM0."),
            QStringLiteral("name"));
    const QCommandLineOption baudOption({QStringLiteral("b"), QStringLiteral("baud")},
                                        QStringLiteral("Baud rate of --port (default: 4800)."),
                                        QStringLiteral("rate"), QStringLiteral("4800"));
    const QCommandLineOption durationOption(
            {QStringLiteral("d"), QStringLiteral("duration")},
            QStringLiteral("Stop after this many seconds (default: 10; 0: run until Ctrl-C)."),
            QStringLiteral("seconds"), QStringLiteral("10"));
    parser.addOptions({portOption, baudOption, durationOption});
    Terminal terminal;
    // Words the console does not know would otherwise be ignored and the replay played instead.
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        terminal.printError(parser.positionalArguments().isEmpty()
                                    ? parser.errorText()
                                    : QStringLiteral("unknown argument '%1'")
                                              .arg(parser.positionalArguments().first()));
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    parser.process(app);

    bool ok = false;
    const int baudRate = parser.value(baudOption).toInt(&ok);
    if (!ok || baudRate <= 0) {
        terminal.printError(QStringLiteral("--baud wants a positive number"));
        return 2;
    }
    const double duration = parser.value(durationOption).toDouble(&ok);
    if (!ok || !(duration >= 0) || duration > 1e6) {
        terminal.printError(QStringLiteral("--duration wants a number of seconds, 0 or more"));
        return 2;
    }

    QProcess gps;
    QString portName = parser.value(portOption);
    if (portName.isEmpty()) {
        portName = startVirtualGps(gps, terminal);
        if (portName.isEmpty())
            return 1;
        QObject::connect(
                &gps, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &app,
                [&terminal] { terminal.fail(QStringLiteral("virtual-gps ended unexpectedly")); });
    }

    const int signalFd = signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signalFd < 0) {
        terminal.printError(
                QStringLiteral("signalfd: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return 1;
    }
    QSocketNotifier signalNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [signalFd, &terminal] {
        signalfd_siginfo info;
        while (::read(signalFd, &info, sizeof info) > 0) { }
        terminal.finish();
    });

    int exitCode = 1;
    {
        QQmlApplicationEngine engine;
        // The build tree's module first, so the demo runs without installing.
        engine.addImportPath(QStringLiteral(CORVINA_IMPORT_DIR));
        PortDiagnosis diagnosis;
        // Required properties of main.qml's root, not context properties: qmllint sees them.
        engine.setInitialProperties(
                {{QStringLiteral("terminal"), QVariant::fromValue<QObject *>(&terminal)},
                 {QStringLiteral("diagnosis"), QVariant::fromValue<QObject *>(&diagnosis)},
                 {QStringLiteral("options"),
                  QVariantMap {{QStringLiteral("port"), portName},
                               {QStringLiteral("baudRate"), baudRate},
                               {QStringLiteral("duration"), duration},
                               {QStringLiteral("virtualGps"),
                                gps.state() != QProcess::NotRunning}}}});
        QElapsedTimer running;
        running.start();
        engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
        if (!engine.rootObjects().isEmpty())
            exitCode = app.exec();
        // A run that ends well says so, so that the last line is not a fix cut short.
        if (exitCode == 0)
            terminal.print(QStringLiteral("Done after %1 s: %2 position sentences decoded")
                                   .arg(QString::number(running.elapsed() / 1000.0, 'f', 1),
                                        engine.rootObjects().first()
                                                ->property("decodedSentences")
                                                .toString()));
    }

    if (gps.state() != QProcess::NotRunning) {
        gps.disconnect(&app);
        gps.terminate();
        if (!gps.waitForFinished(3000))
            gps.kill();
    }
    ::close(signalFd);
    return exitCode;
}
