#include "ptypair.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

namespace {

QString readme()
{
    QFile file(QStringLiteral(SOURCE_DIR "/README.md"));
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

// The fenced blocks of a language, in the order the text has them.
QStringList codeBlocks(const QString &text, const QString &language)
{
    const QRegularExpression fence(QStringLiteral("^```%1\\n(.*?)^```$").arg(language),
                                   QRegularExpression::MultilineOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    auto matches = fence.globalMatch(text);
    while (matches.hasNext())
        blocks.append(matches.next().captured(1));
    return blocks;
}

// The lines of the README's shell blocks that run the example.
QStringList exampleCommands(const QString &text)
{
    QStringList commands;
    const QStringList blocks = codeBlocks(text, QStringLiteral("sh"));
    for (const QString &block : blocks) {
        const QStringList lines = block.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.contains(QLatin1String(" examples/quick-start/main.qml")))
                commands.append(line);
        }
    }
    return commands;
}

} // namespace

class tst_QuickStart : public QObject
{
    Q_OBJECT

private slots:
    void readmeShowsTheFile();
    void readmeCommandReadsFixes_data();
    void readmeCommandReadsFixes();
};

void tst_QuickStart::readmeShowsTheFile()
{
    QFile file(QStringLiteral(SOURCE_DIR "/examples/quick-start/main.qml"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList blocks = codeBlocks(readme(), QStringLiteral("qml"));
    QCOMPARE(blocks.size(), 1);
    QCOMPARE(blocks.first(), QString::fromUtf8(file.readAll()));
}

void tst_QuickStart::readmeCommandReadsFixes_data()
{
    QTest::addColumn<bool>("amongBluetoothDevices");

    QTest::newRow("serial ports only") << false;
    QTest::newRow("inside tools/device-simulator: LE devices, a classic one") << true;
}

void tst_QuickStart::readmeCommandReadsFixes()
{
    QFETCH(bool, amongBluetoothDevices);

    // One command for a desktop and receiver, and the same with a display's stand-ins and the
    // port of the virtual receiver: the second runs here, on a pseudo-terminal instead.
    const QStringList commands = exampleCommands(readme());
    QCOMPARE(commands.size(), 2);
    QVERIFY2(commands.at(1).contains(commands.at(0) + QLatin1String(" -- ")),
             qPrintable(commands.join(QLatin1Char('\n'))));

    PtyPair pty;
    QVERIFY(pty.isValid());
    QString command = commands.at(1);
    command.replace(QRegularExpression(QStringLiteral(" -- \\S+$")),
                    QStringLiteral(" -- ") + pty.slavePath());
    // The README runs it in the source tree against the build of tools/run-demo.
    command.replace(QLatin1String(" build/qml "), QStringLiteral(" " IMPORT_DIR " "));

    // Only what the command sets itself: no display and no import path from this test's setup.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "QML2_IMPORT_PATH",
                             "QML_IMPORT_PATH", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    // The stock qml tool loads a plugin that may be built with a sanitizer, whose runtime must
    // then come first.
    if (!QStringLiteral(SANITIZER_RUNTIME).isEmpty())
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SANITIZER_RUNTIME));

    QStringList shell {QStringLiteral("/bin/sh"), QStringLiteral("-c"), command};
    // Qt's own line for each Bluetooth find comes just before the module announces it.
    const QStringList bluetoothDevices {QStringLiteral("Corvina HR-1"),
                                        QStringLiteral("Corvina Sensor"),
                                        QStringLiteral("Corvina BT-GPS")};
    if (amongBluetoothDevices) {
        shell = QStringList {QStringLiteral(SOURCE_DIR "/tools/device-simulator"),
                             QStringLiteral("--virtual-gps"), QStringLiteral(VIRTUAL_GPS),
                             QStringLiteral("--")}
                + shell;
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("qt.bluetooth.bluez.debug=true"));
    }

    QProcess example;
    example.setWorkingDirectory(QStringLiteral(SOURCE_DIR));
    example.setProcessEnvironment(environment);
    example.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    connect(&example, &QProcess::readyRead, this, [&] { output += example.readAll(); });
    example.start(shell.takeFirst(), shell);
    QVERIFY(example.waitForStarted());
    const auto seen = [&output](const QString &line) {
        return output.contains((QLatin1String("qml: ") + line + QLatin1Char('\n')).toLocal8Bit());
    };
    // Connecting drops what waits in the port: write only once it reads.
    QTRY_VERIFY2_WITH_TIMEOUT(seen(QStringLiteral("reading ") + pty.slavePath())
                                      || example.state() == QProcess::NotRunning,
                              output.constData(), 30000);
    QVERIFY2(example.state() == QProcess::Running,
             qPrintable(QLatin1String("the example ended (is the package qml installed?): ")
                        + QString::fromLocal8Bit(output)));

    if (amongBluetoothDevices) {
        const auto allFound = [&] {
            for (const QString &name : bluetoothDevices) {
                if (!output.contains("Discovered:  \"" + name.toUtf8() + '"'))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(allFound(), output.constData(), 30000);
    }

    QVERIFY(pty.write("$GPGGA,000001.00,,,,,0,00,99.99,,,,,,*67\r\n"
                      "$GPGGA,120000.00,4916.4500,N,12311.1200,W,1,4,1.5,10.0,M,-16.0,M,,*5E\r\n"));
    const QString fix = QStringLiteral("fix 4916.4500 N 12311.1200 W");
    QTRY_VERIFY2_WITH_TIMEOUT(seen(fix), output.constData(), 10000);
    QVERIFY2(seen(QStringLiteral("no fix yet")), output.constData());

    example.terminate();
    QVERIFY(example.waitForFinished(10000));
    // Discovery announces every find, a Bluetooth one also without a device; the example logs
    // only serial ports.
    QVERIFY2(!output.contains("TypeError"), output.constData());
    for (const QString &name : bluetoothDevices)
        QVERIFY2(!seen(QStringLiteral("serial port found: ") + name), output.constData());
}

QTEST_GUILESS_MAIN(tst_QuickStart)
#include "tst_quickstart.moc"
