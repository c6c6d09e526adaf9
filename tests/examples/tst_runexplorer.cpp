#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Stand-ins for the tools run-explorer would run first: each notes its call and fails.
const char *const standIns[] = {"apt-get", "dpkg-query", "cmake"};

// A run that a signal ended, or that has not ended yet, keeps the exit code -1, but what it
// printed is still filled in to help explain the failure.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class tst_RunExplorer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void helpAnswersWithoutBuilding();
    void refusesArgumentsBeforeBuilding_data();
    void refusesArgumentsBeforeBuilding();
    void noDisplayStopsBeforeInstallingAnything();
    void noDisplayScreenshotAsTheHintSays();

private:
    // The names in unset are taken out of the child's environment. Inside this method the flag
    // standIns hides the array of the same name.
    Run runExplorer(const QStringList &arguments, const QStringList &unset = {},
                    bool standIns = true);
    QString calls() const;

    QTemporaryDir m_dir;
};

void tst_RunExplorer::init()
{
    QVERIFY(m_dir.isValid());
    // init() runs again for every row on the same directory; mkpath() also succeeds if bin is
    // already there.
    QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
    // Calls noted by an earlier test would otherwise be held against this one. If there is no such
    // file, the failed removal does no harm.
    QFile::remove(m_dir.filePath(QStringLiteral("calls")));
    for (const char *name : standIns) {
        QFile file(m_dir.filePath(QStringLiteral("bin/") + QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The path of the record is written into the script itself, so no variable has to be
        // passed on. $0 and $* give the command and its arguments.
        file.write("#!/bin/sh\necho \"$0 $*\" >> \""
                   + m_dir.filePath(QStringLiteral("calls")).toUtf8() + "\"\nexit 1\n");
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }
}

// With the stand-ins first on the path and a build directory of its own; without them in the
// build tree of this test, which is up to date.
Run tst_RunExplorer::runExplorer(const QStringList &arguments, const QStringList &unset,
                                 bool standIns)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (standIns) {
        environment.insert(QStringLiteral("PATH"),
                           m_dir.filePath(QStringLiteral("bin")) + QLatin1Char(':')
                                   + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("CORVINA_BUILD_DIR"),
                           m_dir.filePath(QStringLiteral("build")));
    } else {
        environment.insert(QStringLiteral("CORVINA_BUILD_DIR"), QStringLiteral(BUILD_DIR));
        environment.insert(QStringLiteral("CORVINA_QT_VERSION"), QStringLiteral(QT_MAJOR));
        // Keeps the settings of the explorer in the temporary directory, apart from those of the
        // user who runs the test.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           m_dir.filePath(QStringLiteral("settings")));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    }
    // Comes after the inserts above, so a name given in unset wins over them.
    for (const QString &name : unset)
        environment.remove(name);
    // Has to follow the removal: the screenshot test unsets QT_QUICK_BACKEND, and the value set
    // here would be lost if the order were turned round. SANITIZED must be defined as a value, as
    // it is read in a plain condition.
    if (!standIns && SANITIZED) {
        // Mesa's OpenGL stalls under AddressSanitizer, and Qt Quick's software renderer keeps
        // its textures to the end; the module's own tests look for the module's leaks.
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // The options are separated by colons and a later one overrides an earlier one, so
        // appending keeps inherited options and still turns the leak check off.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS"))
                                   + QStringLiteral(":detect_leaks=0"));
    }
    process.setProcessEnvironment(environment);
    // In a process group of its own, so that a run that hangs ends with all it started.
    process.start(QStringLiteral("setsid"),
                  QStringList {QStringLiteral(SOURCE_DIR "/tools/run-explorer")} + arguments);
    Run run;
    // The child leads no process group, so setsid runs the script in the same process and
    // processId() is also the number of the group; the negative number signals the whole group.
    // Without a running process the id is 0, and kill() with 0 would hit the group of this test.
    if (!process.waitForFinished(100000) && process.processId() > 0) {
        ::kill(-pid_t(process.processId()), SIGTERM);
        // SIGTERM leaves ten seconds for an orderly end before the group is killed.
        if (!process.waitForFinished(10000))
            ::kill(-pid_t(process.processId()), SIGKILL);
    }
    // The state is checked first, because exitStatus() says nothing useful about a process that is
    // still running.
    if (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString tst_RunExplorer::calls() const
{
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

void tst_RunExplorer::helpAnswersWithoutBuilding()
{
    // The value of --connect has a space in it and must stay one argument for -h to be found after
    // it.
    const Run help = runExplorer(
            {QStringLiteral("--connect"), QStringLiteral("Corvina HR-1"), QStringLiteral("-h")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(QLatin1String("Usage: tools/run-explorer [options]\n")),
             qPrintable(help.out));
    QVERIFY(help.err.isEmpty());
    QCOMPARE(calls(), QString());
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("build"))));

    // It passes the explorer's options on and lists them itself, all but --help-all and --port,
    // which the simulator's virtual GPS answers.
    // The explorer answers --help without a display.
    QProcess explorer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    explorer.setProcessEnvironment(environment);
    explorer.start(QStringLiteral(DEVICE_EXPLORER), {QStringLiteral("--help")});
    QVERIFY(explorer.waitForFinished(30000));
    QCOMPARE(explorer.exitCode(), 0);
    // Exactly two spaces before the option: lines of a description that are indented further do
    // not match, even if they mention an option.
    const QRegularExpression option(QStringLiteral("^  (-\\w, )?(--[\\w-]+)"),
                                    QRegularExpression::MultilineOption);
    auto options = option.globalMatch(QString::fromLocal8Bit(explorer.readAllStandardOutput()));
    int count = 0;
    while (options.hasNext()) {
        const QRegularExpressionMatch match = options.next();
        if (match.captured(2) == QLatin1String("--help-all")
            || match.captured(2) == QLatin1String("--port"))
            continue;
        QVERIFY2(help.out.contains(match.captured(0).trimmed()), qPrintable(match.captured(0)));
        ++count;
    }
    // An exact number, so an option added to or removed from the explorer fails here until this
    // count is changed too.
    QCOMPARE(count, 5);
}

void tst_RunExplorer::refusesArgumentsBeforeBuilding_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    // The word after --connect begins with dashes, so it must not be taken for the name.
    QTest::newRow("--connect without its name takes --screenshot")
            << QStringList {QStringLiteral("--connect"), QStringLiteral("--screenshot"),
                            QStringLiteral("x.png")}
            << "--connect needs a value";
    QTest::newRow("--screenshot last, without its file")
            << QStringList {QStringLiteral("-c"), QStringLiteral("Corvina HR-1"),
                            QStringLiteral("--screenshot")}
            << "--screenshot needs a value";
    // The argument is quoted whole, with its space, and not split into two words.
    QTest::newRow("a name without --connect")
            << QStringList {QStringLiteral("Corvina HR-1")}
            << "unknown argument 'Corvina HR-1'";
    QTest::newRow("a wait that is no number")
            << QStringList {QStringLiteral("--wait=soon")}
            << "--wait wants a whole number of seconds above 0, not 'soon'";
    QTest::newRow("a size without its height")
            << QStringList {QStringLiteral("--size"), QStringLiteral("800")}
            << "--size wants <width>x<height>, e.g. 800x600, not '800'";
}

void tst_RunExplorer::refusesArgumentsBeforeBuilding()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Run run = runExplorer(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("run-explorer: %1\nUsage: tools/run-explorer [options]\n")
                                        .arg(error)),
             qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(calls(), QString());
}

