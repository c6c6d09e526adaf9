/*
 * Runs the nmea-console executable as a child process and checks its exit code, standard output
 * and standard error against fixed texts, patterns and the positions of a bundled recording.
 * Receivers are played by pseudo-terminals or by the console's own virtual GPS. Most tests start a
 * console of their own, while decodes() and endsOnCtrlC() share one through startConsole(), which
 * collects its output line by line for waitForDecodedLine(). Qt Test runs the slots in the order
 * of their declaration, and the shared console needs that order, because endsOnCtrlC() ends it.
 * When the tests run as root, the permission cases go through startUnprivileged(), which runs a
 * copy of the console under another uid.
 */
#include "ptypair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Decoded fix lines begin with the time of the fix.
const QRegularExpression decodedLine(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d\\S* UTC|--:--:--) "));

// Turns an NMEA coordinate into the signed decimal text the console prints. The value needs a
// decimal point with at least two minute digits before it.
QString coordinateText(const QByteArray &value, const QByteArray &hemisphere)
{
    const int dot = value.indexOf('.');
    // The two digits before the point are whole minutes and what precedes them is degrees, so
    // latitudes and longitudes need no separate widths. "4916.4500" has its point at 4 and gives
    // 49 + 16.45 / 60 = 49.274167; "12311.1200" has it at 5 and gives 123 + 11.12 / 60 =
    // 123.185333.
    const double degrees = value.left(dot - 2).toDouble() + value.mid(dot - 2).toDouble() / 60;
    return QString::number(hemisphere == "S" || hemisphere == "W" ? -degrees : degrees, 'f', 6);
}

// "hh:mm:ss.ss" to the latitude and longitude of the recording's GGA sentence at that time.
QHash<QString, QPair<QString, QString>> recordedPositions()
{
    QHash<QString, QPair<QString, QString>> positions;
    QFile file(QStringLiteral(BUNDLED_RECORDING));
    // An unreadable recording gives an empty hash, and the caller then fails at the first position
    // it looks up.
    if (!file.open(QIODevice::ReadOnly))
        return positions;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.split(',');
        // The size check keeps f.at(1) to f.at(5) in range; sentences without a latitude carry no
        // position to compare with.
        if (f.size() < 7 || f.at(0) != "$GPGGA" || f.at(2).isEmpty())
            continue;
        const QByteArray &t = f.at(1);
        const QString time = QString::fromLatin1(t.left(2) + ':' + t.mid(2, 2) + ':' + t.mid(4));
        // The time "120000.00" becomes the key "12:00:00.00", the form in which the console prints
        // it. A second sentence with the same time replaces the first.
        positions.insert(time,
                         {coordinateText(f.at(2), f.at(3)), coordinateText(f.at(4), f.at(5))});
    }
    return positions;
}

// Copies a file or a directory tree, readable by every user.
bool copyReadable(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
            | QFile::ReadOther;
    // Execute permission lets other users enter a directory as well as run a program, so both get
    // this set.
    const QFile::Permissions searchable =
            readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (!source.isDir()) {
        // QFile::copy() does not overwrite: an existing target makes the whole copy fail.
        return QFile::copy(from, to)
                && QFile::setPermissions(to, source.isExecutable() ? searchable : readable);
    }
    // The permissions are set explicitly because the umask may have taken some away from the new
    // directory.
    if (!QDir().mkpath(to) || !QFile::setPermissions(to, searchable))
        return false;
    // Without NoDotAndDotDot the recursion would follow "." and ".." and not end.
    const QStringList entries =
            QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!copyReadable(from + QLatin1Char('/') + entry, to + QLatin1Char('/') + entry))
            return false;
    }
    return true;
}

