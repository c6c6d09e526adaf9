#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Stand-ins for the package tools: dpkg-query reports the packages named in $FAKE_STATE as
// installed, apt-get "installs" by adding to it (all but $FAKE_BROKEN, where it stops as apt does
// for an unknown name, or fails to update when that is "update") and, like every other stand-in,
// notes its call in $FAKE_STATE.calls.
const char *const standIns[][2] = {
        {"dpkg-query",
         "#!/bin/sh\n"
         "for package; do :; done\n"
         "grep -qx \"$package\" \"$FAKE_STATE\" && printf 'install ok installed'\n"},
        {"apt-get",
         "#!/bin/sh\n"
         "echo \"apt-get $*\" >> \"$FAKE_STATE.calls\"\n"
         "if [ \"$1\" = update ]; then\n"
         "    echo 'Reading package lists...'\n"
         "    [ \"$FAKE_BROKEN\" != update ] && exit 0\n"
         "    echo 'E: The repository does not have a Release file.' >&2; exit 100\n"
         "fi\n"
         "for package; do\n"
         "    case $package in\n"
         "    -* | install) ;;\n"
         "    \"$FAKE_BROKEN\") echo \"E: Unable to locate package $package\" >&2; exit 100 ;;\n"
         "    *) echo \"Selecting previously unselected package $package.\"\n"
         "       echo \"Unpacking $package ...\"; echo \"$package\" >> \"$FAKE_STATE\" ;;\n"
         "    esac\n"
         "done\n"},
        {"id", "#!/bin/sh\necho 0\n"},
        {"cmake",
         "#!/bin/sh\necho \"cmake $*\" >> \"$FAKE_STATE.calls\"\necho 'CMake Error: stand-in'\n"
         "exit 1\n"},
};

// Returns an empty list when the file cannot be opened. The callers check the size, so a missing
// list fails the test instead of passing as "nothing to install".
QStringList listedPackages()
{
    QFile file(QStringLiteral(SOURCE_DIR "/" PACKAGES_LIST));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList packages;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString package = line.trimmed();
        // Only a line that begins with # is a comment; text after a name on the same line would
        // become part of the name.
        if (!package.isEmpty() && !package.startsWith(QLatin1Char('#')))
            packages.append(package);
    }
    return packages;
}

// The outcome of one tool run. exitCode stays -1 if the process did not start, crashed or ran out
// of time, which matches none of the codes the tests expect (0, 1 or 2).
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class tst_RunDemo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void helpAnswersWithoutBuilding_data();
    void helpAnswersWithoutBuilding();
    void refusesUnknownArguments_data();
    void refusesUnknownArguments();
    void runTestsHelpAnswersAtOnce_data();
    void runTestsHelpAnswersAtOnce();
    void runTestsRefusesWhatCtestDoesNotTake_data();
    void runTestsRefusesWhatCtestDoesNotTake();
    void runTestsPassesCtestOptionsOn_data();
    void runTestsPassesCtestOptionsOn();
    void runFuzzHelpAnswersWithoutBuilding_data();
    void runFuzzHelpAnswersWithoutBuilding();
    void runFuzzRefusesAnUnboundedRun_data();
    void runFuzzRefusesAnUnboundedRun();
    void buildOutputGoesToLog_data();
    void buildOutputGoesToLog();
    void installDeps_data();
    void installDeps();

private:
    Run runTool(const QString &tool, const QStringList &arguments);
    QStringList calls() const;
    bool markAllInstalled();

    // Held by pointer so that init() can replace it: the old QTemporaryDir deletes its directory
    // when it is destroyed, and no state, call or log carries over to the next row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_RunDemo::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The build directory is deliberately not made here, since several tests take its absence as
    // proof that nothing was built.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("bin")));
    for (const auto &standIn : standIns) {
        // The first string of a pair is the command's name, the second its script.
        QFile file(m_dir->filePath(QStringLiteral("bin/") + QLatin1String(standIn[0])));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(standIn[1]);
        // A new file has no execute bit, and without it the script could not be run as a command.
        // The QFile closes at the end of the pass, so the script is written out before a tool
        // starts it.
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }
}

