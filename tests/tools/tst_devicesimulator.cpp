/*
 * Runs the device-simulator script around shell commands and checks from outside what those
 * commands see: exit status, private D-Bus sockets, fake Bluetooth devices and GPS data over a
 * terminal, Bluetooth, TCP and UDP. A Simulator object is one run; its two text buffers are filled
 * only by waitForOutput() and waitForFinished(), and the parsers for process ids and the bus
 * socket work on what those waits collected. A command that ends in "read line" keeps its
 * simulator up until the test writes a line to it. GPS data is compared with the recording from
 * recordedTrack(), by index and wrapping at the end. The pace test alone runs a Python script in
 * place of the simulator.
 */
#include "bluetoothleserialdevice.h"
#include "nmeasource.h"
#include "tcpdevice.h"
#include "udpdevice.h"

#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

// Gone, or a zombie that whoever inherited it has not reaped yet.
bool processEnded(qint64 pid)
{
    // The file is there as long as the process has an entry in the process table, so failing to
    // open it is taken as "gone".
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The state letter follows the program name, which stands in parentheses and may itself hold
    // spaces or a ')', so the last ')' is the one to search for. In "42 (sh) Z 1" it is at 6, and
    // the letter is two further on, at 8.
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

// XORs the bytes between '$' and '*' and compares the result with the two hex digits after the
// star. Whatever follows those digits, such as CR LF, is ignored.
bool checksumMatches(const QByteArray &line)
{
    const int star = line.indexOf('*');
    // Two digits must follow the star: with the star at 5 the line needs at least 8 bytes, so that
    // 6 and 7 exist.
    if (!line.startsWith('$') || star < 0 || line.size() < star + 3)
        return false;
    quint8 sum = 0;
    for (int i = 1; i < star; ++i)
        sum ^= quint8(line.at(i));
    // number() gives lower case without leading zeros, so a sum of 8 must be padded to "08" and
    // 0x3c raised to "3C" before it can match.
    return line.mid(star + 1, 2) == QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

// One run of the simulator around a shell command; its report lines name what it started.
class Simulator
{
public:
    // In a session of its own (setsid), as a shell runs a job in a terminal, so a Ctrl-C can
    // reach its whole process group.
    explicit Simulator(const QString &command)
    {
        // As on a machine without a desktop session: the simulator brings a session bus.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_process.setProcessEnvironment(environment);
        // A child of QProcess leads no process group, so setsid need not fork: it becomes the
        // simulator in place. processId() is therefore both the simulator's pid and the id of its
        // group, which endsEverythingItStarted() relies on when it signals the negated pid.
        m_process.setProgram(QStringLiteral("setsid"));
        // All that follows "--" is the command to run. It goes through "sh -c", which is why the
        // report lines name it "sh", whatever the command does.
        m_process.setArguments({QStringLiteral(SOURCE_DIR "/tools/device-simulator"),
                                QStringLiteral("--virtual-gps"), QStringLiteral(VIRTUAL_GPS),
                                QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                command});
        // Does not wait for the start. A program that cannot be started shows up in
        // waitForOutput() as a process that is not running.
        m_process.start();
    }

    QProcess &process() { return m_process; }

    // The command's text on standard output, and the simulator's line naming the command.
    bool waitForOutput(const QByteArray &text)
    {
        // Both channels: waitForReadyRead() would watch standard output alone.
        return QTest::qWaitFor(
                       [&] {
                           // Reading empties the channel, so the text is appended: a searched text
                           // may arrive in pieces over several rounds.
                           m_output += m_process.readAllStandardOutput();
                           m_errors += m_process.readAllStandardError();
                           // The two channels have no order between them, so the command's text
                           // can be here before the report line that startedProcesses() needs;
                           // both are waited for. A process that has ended stops the wait early,
                           // and the check after it then returns false, even if the text had come.
                           return (m_output.contains(text)
                                   && m_errors.contains("device-simulator: running sh"))
                                   || m_process.state() == QProcess::NotRunning;
                       },
                       15000)
                && m_process.state() != QProcess::NotRunning;
    }

    // Collects the rest of both channels once the process has ended or 15 seconds have passed.
    // QProcess returns false for a process it already knows to be finished, so call this while the
    // run still counts as running.
    bool waitForFinished()
    {
        const bool finished = m_process.waitForFinished(15000);
        m_output += m_process.readAllStandardOutput();
        m_errors += m_process.readAllStandardError();
        return finished;
    }

    QByteArray output() const { return m_output; }
    QByteArray errors() const { return m_errors; }

    // "<name> running (pid N)" for every service, and "running <program> (pid N)".
    QMap<QString, qint64> startedProcesses() const
    {
        // A QMap hands out its keys sorted, so a test can compare them with a fixed list whatever
        // the order of starting.
        QMap<QString, qint64> pids;
        // The first alternative takes a service, whose name may hold spaces, the second the
        // command. "device-simulator: fake BlueZ running (pid 41)" fills group 1,
        // "device-simulator: running sh (pid 42)" fills group 2. The multiline option lets ^ and $
        // match at each line rather than at the ends of the whole text.
        static const QRegularExpression started(
                QStringLiteral(
                        "^device-simulator: (?:(.+) running|running (\\S+)) \\(pid (\\d+)\\)$"),
                QRegularExpression::MultilineOption);
        auto match = started.globalMatch(QString::fromLocal8Bit(m_errors));
        while (match.hasNext()) {
            const auto found = match.next();
            // The group of the alternative that did not match is empty, which tells the two forms
            // apart.
            const QString name
                    = found.captured(1).isEmpty() ? found.captured(2) : found.captured(1);
            pids.insert(name, found.captured(3).toLongLong());
        }
        return pids;
    }

    // Empty as long as the simulator's line about the bus has not been collected.
    QString busSocket() const
    {
        // Stops at a comma as well as at white space, because a D-Bus address can carry further
        // keys after the path, as in "unix:path=/a/b,guid=...".
        static const QRegularExpression bus(
                QStringLiteral("private system bus unix:path=([^,\\s]+)"));
        return bus.match(QString::fromLocal8Bit(m_errors)).captured(1);
    }

private:
    QProcess m_process;
    QByteArray m_output;
    QByteArray m_errors;
};

// Shell text that prints "name: X" for each device on the system bus its environment points to. In
// the reply a property's value stands on the line after its key, so sed finds the line with
// "Name", moves to the next with n, and keeps what is between the quotes there.
const QString listDeviceNames
        = QStringLiteral("dbus-send --system --print-reply --dest=org.bluez / "
                         "org.freedesktop.DBus.ObjectManager.GetManagedObjects "
                         "| sed -n '/string \"Name\"/{n;s/.*string \"\\(.*\\)\"/name: \\1/p}'");

// The recording's sentences, in order.
QStringList recordedTrack()
{
    // An unreadable recording gives an empty list, which the callers rule out before they index
    // into it.
    QFile recording(QStringLiteral(RECORDING));
    if (!recording.open(QIODevice::ReadOnly))
        return {};
    QStringList track;
    for (const QByteArray &line : recording.readAll().split('\n')) {
        // Blank lines are no sentences. Trimming takes off the line ends, so entries compare equal
        // to received sentences, which the tests trim too.
        if (!line.trimmed().isEmpty())
            track.append(QString::fromLatin1(line.trimmed()));
    }
    return track;
}

} // namespace

// The cases share no members; each starts the processes it needs. The process environment is
// shared, though: lowEnergyGpsStreamsAndAnswers() changes it with qputenv() and the change stays
// for the cases after it. A case that uses the system bus in this process must not be put before
// that one, as Qt keeps the connection it opened first.
class tst_DeviceSimulator : public QObject
{
    Q_OBJECT

private slots:
    void commandRunsAmongTheDevices();
    void endsEverythingItStarted_data();
    void endsEverythingItStarted();
    void twoSimulatorsDoNotSeeEachOther();
    void bluetoothGpsStreamsAndAnswers();
    void networkGpsStreams_data();
    void networkGpsStreams();
    void lowEnergyGpsStreamsAndAnswers();
    void updatesAtTheirPace_data();
    void updatesAtTheirPace();
};

// The command reports its own environment and reads three lines from the GPS terminal, and the
// test compares that with what the simulator said on standard error.
void tst_DeviceSimulator::commandRunsAmongTheDevices()
{
    // Ends with 7 rather than 0, so that the exit code checked below can only be right if the
    // command's status was passed on.
    Simulator simulator(
            QStringLiteral("echo \"bus: $DBUS_SYSTEM_BUS_ADDRESS\"; "
                           "echo \"session: $DBUS_SESSION_BUS_ADDRESS\"; "
                           "echo \"version: $BLUETOOTH_FORCE_DBUS_LE_VERSION\"; "
                           "echo \"port: $CORVINA_VIRTUAL_GPS_PORT\"; %1; "
                           "head -n 3 \"$CORVINA_VIRTUAL_GPS_PORT\" | sed 's/^/line: /'; exit 7")
                    .arg(listDeviceNames));
    QVERIFY(simulator.waitForFinished());
    QCOMPARE(simulator.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulator.process().exitCode(), 7);

    const QString output = QString::fromLocal8Bit(simulator.output());
    QVERIFY2(output.contains(QStringLiteral("bus: unix:path=") + simulator.busSocket()),
             qPrintable(output));
    // The session bus socket is expected beside the system bus socket: with the latter at
    // /a/b/bus, the address must contain /a/b/session.
    QVERIFY2(output.contains(QStringLiteral("session: unix:path=")
                             + QFileInfo(simulator.busSocket()).path()
                             + QStringLiteral("/session")),
             qPrintable(output));
    QVERIFY(output.contains(QStringLiteral("version: 5.50\n")));
    QVERIFY(output.contains(QRegularExpression(QStringLiteral("port: /dev/pts/\\d+\n"))));
    for (const char *name : {"Corvina HR-1", "Corvina Sensor", "Corvina BT-GPS",
                             "Corvina LE-GPS"})
        QVERIFY2(output.contains(QStringLiteral("name: %1\n").arg(QLatin1String(name))),
                 qPrintable(output));
    // One matching line is enough. The pattern asks for $GP, three capitals and a comma, so it
    // holds wherever in the recording the reading began.
    QVERIFY2(output.contains(QRegularExpression(QStringLiteral("line: \\$GP[A-Z]{3},"))),
             qPrintable(output));
}

// Signal 0 stands for "send none, let the command end by itself". The other rows expect 128 plus
// the signal number, the shell's convention: 130 for SIGINT, 143 for SIGTERM.
void tst_DeviceSimulator::endsEverythingItStarted_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("toTheGroup");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("the command ends: its status is the simulator's") << 0 << false << 0;
    QTest::newRow("Ctrl-C reaches the simulator and the command") << SIGINT << true << 128 + SIGINT;
    QTest::newRow("SIGINT to the simulator alone ends the command too")
            << SIGINT << false << 128 + SIGINT;
    QTest::newRow("SIGTERM to the simulator alone ends the command too")
            << SIGTERM << false << 128 + SIGTERM;
}

