#include "ptypair.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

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

// The lines the README says a first run prints, as patterns: "…" stands for any text, a number
// for any number, the pseudo-terminal, the serial port found and the hemisphere for any.
QList<QRegularExpression> listedLines(const QString &text)
{
    const int after = text.indexOf(QLatin1String("a first run prints:"));
    const QStringList blocks = codeBlocks(text.mid(after), QStringLiteral("text"));
    QList<QRegularExpression> patterns;
    if (after < 0 || blocks.isEmpty())
        return patterns;
    const QStringList lines = blocks.first().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QString pattern = QRegularExpression::escape(line);
        pattern.replace(QStringLiteral("\\…"), QStringLiteral(".*"))
                .replace(QLatin1String("\\/dev\\/pts\\/3"), QLatin1String("/dev/pts/\\d+"))
                .replace(QLatin1String("found\\:\\ ttyS0"), QLatin1String("found: \\S+"))
                .replace(QLatin1String("\\ S\\ "), QLatin1String(" [NS] "))
                .replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("\\d+"));
        patterns.append(QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')));
    }
    return patterns;
}

// A line as Qt 5 writes it: Qt 6 names the category of its connection warnings and words its
// warning that no BlueZ runs otherwise (docs/qt5-and-qt6.md).
QString asQt5Writes(QString line)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    line.remove(QRegularExpression(QStringLiteral("^qt\\.core\\.qobject\\.connect: ")));
    line.replace(QLatin1String("Cannot find a compatible running Bluez. Please check the Bluez "
                               "installation. QtBluetooth requires at least BlueZ version 5."),
                 QLatin1String("Cannot find a running Bluez. Please check the Bluez installation."));
#endif
    return line;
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
    // With the README's rule for hiding the module's debug lines.
    QTest::addColumn<bool>("readmeRule");

    QTest::newRow("serial ports only: every line as the README lists it") << false << false;
    QTest::newRow("the README's logging rule: no debug line of the module") << false << true;
    QTest::newRow("inside tools/device-simulator: LE devices, a classic one") << true << false;
}

void tst_QuickStart::readmeCommandReadsFixes()
{
    QFETCH(bool, amongBluetoothDevices);
    QFETCH(bool, readmeRule);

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
    // exec: the shell would stay between, and a stop would reach it alone, leaving qml running.
    command.replace(QRegularExpression(QStringLiteral("(^| )qml -I ")),
                    QStringLiteral("\\1exec " QML_RUNTIME " -I "));

    // Only what the command sets itself: no display and no import path from this test's setup.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "QML2_IMPORT_PATH",
                             "QML_IMPORT_PATH", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    // The stock qml tool loads a plugin that may be built with a sanitizer, whose runtime must
    // then come first.
    if (!QStringLiteral(SANITIZER_RUNTIME).isEmpty())
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SANITIZER_RUNTIME));

    if (readmeRule) {
        const QRegularExpressionMatch rule =
                QRegularExpression(QStringLiteral("QT_LOGGING_RULES=\"[^\"]+\""))
                        .match(readme());
        QVERIFY(rule.hasMatch());
        command.prepend(rule.captured() + QLatin1Char(' '));
    }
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
    if (amongBluetoothDevices)
        return;

    const QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'),
                                                                  Qt::SkipEmptyParts);
    if (readmeRule) {
        for (const QString &line : lines) {
            QVERIFY2(!line.startsWith(QLatin1String("Veltro.Corvina."))
                             && !line.contains(QLatin1String("DevicesPlugin::")),
                     qPrintable(line));
        }
        return;
    }
    const QList<QRegularExpression> listed = listedLines(readme());
    QVERIFY(listed.size() > 5);
    for (QString line : lines) {
        line = asQt5Writes(line);
        // A debug build of the module adds where it asked Qt to connect.
        line.replace(QRegularExpression(QStringLiteral("^(QObject::\\w+: .*) in \\S+$")),
                     QStringLiteral("\\1"));
        QVERIFY2(std::any_of(listed.cbegin(), listed.cend(),
                             [&line](const QRegularExpression &pattern) {
                                 return pattern.match(line).hasMatch();
                             }),
                 qPrintable(QLatin1String("not in the README's list: ") + line));
    }
}

QTEST_GUILESS_MAIN(tst_QuickStart)
#include "tst_quickstart.moc"