void tst_RunDemo::helpAnswersWithoutBuilding_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("--help") << QStringList {QStringLiteral("--help")};
    // The 3 belongs to --duration, so -h has to be found after an option and its value.
    QTest::newRow("-h after a console option") << QStringList {
            QStringLiteral("--duration"), QStringLiteral("3"), QStringLiteral("-h")};
}

void tst_RunDemo::helpAnswersWithoutBuilding()
{
    QFETCH(QStringList, arguments);

    const Run help = runTool(QStringLiteral("run-demo"), arguments);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(QLatin1String("Usage: tools/run-demo [options]\n")),
             qPrintable(help.out));
    for (const char *variable : {"CORVINA_BUILD_DIR", "CORVINA_CMAKE_ARGS", "QT_LOGGING_RULES"})
        QVERIFY2(help.out.contains(QLatin1String(variable)), variable);
    const QString build = m_dir->filePath(QStringLiteral("build"));
    // The path is the one runTool() sets in CORVINA_BUILD_DIR, so the help has to show the
    // directory in effect and not a fixed default.
    QVERIFY(help.out.contains(build + QLatin1String("/bin/nmea-console")));
    QVERIFY(help.err.isEmpty());
    QCOMPARE(calls(), QStringList());
    QVERIFY(!QFileInfo::exists(build));

    // run-demo passes the console's options on and lists them itself: every one of them, but
    // --help-all, which shows Qt's own options.
    QProcess console;
    console.start(QStringLiteral(NMEA_CONSOLE), {QStringLiteral("--help")});
    QVERIFY(console.waitForFinished(30000));
    // Takes the option names from the start of a help line: "  -p, --port <name>" would give "-p,
    // --port" as the whole match and "--port" as the second group. The short form is optional.
    const QRegularExpression option(QStringLiteral("^\\s+(-\\w, )?(--[\\w-]+)"),
                                    QRegularExpression::MultilineOption);
    auto options = option.globalMatch(QString::fromLocal8Bit(console.readAllStandardOutput()));
    int count = 0;
    while (options.hasNext()) {
        const QRegularExpressionMatch match = options.next();
        if (match.captured(2) == QLatin1String("--help-all"))
            continue;
        // The match is trimmed because the two help texts may indent differently; the short and
        // long names must still appear together in the same spelling.
        QVERIFY2(help.out.contains(match.captured(0).trimmed()), qPrintable(match.captured(0)));
        ++count;
    }
    // Without a lower bound the loop would pass unnoticed if the console printed nothing or its
    // help no longer fitted the pattern.
    QVERIFY(count >= 3);
}

void tst_RunDemo::refusesUnknownArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A string literal streamed into a row is stored as a QString, so the plain literals below fit
    // this column.
    QTest::addColumn<QString>("error");

    // The complaint is about "--" itself, although what follows it is an option with a value.
    QTest::newRow("-- before console options")
            << QStringList {QStringLiteral("--"), QStringLiteral("--port"), QStringLiteral("X")}
            << "unknown argument '--'";
    QTest::newRow("an option the console does not have")
            << QStringList {QStringLiteral("--colour")} << "unknown argument '--colour'";
    // -d takes the 3, which leaves ttyUSB0 as the argument that belongs to nothing.
    QTest::newRow("a port without --port")
            << QStringList {QStringLiteral("-d"), QStringLiteral("3"), QStringLiteral("ttyUSB0")}
            << "unknown argument 'ttyUSB0'";
    QTest::newRow("--port without its value")
            << QStringList {QStringLiteral("--port")} << "--port needs a value";
    QTest::newRow("a duration that is no number")
            << QStringList {QStringLiteral("--duration"), QStringLiteral("abc")}
            << "--duration wants a number of seconds, 0 or more, not 'abc'";
    // With the value glued on by =, the message quotes only the part after the sign, here -1.
    QTest::newRow("a negative duration after =")
            << QStringList {QStringLiteral("--duration=-1")}
            << "--duration wants a number of seconds, 0 or more, not '-1'";
    // The option is given as -b but the message uses its long name.
    QTest::newRow("a baud rate of 0")
            << QStringList {QStringLiteral("-p"), QStringLiteral("ttyUSB0"), QStringLiteral("-b"),
                            QStringLiteral("0")}
            << "--baud wants a positive number, not '0'";
}

