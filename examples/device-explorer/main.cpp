/*
 * Turns the command line into an Explorer object and hands that to the QML window in main.qml.
 * Message filtering and logging rules come first, then the application object, because the parser
 * needs it. Option values are checked before anything is built, and a bad one ends the run with
 * exit code 2. The Explorer is filled in completely before the engine loads the window, since its
 * properties are declared constant to QML and a later change would go unnoticed.
 */
#include "explorer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Holds the handler that was in place before main() installed the filter below, which passes on to
// it whatever it does not drop.
QtMessageHandler defaultMessageHandler = nullptr;

// A data source connects to a device's data signals by name, and a stream device has only some of
// them: Qt warns on binding and on unbinding, which reads like a fault here.
void dropUnknownSignalWarnings(QtMsgType type, const QMessageLogContext &context,
                               const QString &message)
{
    static const QRegularExpression unknownDataSignal(QStringLiteral(
            "^QObject::(dis)?connect: No such signal \\w+::(dataReceived\\(QVariant\\)"
            "|datagramReceived\\(QVariant, const QString, quint16\\))( in \\S+)?$"));
    // Type and whole text must both match. The warning "QObject::connect: No such signal
    // Foo::dataReceived(QVariant) in x.cpp:12" is dropped, while one about a signal of another
    // name still gets through.
    if (type == QtWarningMsg && unknownDataSignal.match(message).hasMatch())
        return;
    defaultMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    defaultMessageHandler = qInstallMessageHandler(dropUnknownSignalWarnings);
    // The module's debug lines, one per notification and per pass of discovery, would bury its
    // warnings in the terminal that started the window; some of them come without a category of
    // the module's, as "default". QT_LOGGING_RULES still overrides this.
    QLoggingCategory::setFilterRules(
            QStringLiteral("Veltro.Corvina.*.debug=false\ndefault.debug=false"));
    // --help answers on a machine without a display too.
    const bool helpOnly = std::any_of(argv + 1, argv + argc, [](const char *argument) {
        return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0
                || std::strcmp(argument, "-help") == 0 || std::strcmp(argument, "-?") == 0;
    });
    // QGuiApplication needs a working display platform and ends the process without one, so a
    // request for help gets the plain core application. It is declared before the explorer and the
    // engine and therefore outlives both.
    const std::unique_ptr<QCoreApplication> app(helpOnly ? new QCoreApplication(argc, argv)
                                                         : new QGuiApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("device-explorer"));
    QCoreApplication::setOrganizationName(QStringLiteral("Veltro"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("veltro.example"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "A window over the Veltro.Corvina.Devices module: the serial ports, classic and Low "
            "Energy Bluetooth devices that discovery finds, a Low Energy device's GATT services "
            "with each characteristic's history of values, and the lines and decoded NMEA fixes of "
            "a serial, Bluetooth serial or network (TCP, UDP, gpsd) receiver.\n"
            "The module's warnings are shown; QT_LOGGING_RULES=\"Veltro.Corvina.*.debug=true\" "
            "shows its debug lines too."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
            {QStringLiteral("p"), QStringLiteral("port")},
            QStringLiteral("Also list this serial port, e.g. a pseudo-terminal that discovery "
                           "does not report (default: $CORVINA_VIRTUAL_GPS_PORT when set)."),
            QStringLiteral("path"));
    const QCommandLineOption connectOption(
            {QStringLiteral("c"), QStringLiteral("connect")},
            QStringLiteral("Connect the device of this name once it is listed; for a Low Energy "
                           "device also switch on every notification and indication it offers. "
                           "May be given more than once."),
            QStringLiteral("name"));
    const QCommandLineOption screenshotOption(
            QStringLiteral("screenshot"),
            QStringLiteral("Save the window to this PNG file and quit: once every --connect "
                           "device shows live data or why it did not connect, or, without "
                           "--connect, once discovery has listed what it finds."),
            QStringLiteral("file"));
    const QCommandLineOption waitOption(
            QStringLiteral("wait"),
            QStringLiteral("With --screenshot: wait at most this many seconds (default: 60); "
                           "then the window is saved as it is, what never came is named, and "
                           "the explorer exits with 1."),
            QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption sizeOption(
            QStringLiteral("size"),
            QStringLiteral("Open the window at this size, e.g. 800x600, instead of the size "
                           "it had when it was last closed."),
            QStringLiteral("width>x<height"));
    parser.addOptions({portOption, connectOption, screenshotOption, waitOption, sizeOption});
    // Exits the process itself after printing the help or a parse error, so the checks below see
    // only options the parser accepted.
    parser.process(*app);
    // Prints the problem and returns the exit code, so a check can end main() in one statement.
    // The 2 keeps bad usage apart from the 1 given when the window fails to load.
    const auto refuse = [](const QString &problem) {
        std::fprintf(stderr, "device-explorer: %s\n", qPrintable(problem));
        return 2;
    };
    // A value left out takes the next option as the value, and the option's own value is left
    // over: "--connect --screenshot x.png" would wait for a device named "--screenshot".
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unknown argument '%1'").arg(parser.positionalArguments().first()));
    // With "--connect --screenshot" and nothing after it, no argument is left over and the check
    // above passes; the leading dash is what gives the mistake away here.
    for (const QString &name : parser.values(connectOption)) {
        if (name.startsWith(QLatin1Char('-')))
            return refuse(QStringLiteral("--connect needs a device's name, not '%1'").arg(name));
    }
    bool waitIsNumber = false;
    const int wait = parser.value(waitOption).toInt(&waitIsNumber);
    // The default of 60 takes the same route as a typed value. "abc", "1.5" and a number too large
    // for an int fail the conversion, while "0" and "-5" convert and fail the range check.
    if (!waitIsNumber || wait <= 0)
        return refuse(QStringLiteral("--wait wants a whole number of seconds above 0"));

    // A default QSize is -1 by -1 and thus invalid, which is how the explorer learns that no size
    // was asked for.
    QSize size;
    if (parser.isSet(sizeOption)) {
        static const QRegularExpression format(QStringLiteral("^(\\d+)x(\\d+)$"));
        const auto match = format.match(parser.value(sizeOption));
        if (match.hasMatch())
            size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        // "800x600" gives 800 by 600. "800" does not match and leaves the size invalid, while
        // "0x600" matches but is empty, so both are refused. Digits too many for an int convert to
        // 0 and are refused the same way.
        if (!size.isValid() || size.isEmpty())
            return refuse(QStringLiteral("--size wants <width>x<height>, e.g. 800x600"));
    }

    QStringList ports = parser.values(portOption);
    const QString virtualGps = qEnvironmentVariable("CORVINA_VIRTUAL_GPS_PORT");
    // The environment's port joins the list only when no --port was given, but the explorer is
    // told of it below in either case.
    if (ports.isEmpty() && !virtualGps.isEmpty())
        ports.append(virtualGps);
    Explorer explorer(ports, parser.values(connectOption), parser.value(screenshotOption));
    explorer.setWindowSize(size);
    explorer.setScreenshotWait(wait);
    explorer.setVirtualGpsPort(virtualGps);

    // Declared after the explorer so that it is destroyed first: the QML objects hold a bare
    // pointer to that stack object.
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(CORVINA_IMPORT_DIR));
    // Must come before load(), because initial properties are applied while the root object is
    // being created.
    engine.setInitialProperties({{QStringLiteral("explorer"), QVariant::fromValue(&explorer)}});
    // The signal can fire inside load(), before exec() runs, when a call to exit() would have no
    // effect. The queued connection delivers it once the event loop is running, so a window that
    // fails to load ends the run with 1.
    QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreated, app.get(),
            [](QObject *object, const QUrl &) {
                if (!object)
                    QCoreApplication::exit(1);
            },
            Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    return app->exec();
}