// The console and the module under dir, with the environment to run that copy: the import path
// of the copy, and copies of the suppression files the sanitizers' options name.
bool copyForOthers(const QString &dir, QProcessEnvironment *environment)
{
    // QTemporaryDir makes its directory accessible to its owner alone, so it has to be opened
    // before another user can reach anything below it. The bin directory is made here because
    // copyReadable() creates no parent for a single file.
    if (!QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                            | QFile::ReadGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::ExeOther)
        || !QDir(dir).mkdir(QStringLiteral("bin"))
        || !copyReadable(QStringLiteral(NMEA_CONSOLE), dir + QLatin1String("/bin/nmea-console"))
        || !copyReadable(QStringLiteral(IMPORT_DIR), dir + QLatin1String("/qml")))
        return false;
    environment->insert(QStringLiteral("QML2_IMPORT_PATH"), dir + QLatin1String("/qml"));
    // Matches the path alone, up to the colon or space that separates sanitizer options: in
    // "suppressions=/src/a.supp:verbosity=1" it finds "/src/a.supp".
    const QRegularExpression suppressions(QStringLiteral("(?<=suppressions=)[^: ]+"));
    for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        // An unset variable reads as an empty string, which does not match and is left unset.
        QString options = environment->value(QLatin1String(name));
        const QRegularExpressionMatch file = suppressions.match(options);
        if (!file.hasMatch())
            continue;
        // The variable's name keeps the copies apart; two variables may name the same file, and a
        // shared target would make the second copy fail.
        const QString copy = QStringLiteral("%1/%2.supp").arg(dir, QLatin1String(name));
        if (!copyReadable(file.captured(), copy))
            return false;
        // Replaces by position, so the other options in the variable stay as they were.
        options.replace(file.capturedStart(), file.capturedLength(), copy);
        environment->insert(QLatin1String(name), options);
    }
    return true;
}

// What keeps a port from opening, set up on a pseudo-terminal (or no port at all).
enum class Obstacle { NoSuchPort, ModeCleared, OtherGroup, HeldExclusively, LockedByQt };

// Root opens a port whatever its mode and passes an exclusive hold; this user does not.
constexpr uid_t unprivilegedId = 65534;

} // namespace

// Lets an Obstacle travel through the test table's columns and QFETCH. The macro specializes a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Obstacle)

class tst_NmeaConsole : public QObject
{
    Q_OBJECT

private slots:
    void replaysVirtualGps();
    void refusesUnknownArguments_data();
    void refusesUnknownArguments();
    void unopenablePort();
    void namesWhyPortDoesNotOpen_data();
    void namesWhyPortDoesNotOpen();
    void decodes_data();
    void decodes();
    // Has to stay after decodes(), whose rows need the shared console still running.
    void endsOnCtrlC();
    void failsWhenReceiverGoes_data();
    void failsWhenReceiverGoes();

private:
    bool startConsole();
    bool waitForDecodedLine(QString *line);
    bool startUnprivileged(QProcess *console, const QStringList &arguments, QString *why);

    // Made by the first startUnprivileged() call that needs it and kept for later rows; the
    // directory is deleted together with this object.
    std::unique_ptr<QTemporaryDir> m_readableCopy;
    // Filled along with m_readableCopy and meaningful only while that is set, since its paths
    // point into the copy.
    QProcessEnvironment m_environment;
    // Declared before m_console so that it is destroyed after it: the console is gone before its
    // terminal closes.
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<QProcess> m_console;
    QStringList m_lines;
    // Index of the first entry of m_lines that waitForDecodedLine() has not looked at yet. It is
    // kept between rows, so one row does not get a line another has taken.
    int m_nextLine = 0;
};