// Refused before anything is installed or built, with the usage.
void tst_RunDemo::refusesUnknownArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Run run = runTool(QStringLiteral("run-demo"), arguments);
    QCOMPARE(run.exitCode, 2);
    // Only the start is compared: the message and the first usage line are fixed, the rest of the
    // usage may change. All of it goes to the error stream, so the standard output must stay
    // empty.
    QVERIFY2(run.err.startsWith(QStringLiteral("run-demo: %1\nUsage: tools/run-demo [options]\n")
                                        .arg(error)),
             qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(calls(), QStringList());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("build"))));
}

void tst_RunDemo::runTestsHelpAnswersAtOnce_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("--help") << QStringList {QStringLiteral("--help")};
    // -R takes the test's name, so -h is still read as an option of its own.
    QTest::newRow("-h after a ctest option")
            << QStringList {QStringLiteral("-R"), QStringLiteral("tst_nmeasource"),
                            QStringLiteral("-h")};
}

void tst_RunDemo::runTestsHelpAnswersAtOnce()
{
    QFETCH(QStringList, arguments);

    const Run help = runTool(QStringLiteral("run-tests"), arguments);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(QLatin1String("Usage: tools/run-tests [ctest options]\n")),
             qPrintable(help.out));
    for (const char *variable : {"CORVINA_BUILD_DIR", "CORVINA_CMAKE_ARGS"})
        QVERIFY2(help.out.contains(QLatin1String(variable)), variable);
    QVERIFY(help.err.isEmpty());
    QCOMPARE(calls(), QStringList());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("build"))));
}

void tst_RunDemo::runTestsRefusesWhatCtestDoesNotTake_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("an option ctest does not have")
            << QStringList {QStringLiteral("--bogus")}
            << "'--bogus' is no option of ctest (ctest --help lists them)";
    // "threaded" is the value of -L; the name after it has no option to belong to.
    QTest::newRow("a test's name without -R")
            << QStringList {QStringLiteral("-L"), QStringLiteral("threaded"),
                            QStringLiteral("tst_nmeasource")}
            << "unknown argument 'tst_nmeasource'; a test's name goes after -R";
    // --output-on-failure takes no value, and -R is the last argument, so there is nothing left
    // for it.
    QTest::newRow("-R without its value")
            << QStringList {QStringLiteral("--output-on-failure"), QStringLiteral("-R")}
            << "-R needs a value";
}

// ctest takes an option it does not know for none and runs every test: refused at once.
void tst_RunDemo::runTestsRefusesWhatCtestDoesNotTake()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Run run = runTool(QStringLiteral("run-tests"), arguments);
    QCOMPARE(run.exitCode, 2);
    // The message must come first, before the usage, so that it names the argument at fault right
    // away.
    QVERIFY2(run.err.startsWith(
                     QStringLiteral("run-tests: %1\nUsage: tools/run-tests [ctest options]\n")
                             .arg(error)),
             qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(calls(), QStringList());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("build"))));
}

void tst_RunDemo::runTestsPassesCtestOptionsOn_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("-R") << QStringList {QStringLiteral("-R"), QStringLiteral("x")};
    // -LE is an option of its own with a value. Read as -L with "E" glued to it, it would leave
    // "threaded" over as an unknown argument.
    QTest::newRow("-L, -LE and --repeat")
            << QStringList {QStringLiteral("-L"), QStringLiteral("realstack"),
                            QStringLiteral("-LE"), QStringLiteral("threaded"),
                            QStringLiteral("--repeat"), QStringLiteral("until-fail:20")};
    // -j appears both as one word with its number and as two words; -VV stands alone, and
    // --show-only carries its value after the =.
    QTest::newRow("jobs glued and given, verbose, a value after =")
            << QStringList {QStringLiteral("-j4"), QStringLiteral("-j"), QStringLiteral("2"),
                            QStringLiteral("-VV"), QStringLiteral("--show-only=json-v1"),
                            QStringLiteral("--output-on-failure")};
}

