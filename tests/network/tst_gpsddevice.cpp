/*
 * Checks what GpsdDevice makes of a gpsd stream, in which JSON reports and sentences share one
 * connection. Where the test plays the daemon, it first reads the watch request that the device
 * sends on connecting, then writes reports with a sentence behind them and compares what came out
 * through readDataChanged and errorChanged. Sockets, retries and signals need the event loop, so
 * states that arrive later are awaited with the QTRY macros.
 */
#include "gpsddevice.h"
#include "gpsfake.h"
#include "nmeatext.h"
#include "returningpeer.h"

#include <QFile>
#include <QScopedPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// The gpsd kind against gpsd itself, fed by gpsfake, and against a peer that answers as gpsd does
// when it refuses a request.
class tst_GpsdDevice : public QObject
{
    Q_OBJECT

private slots:
    void sentencesOnly();
    void notRunning();
    void reports_data();
    void reports();
    void writeRefused();
    void keptLinkWatchesAgainAfterEachDrop();
};

void tst_GpsdDevice::sentencesOnly()
{
    if (!GpsFake::isInstalled())
        QSKIP("needs gpsfake and gpsd (Debian packages gpsd, gpsd-clients)");
    QFile recording(QStringLiteral(CORVINA_RECORDING));
    QVERIFY(recording.open(QIODevice::ReadOnly));
    // A set, because the recording is played over and over and the device may join at any point of
    // it: each line is looked up, not compared in order. Trimming leaves the line ends out of the
    // lookup.
    QSet<QByteArray> recorded;
    for (const QByteArray &line : recording.readAll().split('\n'))
        recorded.insert(line.trimmed());

    GpsFake gpsd(recording.fileName());
    QVERIFY2(gpsd.waitForStarted(), qPrintable(gpsd.log()));
    GpsdDevice device(QStringLiteral("127.0.0.1"), gpsd.port());
    QList<QByteArray> lines;
    connect(&device, &Device::readDataChanged, this,
            [&] { lines.append(device.readData().toLatin1()); });
    device.setConnected(true);
    QTRY_VERIFY(device.connected());
    // At a sentence every 2 ms, 100 lines take about 0.2 s once they flow; the rest of the 20 s is
    // room for a slow start.
    QTRY_VERIFY_WITH_TIMEOUT(lines.size() >= 100, 20000);
    // Sentences of the receiver with their line ends, none of gpsd's own reports.
    for (const QByteArray &line : qAsConst(lines)) {
        QVERIFY2(line.endsWith("\r\n"), line.constData());
        QVERIFY2(recorded.contains(line.trimmed()), line.constData());
    }
    QCOMPARE(device.error(), QString());
    device.setConnected(false);
    QVERIFY(!device.connected());
}

void tst_GpsdDevice::notRunning()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // Read before close(): a server that does not listen gives port 0.
    const quint16 port = server.serverPort();
    server.close();
    GpsdDevice device(QStringLiteral("127.0.0.1"), port);
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    device.setConnected(true);
    QTRY_COMPARE(errorSpy.count(), 1);
    QCOMPARE(device.error(), QStringLiteral("gpsd is not running at that host and port"));
    QVERIFY(!device.connected());
}

void tst_GpsdDevice::reports_data()
{
    // An empty error means that the device must report none, an empty warning that no log line is
    // awaited.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("error");
    // What gpsd said, which the log keeps; %1 stands for its port.
    QTest::addColumn<QString>("warning");

    QTest::newRow("an ERROR report")
            << QByteArray("{\"class\":\"ERROR\",\"message\":\"Unrecognized request '?WATCH'\"}\r\n")
            << "gpsd refused a request"
            << "GpsdDevice: 127.0.0.1:%1 refused a request: Unrecognized request '?WATCH'";
    QTest::newRow("a line that is not JSON")
            << QByteArray("{class: VERSION}\r\n")
            << "The peer is not gpsd: it sent a line that is not JSON"
            << "GpsdDevice: 127.0.0.1:%1 sent a line that is not JSON: {class: VERSION}";
    QTest::newRow("reports gpsd sends every time")
            << QByteArray("{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n"
                          "{\"class\":\"WATCH\",\"enable\":true,\"nmea\":true}\r\n")
            << QString() << QString();
}

