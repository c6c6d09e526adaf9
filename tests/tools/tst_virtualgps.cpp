/*
 * Runs the virtual-gps program as a child process, takes the terminal path it prints as its first
 * line, opens that path as a serial port and compares what arrives with the recording. Received
 * bytes are cut by completeLines() into lines and by firstGroups() into groups that begin with the
 * same sentence type, so a stream stopped at a random point can still be compared. Other cases
 * check the bundled recording itself, the ways the program is stopped, and its exit when a
 * terminal call fails through a preloaded library.
 */
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// True if the two hex digits after the star equal the XOR of the bytes between '$' and '*'. A line
// with fewer than two characters after the star is refused first, and a line end behind the digits
// does no harm.
bool checksumMatches(const QByteArray &line)
{
    const int star = line.indexOf('*');
    if (!line.startsWith('$') || star < 0 || line.size() < star + 3)
        return false;
    quint8 sum = 0;
    for (int i = 1; i < star; ++i)
        sum ^= quint8(line.at(i));
    return line.mid(star + 1, 2) == QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

// "$GPRMC,000001.00,V" gives "$GPRMC".
QByteArray address(const QByteArray &line)
{
    return line.left(line.indexOf(','));
}

// Complete lines of a stream, line ends kept; a trailing piece without its line end is dropped.
QList<QByteArray> completeLines(const QByteArray &stream)
{
    QList<QByteArray> lines;
    int start = 0;
    // "a\nb\nc" gives "a\n" and "b\n"; no line end follows "c", so the loop ends without it.
    for (int end = stream.indexOf('\n'); end >= 0; end = stream.indexOf('\n', start)) {
        lines.append(stream.mid(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

// The lines of the first count groups, a group beginning at each line with the first's address.
QList<QByteArray> firstGroups(const QList<QByteArray> &lines, int count)
{
    // With the addresses A B A C A and a count of 2, the third A makes groups 3 and the first four
    // lines are returned. If fewer groups follow, all lines come back, and the last group may then
    // be incomplete. An empty list never reaches first().
    int groups = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (address(lines.at(i)) == address(lines.first()) && ++groups > count)
            return lines.mid(0, i);
    }
    return lines;
}

// A file that cannot be opened reads as empty, so callers see it as missing content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gone, or a zombie that whoever inherited it has not reaped yet.
bool processEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The program name in parentheses may contain a ')', hence the last one; the state letter
    // stands two characters after it.
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

// Starts the program and returns its first line, the terminal's path. The result is empty if the
// program does not start, or if it ends or stays silent before a line is complete.
QString startReplay(QProcess &gps, const QStringList &arguments)
{
    gps.start(QStringLiteral(VIRTUAL_GPS), arguments, QIODevice::ReadOnly);
    if (!gps.waitForStarted())
        return {};
    // waitForReadyRead() may return with part of a line, so the loop goes on until a whole one is
    // there. It turns false when the process ends or its timeout passes, which keeps the loop
    // finite.
    while (!gps.canReadLine() && gps.waitForReadyRead()) { }
    return QString::fromLocal8Bit(gps.readLine()).trimmed();
}

} // namespace

// Each case starts its own program and so has its own terminal; nothing is carried from one to the
// next.
class tst_VirtualGps : public QObject
{
    Q_OBJECT

private slots:
    void bundledRecording();
    void replaysInOrder_data();
    void replaysInOrder();
    void lateReaderGetsTheStart_data();
    void lateReaderGetsTheStart();
    void stops_data();
    void stops();
    void terminalCallFails_data();
    void terminalCallFails();
};

// Walks the recording with the time the next RMC must have. Each RMC closes the group before it,
// which must have held all six types, and opens a new one exactly a second later.
void tst_VirtualGps::bundledRecording()
{
    const QList<QByteArray> lines = completeLines(readFile(QStringLiteral(BUNDLED_RECORDING)));
    QVERIFY(lines.size() > 60 * 6);
    // Stays invalid until the first RMC, which marks that there is no earlier group to check yet.
    QTime expectedTime;
    QSet<QByteArray> groupTypes;
    const QSet<QByteArray> fullGroup {"$GPRMC", "$GPVTG", "$GPGGA", "$GPGSA", "$GPGSV", "$GPGLL"};
    for (const QByteArray &line : lines) {
        QVERIFY2(line.endsWith("\r\n") && line.count('\n') == 1, line.constData());
        QVERIFY2(checksumMatches(line), line.constData());
        if (address(line) == "$GPRMC") {
            if (expectedTime.isValid())
                QCOMPARE(groupTypes, fullGroup);
            // "$GPRMC," is 7 characters long, so "$GPRMC,000001.00" gives "000001", and the next
            // RMC must then say 000002.
            const QTime time = QTime::fromString(QString::fromLatin1(line.mid(7, 6)),
                                                 QStringLiteral("hhmmss"));
            QVERIFY2(time.isValid(), line.constData());
            if (expectedTime.isValid())
                QCOMPARE(time, expectedTime);
            // addSecs() wraps at midnight, so a recording may run past it.
            expectedTime = time.addSecs(1);
            groupTypes.clear();
        }
        QVERIFY2(expectedTime.isValid(), "the recording starts with an RMC sentence");
        // A set, so a type that comes several times in a group counts once.
        groupTypes.insert(address(line));
    }
    // No RMC follows the last group, so it is checked here.
    QCOMPARE(groupTypes, fullGroup);
}

void tst_VirtualGps::replaysInOrder_data()
{
    QTest::addColumn<QByteArray>("recording");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("minimumGroups");

    // An empty recording stands for the bundled one. At 4 groups a second for 1.2 seconds about 4
    // are due; asking for 2 leaves room for a slow machine. The short recording below has 3
    // groups, so its minimum of 7 is reached only in the third pass.
    QTest::newRow("bundled recording, from its first fix group") << QByteArray() << 4.0 << 1.2 << 2;
    // Three short groups, LF line ends and a blank line: the replay loops several times and
    // sends CR LF.
    QTest::newRow("short recording loops, CR LF line ends")
            << QByteArray("$GPRMC,000001.00,V,,,,,,,010124,,,N*7A\n"
                          "$GPGLL,,,,,000001.00,V,N*4B\n"
                          "\n"
                          "$GPRMC,000002.00,V,,,,,,,010124,,,N*79\n"
                          "$GPRMC,000003.00,V,,,,,,,010124,,,N*78\n"
                          "$GPGLL,,,,,000003.00,V,N*49\n")
            << 20.0 << 1.2 << 7;
}

void tst_VirtualGps::replaysInOrder()
{
    QFETCH(QByteArray, recording);
    QFETCH(double, rate);
    QFETCH(double, duration);
    QFETCH(int, minimumGroups);

    QStringList arguments {QStringLiteral("--rate"), QString::number(rate),
                           QStringLiteral("--duration"), QString::number(duration)};
    QByteArray expected = readFile(QStringLiteral(BUNDLED_RECORDING));
    QTemporaryDir dir;
    if (!recording.isEmpty()) {
        QFile file(dir.filePath(QStringLiteral("recording.nmea")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recording);
        // Closing writes the buffered text out before the program opens the file.
        file.close();
        arguments << QStringLiteral("--recording") << file.fileName();
        // Builds what must arrive: the blank line goes first, then each LF becomes CR LF. The
        // other way round, the blank line would be "\r\n\r\n" and no longer match.
        expected = recording.replace("\n\n", "\n").replace("\n", "\r\n");
    }
    const QList<QByteArray> expectedLines = completeLines(expected);

    QProcess gps;
    const QString path = startReplay(gps, arguments);
    QVERIFY2(path.startsWith(QLatin1String("/dev/pts/")), qPrintable(path));
    QSerialPort port(path);
    QVERIFY2(port.open(QIODevice::ReadOnly), qPrintable(port.errorString()));
    QByteArray received;
    connect(&port, &QSerialPort::readyRead, this, [&] { received += port.readAll(); });
    // The event loop runs in this wait, and with it the reading of the port. The limit is the
    // duration plus ten seconds, 11200 ms for 1.2.
    QTRY_VERIFY_WITH_TIMEOUT(gps.state() == QProcess::NotRunning, int(duration * 1000) + 10000);
    // The replay ends after its time limit, by itself and without error.
    QCOMPARE(gps.exitStatus(), QProcess::NormalExit);
    QCOMPARE(gps.exitCode(), 0);
    port.close();

    const QList<QByteArray> lines = completeLines(received);
    const QByteArray head = address(expectedLines.first());
    // Counts the groups begun, for the limits below: at rate 20 for 1.2 seconds at least 7 and at
    // most 24 + 2.
    int groups = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines.at(i), expectedLines.at(i % expectedLines.size()));
        QVERIFY2(checksumMatches(lines.at(i)), lines.at(i).constData());
        if (address(lines.at(i)) == head)
            ++groups;
    }
    QVERIFY2(groups >= minimumGroups, qPrintable(QString::number(groups)));
    // Paced: never more groups than the time limit allows.
    QVERIFY2(groups <= int(rate * duration) + 2, qPrintable(QString::number(groups)));
}

void tst_VirtualGps::lateReaderGetsTheStart_data()
{
    QTest::addColumn<bool>("dropsInput");

    QTest::newRow("reads what it finds") << false;
    // As a program does as it opens a port, and this module's serial device does: the drop may
    // take the first group, written as the port opened.
    QTest::newRow("drops what it finds") << true;
}

// The replay waits for its first reader: one that comes late still gets the recording from its
// start.
void tst_VirtualGps::lateReaderGetsTheStart()
{
    QFETCH(bool, dropsInput);
    const QList<QByteArray> recording = completeLines(readFile(QStringLiteral(BUNDLED_RECORDING)));

    QProcess gps;
    // Twenty groups a second: a reader that comes a quarter of a second late has missed five.
    const QString path = startReplay(gps, {QStringLiteral("--rate"), QStringLiteral("20")});
    QVERIFY2(path.startsWith(QLatin1String("/dev/pts/")), qPrintable(path));
    // The time a slow reader takes to come, as qml under load does.
    QTest::qWait(250);
    QSerialPort port(path);
    QVERIFY2(port.open(QIODevice::ReadOnly), qPrintable(port.errorString()));
    if (dropsInput)
        port.clear(QSerialPort::Input);
    QByteArray received;
    connect(&port, &QSerialPort::readyRead, this, [&] { received += port.readAll(); });
    // Five RMC sentences mean that four groups are complete. That leaves the three compared below
    // even if the first was dropped.
    QTRY_VERIFY(received.count("$GPRMC") > 4);
    port.close();
    // Started without a duration, the replay goes on until it is told to end.
    gps.terminate();
    QVERIFY(gps.waitForFinished());

    QList<QByteArray> lines = firstGroups(completeLines(received), 3);
    QList<QByteArray> expected = firstGroups(recording, 3);
    // If the drop took the first group, the comparison starts at the second: the size of the first
    // group is the number of lines to skip. Losing more than that still fails. value(0) gives an
    // empty line for an empty list, where first() must not be called.
    if (dropsInput && lines.value(0) != expected.first())
        expected = firstGroups(recording.mid(firstGroups(recording, 1).size()), 3);
    QCOMPARE(lines, expected);
}

void tst_VirtualGps::stops_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("throughParent");

    QTest::newRow("SIGTERM") << SIGTERM << false;
    QTest::newRow("SIGINT (Ctrl-C)") << SIGINT << false;
    QTest::newRow("SIGHUP (terminal closed)") << SIGHUP << false;
    // Here the signal goes to the parent shell by way of QProcess::kill(), which sends SIGKILL
    // itself; the column is not read on this path.
    QTest::newRow("parent killed") << SIGKILL << true;
}

void tst_VirtualGps::stops()
{
    QFETCH(int, signal);
    QFETCH(bool, throughParent);

    if (!throughParent) {
        QProcess gps;
        // The path has been printed before the signal is sent, so the program is past setting up
        // its terminal.
        QVERIFY(!startReplay(gps, {}).isEmpty());
        ::kill(pid_t(gps.processId()), signal);
        QTRY_VERIFY(gps.state() == QProcess::NotRunning);
        // A signal left to its default action would show as a crash exit, so the program has to
        // handle it and return 0.
        QCOMPARE(gps.exitStatus(), QProcess::NormalExit);
        QCOMPARE(gps.exitCode(), 0);
        return;
    }

    // The replay runs under a shell that is then killed.
    QProcess shell;
    // $0 is the argument after the script, the program's path. The shell starts it in the
    // background, prints its pid with $! and stays alive in wait until it is killed.
    shell.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("\"$0\" & echo $!; wait"),
                 QStringLiteral(VIRTUAL_GPS)},
                QIODevice::ReadOnly);
    QVERIFY(shell.waitForStarted());
    pid_t replay = 0;
    bool started = false;
    // Shell and replay write to the same pipe, so the pid and the path may come in either order,
    // and both are needed before the kill.
    while (!(replay && started) && shell.waitForReadyRead()) {
        while (shell.canReadLine()) {
            const QByteArray line = shell.readLine().trimmed();
            if (line.startsWith("/dev/pts/"))
                started = true;
            else
                replay = pid_t(line.toInt());
        }
    }
    QVERIFY(replay > 0 && started);
    shell.kill();
    QVERIFY(shell.waitForFinished());
    // The replay is the shell's child, not this test's, so its end has to be seen through /proc.
    QTRY_VERIFY(processEnded(replay));
}