void tst_RunExplorer::noDisplayStopsBeforeInstallingAnything()
{
    // All three variables have to go: the first two name a display, and the third can select a Qt
    // platform that needs none, such as offscreen.
    const Run run = runExplorer({},
                                {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                 QStringLiteral("QT_QPA_PLATFORM")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(QLatin1String("run-explorer: no display")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String("give --screenshot <file>")), qPrintable(run.err));
    QCOMPARE(calls(), QString());
}

// What the hint says, done: the window on an X server of the script's own, saved to the file.
void tst_RunExplorer::noDisplayScreenshotAsTheHintSays()
{
    const QString screenshot = m_dir.filePath(QStringLiteral("explorer.png"));
    const Run run = runExplorer({QStringLiteral("--connect"), QStringLiteral("Corvina HR-1"),
                                 QStringLiteral("--screenshot"), screenshot},
                                {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                 QStringLiteral("QT_QPA_PLATFORM"),
                                 QStringLiteral("QT_QUICK_BACKEND")},
                                false);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The line may stand anywhere in the output, hence the multiline option; the display number
    // differs from run to run.
    QVERIFY2(run.out.contains(QRegularExpression(
                     QStringLiteral("^run-explorer: no display; drawing on an X server of its "
                                    "own \\(Xvfb, display :\\d+\\)$"),
                     QRegularExpression::MultilineOption)),
             qPrintable(run.out));
    QVERIFY2(run.out.contains(QLatin1String("shown: Corvina HR-1: ")), qPrintable(run.out));
    const QImage shot(screenshot);
    // QImage is null if the file is missing or cannot be decoded, so this covers both.
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() > 100 && shot.height() > 100);
}

// QImage reads a file without a GUI application, so the test process itself needs no display.
QTEST_GUILESS_MAIN(tst_RunExplorer)
#include "tst_runexplorer.moc"
