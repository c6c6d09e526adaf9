/*
 * Runs the shell commands that a Markdown page gives for a set of QML programs and checks what
 * they print. initTestCase() reads the pages first and fills m_commands and m_documented, which
 * the later tests only read. The data-driven test adapts a command to this build, starts it
 * through /bin/sh in a Run, and lets the event loop feed the output into Run::lines. Those lines
 * are matched twice: the expected patterns must appear, and other lines must be documented. Two
 * smaller checks stand apart from the page's commands: the simulator's help text, and QML files
 * whose root is a QtObject.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Each program of docs/examples/run runs with the command docs/getting-started.md gives for it,
// inside the device simulator where the page says so, and prints what the page says it prints.
class tst_GettingStarted : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before the other slots and runs none of them if a check in it fails, so
    // they can rely on the page having been parsed.
    void initTestCase();
    void everyProgramHasItsCommand();
    // QtTest pairs this with the slot of the same name without _data and calls that slot once for
    // each row added here.
    void commandsPrintTheExpectedLines_data();
    void commandsPrintTheExpectedLines();
    void simulatorHelpNamesTheDevices();
    void componentsNeedTheirProgram_data();
    void componentsNeedTheirProgram();

private:
    QString m_page;
    // Program file name to the whole command line. QMap keeps its keys sorted, which
    // everyProgramHasItsCommand() needs to compare them with a directory listing as plain lists.
    QMap<QString, QString> m_commands;
    // The lines the pages say a command may print besides its own: every message of
    // docs/messages.md and the warnings of getting-started.md, "<value>" for any text.
    QVector<QRegularExpression> m_documented;
};

namespace {

// A file that cannot be opened gives the same empty string as an empty file, so callers have to
// check the content they get.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

const QString runDir = QStringLiteral(CORVINA_SOURCE_DIR "/docs/examples/run");

// A documented message as a pattern for a line of output, behind its category if it has one.
QRegularExpression messagePattern(const QString &message)
{
    // Splitting at the placeholders leaves the fixed text, which is escaped so that dots and
    // brackets match themselves. "cannot open <port>: <reason>" gives "cannot open ", ": " and "",
    // joined again with ".*" in between.
    const QStringList parts = message.split(QRegularExpression(QStringLiteral("<[^>]+>")));
    QStringList escaped;
    for (const QString &part : parts)
        escaped.append(QRegularExpression::escape(part));
    // Anchored at the start only: a line may go on after the documented text and still match.
    return QRegularExpression(QStringLiteral("^([\\w.]+: )?") + escaped.join(QStringLiteral(".*")));
}

// The code spans of a text.
QStringList codeSpans(const QString &text)
{
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    QStringList spans;
    auto matches = span.globalMatch(text);
    while (matches.hasNext())
        spans.append(matches.next().captured(1));
    return spans;
}

// The command's output lines, standard output and error together.
struct Run
{
    // Held by value, so the process cannot outlive the Run.
    QProcess process;
    // Complete lines in order of arrival, without their newline. A last line that never got its
    // newline stays in pending and is not searched.
    QStringList lines;
    // Kept as bytes, not text: a read may end inside a UTF-8 sequence, which can be decoded only
    // once the rest of the line is there.
    QByteArray pending;

    // Also when a check fails: the simulator ends what it started only when it is asked to.
    ~Run()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        // A polite request first, with up to 30 seconds to clean up. Left to itself, QProcess's
        // destructor would kill the process outright. Output arriving during the wait may still
        // call collect(), which works because the members live until this body has ended.
        process.terminate();
        if (!process.waitForFinished(30000))
            process.kill();
        process.waitForFinished();
    }

    void collect()
    {
        pending += process.readAll();
        int end;
        // Takes off one complete line per round. With "qml: op" pending and "en\nqml: x" read, it
        // appends "qml: open" and leaves "qml: x" for the next call.
        while ((end = pending.indexOf('\n')) >= 0) {
            lines.append(QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    }
    // The first line at or after from that matches, -1 if none.
    int find(const QRegularExpression &pattern, int from = 0) const
    {
        // A from past the last line skips the loop and gives -1, so a caller may pass the index
        // after its last hit without checking it.
        for (int i = from; i < lines.size(); ++i) {
            if (pattern.match(lines.at(i)).hasMatch())
                return i;
        }
        return -1;
    }
};

} // namespace

void tst_GettingStarted::initTestCase()
{
    m_page = readText(QStringLiteral(CORVINA_SOURCE_DIR "/docs/getting-started.md"));
    QVERIFY(!m_page.isEmpty());
    // The lazy group stops at the first closing fence at the start of a line; a greedy one would
    // run on to the last fence of the page and swallow the prose between.
    const QRegularExpression block(QStringLiteral("^```sh\\n(.*?)^```$"),
                                   QRegularExpression::MultilineOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression program(QStringLiteral(" docs/examples/run/([\\w-]+\\.qml)"));
    // The message cell of each row of docs/messages.md, and the warnings section of this page.
    const QStringList rows = readText(QStringLiteral(CORVINA_SOURCE_DIR "/docs/messages.md"))
                                     .split(QLatin1Char('\n'));
    QStringList messages;
    for (const QString &row : rows) {
        // Field 0 is the empty text before the first bar, so for "| `a` | b | `c` |" field 3 is "
        // `c` ", the third column. Header and separator rows do not start with a code span and are
        // passed over.
        if (row.startsWith(QLatin1String("| `")))
            messages += codeSpans(row.section(QLatin1Char('|'), 3, 3));
    }
    // Without this heading the index would be -1 and the cut below would not start at the
    // warnings, so a renamed heading has to fail here.
    const int warnings = m_page.indexOf(QLatin1String("## The warnings to expect"));
    QVERIFY(warnings >= 0);
    messages += codeSpans(
            m_page.mid(warnings).section(QStringLiteral("\n\n`QT_LOGGING_RULES"), 0, 0));
    for (const QString &message : qAsConst(messages))
        m_documented.append(messagePattern(message));
    // Catches a changed table layout at once, instead of as a flood of undocumented lines in the
    // later tests.
    QVERIFY(m_documented.size() > 20);

    auto blocks = block.globalMatch(m_page);
    while (blocks.hasNext()) {
        const QStringList lines = blocks.next().captured(1).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QRegularExpressionMatch match = program.match(line);
            // The first command shown for a program wins; later variants are ignored. A command
            // has to stand on one line of the page, since only the matching line is kept.
            if (match.hasMatch() && !m_commands.contains(match.captured(1)))
                m_commands.insert(match.captured(1), line);
        }
    }
}

void tst_GettingStarted::everyProgramHasItsCommand()
{
    const QStringList programs = QDir(runDir).entryList({QStringLiteral("*.qml")}, QDir::Files);
    QVERIFY(!programs.isEmpty());
    for (const QString &program : programs)
        QVERIFY2(
                m_commands.contains(program),
                qPrintable(program + QStringLiteral(" has no command in docs/getting-started.md")));
    // The loop above names a program without a command; this also catches the reverse, a command
    // on the page for a program that is not in the directory.
    QCOMPARE(m_commands.keys(), programs);
}

void tst_GettingStarted::commandsPrintTheExpectedLines_data()
{
    QTest::addColumn<QString>("program");
    // Patterns of lines that must come: in this order, or in any.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("ordered");

    // Unordered, so each pattern is searched from the first line. The end anchors keep the two
    // LE-GPS patterns apart: one line with a signal strength and one without must both come.
    QTest::newRow("devices-window")
            << "devices-window.qml"
            << QStringList {"^qml: found Corvina HR-1, -52 dBm$",
                            "^qml: found Corvina Sensor, -71 dBm$", "^qml: found Corvina BT-GPS$",
                            "^qml: found Corvina LE-GPS, -60 dBm$", "^qml: found Corvina LE-GPS$"}
            << false;
    // The repeated pattern asks for two separate notifications, because an ordered search goes on
    // after the line it last matched.
    QTest::newRow("ble-notification")
            << "ble-notification.qml"
            << QStringList {"^qml: battery 90 %$", "^qml: heart rate \\d+ bpm$",
                            "^qml: heart rate \\d+ bpm$"}
            << true;
    QTest::newRow("bluetooth-gps")
            << "bluetooth-gps.qml"
            << QStringList {"^qml: 2254\\.\\d{4} S 04310\\.\\d{4} W$",
                            "^qml: answer: \\$PCRVA,ECHO,\\$PCRVA HELLO 38\\*6C$"}
            << true;
    // Positions go on after the answer: each is a fix of the receiver's serial line.
    QTest::newRow("ble-uart-gps")
            << "ble-uart-gps.qml"
            << QStringList {"^qml: found Corvina LE-GPS D4:36:39:5E:0C:04$", "^qml: opening$",
                            "^qml: open$", "^qml: answer: \\$PCRVA,ECHO,\\$PCRVA HELLO 38\\*6C$",
                            "^qml: 225[34]\\.\\d{4} S 0430\\d\\.\\d{4} W$"}
            << true;
    // Both notations give the same place: 22 degrees and 54.1620 minutes is 22 + 54.1620 / 60 =
    // 22.90270, and 43 degrees and 10.3020 minutes is 43.17170, negative for south and west.
    QTest::newRow("serial-gps")
            << "serial-gps.qml"
            << QStringList {"^qml: open$", "^qml: no fix$",
                            "^qml: 2254\\.1620 S 04310\\.3020 W = -22\\.90270 -43\\.17170$"}
            << true;
    QTest::newRow("network-gps")
            << "network-gps.qml"
            << QStringList {"^qml: opening$", "^qml: open$", "^qml: \\$GPRMC,\\d{6}\\.\\d{2},",
                            "^qml: \\$GPGGA,\\d{6}\\.\\d{2},"}
            << true;
    QTest::newRow("position-printer")
            << "position-printer.qml"
            << QStringList {"^qml: record \\{\"deviceType\":\"SerialPort\",\"address\":\\{"
                            "\"deviceComPort\":\"/dev/pts/\\d+\"\\}\\}$",
                            "^qml: position -22\\.90270 -43\\.17170 \\d+(\\.\\d)? m, "
                            "\\d+\\.\\d\\d m/s at 2024-03-14T12:00:\\d\\d\\.000Z$"}
            << true;
    // The same centre with one point and then two shows that the track grows with each fix, even
    // when the position stays put.
    QTest::newRow("position-map")
            << "position-map.qml"
            << QStringList {"^qml: record \\{\"deviceType\":\"SerialPort\",\"address\":\\{"
                            "\"deviceComPort\":\"/dev/pts/\\d+\"\\}\\}$",
                            "^qml: centre -22\\.90270 -43\\.17170; points in the track: 1$",
                            "^qml: centre -22\\.90270 -43\\.17170; points in the track: 2$"}
            << true;
    // The log path has to stay the first pattern: the end of commandsPrintTheExpectedLines() uses
    // it to find the file to read.
    QTest::newRow("nmea-logger")
            << "nmea-logger.qml"
            << QStringList {"Log file path: /\\S+/TolvaneNmea[0-9a-f-]{36}\\.log$",
                            "^qml: 10 sentences logged$"}
            << true;
    // The line pattern stands on both sides of the restored one, so data must flow again after the
    // restore and not only before it.
    QTest::newRow("restore-receiver")
            << "restore-receiver.qml"
            << QStringList {"^qml: stored \\{\"address\":\\{\"deviceBaudRate\":4800,"
                            "\"deviceComPort\":\"/dev/pts/\\d+\"\\},\"deviceName\":\"/dev/pts/"
                            "\\d+\","
                            "\"deviceType\":\"SerialPort\"\\}$",
                            "^qml: line: \\$GP", "^qml: restored /dev/pts/\\d+$",
                            "^qml: line: \\$GP"}
            << true;
    QTest::newRow("filtered-device-list")
            << "filtered-device-list.qml" << QStringList {"^qml: listed: (.*, )?Corvina BT-GPS"}
            << true;
    QTest::newRow("beacon-monitor")
            << "beacon-monitor.qml" << QStringList {"^qml: beacons are not supported here$"}
            << true;
    QTest::newRow("translated-errors")
            << "translated-errors.qml"
            << QStringList {"^qml: Diese Plattform unterstützt derzeit keine Beacon-Überwachung "
                            "und -Entfernungsmessung$"}
            << true;
}

void tst_GettingStarted::commandsPrintTheExpectedLines()
{
    QFETCH(QString, program);
    QFETCH(QStringList, expected);
    QFETCH(bool, ordered);
    QString command = m_commands.value(program);
    // value() gives an empty string for a program the page does not mention, which fails here with
    // its name.
    QVERIFY2(!command.isEmpty(), qPrintable(program));
    if (program == QLatin1String("position-map.qml")
        && !QFile::exists(QStringLiteral(CORVINA_QT_QML_DIR "/QtLocation/qmldir")))
        QSKIP("needs Qt Location (Debian's qml-module-qtlocation; Qt 6.4 has none)");

    // Declared before the Run below and so destroyed after it: the process has ended by the time
    // its settings and logs are deleted.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Import paths, language and logging rules of whoever runs the test would change the output.
    // What the page's command sets itself is put in further down, after this removal.
    for (const char *name :
         {"QML2_IMPORT_PATH", "QML_IMPORT_PATH", "LANGUAGE", "LC_ALL", "QT_LOGGING_RULES"})
        environment.remove(QString::fromLatin1(name));
    // Off screen, as the page says for a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // The simulator takes the virtual GPS of this build; settings and logs stay in the test's.
    environment.insert(QStringLiteral("CORVINA_BUILD_DIR"), QStringLiteral(CORVINA_BUILD_DIR));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    // The stock qml tool loads a plugin that may be built with a sanitizer, whose runtime must
    // then come first.
    // Under a sanitizer a leak report is a line the pages do not list, so it fails the test; the
    // summary of the suppressed ones is left out.
    if (!QStringLiteral(SANITIZER_RUNTIME).isEmpty()) {
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SANITIZER_RUNTIME));
        // Appended to the options already set, with the colon that separates them, so that the
        // caller's own are kept.
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           environment.value(QStringLiteral("LSAN_OPTIONS"))
                                   + QStringLiteral(":print_suppressions=0"));
    }

    // The page runs in the source tree against build/; the variables before the command go to
    // the environment, so that the shell can hand over to the command and the test stop it.
    command.replace(QLatin1String(" build/qml "), QStringLiteral(" " CORVINA_IMPORT_DIR " "));
    command.replace(QLatin1String("=build/plugins "), QStringLiteral("=" CORVINA_BUILD_DIR "/plugins "));
    // The character before qml is captured and put back. Only a start, space, quote or semicolon
    // counts, so the end of a file name such as "x.qml -I " is left alone.
    command.replace(QRegularExpression(QStringLiteral("(^|[ ';])qml -I ")),
                    QStringLiteral("\\1" CORVINA_QML_RUNTIME " -I "));
    const bool heartRate = program == QLatin1String("ble-notification.qml");
    // The verbose simulator reports each value it notifies; the comparison at the end of this test
    // reads those lines.
    if (heartRate)
        command.replace(QLatin1String("tools/device-simulator "),
                        QLatin1String("tools/device-simulator --verbose "));
    // Matches one leading assignment whose value has no spaces. "A=1 B=2 prog" takes two rounds: A
    // and B go into the environment and "prog" is left. They have to go, because a shell given
    // "exec A=1 prog" would look for a program called "A=1". The path replacements above come
    // first, as they also change values in these assignments.
    const QRegularExpression assignment(QStringLiteral("^(\\w+)=(\\S+) "));
    for (QRegularExpressionMatch match = assignment.match(command); match.hasMatch();
         match = assignment.match(command)) {
        environment.insert(match.captured(1), match.captured(2));
        command.remove(0, match.capturedLength());
    }

    Run run;
    run.process.setWorkingDirectory(QStringLiteral(CORVINA_SOURCE_DIR));
    run.process.setProcessEnvironment(environment);
    // One channel for both streams, so that collect() sees errors and warnings as well.
    run.process.setProcessChannelMode(QProcess::MergedChannels);
    // Runs only while events are processed, which the waiting macro below does. The capture by
    // reference holds because the connection ends with the process, a member of run.
    connect(&run.process, &QProcess::readyRead, this, [&run] { run.collect(); });
    // With exec the shell becomes the command, so terminate() in ~Run() reaches the simulator
    // itself and not a shell in front of it.
    run.process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("exec ") + command});
    QVERIFY(run.process.waitForStarted());

    const auto seenAll = [&] {
        int at = 0;
        for (const QString &pattern : qAsConst(expected)) {
            // Ordered, the search starts after the previous hit, so one line cannot serve two
            // patterns; unordered, it starts at 0 each time.
            at = run.find(QRegularExpression(pattern), ordered ? at : 0);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    };
    // Also stops waiting when the process has ended, since nothing more can come. The check after
    // it then tells success from an early exit.
    QTRY_VERIFY2_WITH_TIMEOUT(seenAll() || run.process.state() == QProcess::NotRunning,
                              qPrintable(run.lines.join(QLatin1Char('\n'))), 90000);
    QVERIFY2(seenAll(),
             qPrintable(command + QLatin1Char('\n') + run.lines.join(QLatin1Char('\n'))));
    // Whatever else it printed is on the pages.
    QStringList undocumented;
    for (const QString &line : qAsConst(run.lines)) {
        // Blank lines, the program's own messages and the simulator's reports need no entry in the
        // pages.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("qml: "))
            || line.startsWith(QLatin1String("device-simulator: ")))
            continue;
        if (std::none_of(m_documented.cbegin(), m_documented.cend(),
                         [&](const QRegularExpression &pattern) {
                             return pattern.match(line).hasMatch();
                         }))
            undocumented.append(line);
    }
    QVERIFY2(undocumented.isEmpty(),
             qPrintable(QStringLiteral("lines in neither docs/messages.md nor the warnings of "
                                       "docs/getting-started.md:\n")
                        + undocumented.join(QLatin1Char('\n'))));
    // Discovery lists no pseudo-terminal, not even the simulator's.
    QCOMPARE(run.find(QRegularExpression(QStringLiteral("^qml: (found|listed:).*/dev/pts/"))), -1);

    if (heartRate) {
        // Each value decoded is one the simulator sent, in the order sent.
        const QRegularExpression sent(QStringLiteral("notifies 00 [0-9a-f]{2}: (\\d+) bpm$"));
        const QRegularExpression decoded(QStringLiteral("^qml: heart rate (\\d+) bpm$"));
        QStringList sentRates;
        QStringList decodedRates;
        for (const QString &line : qAsConst(run.lines)) {
            const QRegularExpressionMatch isSent = sent.match(line);
            if (isSent.hasMatch())
                sentRates.append(isSent.captured(1));
            const QRegularExpressionMatch isDecoded = decoded.match(line);
            if (isDecoded.hasMatch())
                decodedRates.append(isDecoded.captured(1));
        }
        // At least two decoded values are certain by now, as seenAll() asked for them, so an empty
        // list means that the simulator's report was not recognised.
        QVERIFY2(!sentRates.isEmpty(), qPrintable(run.lines.join(QLatin1Char('\n'))));
        int next = 0;
        for (const QString &rate : qAsConst(decodedRates)) {
            // The decoded values must be a subsequence of the sent ones. With 70 71 72 sent, 70 72
            // passes, as a value may be missed, but 72 70 fails: after 72 the search starts past
            // the end.
            next = sentRates.indexOf(rate, next);
            QVERIFY2(next >= 0,
                     qPrintable(QStringLiteral("decoded %1 bpm, sent %2")
                                        .arg(rate, sentRates.join(QLatin1Char(' ')))));
            ++next;
        }
    }
    if (program == QLatin1String("nmea-logger.qml")) {
        // The index is valid because seenAll() has already found this line. The path is its last
        // word, as the pattern allows no space in it.
        const QString line = run.lines.at(run.find(QRegularExpression(expected.first())));
        const QString log = readText(line.section(QLatin1Char(' '), -1));
        // An unreadable log comes back empty and fails here too.
        QVERIFY2(log.startsWith(QLatin1String("$GP")), qPrintable(log.left(200)));
    }
}

