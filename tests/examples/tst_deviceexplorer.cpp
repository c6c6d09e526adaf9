#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// An X server of its own on a display number it picks itself; stopped by its process id. It keeps
// its state, the pointer's place too, when its last client leaves.
class XServer
{
public:
    XServer()
    {
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_process.waitForStarted())
            return;
        while (m_process.state() == QProcess::Running && !m_process.canReadLine())
            m_process.waitForReadyRead(10000);
        const QByteArray number = m_process.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

struct Run
{
    // Stays -1 when the program crashed or ran out of time, so a check for 0 fails in those cases
    // too.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Where the X server's pointer is.
QPoint pointerOn(const QString &display)
{
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    query.setProcessEnvironment(environment);
    query.start(QStringLiteral("python3"), {QStringLiteral(POINTER_SCRIPT)});
    if (!query.waitForFinished(10000))
        return {-1, -1};
    const QList<QByteArray> numbers = query.readAllStandardOutput().trimmed().split(' ');
    return numbers.size() == 2 ? QPoint(numbers.at(0).toInt(), numbers.at(1).toInt())
                               : QPoint(-1, -1);
}

// A program inside the simulator, drawing on the given display; the settings directory also
// marks every process started for it. Its logging rules are its own when not quiet.
Run runInSimulator(const QString &display, const QString &settingsDir, QStringList command,
                   const QString &before = {}, bool quiet = true)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!SANITIZED) {
        // Drawn as on a desktop: Mesa's OpenGL on the X server, so the style's shadows show.
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    } else {
        // Mesa's OpenGL stalls under AddressSanitizer, and Qt Quick's software renderer keeps
        // its textures to the end; the module's own tests look for the module's leaks.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS"))
                                   + QStringLiteral(":detect_leaks=0"));
    }
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsDir);
    if (quiet)
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    else
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    process.setProcessEnvironment(environment);
    // A shell runs what the test sets up on the simulated devices, then the program.
    for (QString &word : command)
        word = QLatin1Char('\'') + word + QLatin1Char('\'');
    process.start(QStringLiteral(SOURCE_DIR "/tools/device-simulator"),
                  {QStringLiteral("--virtual-gps"), QStringLiteral(VIRTUAL_GPS),
                   QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                   before + QStringLiteral(" exec ") + command.join(QLatin1Char(' '))});
    Run run;
    if (process.waitForFinished(RUN_TIMEOUT_MS) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

Run runExplorer(const QString &display, const QString &settingsDir, const QStringList &arguments,
                const QString &before = {}, bool quiet = true)
{
    return runInSimulator(display, settingsDir, QStringList {QStringLiteral(DEVICE_EXPLORER)} + arguments,
                          before, quiet);
}

// The processes still running, zombies aside, whose environment holds the entry: everything
// started for a run inherits its settings directory.
QStringList processesWith(const QByteArray &entry)
{
    QStringList found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    // Besides processes, /proc holds directories such as sys and self; only names that are numbers
    // are process ids.
    for (const QString &pid : pids) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number)
            continue;
        // The entries are separated by null bytes and compared whole, so a directory /tmp/ab does
        // not count as /tmp/a. A process that has just ended, or belongs to another user, cannot
        // be read and is skipped.
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environ.open(QIODevice::ReadOnly) || !environ.readAll().split('\0').contains(entry))
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The state letter comes two characters after the bracket that closes the process name.
        // The name may contain brackets itself, hence the last one: in "812 (sh) S 1" it is at
        // index 7 and the letter at 9. Z is a zombie, which has ended and only waits for its
        // parent to collect it.
        if (text.mid(text.lastIndexOf(')') + 2, 1) != "Z")
            found.append(pid + QLatin1Char(' ')
                         + QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' ')));
    }
    return found;
}

// Looks at every second pixel of every second row, 120000 samples for 800 by 600, so the result is
// a lower bound that is quicker to get than the exact count.
int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// The bounds come from the first image alone, so both must have the same size and must not be
// empty; the caller checks this first. For 800 by 600, 24000 differing pixels give 0.05.
double differingShare(const QImage &a, const QImage &b)
{
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return double(differing) / (qint64(a.width()) * a.height());
}

} // namespace

class tst_DeviceExplorer : public QObject
{
    Q_OBJECT

private slots:
    void showsEveryKindLiveInTheSimulator();
    void showsWhyADeviceDoesNotConnect();
    void namesWhatNeverCameAndKeepsItsTerminalQuiet();
    void fitsAndWorksByKeyboardAtTwoSizes();
};