// Without --port the console reads its virtual GPS, here for three seconds. Its output is read
// once the process has ended, from what QProcess buffered meanwhile.
void tst_NmeaConsole::replaysVirtualGps()
{
    QProcess console;
    console.start(QStringLiteral(NMEA_CONSOLE),
                  {QStringLiteral("--duration"), QStringLiteral("3")});
    QVERIFY(console.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(console.state() == QProcess::NotRunning, 30000);
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 0);
    // Binding the device to the source and unbinding it at the end warn of signals a serial
    // port does not have, and Qt warns that this machine runs no BlueZ; the console keeps them
    // out of its output.
    const QString errors = QString::fromLocal8Bit(console.readAllStandardError());
    QVERIFY2(!errors.contains(QLatin1String("No such signal")), qPrintable(errors));
    QVERIFY2(!errors.contains(QLatin1String("running Bluez")), qPrintable(errors));

    const QStringList lines = QString::fromLocal8Bit(console.readAllStandardOutput()).split('\n');
    QVERIFY2(lines.first().contains(QRegularExpression(
                     QStringLiteral("^Reading /dev/pts/\\d+ at 4800 baud \\(virtual GPS\\)$"))),
             qPrintable(lines.first()));
    QVERIFY(lines.filter(QRegularExpression(QStringLiteral("^Serial ports listed by discovery: ")))
                    .size()
            == 1);

    // Every position printed is the recording's, in signed decimal degrees.
    const auto positions = recordedPositions();
    // Captures the time, the sentence type, the latitude and the longitude. Lines without a
    // position do not match and are passed over below.
    const QRegularExpression fix(
            QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d) UTC  GP(RMC|GGA|GLL)  "
                           "+(-?\\d+\\.\\d{6}) +(-?\\d+\\.\\d{6})  "));
    QSet<QString> typesWithFix;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = fix.match(line);
        if (!match.hasMatch())
            continue;
        // RMC and GLL lines are held against the GGA position of the same time too, so the three
        // types have to agree with each other.
        QVERIFY2(positions.contains(match.captured(1)), qPrintable(line));
        QCOMPARE(match.captured(3), positions.value(match.captured(1)).first);
        QCOMPARE(match.captured(4), positions.value(match.captured(1)).second);
        typesWithFix.insert(match.captured(2));
        if (match.captured(2) == QLatin1String("GGA"))
            QVERIFY2(line.contains(QRegularExpression(
                             QStringLiteral("  fix [12] \\((GPS|DGPS)\\), \\d+ satellites$"))),
                     qPrintable(line));
    }
    // Also catches a run in which no line matched, where the loop above would have checked
    // nothing.
    QCOMPARE(typesWithFix, (QSet<QString> {"RMC", "GGA", "GLL"}));

    // The run ends with a line of its own, counting the decoded lines.
    const QStringList printed = lines.filter(QRegularExpression(QStringLiteral(".")));
    // The filter above drops empty strings, among them the one split() leaves after the final
    // newline, so last() is the last line with text.
    const QRegularExpressionMatch closing =
            QRegularExpression(QStringLiteral("^Done after \\d+\\.\\d s: (\\d+) position "
                                              "sentences decoded$"))
                    .match(printed.last());
    QVERIFY2(closing.hasMatch(), qPrintable(printed.last()));
    // decodedLine also accepts "--:--:--" in place of a time, so lines without a fix time count
    // here although the position check skipped them.
    QCOMPARE(closing.captured(1).toInt(), printed.filter(decodedLine).size());
}

void tst_NmeaConsole::refusesUnknownArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("options after --: not options")
            << QStringList {QStringLiteral("--"), QStringLiteral("--port"), QStringLiteral("X")}
            << "unknown argument '--port'";
    QTest::newRow("a word of its own") << QStringList {QStringLiteral("ttyUSB0")}
                                       << "unknown argument 'ttyUSB0'";
    QTest::newRow("an option it does not have")
            << QStringList {QStringLiteral("--colour")} << "Unknown option 'colour'.";
}

void tst_NmeaConsole::refusesUnknownArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QProcess console;
    console.start(QStringLiteral(NMEA_CONSOLE), arguments);
    QVERIFY(console.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(console.state() == QProcess::NotRunning, 30000);
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    // Wrong arguments end with 2; a port that cannot be opened or that goes away ends with 1, as
    // the other tests check.
    QCOMPARE(console.exitCode(), 2);
    const QString errors = QString::fromLocal8Bit(console.readAllStandardError());
    QVERIFY2(errors.startsWith(QLatin1String("nmea-console: ") + error + QLatin1String("\nUsage: ")),
             qPrintable(errors));
    // Standard output stays empty, so a script reading it does not take the usage text for data.
    QCOMPARE(console.readAllStandardOutput(), QByteArray());
}

void tst_NmeaConsole::unopenablePort()
{
    QProcess console;
    console.start(QStringLiteral(NMEA_CONSOLE),
                  {QStringLiteral("--port"), QStringLiteral("/dev/no-such-port")});
    QVERIFY(console.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(console.state() == QProcess::NotRunning, 30000);
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(console.readAllStandardError())
                    .contains(QLatin1String(
                            "nmea-console: cannot open serial port /dev/no-such-port")));
    QVERIFY(!QString::fromLocal8Bit(console.readAllStandardOutput()).contains(decodedLine));
}