// The options of ctest are let through: the run goes on to the build (which the stand-in fails).
void tst_RunDemo::runTestsPassesCtestOptionsOn()
{
    QFETCH(QStringList, arguments);

    // With every package reported as installed there is nothing to install, and the run gets to
    // cmake.
    QVERIFY(markAllInstalled());
    const Run run = runTool(QStringLiteral("run-tests"), arguments);
    // The code tells how far the run came: 1 is the failed build, while refused arguments would
    // have given 2.
    QCOMPARE(run.exitCode, 1);
    // Compared at the end, because the output of the failed build is printed before this line.
    QVERIFY2(run.err.endsWith(QStringLiteral("run-tests: the build failed; the whole log is in %1\n")
                                      .arg(m_dir->filePath(QStringLiteral("build/run-tests.log")))),
             qPrintable(run.err));
}

void tst_RunDemo::runFuzzHelpAnswersWithoutBuilding_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("--help") << QStringList {QStringLiteral("--help")};
    // The 60 is a valid run time, yet -h must win over it and start nothing.
    QTest::newRow("-h after the seconds")
            << QStringList {QStringLiteral("60"), QStringLiteral("-h")};
}

void tst_RunDemo::runFuzzHelpAnswersWithoutBuilding()
{
    QFETCH(QStringList, arguments);

    const Run help = runTool(QStringLiteral("run-fuzz"), arguments);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(
                     QLatin1String("Usage: tools/run-fuzz [seconds] [libFuzzer options]\n")),
             qPrintable(help.out));
    QVERIFY(help.out.contains(QLatin1String("CORVINA_FUZZ_BUILD_DIR")));
    QVERIFY(help.err.isEmpty());
    QCOMPARE(calls(), QStringList());
}

void tst_RunDemo::runFuzzRefusesAnUnboundedRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("seconds that are no number")
            << QStringList {QStringLiteral("abc")}
            << "the seconds are a whole number above 0, not 'abc'";
    // libFuzzer takes a total time of 0 as no limit, so 0 has to be refused although it is a
    // number.
    QTest::newRow("no seconds at all: 0")
            << QStringList {QStringLiteral("0")}
            << "the seconds are a whole number above 0, not '0'";
    // Two dashes do not make the single-dash form -name=value, even with a value after the =.
    QTest::newRow("an option of another form")
            << QStringList {QStringLiteral("60"), QStringLiteral("--jobs=4")}
            << "unknown argument '--jobs=4'; libFuzzer's options have the form -name=value";
    // libFuzzer reads a bare word as a corpus directory, so a stray word would not be reported by
    // libFuzzer as a wrong option.
    QTest::newRow("a word libFuzzer would take for a corpus")
            << QStringList {QStringLiteral("60"), QStringLiteral("seconds")}
            << "unknown argument 'seconds'; libFuzzer's options have the form -name=value";
    // This has the right form, but it would set the very limit that the seconds are there to set,
    // so it gets a message of its own.
    QTest::newRow("a time of its own")
            << QStringList {QStringLiteral("-max_total_time=0")}
            << "'-max_total_time=0': the seconds bound every run; give them first";
}

// Refused before the build: libFuzzer runs without end on a time it cannot read.
void tst_RunDemo::runFuzzRefusesAnUnboundedRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Run run = runTool(QStringLiteral("run-fuzz"), arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(
                     QStringLiteral("run-fuzz: %1\nUsage: tools/run-fuzz [seconds] [libFuzzer options]\n")
                             .arg(error)),
             qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QCOMPARE(calls(), QStringList());
}