// Notes the pids and the socket path while everything runs, ends the run in one of the ways above,
// then looks for anything left behind.
void tst_DeviceSimulator::endsEverythingItStarted()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, toTheGroup);
    QFETCH(int, exitCode);

    // The command waits for a line on its input, which the simulator passes on.
    Simulator simulator(QStringLiteral("echo ready; read line; echo \"got $line\""));
    // Once "ready" is out the command is running, so the signal does not hit a simulator that is
    // still starting up.
    QVERIFY2(simulator.waitForOutput("ready\n"), simulator.errors().constData());
    const QMap<QString, qint64> pids = simulator.startedProcesses();
    QCOMPARE(pids.keys(),
             (QStringList {QStringLiteral("dbus-daemon"), QStringLiteral("fake BlueZ"),
                           QStringLiteral("session bus"), QStringLiteral("sh"),
                           QStringLiteral("virtual GPS")}));
    // Kept for after the end, when the directory around it must be gone.
    const QString socket = simulator.busSocket();
    QVERIFY(QFile::exists(socket));

    // kill() with a negative number signals the whole process group, here the simulator and what
    // it runs in that group; a positive one reaches the simulator alone.
    if (signalNumber == 0)
        simulator.process().write("bye\n");
    else
        ::kill(pid_t(toTheGroup ? -simulator.process().processId()
                                : simulator.process().processId()),
               signalNumber);
    QVERIFY(simulator.waitForFinished());
    // The simulator must exit with the code itself. Dying of the signal would be reported as a
    // crash exit.
    QCOMPARE(simulator.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulator.process().exitCode(), exitCode);
    if (signalNumber == 0)
        QVERIFY(simulator.output().contains("got bye\n"));

    // The started processes are not children of this test, so QProcess cannot tell about them;
    // /proc can.
    for (auto pid = pids.cbegin(); pid != pids.cend(); ++pid)
        QVERIFY2(processEnded(pid.value()), qPrintable(pid.key()));
    // Asks for the directory, not only the socket: nothing else may be left in it either.
    QVERIFY2(!QFileInfo::exists(QFileInfo(socket).path()), qPrintable(socket));
    // The bus ends last, so nothing that used it complains on the way out.
    QVERIFY2(!simulator.errors().contains("Traceback"), simulator.errors().constData());
}