// Each cause is a regular expression, hence the escaped parentheses. The placeholders are filled
// in by namesWhyPortDoesNotOpen(), since path, group and pid are known only at run time.
void tst_NmeaConsole::namesWhyPortDoesNotOpen_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<bool>("unprivileged");
    // After "cannot open serial port <name>: "; <path> stands for the port's path, <group> for the
    // group the port was given, <user> for the console's user and <pid> for this test's process.
    QTest::addColumn<QString>("cause");

    QTest::newRow("no such port: names the ports there are")
            << Obstacle::NoSuchPort << false
            << "no such port \\(<path> does not exist\\); (serial ports on this machine: "
               ".+|no serial port found on this machine)";
    QTest::newRow("mode cleared: permission denied, no group may open it")
            << Obstacle::ModeCleared << true
            << "permission denied: <path> is c---------, owner \\S+, group \\S+; its mode lets no "
               "group read and write it: .+";
    QTest::newRow("open to a group the user is not in: the group to join")
            << Obstacle::OtherGroup << true
            << "permission denied: <path> is crw-rw----, owner root, group <group>; join group "
               "<group>, then log in again: usermod -aG <group> <user> \\(as root\\)";
    QTest::newRow("held open exclusively: busy")
            << Obstacle::HeldExclusively << true
            << "the port is busy: another program has it open exclusively( \\(.+\\))?; end "
               "it or pick another port";
    // Qt Serial Port's lock stops even root; a user that is not root meets the exclusive hold
    // that comes with it first.
    QTest::newRow("open in another Qt Serial Port program: busy, naming it")
            << Obstacle::LockedByQt << false
            << "the port is busy: another program has (locked it|it open exclusively) "
               "\\([^;]*tst_nmeaconsole \\(pid <pid>\\)[^;]*\\); end it or pick another port";
}

// Puts the obstacle on a fresh pseudo-terminal, runs the console against it and matches its error
// line with the row's cause. The obstacle has to stay in place until the console has ended.
void tst_NmeaConsole::namesWhyPortDoesNotOpen()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(bool, unprivileged);
    QFETCH(QString, cause);

    PtyPair pty;
    QVERIFY(pty.isValid());
    const QString path = obstacle == Obstacle::NoSuchPort ? QStringLiteral("/dev/ttyDOESNOTEXIST")
                                                          : pty.slavePath();
    const QByteArray localPath = QFile::encodeName(path);
    const group *dialout = getgrnam("dialout");
    // A system without a dialout group uses gid 0 instead; the expected name is looked up from the
    // same gid further down.
    const gid_t portGroup = dialout ? dialout->gr_gid : 0;
    // Opened only in the LockedByQt case. It lives until the end of the test, so the lock outlasts
    // the console's attempt.
    QSerialPort holder(path);
    int exclusiveFd = -1;
    switch (obstacle) {
    case Obstacle::NoSuchPort:
        break;
    case Obstacle::ModeCleared:
        QVERIFY(::chmod(localPath.constData(), 0) == 0);
        break;
    case Obstacle::OtherGroup:
        if (::geteuid() != 0)
            QSKIP("giving the port to another group needs root");
        QVERIFY(::chown(localPath.constData(), 0, portGroup) == 0);
        QVERIFY(::chmod(localPath.constData(), 0660) == 0);
        break;
    case Obstacle::HeldExclusively:
        // Everyone may read and write the port, so that the exclusive hold and not the mode is
        // what stops the console.
        QVERIFY(::chmod(localPath.constData(), 0666) == 0);
        // O_NOCTTY keeps the terminal from becoming this process's controlling terminal, and
        // O_CLOEXEC keeps the console from inheriting the descriptor.
        exclusiveFd = ::open(localPath.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(exclusiveFd >= 0);
        QVERIFY(::ioctl(exclusiveFd, TIOCEXCL) == 0);
        break;
    case Obstacle::LockedByQt:
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
        break;
    }

    // The name as a user gives it: without /dev/ when it is there.
    const QString portName = path.mid(QStringLiteral("/dev/").size());
    const QStringList arguments {QStringLiteral("--port"), portName};
    QProcess console;
    // Only root has to change user; for anyone else the mode and the exclusive hold already apply.
    if (unprivileged && ::geteuid() == 0) {
        QString why;
        if (!startUnprivileged(&console, arguments, &why))
            QSKIP(qPrintable(why));
    } else {
        console.start(QStringLiteral(NMEA_CONSOLE), arguments);
    }
    QVERIFY(console.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(console.state() == QProcess::NotRunning, 30000);
    if (exclusiveFd >= 0)
        ::close(exclusiveFd);
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 1);

    // The user's name matters only to the OtherGroup row, which is skipped unless the test runs as
    // root, so there the console does run under unprivilegedId.
    const passwd *user = getpwuid(unprivileged ? unprivilegedId : ::geteuid());
    QVERIFY(user);
    // getgrgid() may reuse the storage behind dialout, so that pointer should not be read from
    // here on; portGroup holds its own copy of the gid.
    const group *given = getgrgid(portGroup);
    QVERIFY(given);
    cause.replace(QLatin1String("<path>"), QRegularExpression::escape(path))
            .replace(QLatin1String("<group>"), QString::fromLocal8Bit(given->gr_name))
            .replace(QLatin1String("<user>"), QString::fromLocal8Bit(user->pw_name))
            .replace(QLatin1String("<pid>"), QString::number(QCoreApplication::applicationPid()));
    // Both arguments go in with one arg() call, so a percent sign in the cause is not taken for a
    // place marker. MultilineOption lets ^ and $ pick one line out of all the console wrote.
    const QRegularExpression line(QStringLiteral("^nmea-console: cannot open serial port %1: %2$")
                                          .arg(QRegularExpression::escape(portName), cause),
                                  QRegularExpression::MultilineOption);
    const QString errors = QString::fromLocal8Bit(console.readAllStandardError());
    QVERIFY2(errors.contains(line), qPrintable(errors));
    QVERIFY2(!errors.contains(QLatin1String("AccessError")), qPrintable(errors));
    // Only the unknown signal warnings are dropped: the device's own report still shows.
    QVERIFY2(errors.contains(QLatin1String("Failed to open")), qPrintable(errors));
    if (obstacle == Obstacle::NoSuchPort) {
        const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &port : ports)
            QVERIFY2(errors.contains(port.portName()), qPrintable(port.portName()));
    }
}