void tst_GettingStarted::simulatorHelpNamesTheDevices()
{
    QProcess help;
    help.start(QStringLiteral(CORVINA_SOURCE_DIR "/tools/device-simulator"),
               {QStringLiteral("--help")});
    // Also false if the program could not be started, so this one check covers both cases.
    QVERIFY(help.waitForFinished(30000));
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char *part : {"\"Corvina HR-1\"", "\"Corvina Sensor\"", "\"Corvina BT-GPS\"",
                             "\"Corvina LE-GPS\"",
                             "$PCRVA,ECHO,", "$CORVINA_VIRTUAL_GPS_PORT"})
        QVERIFY2(text.contains(QLatin1String(part)), part);
}

// As the page says: qml ends at once on a file whose root is a QtObject, such as the components
// of docs/examples.
void tst_GettingStarted::componentsNeedTheirProgram_data()
{
    QTest::addColumn<QString>("file");
    const QString dir = QStringLiteral(CORVINA_SOURCE_DIR "/docs/examples");
    // The whole line must match from its first column, so an indented QtObject inside another root
    // does not count.
    const QRegularExpression root(QStringLiteral("^QtObject \\{$"),
                                  QRegularExpression::MultilineOption);
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.qml")}, QDir::Files);
    for (const QString &file : files) {
        if (root.match(readText(dir + QLatin1Char('/') + file)).hasMatch())
            QTest::newRow(qPrintable(file)) << file;
    }
}