void tst_RunDemo::buildOutputGoesToLog_data()
{
    QTest::addColumn<QString>("tool");

    QTest::newRow("run-demo") << QStringLiteral("run-demo");
    QTest::newRow("run-tests") << QStringLiteral("run-tests");
}

// One line names the log; a failed build shows its end and where the rest is.
void tst_RunDemo::buildOutputGoesToLog()
{
    QFETCH(QString, tool);

    QVERIFY(markAllInstalled());
    const Run run = runTool(tool, {});
    // Each tool names its log after itself in the build directory, for example build/run-demo.log.
    const QString log = m_dir->filePath(QStringLiteral("build/%1.log").arg(tool));
    QCOMPARE(run.exitCode, 1);
    QStringList out = run.out.split(QLatin1Char('\n'));
    // Two lines that each end in a newline split into three parts, the last one empty. A mismatch
    // returns from the test here, so at(0) and at(1) below are within range.
    QCOMPARE(out.size(), 3);
    QVERIFY2(out.at(0).startsWith(QLatin1String("install-deps: ")), qPrintable(run.out));
    QVERIFY2(out.at(1).startsWith(QStringLiteral("%1: building ").arg(tool))
                     && out.at(1).endsWith(QStringLiteral("(log: %1)").arg(log)),
             qPrintable(run.out));
    QCOMPARE(run.err,
             QStringLiteral("CMake Error: stand-in\n%1: the build failed; the whole log is in %2\n")
                     .arg(tool, log));
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    // The log holds the output of the build alone, without the tool's own lines seen above.
    QCOMPARE(logFile.readAll(), QByteArray("CMake Error: stand-in\n"));
}

void tst_RunDemo::installDeps_data()
{
    QTest::addColumn<QStringList>("missing");
    // Becomes FAKE_BROKEN: the name of the package at which apt-get stops, "update" to fail the
    // update, or empty for no failure.
    QTest::addColumn<QString>("broken");
    // The last lines of the log, shown on failure, and the closing line's account of it.
    QTest::addColumn<QString>("logTail");
    QTest::addColumn<QString>("failure");

    QTest::newRow("nothing missing: one line, no package manager")
            << QStringList() << QString() << QString() << QString();
    // The names stand in the order in which the tool must print them and pass them on, since the
    // joined text is compared exactly.
    QTest::newRow("two missing: one line names them, apt's output goes to the log")
            << QStringList {QStringLiteral("cmake"), QStringLiteral("xvfb")} << QString()
            << QString() << QString();
    QTest::newRow("a package apt cannot install: the log shown, the package named")
            << QStringList {QStringLiteral("cmake"), QStringLiteral("xvfb")} << QStringLiteral("xvfb")
            << QStringLiteral("Unpacking cmake ...\nE: Unable to locate package xvfb\n")
            << QStringLiteral("apt-get install failed on xvfb; still missing: xvfb");
    QTest::newRow("package lists that do not update: the log shown, nothing installed")
            << QStringList {QStringLiteral("cmake"), QStringLiteral("xvfb")}
            << QStringLiteral("update")
            << QStringLiteral("E: The repository does not have a Release file.\n")
            << QStringLiteral("apt-get update failed; nothing was installed");
}