// Runs a second simulator from start to end while the first one waits in "read line", with a
// device added to the first as a marker.
void tst_DeviceSimulator::twoSimulatorsDoNotSeeEachOther()
{
    // Adds the marker through the fake BlueZ's own control interface, then lists the names, so the
    // marker in the list proves that the device was there before the second simulator starts.
    Simulator first(
            QStringLiteral(
                    "dbus-send --system --print-reply --dest=org.bluez /org/corvina/fakebluez "
                    "org.corvina.FakeBluez.Control.AddDevice objpath:/org/bluez/hci0 "
                    "dict:string:string:Address,AA:BB:CC:DD:EE:01,Name,OnlyInFirst >/dev/null; "
                    "echo \"port: $CORVINA_VIRTUAL_GPS_PORT\"; %1; read line")
                    .arg(listDeviceNames));
    QVERIFY2(first.waitForOutput("name: OnlyInFirst\n"), first.errors().constData());

    Simulator second(
            QStringLiteral("echo \"port: $CORVINA_VIRTUAL_GPS_PORT\"; %1").arg(listDeviceNames));
    QVERIFY(second.waitForFinished());
    QCOMPARE(second.process().exitCode(), 0);
    // The second's own devices must be listed, otherwise the missing marker below could just mean
    // that the listing failed.
    QVERIFY2(second.output().contains("name: Corvina HR-1\n"), second.output().constData());
    QVERIFY(!second.output().contains("OnlyInFirst"));
    QVERIFY(first.busSocket() != second.busSocket());

    static const QRegularExpression port(QStringLiteral("port: (\\S+)\n"));
    // The port is echoed before the names, so it was already collected when waitForOutput() saw
    // the marker.
    const QString firstPort = port.match(QString::fromLocal8Bit(first.output())).captured(1);
    const QString secondPort = port.match(QString::fromLocal8Bit(second.output())).captured(1);
    QVERIFY(!firstPort.isEmpty());
    QVERIFY(firstPort != secondPort);

    // The first one still runs, untouched by the second one's end.
    QCOMPARE(first.process().state(), QProcess::Running);
    // The second's cleanup must have removed its own directory only.
    QVERIFY(QFile::exists(first.busSocket()));
    first.process().write("done\n");
    QVERIFY(first.waitForFinished());
    QCOMPARE(first.process().exitCode(), 0);
}