void tst_GettingStarted::componentsNeedTheirProgram()
{
    QFETCH(QString, file);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    if (!QStringLiteral(SANITIZER_RUNTIME).isEmpty())
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SANITIZER_RUNTIME));
    Run run;
    run.process.setWorkingDirectory(QStringLiteral(CORVINA_SOURCE_DIR));
    run.process.setProcessEnvironment(environment);
    run.process.setProcessChannelMode(QProcess::MergedChannels);
    // Started directly, without shell or simulator: the program is expected to stop while loading,
    // before any device matters.
    run.process.start(QStringLiteral(CORVINA_QML_RUNTIME),
                      {QStringLiteral("-I"), QStringLiteral(CORVINA_IMPORT_DIR),
                       QStringLiteral("docs/examples/") + file});
    // A component that does load would keep running, fail this wait and be ended by ~Run().
    QVERIFY(run.process.waitForFinished(60000));
    // Nothing is connected to readyRead here; QProcess has buffered the output, and one call after
    // the exit turns it into lines.
    run.collect();
    QVERIFY2(run.find(QRegularExpression(QStringLiteral("Did not load any objects, exiting\\.$")))
                     >= 0,
             qPrintable(run.lines.join(QLatin1Char('\n'))));
}

// No GUI application is needed in the test itself, since the windows belong to the child
// processes; it does need the event loop that this main provides.
QTEST_GUILESS_MAIN(tst_GettingStarted)
#include "tst_gettingstarted.moc"