void tst_DeviceExplorer::showsEveryKindLiveInTheSimulator()
{
    XServer x;
    QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = dir.filePath(QStringLiteral("before.png"));
    const QString after = QStringLiteral(SCREENSHOT);
    QFile::remove(after);

    // Without --connect the list is shown once discovery has found the devices; the pointer,
    // which Xvfb puts in the middle of the screen, over the window, is moved off it first so
    // that no control shows its tip.
    const QPoint middle = pointerOn(x.display());
    QCOMPARE(middle, QPoint(800, 500));
    const Run listed
            = runExplorer(x.display(), dir.path(), {QStringLiteral("--screenshot"), before});
    QVERIFY2(listed.exitCode == 0, qPrintable(listed.errors));
    for (const char *device : {"Bluetooth LE: Corvina HR-1", "Bluetooth LE: Corvina Sensor",
                               "Bluetooth serial: Corvina BT-GPS"})
        QVERIFY2(listed.output.contains(QStringLiteral("listed: ") + QLatin1String(device)),
                 qPrintable(listed.output));
    QVERIFY2(!listed.output.contains(QStringLiteral("shown: ")), qPrintable(listed.output));
    const QPoint parked = pointerOn(x.display());
    QVERIFY2(!QRect(0, 0, 1200, 760).contains(parked),
             qPrintable(QStringLiteral("the pointer rests at %1, %2, over the window")
                                .arg(parked.x())
                                .arg(parked.y())));

    const Run live = runExplorer(x.display(), dir.path(),
                                 {QStringLiteral("--connect"), QStringLiteral("Corvina HR-1"),
                                  QStringLiteral("--connect"), QStringLiteral("Corvina BT-GPS"),
                                  QStringLiteral("--screenshot"), after});
    QVERIFY2(live.exitCode == 0, qPrintable(live.errors));
    const QString &output = live.output;
    QVERIFY2(output.contains(
                     QRegularExpression(QStringLiteral("^listed: Serial port: /dev/pts/\\d+$"),
                                        QRegularExpression::MultilineOption)),
             qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("listed: Bluetooth serial: Corvina BT-GPS\n")),
             qPrintable(output));
    QVERIFY(output.contains(QStringLiteral("listed: Bluetooth LE: Corvina HR-1\n")));
    QVERIFY(output.contains(QStringLiteral("listed: Bluetooth LE: Corvina Sensor\n")));
    // The device counts as live at its first value: the line holds the values come so far, the
    // battery read, a heart-rate notification or both.
    QVERIFY2(output.contains(QRegularExpression(
                     QStringLiteral("^shown: Corvina HR-1: .*(Heart Rate Measurement \\d+ bpm|"
                                    "Battery Level \\d+ %)"),
                     QRegularExpression::MultilineOption)),
             qPrintable(output));
    QVERIFY2(output.contains(QRegularExpression(
                     QStringLiteral("^shown: Corvina BT-GPS: \\d+\\.\\d+° [NS]  \\d+\\.\\d+° [EW]"),
                     QRegularExpression::MultilineOption)),
             qPrintable(output));

    const QImage blank = QImage(before).convertToFormat(QImage::Format_RGB32);
    const QImage shot = QImage(after).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!blank.isNull());
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.size(), blank.size());
    // Text, badges and the toolbar give a drawn window hundreds of colours; a blank one has one.
    QVERIFY2(distinctColours(shot) > 100, qPrintable(QString::number(distinctColours(shot))));
    const double changed = differingShare(blank, shot);
    QVERIFY2(changed > 0.05, qPrintable(QString::number(changed)));

    // Nothing started for the window outlives it, not even a session bus that Qt asked for.
    const QByteArray marker = "XDG_CONFIG_HOME=" + dir.path().toLocal8Bit();
    QTRY_VERIFY2(processesWith(marker).isEmpty(), qPrintable(processesWith(marker).join('\n')));

    // The smallest size the window allows, also when a smaller one is asked for, with a word.
    const QString small = QStringLiteral(SMALL_SCREENSHOT);
    QFile::remove(small);
    const Run smallRun = runExplorer(x.display(), dir.path(),
                                     {QStringLiteral("--size"), QStringLiteral("640x480"),
                                      QStringLiteral("--connect"), QStringLiteral("Corvina HR-1"),
                                      QStringLiteral("--screenshot"), small});
    QVERIFY2(smallRun.exitCode == 0, qPrintable(smallRun.errors));
    QVERIFY2(smallRun.errors.contains(QStringLiteral(
                     "device-explorer: --size 640x480 is below the window's smallest size, "
                     "800x600: it opens at 800x600\n")),
             qPrintable(smallRun.errors));
    QCOMPARE(QImage(small).size(), QSize(800, 600));
    QTRY_VERIFY2(processesWith(marker).isEmpty(), qPrintable(processesWith(marker).join('\n')));
}