// The answers gpsd gives, from a peer the test runs: none is handed on as a line.
void tst_GpsdDevice::reports()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    QFETCH(QString, warning);

    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // Has to be set before the device can log. The test also fails if the announced message never
    // comes.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning.arg(server.serverPort())));
    GpsdDevice device(QStringLiteral("127.0.0.1"), server.serverPort());
    QSignalSpy readSpy(&device, &Device::readDataChanged);
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    device.setConnected(true);
    QVERIFY(server.waitForNewConnection(5000));
    // Declared after the server and so deleted before it; the server, its parent, then has nothing
    // left to delete.
    QScopedPointer<QTcpSocket> peer(server.nextPendingConnection());
    QByteArray request;
    // The macro evaluates its expression again on each try, so a request that comes in pieces adds
    // up. Comparing the whole text shows that nothing else is sent before the watch.
    QTRY_COMPARE((request += peer->readAll()), QByteArray("?WATCH={\"enable\":true,\"nmea\":true}\n"));

    // The sentence goes last in the same write: once it has come through, the reports before it
    // were handled, and the counts below are final.
    peer->write(answer + "$GPTST,1*00\r\n");
    QTRY_COMPARE(readSpy.count(), 1);
    QCOMPARE(device.readData(), QStringLiteral("$GPTST,1*00\r\n"));
    QCOMPARE(device.error(), error);
    QCOMPARE(errorSpy.count(), error.isEmpty() ? 0 : 1);
    // Neither a refused request nor an unreadable line ends the link.
    QVERIFY(device.connected());
}

void tst_GpsdDevice::writeRefused()
{
    GpsdDevice device;
    QCOMPARE(device.host(), QStringLiteral("localhost"));
    QCOMPARE(device.port(), GpsdDevice::DefaultPort);
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    // The device was never connected, yet the error is about gpsd and not about a missing link.
    QCOMPARE(device.write("\xd3\x00", 2), qint64(-1));
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(device.error(), QStringLiteral("gpsd takes no data for its receivers"));
}

// Five times gpsd goes away and comes back, as the daemon restarted: the device connects again by
// itself, asks it to watch each time, and hands on every sentence sent after that once.
void tst_GpsdDevice::keptLinkWatchesAgainAfterEachDrop()
{
    ReturningPeer gpsd;
    QVERIFY(gpsd.listen());
    GpsdDevice device(QStringLiteral("127.0.0.1"), gpsd.port());
    device.setReconnectInterval(10);
    device.setKeepConnected(true);
    QStringList lines;
    connect(&device, &Device::readDataChanged, this, [&] { lines.append(device.readData()); });
    device.setConnected(true);

    const QStringList sentences = numberedSentences(18);
    QStringList expected;
    // Round 0 is the first connection, and rounds 1 to 5 each follow a drop. Each takes three of
    // the 18 sentences: round 2 sends those at 6, 7 and 8.
    for (int round = 0; round < 6; ++round) {
        if (round > 0) {
            gpsd.goAway();
            QTRY_VERIFY(!device.connected());
            // Reaching 3 while the peer is away shows that a refused attempt is followed by
            // another.
            QTRY_VERIFY_WITH_TIMEOUT(device.reconnectAttempt() >= 3, 10000);
            QCOMPARE(device.error(), QStringLiteral("gpsd is not running at that host and port"));
            QVERIFY(gpsd.comeBack());
        }
        QTcpSocket *client = gpsd.waitForClient();
        QVERIFY(client);
        // A new buffer for each round, so a connection on which the device did not ask again
        // cannot pass with the request of the one before.
        QByteArray request;
        QTRY_COMPARE((request += client->readAll()),
                     QByteArray("?WATCH={\"enable\":true,\"nmea\":true}\n"));
        QVERIFY(device.connected());
        QCOMPARE(device.reconnectAttempt(), 0);

        const QStringList sent = sentences.mid(round * 3, 3);
        for (const QString &sentence : sent)
            expected << sentence + QStringLiteral("\r\n");
        // The piece at the end has no line end and must be gone after the drop. If it were kept,
        // it would run into the first line of the next connection and spoil that round's
        // comparison.
        client->write("{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n" + nmeaStream(sent, "\r\n")
                      + "$GPTST,cut");
        QTRY_COMPARE_WITH_TIMEOUT(lines, expected, 10000);
    }
    QCOMPARE(lines, expected);
}

QTEST_GUILESS_MAIN(tst_GpsdDevice)
#include "tst_gpsddevice.moc"