// The script reads and writes over two links in turn, numbered in its output, and both must give
// the same results.
void tst_DeviceSimulator::bluetoothGpsStreamsAndAnswers()
{
    // exec puts Python in the shell's place, so the exit code checked below is the script's.
    Simulator simulator(
            QStringLiteral("exec /usr/bin/python3 " SOURCE_DIR "/tests/tools/gpslink.py"));
    QVERIFY(simulator.waitForFinished());
    const QByteArray output = simulator.output();
    QVERIFY2(simulator.process().exitCode() == 0, output.constData());

    const QList<QByteArray> lines = output.split('\n');
    for (const char *link : {"1", "2"}) {
        int sentences = 0;
        for (const QByteArray &line : lines) {
            // "nmea 1: " is 8 characters long, so mid(8) leaves the bare sentence for the
            // checksum. "answer: " happens to have the same length and is cut the same way below.
            if (line.startsWith(QByteArray("nmea ") + link + ": $GP")) {
                QVERIFY2(checksumMatches(line.mid(8)), line.constData());
                ++sentences;
            }
        }
        QCOMPARE(sentences, 3);
        const QByteArray answer = QByteArray("answer: $PCRVA,ECHO,hello  GPS ") + link + '*';
        // Searched by its beginning, up to the star; the two digits behind it are then checked by
        // calculation.
        const auto found = std::find_if(lines.cbegin(), lines.cend(), [&](const QByteArray &line) {
            return line.startsWith(answer);
        });
        QVERIFY2(found != lines.cend(), output.constData());
        QVERIFY(checksumMatches(found->mid(8)));
        // Bytes that are no text are answered too, spelled out, before the text line.
        QVERIFY2(lines.contains("answer: $PCRVA,ECHO,^C3^BC^FF^00^5E*08"), output.constData());
    }
}