// An empty expected text means that the console prints nothing for the sentence.
void tst_NmeaConsole::decodes_data()
{
    QTest::addColumn<QByteArray>("sentence");
    QTest::addColumn<QString>("expected");

    QTest::newRow("GLL without mode field, north and west")
            << QByteArray("$GPGLL,4916.45,N,12311.12,W,225444,A,*1D")
            << "22:54:44 UTC  GPGLL   49.274167 -123.185333  valid";
    // South turns the sign: 33 + 51.4 / 60 = 33.856667 is printed as -33.856667, while east keeps
    // 151 + 12.6 / 60 = 151.210000 positive.
    QTest::newRow("GGA from a multi-constellation talker, south and east, DGPS")
            << QByteArray("$GNGGA,101530.50,3351.4000,S,15112.6000,E,2,09,0.9,20.1,M,22.0,M,3.0,"
                          "0101*71")
            << "10:15:30.50 UTC  GNGGA  -33.856667  151.210000  fix 2 (DGPS), 9 satellites";
    QTest::newRow("GGA with a single-digit satellite count")
            << QByteArray("$GPGGA,120000.00,4916.4500,N,12311.1200,W,1,4,1.5,10.0,M,-16.0,M,,*5E")
            << "12:00:00.00 UTC  GPGGA   49.274167 -123.185333  fix 1 (GPS), 4 satellites";
    // With zero whole degrees the sign has to come from the hemisphere: 0 + 7.5 / 60 = 0.125,
    // printed as -0.125000.
    QTest::newRow("RMC, differential, just west of Greenwich")
            << QByteArray("$GPRMC,083000.00,A,5130.0600,N,00007.5000,W,0.5,12.0,010124,1.0,W,D*09")
            << "08:30:00.00 UTC  GPRMC   51.501000   -0.125000  valid, differential";
    QTest::newRow("RMC before the first fix: empty position fields")
            << QByteArray("$GPRMC,000001.00,V,,,,,,,010124,,,N*7A")
            << "00:00:01.00 UTC  GPRMC  no position             not valid, no fix";
    QTest::newRow("proprietary sentence: not printed")
            << QByteArray("$PUBX,00,083000.00,5130.0600,N,00007.5000,W,10.0,G3,2.1,2.0,0.0,0.0,"
                          "0.0,,1.0,1.0,1.0,9,0,0*42")
            << QString();
    QTest::newRow("satellites in view: not printed")
            << QByteArray("$GPGSV,1,1,01,02,62,301,41*49") << QString();
    // The sentence of the single-digit row with 5F in place of its checksum 5E, so the checksum
    // alone decides.
    QTest::newRow("wrong checksum: rejected")
            << QByteArray("$GPGGA,120000.00,4916.4500,N,12311.1200,W,1,4,1.5,10.0,M,-16.0,M,,*5F")
            << QString();
}