void tst_DeviceExplorer::showsWhyADeviceDoesNotConnect()
{
    XServer x;
    QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // The Bluetooth GPS is out of range.
    const Run run = runExplorer(
            x.display(), dir.path(),
            {QStringLiteral("--connect"), QStringLiteral("Corvina BT-GPS"),
             QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("error.png"))},
            QStringLiteral("dbus-send --system --print-reply --dest=org.bluez "
                           "/org/corvina/fakebluez "
                           "org.corvina.FakeBluez.Control.SetMethodError "
                           "objpath:/org/bluez/hci0/dev_00_0B_0D_88_17_03 "
                           "string:ConnectProfile string:org.bluez.Error.Failed "
                           "string:br-connection-page-timeout >/dev/null &&"));
    // A refused connection is a result to show, so the explorer still has to end with 0. Were
    // dbus-send to fail, the && would keep the explorer from starting.
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The last string given to dbus-send must come back in the printed line, which shows that the
    // cause reaches the user.
    QVERIFY2(run.output.contains(QRegularExpression(
                     QStringLiteral("^shown: Corvina BT-GPS: error: .*br-connection-page-timeout"),
                     QRegularExpression::MultilineOption)),
             qPrintable(run.output));
    QVERIFY(!QImage(dir.filePath(QStringLiteral("error.png"))).isNull());
}

// A device that never comes ends the wait for the screenshot in the time given, by name. Till
// then the monitor notifies every second, and the terminal that started the explorer, with no
// logging rules of its own, gets no line for it.
void tst_DeviceExplorer::namesWhatNeverCameAndKeepsItsTerminalQuiet()
{
    XServer x;
    QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shot = dir.filePath(QStringLiteral("missing.png"));
    const Run run = runExplorer(x.display(), dir.path(),
                                {QStringLiteral("--connect"), QStringLiteral("Corvina HR-1"),
                                 QStringLiteral("--connect"), QStringLiteral("Corvina HR-9"),
                                 QStringLiteral("--screenshot"), shot, QStringLiteral("--wait"),
                                 QStringLiteral("6")},
                                {}, false);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(QRegularExpression(QStringLiteral(
                     "^device-explorer: no screenshot in 6 s \\(--wait\\): “Corvina HR-9” was "
                     "never listed; listed: .*“Corvina HR-1”"),
                     QRegularExpression::MultilineOption)),
             qPrintable(run.errors));
    QVERIFY(!QImage(shot).isNull());
    QVERIFY2(!run.errors.contains(QLatin1String("characteristicChanged")), qPrintable(run.errors));
    QStringList explorerLines = run.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    explorerLines.erase(std::remove_if(explorerLines.begin(), explorerLines.end(),
                                       [](const QString &line) {
                                           return line.startsWith(QLatin1String("device-simulator: "));
                                       }),
                        explorerLines.end());
    QVERIFY2(explorerLines.size() < 8, qPrintable(explorerLines.join(QLatin1Char('\n'))));
}

void tst_DeviceExplorer::fitsAndWorksByKeyboardAtTwoSizes()
{
    XServer x;
    QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // What the window saves goes to a documents folder of the run's own, not the user's.
    QFile userDirs(dir.filePath(QStringLiteral("user-dirs.dirs")));
    QVERIFY(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOCUMENTS_DIR=\"" + dir.filePath(QStringLiteral("documents")).toUtf8() + "\"\n");
    userDirs.close();
    const Run run = runInSimulator(
            x.display(), dir.path(),
            {QStringLiteral(LAYOUT_TEST), QStringLiteral("-input"),
             QStringLiteral(LAYOUT_TEST_QML), QStringLiteral("-import"),
             QStringLiteral(IMPORT_DIR)});
    if (run.exitCode != 0) {
        // The Qt Quick test's own report, without its warnings, and the sanitizers' reports.
        const QStringList lines = (run.output + run.errors).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String("QWARN")) && !line.startsWith(QLatin1String("device-simulator")))
                qInfo().noquote() << line;
        }
    }
    QCOMPARE(run.exitCode, 0);
    // Qt 6 warns of a handler that uses a signal's parameter without naming it.
    QVERIFY2(!(run.output + run.errors).contains(QLatin1String("is not declared")),
             qPrintable(run.output + run.errors));
    const QByteArray marker = "XDG_CONFIG_HOME=" + dir.path().toLocal8Bit();
    QTRY_VERIFY2(processesWith(marker).isEmpty(), qPrintable(processesWith(marker).join('\n')));
}

// Only the child programs draw; this process needs no display, and QImage works without a GUI
// application.
QTEST_GUILESS_MAIN(tst_DeviceExplorer)
#include "tst_deviceexplorer.moc"