// The text chooses the device class in the test: "Tcp" connects to the first port printed, "Udp"
// uses the second.
void tst_DeviceSimulator::networkGpsStreams_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("TCP") << QStringLiteral("Tcp");
    QTest::newRow("UDP") << QStringLiteral("Udp");
}

// The network GPS read by the module's own kinds: each sentence arrives whole, in the order of
// the recording, once.
void tst_DeviceSimulator::networkGpsStreams()
{
    QFETCH(QString, kind);

    const QStringList track = recordedTrack();
    QVERIFY(!track.isEmpty());

    Simulator simulator(QStringLiteral(
            "echo \"ports: $CORVINA_NMEA_TCP_PORT $CORVINA_NMEA_UDP_PORT\"; read line"));
    QVERIFY2(simulator.waitForOutput("ports: "), simulator.errors().constData());
    QTRY_VERIFY(simulator.output().contains('\n'));
    // Takes what follows "ports: " up to the line end and splits it at the space: "ports: 4001
    // 4002" gives 4001 for TCP and 4002 for UDP.
    const QStringList ports = QString::fromLatin1(simulator.output())
                                      .section(QStringLiteral("ports: "), 1)
                                      .section(QLatin1Char('\n'), 0, 0)
                                      .split(QLatin1Char(' '));
    QCOMPARE(ports.size(), 2);

    QScopedPointer<Device> device;
    if (kind == QLatin1String("Tcp"))
        device.reset(new TcpDevice(QStringLiteral("127.0.0.1"), ports.at(0).toInt()));
    else
        device.reset(new UdpDevice(ports.at(1).toInt(), QStringLiteral("127.0.0.1"), QString()));
    // Declared after the device it is given, and so destroyed before it.
    NmeaSource source;
    source.setSource(QVariant::fromValue(device.data()));
    QStringList sentences;
    // Connected before the device is, so that the first sentence is not missed; the order check
    // starts from it.
    connect(&source, &NmeaSource::receivedNmeaData, this,
            [&] { sentences.append(source.receivedSentence().trimmed()); });
    device->setConnected(true);
    QTRY_VERIFY2(device->connected(), qPrintable(device->error()));
    // Two fixes and more: a second a fix.
    QTRY_VERIFY_WITH_TIMEOUT(sentences.size() > 2 * 8, 15000);

    // The first starts a fix; each next is the recording's next line.
    int at = track.indexOf(sentences.first());
    QVERIFY2(at >= 0, qPrintable(sentences.first()));
    for (const QString &sentence : qAsConst(sentences)) {
        QCOMPARE(sentence, track.at(at));
        // The replay starts over at the end of the recording: in a track of 10 lines, 9 is
        // followed by 0.
        at = (at + 1) % track.size();
    }
    QCOMPARE(device->error(), QString());
    device->setConnected(false);
    simulator.process().write("bye\n");
    QVERIFY(simulator.waitForFinished());
    QCOMPARE(simulator.process().exitCode(), 0);
}