void tst_NmeaConsole::decodes()
{
    QFETCH(QByteArray, sentence);
    QFETCH(QString, expected);

    QVERIFY(startConsole());

    // A sentence that prints nothing is followed by one that does, which must come next.
    const QByteArray marker("$GPGLL,0000.0000,N,00000.0000,E,235959.00,A,A*68");
    // Sentence and marker go out in one write; if the console did print the sentence, that line
    // would come first and fail the comparison.
    QVERIFY(m_pty->write(sentence + "\r\n"
                         + (expected.isEmpty() ? marker + "\r\n" : QByteArray())));
    QString line;
    QVERIFY(waitForDecodedLine(&line));
    QCOMPARE(line,
             expected.isEmpty() ? QStringLiteral("23:59:59.00 UTC  GPGLL    0.000000    0.000000  "
                                                 "valid, autonomous")
                                : expected);
}

// The console was started with --duration 0, so the signal is what ends it, and it has to end as a
// normal exit with code 0 and not by the signal itself.
void tst_NmeaConsole::endsOnCtrlC()
{
    QVERIFY(startConsole());
    ::kill(pid_t(m_console->processId()), SIGINT);
    QTRY_VERIFY(m_console->state() == QProcess::NotRunning);
    QCOMPARE(m_console->exitStatus(), QProcess::NormalExit);
    QVERIFY2(m_console->exitCode() == 0, m_console->readAllStandardError().constData());
}

// The console on a pseudo-terminal that decodes() and endsOnCtrlC() share, started by whichever
// runs first.
bool tst_NmeaConsole::startConsole()
{
    // Tells whether a console was created, not whether it still runs.
    if (m_console)
        return true;
    m_pty = std::make_unique<PtyPair>();
    if (!m_pty->isValid())
        return false;
    m_console = std::make_unique<QProcess>();
    // Connected before the start, so no output can arrive unnoticed.
    connect(m_console.get(), &QProcess::readyReadStandardOutput, this, [this] {
        // A line that has only partly arrived stays in the process's buffer until the rest of it
        // comes; chopped(1) takes off the newline.
        while (m_console->canReadLine())
            m_lines.append(QString::fromLocal8Bit(m_console->readLine()).chopped(1));
    });
    m_console->start(QStringLiteral(NMEA_CONSOLE),
                     {QStringLiteral("--port"), m_pty->slavePath(), QStringLiteral("--duration"),
                      QStringLiteral("0")});
    if (!m_console->waitForStarted())
        return false;
    // Connecting drops what waits in the port: write only once it reads.
    const QString reading = QStringLiteral("Reading %1 at 4800 baud").arg(m_pty->slavePath());
    // qWaitFor() runs the event loop, without which the lambda above would not fill m_lines.
    return QTest::qWaitFor([&] { return m_lines.contains(reading); }, 30000);
}

void tst_NmeaConsole::failsWhenReceiverGoes_data()
{
    QTest::addColumn<bool>("virtualGps");

    QTest::newRow("far end of --port hangs up") << false;
    QTest::newRow("virtual-gps killed") << true;
}