// Each message ends with the system's text for the errno the preloaded function sets: ENODEV for
// ttyname, EIO for tcgetattr.
void tst_VirtualGps::terminalCallFails_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("ttyname gives no name") << QStringLiteral(FAILING_TTYNAME)
                                           << QByteArray("virtual-gps: ttyname: No such device\n");
    QTest::newRow("tcgetattr fails") << QStringLiteral(FAILING_TCGETATTR)
                                     << QByteArray("virtual-gps: tcgetattr: Input/output error\n");
}

void tst_VirtualGps::terminalCallFails()
{
    QFETCH(QString, library);
    QFETCH(QByteArray, message);

    QProcess gps;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The dynamic linker searches the preloaded library before the C library, so the program's
    // call lands in the failing version.
    environment.insert(QStringLiteral("LD_PRELOAD"), library);
    // The sanitizer runtime need not come first: the preloaded library only replaces one call.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS"))
                               + QStringLiteral(":verify_asan_link_order=0"));
    gps.setProcessEnvironment(environment);
    // Not through startReplay(), which would take the first line from standard output; here that
    // output must be checked as empty.
    gps.start(QStringLiteral(VIRTUAL_GPS), QStringList());
    QVERIFY(gps.waitForFinished());
    QCOMPARE(gps.exitStatus(), QProcess::NormalExit);
    QCOMPARE(gps.exitCode(), 1);
    // No terminal path for a caller to open, and the reason on standard error.
    QCOMPARE(gps.readAllStandardOutput(), QByteArray());
    // Compared whole, so nothing besides the one message may be printed.
    QCOMPARE(gps.readAllStandardError(), message);
}

QTEST_GUILESS_MAIN(tst_VirtualGps)
#include "tst_virtualgps.moc"