// The LE GPS read by the module's own serial line over the Nordic UART Service: the recording's
// sentences in order, cut across notifications as they are, and the answer to a line written to
// RX among them.
void tst_DeviceSimulator::lowEnergyGpsStreamsAndAnswers()
{
    const QStringList track = recordedTrack();
    QVERIFY(!track.isEmpty());

    Simulator simulator(QStringLiteral("echo \"bus: $DBUS_SYSTEM_BUS_ADDRESS\"; read line"));
    QVERIFY2(simulator.waitForOutput("bus: "), simulator.errors().constData());
    QTRY_VERIFY(simulator.output().contains('\n'));
    // This process's Bluetooth goes to the simulator's bus: nothing here used D-Bus before.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", QString::fromLatin1(simulator.output())
                                               .section(QStringLiteral("bus: "), 1)
                                               .section(QLatin1Char('\n'), 0, 0)
                                               .toLatin1());
    // The simulator sets this for the commands it runs, but this process is not one of them and
    // has to set it itself, before Qt's Bluetooth code looks at the BlueZ version.
    qputenv("BLUETOOTH_FORCE_DBUS_LE_VERSION", "5.50");

    // The address --help and the getting-started page give.
    BluetoothLESerialDevice device(
            QJsonObject {{QStringLiteral("btAddress"), QStringLiteral("D4:36:39:5E:0C:04")}},
            QString());
    NmeaSource source;
    // The type is spelled out so that the variant holds a Device pointer, not one to the derived
    // class.
    source.setSource(QVariant::fromValue<Device *>(&device));
    QStringList sentences;
    QStringList answers;
    // Answers arrive between the recording's sentences and are put aside here; left among them,
    // they would break the comparison line by line.
    connect(&source, &NmeaSource::receivedNmeaData, this, [&] {
        const QString sentence = source.receivedSentence().trimmed();
        (sentence.startsWith(QLatin1String("$PCRVA,")) ? answers : sentences).append(sentence);
    });
    device.setConnected(true);
    QTRY_VERIFY2_WITH_TIMEOUT(device.connected(), qPrintable(device.error()), 30000);
    // Comma and star have a meaning of their own in a sentence, so the answer below comes without
    // them: the comma is a space there, and the only star is the one before the checksum.
    QVERIFY(device.write("hello, LE*\r\n", 12) == 12);
    // Two fixes and more: a second a fix.
    QTRY_VERIFY_WITH_TIMEOUT(sentences.size() > 2 * 9 && !answers.isEmpty(), 30000);

    QCOMPARE(answers, QStringList {QStringLiteral("$PCRVA,ECHO,hello  LE*3C")});
    // The first starts a fix; each next is the recording's next line.
    int at = track.indexOf(sentences.first());
    // Stricter than in the network case: the first sentence must be an RMC.
    QVERIFY2(at >= 0 && track.at(at).startsWith(QLatin1String("$GPRMC,")),
             qPrintable(sentences.first()));
    for (const QString &sentence : qAsConst(sentences)) {
        QCOMPARE(sentence, track.at(at));
        at = (at + 1) % track.size();
    }
    QCOMPARE(device.error(), QString());
    device.setConnected(false);
    simulator.process().write("bye\n");
    QVERIFY(simulator.waitForFinished());
    QCOMPARE(simulator.process().exitCode(), 0);
}

// The message is expected for each removed device except the classic GPS, whose row requires that
// nothing is said.
void tst_DeviceSimulator::updatesAtTheirPace_data()
{
    QTest::addColumn<QString>("removed"); // the device removed before the first beat
    QTest::addColumn<bool>("said"); // whether the simulator says it takes no more updates

    QTest::newRow("every device") << QString() << false;
    QTest::newRow("heart-rate monitor removed") << QStringLiteral("Corvina HR-1") << true;
    QTest::newRow("sensor removed") << QStringLiteral("Corvina Sensor") << true;
    QTest::newRow("classic GPS removed") << QStringLiteral("Corvina BT-GPS") << false;
    QTest::newRow("LE GPS removed") << QStringLiteral("Corvina LE-GPS") << true;
}

// The once-a-second update, run beat by beat against the fake BlueZ: each device changes at
// the pace the help gives, and a device that is gone stops nobody else's updates.
void tst_DeviceSimulator::updatesAtTheirPace()
{
    QFETCH(QString, removed);
    QFETCH(bool, said);

    QProcess clock;
    QStringList arguments {QStringLiteral(SOURCE_DIR "/tests/tools/simulatorclock.py")};
    // The name is passed only when there is one; an empty string would still count as an argument.
    if (!removed.isEmpty())
        arguments.append(removed);
    clock.start(QStringLiteral("/usr/bin/python3"), arguments);
    QVERIFY(clock.waitForFinished(60000));
    const QByteArray output = clock.readAllStandardOutput();
    const QByteArray errors = clock.readAllStandardError();
    QVERIFY2(clock.exitStatus() == QProcess::NormalExit && clock.exitCode() == 0,
             errors.constData());
    // Printed text as proof that the script went through its beats, beside its exit code.
    QVERIFY2(output.contains("simulatorclock: 250 beats"), output.constData());
    QVERIFY2(!errors.contains("Traceback"), errors.constData());
    // Exactly one message for all the beats: a removed device is reported once, not at each later
    // update.
    QCOMPARE(errors.count("takes no updates"), said ? 1 : 0);
    if (said)
        QVERIFY2(errors.contains(QStringLiteral("device-simulator: \"%1\" takes no updates")
                                         .arg(removed)
                                         .toUtf8()),
                 errors.constData());
}

// No display is needed, but an application object with an event loop is: the waits and the
// devices' signals depend on it.
QTEST_GUILESS_MAIN(tst_DeviceSimulator)
#include "tst_devicesimulator.moc"