void tst_RunDemo::installDeps()
{
    QFETCH(QStringList, missing);
    QFETCH(QString, broken);
    QFETCH(QString, logTail);
    QFETCH(QString, failure);

    QStringList packages = listedPackages();
    // With two packages missing, at least one must remain that is reported as installed.
    QVERIFY(packages.size() > 2);
    // A package dropped from the list would otherwise never count as missing, and the row would
    // test something else. qAsConst keeps the loop from detaching the Qt container.
    for (const QString &package : qAsConst(missing))
        QVERIFY(packages.contains(package));
    QFile state(m_dir->filePath(QStringLiteral("state")));
    QVERIFY(state.open(QIODevice::WriteOnly));
    for (const QString &package : qAsConst(packages)) {
        if (!missing.contains(package))
            state.write(package.toUtf8() + '\n');
    }
    // Closing writes the buffer out; the tool reads this file while the QFile object still exists.
    state.close();
    // Set in this process, from which runTool() copies the environment. It is set for an empty
    // value too, so that the value of the row before does not stay in force.
    qputenv("FAKE_BROKEN", broken.toUtf8());

    const Run run = runTool(QStringLiteral("install-deps"), {});
    const QString log = m_dir->filePath(QStringLiteral("build/install-deps.log"));
    if (missing.isEmpty()) {
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out,
                 QStringLiteral("install-deps: the %1 packages of " PACKAGES_LIST
                                " are installed\n")
                         .arg(packages.size()));
        QCOMPARE(calls(), QStringList());
        // Nothing was installed, so the checks below of the install line, the calls and the log do
        // not apply.
        return;
    }

    // One line before the package manager starts, and nothing of its output outside the log.
    QCOMPARE(run.out,
             QStringLiteral("install-deps: installing %1 missing packages and what they need "
                            "(log: %2): %3\n")
                     .arg(QString::number(missing.size()), log, missing.join(QLatin1Char(' '))));
    // A failed update must be the last call, so the install is expected only if the update went
    // through.
    QStringList expectedCalls {QStringLiteral("apt-get update")};
    if (broken != QLatin1String("update"))
        expectedCalls.append(QStringLiteral("apt-get install -y --no-install-recommends ")
                             + missing.join(QLatin1Char(' ')));
    QCOMPARE(calls(), expectedCalls);
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(logFile.readAll());
    QVERIFY2(logged.contains(QLatin1String("Reading package lists...")), qPrintable(logged));

    if (failure.isEmpty()) {
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        QVERIFY2(logged.contains(QLatin1String("Unpacking cmake ...")), qPrintable(logged));
        return;
    }
    QCOMPARE(run.exitCode, 1);
    // Looked for anywhere in the text, since earlier lines of the log may be shown before these.
    QVERIFY2(run.err.contains(logTail), qPrintable(run.err));
    QVERIFY2(
            run.err.endsWith(
                    QStringLiteral("install-deps: %1; the whole log is in %2\n").arg(failure, log)),
            qPrintable(run.err));
}

// Needs init() to have filled m_dir. Output is kept only from a run that ended by itself within a
// minute; otherwise the caller gets a Run with its default values, and the QProcess destructor
// kills what still runs.
Run tst_RunDemo::runTool(const QString &tool, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       m_dir->filePath(QStringLiteral("bin")) + QLatin1Char(':')
                               + environment.value(QStringLiteral("PATH")));
    // insert() replaces an inherited value, so settings in the shell that starts the test do not
    // lead the tool to another build directory.
    environment.insert(QStringLiteral("CORVINA_BUILD_DIR"),
                       m_dir->filePath(QStringLiteral("build")));
    environment.insert(QStringLiteral("FAKE_STATE"), m_dir->filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("CORVINA_QT_VERSION"), QStringLiteral(QT_MAJOR));
    environment.insert(QStringLiteral("CORVINA_FUZZ_BUILD_DIR"),
                       m_dir->filePath(QStringLiteral("build-fuzz")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SOURCE_DIR "/tools/") + tool, arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The state of the stand-ins that has every package of .ci/packages installed.
bool tst_RunDemo::markAllInstalled()
{
    QFile state(m_dir->filePath(QStringLiteral("state")));
    if (!state.open(QIODevice::WriteOnly))
        return false;
    const QStringList packages = listedPackages();
    for (const QString &package : packages)
        state.write(package.toUtf8() + '\n');
    // An empty list counts as failure: the state would then report no package as installed. The
    // QFile writes its buffer out on return, before the caller starts a tool.
    return !packages.isEmpty();
}

QStringList tst_RunDemo::calls() const
{
    QFile file(m_dir->filePath(QStringLiteral("state.calls")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs the slots under a QCoreApplication, so the test needs no display. The class is defined in a
// .cpp file, hence the moc output included below.
QTEST_GUILESS_MAIN(tst_RunDemo)
#include "tst_rundemo.moc"