// Takes the receiver away from a running console, either by closing the terminal's far end or by
// killing the virtual GPS process, and expects exit code 1 with a single error.
void tst_NmeaConsole::failsWhenReceiverGoes()
{
    QFETCH(bool, virtualGps);

    PtyPair pty;
    QStringList arguments {QStringLiteral("--duration"), QStringLiteral("0")};
    if (!virtualGps)
        arguments << QStringLiteral("--port") << pty.slavePath();
    QProcess console;
    console.start(QStringLiteral(NMEA_CONSOLE), arguments);
    QVERIFY(console.waitForStarted());
    QByteArray out;
    // Each read empties the buffer, so the pieces are added up until the text is complete. Waiting
    // for it makes sure the receiver goes away while the console is reading.
    QTRY_VERIFY_WITH_TIMEOUT((out += console.readAllStandardOutput()).contains("Reading "), 30000);

    if (virtualGps) {
        const pid_t pid = pid_t(console.processId());
        // Linux lists here the pids of the processes started by the console's main thread,
        // separated by spaces.
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
        QVERIFY(children.open(QIODevice::ReadOnly));
        const QList<QByteArray> childPids = children.readAll().simplified().split(' ');
        QCOMPARE(childPids.size(), 1);
        ::kill(pid_t(childPids.first().toInt()), SIGKILL);
    } else {
        pty.closeMaster();
    }
    QTRY_VERIFY_WITH_TIMEOUT(console.state() == QProcess::NotRunning, 30000);
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(console.readAllStandardError());
    // Killing the replay also hangs up its terminal: either may be noticed first.
    QVERIFY2(errors.contains(QRegularExpression(
                     QStringLiteral("nmea-console: (virtual-gps ended unexpectedly|serial port "
                                    "\\S+ closed: .+)\n"))),
             qPrintable(errors));
    // The end of the replay and the hang-up may both reach the console, yet it reports one of them
    // only.
    QCOMPARE(errors.count(QLatin1String("nmea-console: ")), 1);
}

// Starts the console through setpriv as a user that is not root. The build tree may lie where
// only root can read it (a checkout in root's home): the console, the module and the sanitizers'
// suppression files go to a directory that user can read first.
bool tst_NmeaConsole::startUnprivileged(QProcess *console, const QStringList &arguments,
                                        QString *why)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        *why = QStringLiteral("running as root, and no setpriv to run the console as another user");
        return false;
    }
    // Copying is done once; later rows reuse the directory and the environment that belongs to it.
    if (!m_readableCopy) {
        m_readableCopy = std::make_unique<QTemporaryDir>();
        m_environment = QProcessEnvironment::systemEnvironment();
        if (!m_readableCopy->isValid() || !copyForOthers(m_readableCopy->path(), &m_environment)) {
            *why = QStringLiteral("cannot copy the console to %1").arg(m_readableCopy->path());
            // Dropping the failed copy lets the next call try again. The message above needs its
            // path, so this comes after.
            m_readableCopy.reset();
            return false;
        }
    }
    const QString program = m_readableCopy->filePath(QStringLiteral("bin/nmea-console"));
    // Root's supplementary groups would survive a change of uid and gid alone and could open the
    // port that the row means to keep shut.
    const QStringList asUser {QStringLiteral("--reuid=%1").arg(unprivilegedId),
                              QStringLiteral("--regid=%1").arg(unprivilegedId),
                              QStringLiteral("--clear-groups")};
    // What the console loads at start: where the temporary directory lies may keep it out too.
    QProcess probe;
    probe.setProcessEnvironment(m_environment);
    probe.start(setpriv,
                asUser
                        + QStringList {QStringLiteral("test"), QStringLiteral("-r"),
                                       m_readableCopy->filePath(QStringLiteral(
                                               "qml/Veltro/Corvina/Devices/qmldir"))});
    // Also covers a setpriv that does not start or hangs. The caller then skips the row with the
    // reason, since the surroundings and not the console are at fault.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit
        || probe.exitCode() != 0) {
        *why = QStringLiteral("uid %1 cannot read %2, the copy of the console and the module")
                       .arg(QString::number(unprivilegedId), m_readableCopy->path());
        return false;
    }
    console->setProcessEnvironment(m_environment);
    // setpriv replaces itself with the console, so the exit code and status the caller reads are
    // the console's own. Waiting for the start is left to the caller.
    console->start(setpriv, asUser + QStringList {program} + arguments);
    return true;
}

// Hands out the next decoded line not handed out before, or returns false after ten seconds
// without one.
bool tst_NmeaConsole::waitForDecodedLine(QString *line)
{
    const auto next = [this, line] {
        // Other lines, such as the "Reading" line, are stepped over for good. On a match the index
        // moves past the line before returning, so the next call starts behind it.
        for (; m_nextLine < m_lines.size(); ++m_nextLine) {
            if (m_lines.at(m_nextLine).contains(decodedLine)) {
                *line = m_lines.at(m_nextLine++);
                return true;
            }
        }
        return false;
    };
    return QTest::qWaitFor(next, 10000);
}

// The tests need an event loop for QProcess and the waits, but no display.
QTEST_GUILESS_MAIN(tst_NmeaConsole)
#include "tst_nmeaconsole.moc"
