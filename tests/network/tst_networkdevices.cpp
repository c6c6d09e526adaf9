/*
 * Drives TcpDevice and UdpDevice over loopback sockets whose other end the test holds, and turns
 * device records into devices and back. A test attaches its spies or recorders, calls
 * setConnected(true), and compares lines, error texts and signal counts. TCP results come through
 * the event loop and are awaited with QTRY macros, while a UDP bind has succeeded or failed when
 * setConnected() returns. A refused write replaces the error text, so the error of the connect or
 * bind is compared before a write is tried. Tests of kept links shorten the reconnect interval to
 * 10 ms to see several attempts quickly.
 */
#include "device.h"
#include "nmeasource.h"
#include "nmeatext.h"
#include "returningpeer.h"
#include "tcpdevice.h"
#include "udpdevice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

namespace {

// A port nothing listens on: taken from the system, then let go.
quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// Shared by the TCP and UDP tests: while a kept link is down, both kinds refuse a write with this
// same text instead of the one they use otherwise.
const QString writeRefused = QStringLiteral("Write refused: the link is down and reconnecting");

// Every line as it came, and the lines the device handed out; the sentences each round sends are
// new, so one lost or doubled shows.
struct LineRecorder
{
    explicit LineRecorder(Device *device)
    {
        // The recorder's own context object is the receiver, so the connection ends with the
        // recorder and the lambda never runs on a destroyed one.
        QObject::connect(device, &Device::readDataChanged, &context,
                         [this, device] { lines.append(device->readData()); });
    }
    QObject context;
    QStringList lines;
};

} // namespace

// The TCP and UDP kinds against peers the test runs: a QTcpServer and a QUdpSocket on loopback.
class tst_NetworkDevices : public QObject
{
    Q_OBJECT

private slots:
    void tcpLinesAndBinaryWrite();
    void tcpPartialLineAtDropIsDropped();
    void tcpBadInput_data();
    void tcpBadInput();
    void tcpWriteWhileDown();
    void tcpKeptLinkComesBackAfterEachDrop();
    void tcpFailedConnects_data();
    void tcpFailedConnects();
    void udpDatagramOfSeveralSentences();
    void udpPortInUse();
    void udpBadInput_data();
    void udpBadInput();
    void udpKeptPortBindsOnceFree();
    void udpSourceAddress_data();
    void udpSourceAddress();
    void udpWriteAnswersSender();
    void records_data();
    void records();
};

namespace {

// The far end of one TCP link. It has to outlive the use of client, which is deleted together with
// the server.
struct TcpPeer
{
    QTcpServer server;
    // Owned by the server; null until accept() has taken a connection.
    QTcpSocket *client = nullptr;

    // Listens on a port the system picks, points the device at it and starts the connect. True
    // means that the server has its side of the connection; the device may not have noticed yet,
    // so callers still wait for connected().
    bool accept(TcpDevice *device)
    {
        if (!server.listen(QHostAddress::LocalHost))
            return false;
        // An address and not a name: the answer to a lookup comes through the event loop, which
        // waitForNewConnection() does not run.
        device->setHost(QStringLiteral("127.0.0.1"));
        device->setPort(server.serverPort());
        device->setConnected(true);
        if (!server.waitForNewConnection(5000))
            return false;
        client = server.nextPendingConnection();
        return client != nullptr;
    }
};

} // namespace

// Follows one link in both directions: text that comes in is cut into lines, while bytes that go
// out are left alone.
void tst_NetworkDevices::tcpLinesAndBinaryWrite()
{
    TcpDevice device;
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    TcpPeer peer;
    QVERIFY(peer.accept(&device));
    QTRY_VERIFY(device.connected());
    QCOMPARE(connectedSpy.count(), 1);

    QStringList lines;
    connect(&device, &Device::readDataChanged, this, [&] { lines.append(device.readData()); });
    // A line cut across two writes arrives whole, each with its line end.
    peer.client->write("$GPTST,1*00\r\n$GPTST,");
    // Sends the first part now, so that "$GPTST," is on its way before the rest exists.
    peer.client->flush();
    // Waiting here keeps the two writes apart. The device has to hold "$GPTST," until "2*00\r\n"
    // completes it.
    QTRY_COMPARE(lines.size(), 1);
    peer.client->write("2*00\r\n");
    QTRY_COMPARE(lines, QStringList({"$GPTST,1*00\r\n", "$GPTST,2*00\r\n"}));

    // Corrections are binary: every byte, zero and line ends included, goes out as it is.
    const QByteArray rtcm("\xd3\x00\x13\x3e\xd0\x00\x03\r\n\x8a\x00", 11);
    // The length is passed because the data holds zero bytes: read as a C string, it would end
    // after the first of its 11 bytes.
    QCOMPARE(device.write(rtcm.constData(), rtcm.size()), qint64(rtcm.size()));
    QByteArray received;
    QTRY_COMPARE((received += peer.client->readAll()), rtcm);
}

// Splits one valid sentence over two connections, with NmeaSource behind the device to judge
// whether a sentence came out of it.
void tst_NetworkDevices::tcpPartialLineAtDropIsDropped()
{
    TcpDevice device;
    TcpPeer peer;
    QVERIFY(peer.accept(&device));
    QTRY_VERIFY(device.connected());
    NmeaSource source;
    source.setSource(QVariant::fromValue(&device));
    QStringList sentences;
    connect(&source, &NmeaSource::receivedNmeaData, this,
            [&] { sentences.append(source.receivedSentence()); });

    const QString whole = nmeaSentence(QStringLiteral("GPTST,1,2"));
    const QString cut = nmeaSentence(QStringLiteral("GPTST,3,4"));
    // One whole line, then the first 8 characters of the second sentence; cut.mid(8) below is
    // exactly the rest.
    peer.client->write((whole + QStringLiteral("\r\n") + cut.left(8)).toLatin1());
    peer.client->flush();
    // Closes only after the pending bytes are written, so the device does receive the piece before
    // the drop.
    peer.client->disconnectFromHost();
    QTRY_VERIFY(!device.connected());
    QCOMPARE(sentences, QStringList {whole + QStringLiteral("\r\n")});
    QCOMPARE(device.error(), QStringLiteral("Connection closed by the peer"));

    // The rest of the cut sentence on a new link does not make it whole.
    device.setConnected(true);
    QVERIFY(peer.server.waitForNewConnection(5000));
    QTcpSocket *again = peer.server.nextPendingConnection();
    QTRY_VERIFY(device.connected());
    again->write((cut.mid(8) + QStringLiteral("\r\n") + whole + QStringLiteral("\r\n")).toLatin1());
    // The remainder alone is no valid sentence, so only the whole one raises the count, from 1 to
    // 2. Had the device kept the piece, the two halves would have joined into a third sentence.
    QTRY_COMPARE(sentences.size(), 2);
    QCOMPARE(sentences.last(), whole + QStringLiteral("\r\n"));
}

// Rows for connects that cannot succeed, each with the text the device must report.
void tst_NetworkDevices::tcpBadInput_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("error");

    const QString outOfRange = QStringLiteral("The port is not between 1 and 65535");
    // Names under .invalid are reserved and belong to no host.
    QTest::newRow("unresolvable host") << "no-such-host.invalid" << 10110 << "Host not found";
    // The column is declared as int and a row's values must match the column types exactly, hence
    // the cast from quint16.
    QTest::newRow("refused") << "127.0.0.1" << int(freePort())
                             << "Connection refused: nothing listens on the port";
    QTest::newRow("no host") << "" << 10110 << "No host to connect to";
    QTest::newRow("port 0") << "127.0.0.1" << 0 << outOfRange;
    // The ports are ints so that this value reaches the device at all: as a quint16, 65536 would
    // wrap to 0 and repeat the row above.
    QTest::newRow("port past 65535") << "127.0.0.1" << 65536 << outOfRange;
}

// One failed connect gives one error and no connectedChanged, since the device was never
// connected.
void tst_NetworkDevices::tcpBadInput()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, error);

    TcpDevice device(host, port);
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    device.setConnected(true);
    // A failed lookup or a refused connection is reported through the event loop, so the count is
    // awaited.
    QTRY_COMPARE(errorSpy.count(), 1);
    QCOMPARE(device.error(), error);
    QVERIFY(!device.connected());
    QCOMPARE(connectedSpy.count(), 0);
    // The device stays usable: a second try reports again.
    device.setConnected(true);
    // The text is the same as the first time, yet errorChanged has to be emitted again: listeners
    // learn of each failed try.
    QTRY_COMPARE(errorSpy.count(), 2);
}

// Nothing needs to listen on the port, because the device is never told to connect. The write
// itself must fail and say why.
void tst_NetworkDevices::tcpWriteWhileDown()
{
    TcpDevice device(QStringLiteral("127.0.0.1"), 10110);
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    QCOMPARE(device.write("x", 1), qint64(-1));
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(device.error(), QStringLiteral("Not connected: nothing was sent"));
}

// Five times the peer goes away and comes back: the device connects again by itself, and every line
// sent while it is connected arrives once; the piece of a line cut by the drop does not.
void tst_NetworkDevices::tcpKeptLinkComesBackAfterEachDrop()
{
    ReturningPeer peer;
    QVERIFY(peer.listen());
    TcpDevice device(QStringLiteral("127.0.0.1"), peer.port());
    device.setReconnectInterval(10);
    device.setKeepConnected(true);
    LineRecorder recorder(&device);
    device.setConnected(true);
    QTcpSocket *client = peer.waitForClient();
    QVERIFY(client);
    QTRY_VERIFY(device.connected());

    const QStringList sentences = numberedSentences(18);
    QStringList expected;
    // Round 0 uses the first link, rounds 1 to 5 one that was made again. The loop is left after
    // the lines of round 5, so there are five drops and the last link stays up for the write
    // below.
    for (int round = 0; round < 6; ++round) {
        const QStringList sent = sentences.mid(round * 3, 3);
        for (const QString &sentence : sent)
            expected << sentence + QStringLiteral("\r\n");
        // The cut piece is never completed. If it outlived the drop, the next round's first line
        // would start with it and differ from the expected one.
        client->write(nmeaStream(sent, "\r\n") + "$GPTST,cut");
        QTRY_COMPARE_WITH_TIMEOUT(recorder.lines, expected, 10000);
        if (round == 5)
            break;

        // Deletes the socket that client points to; client must not be used again until
        // waitForClient() has returned the new one.
        peer.goAway();
        QTRY_VERIFY(!device.connected());
        // By the time connected() reads false, the first attempt is already counted.
        QVERIFY(device.reconnectAttempt() >= 1);
        // Nobody listens: the attempts are refused, and wait longer each time.
        QTRY_VERIFY_WITH_TIMEOUT(device.reconnectAttempt() >= 3, 10000);
        QCOMPARE(device.error(), QStringLiteral("Connection refused: nothing listens on the port"));
        // Refused and not stored for later: the check after the loop finds nothing but its own ten
        // bytes on the last link.
        QCOMPARE(device.write("x", 1), qint64(-1));
        QCOMPARE(device.error(), writeRefused);
        QVERIFY(peer.comeBack());
        client = peer.waitForClient();
        QVERIFY(client);
        QTRY_VERIFY(device.connected());
        // A link that is up clears the count and the planned time, so the next drop starts again
        // from the first attempt.
        QCOMPARE(device.reconnectAttempt(), 0);
        QVERIFY(!device.nextAttemptTime().isValid());
    }
    QCOMPARE(recorder.lines, expected);
    // What the device sends goes out on the connection it made again.
    QCOMPARE(device.write("$PCOR*00\r\n", 10), qint64(10));
    QByteArray received;
    // The new link carries exactly these bytes; the "x" refused during each drop must not show up
    // in front of them.
    QTRY_COMPARE((received += client->readAll()), QByteArray("$PCOR*00\r\n"));
}

// The same kinds of failure with and without keepConnected: the kept rows must go on trying, the
// other must stop after its first error.
void tst_NetworkDevices::tcpFailedConnects_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("error");

    // One port for both rows that are refused, taken once and closed again before the tests run.
    const quint16 closed = freePort();
    const QString refused = QStringLiteral("Connection refused: nothing listens on the port");
    QTest::newRow("refused, kept") << "127.0.0.1" << int(closed) << true << refused;
    QTest::newRow("unresolvable host, kept")
            << "no-such-host.invalid" << 10110 << true << "Host not found";
    // The application may set a host between two attempts.
    QTest::newRow("no host, kept") << "" << 10110 << true << "No host to connect to";
    QTest::newRow("refused, not kept") << "127.0.0.1" << int(closed) << false << refused;
}

// A connect that fails is retried while the link is kept, until connected is set false.
void tst_NetworkDevices::tcpFailedConnects()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, keep);
    QFETCH(QString, error);

    TcpDevice device(host, port);
    device.setReconnectInterval(10);
    device.setKeepConnected(keep);
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    device.setConnected(true);
    // At least one and not exactly one: with a pause of 10 ms, a kept link may have failed more
    // than once before this is checked.
    QTRY_VERIFY(errorSpy.count() >= 1);
    if (keep) {
        // Each failed attempt emits errorChanged, even with an unchanged text, so three signals
        // stand for three attempts.
        QTRY_VERIFY_WITH_TIMEOUT(errorSpy.count() >= 3, 10000);
        QTRY_VERIFY(device.nextAttemptTime().isValid());
        QVERIFY(device.reconnectAttempt() >= 3);
    }
    QCOMPARE(device.error(), error);
    QVERIFY(!device.connected());
    QCOMPARE(connectedSpy.count(), 0);
    QCOMPARE(device.write("x", 1), qint64(-1));
    // Only the kept rows check a text here; tcpWriteWhileDown() compares the one of a link that is
    // not kept.
    QCOMPARE(device.error(), keep ? writeRefused : device.error());

    device.setConnected(false);
    QCOMPARE(device.reconnectAttempt(), 0);
    QVERIFY(!device.nextAttemptTime().isValid());
    // Setting connected to false ends the attempts but leaves the setting, so a later
    // setConnected(true) is kept again.
    QCOMPARE(device.keepConnected(), keep);
    // No attempt follows: longer than the pause before the next would have been.
    errorSpy.clear();
    // wait() runs the event loop for the whole 200 ms, so an attempt still planned would get its
    // chance to fail and be seen.
    QVERIFY(!errorSpy.wait(200));
}

// Sends several sentences in one datagram, which the device passes on as one text and NmeaSource
// takes apart.
void tst_NetworkDevices::udpDatagramOfSeveralSentences()
{
    // The arguments are the port, the address to listen on and the sender to accept; an empty
    // address sets no limit.
    UdpDevice device(freePort(), QStringLiteral("127.0.0.1"), QString());
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    device.setConnected(true);
    QVERIFY2(device.connected(), qPrintable(device.error()));
    QCOMPARE(connectedSpy.count(), 1);
    NmeaSource source;
    source.setSource(QVariant::fromValue(&device));
    QStringList sentences;
    // Trimmed because a received sentence keeps its line end, while the list it is compared with
    // has none.
    connect(&source, &NmeaSource::receivedNmeaData, this,
            [&] { sentences.append(source.receivedSentence().trimmed()); });

    const QStringList sent = numberedSentences(3);
    QUdpSocket sender;
    sender.writeDatagram(nmeaStream(sent, "\r\n"), QHostAddress::LocalHost, quint16(device.port()));
    QTRY_COMPARE(sentences, sent);
    // The device keeps the datagram whole: readData() gives all three sentences with their line
    // ends, not just the last.
    QCOMPARE(device.readData(), QString::fromLatin1(nmeaStream(sent, "\r\n")));

    device.setConnected(false);
    QVERIFY(!device.connected());
    // One signal for the bind and one for letting go.
    QCOMPARE(connectedSpy.count(), 2);
}

// The second bind has to fail and not share the port, or the datagrams would no longer all reach
// the first device.
void tst_NetworkDevices::udpPortInUse()
{
    const quint16 port = freePort();
    UdpDevice first(port, QString(), QString());
    first.setConnected(true);
    QVERIFY2(first.connected(), qPrintable(first.error()));
    UdpDevice second(port, QString(), QString());
    QSignalSpy errorSpy(&second, &Device::errorChanged);
    second.setConnected(true);
    QVERIFY(!second.connected());
    // Checked without waiting: the error is there when setConnected() returns.
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(second.error(), QStringLiteral("Port in use"));
}

// Rows for ports and addresses that cannot be used. The warning is a regular expression, and is
// empty where nothing is awaited in the log.
void tst_NetworkDevices::udpBadInput_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("bindAddress");
    QTest::addColumn<QString>("sourceAddress");
    QTest::addColumn<QString>("error");
    // The system's reason goes to the log.
    QTest::addColumn<QString>("warning");

    const QString outOfRange = QStringLiteral("The port is not between 1 and 65535");
    QTest::newRow("port 0") << 0 << QString() << QString() << outOfRange << QString();
    QTest::newRow("port past 65535") << 65536 << QString() << QString() << outOfRange << QString();
    // A name is refused even if it could be looked up: the device takes only literal addresses.
    QTest::newRow("bind address a name") << int(freePort()) << "localhost" << QString()
                                         << "Not an address to listen on" << QString();
    QTest::newRow("source address a name") << int(freePort()) << QString() << "gps.invalid"
                                           << "Not a sender's address" << QString();
    // 192.0.2.0/24 is kept for documentation: no computer has it.
    QTest::newRow("bind address not on this computer")
            << int(freePort()) << "192.0.2.1" << QString() << "Cannot listen on the port"
            << "^UdpDevice: cannot listen on 192\\.0\\.2\\.1:\\d+: .+";
}

// Each fails at once with its text, binds nothing, and leaves writes refused.
void tst_NetworkDevices::udpBadInput()
{
    QFETCH(int, port);
    QFETCH(QString, bindAddress);
    QFETCH(QString, sourceAddress);
    QFETCH(QString, error);
    QFETCH(QString, warning);

    // A pattern because the port differs from run to run and the system's reason after it is
    // worded by the platform.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    UdpDevice device(port, bindAddress, sourceAddress);
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    device.setConnected(true);
    QVERIFY(!device.connected());
    QCOMPARE(device.error(), error);
    QCOMPARE(connectedSpy.count(), 0);
    QCOMPARE(device.write("x", 1), qint64(-1));
    QCOMPARE(device.error(), QStringLiteral("Not listening: nothing was sent"));
}

// A listener has no link to lose; a kept one binds by itself once the port is free, and hears
// senders that come and go.
void tst_NetworkDevices::udpKeptPortBindsOnceFree()
{
    const quint16 port = freePort();
    UdpDevice holder(port, QString(), QString());
    holder.setConnected(true);
    QVERIFY2(holder.connected(), qPrintable(holder.error()));
    UdpDevice device(port, QStringLiteral("127.0.0.1"), QString());
    device.setReconnectInterval(10);
    device.setKeepConnected(true);
    device.setConnected(true);
    QVERIFY(!device.connected());
    QCOMPARE(device.error(), QStringLiteral("Port in use"));
    // The bind was tried inside setConnected(), so the first retry is counted before the event
    // loop has run.
    QCOMPARE(device.reconnectAttempt(), 1);
    QTRY_VERIFY(device.reconnectAttempt() >= 3);
    QCOMPARE(device.write("x", 1), qint64(-1));
    QCOMPARE(device.error(), writeRefused);

    // Let go, the port stays untried.
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    device.setConnected(false);
    QCOMPARE(device.reconnectAttempt(), 0);
    QVERIFY(!device.nextAttemptTime().isValid());
    QVERIFY(!errorSpy.wait(200));

    device.setConnected(true);
    // The port is still taken, so this fails again and the count restarts at 1 instead of going on
    // from before.
    QCOMPARE(device.reconnectAttempt(), 1);
    // Frees the port. From here on the device must succeed by its own retry, as nothing calls
    // setConnected() on it again.
    holder.setConnected(false);
    QTRY_VERIFY(device.connected());
    QCOMPARE(device.reconnectAttempt(), 0);
    QVERIFY(!device.nextAttemptTime().isValid());

    QStringList heard;
    connect(&device, &UdpDevice::datagramReceived, this,
            [&](const QVariant &data) { heard.append(data.toString()); });
    const QStringList sentences = numberedSentences(6);
    for (int round = 0; round < 6; ++round) {
        // A new socket each round stands for a sender that left and came back. With no source
        // address set, the device hears them all.
        QUdpSocket sender;
        sender.writeDatagram(sentences.at(round).toLatin1(), QHostAddress::LocalHost, port);
        // Waiting for each datagram before the next is sent fixes the order of the list.
        QTRY_COMPARE(heard, sentences.mid(0, round + 1));
    }
}

// The same two senders in both rows; only the source address set on the device decides who is
// heard.
void tst_NetworkDevices::udpSourceAddress_data()
{
    QTest::addColumn<QString>("sourceAddress");
    QTest::addColumn<QStringList>("heard");

    // The two senders: 127.0.0.1 sends "from one", 127.0.0.2 "from two".
    QTest::newRow("any sender") << QString() << QStringList {"from one", "from two"};
    QTest::newRow("one sender") << "127.0.0.2" << QStringList {"from two"};
}

// Listens on every address and lets two loopback senders write, to see that the filter works by
// sender.
void tst_NetworkDevices::udpSourceAddress()
{
    QFETCH(QString, sourceAddress);
    QFETCH(QStringList, heard);

    UdpDevice device(freePort(), QString(), sourceAddress);
    device.setConnected(true);
    QVERIFY2(device.connected(), qPrintable(device.error()));
    QStringList texts;
    QStringList senders;
    connect(&device, &UdpDevice::datagramReceived, this,
            [&](const QVariant &data, const QString &address, quint16) {
                texts.append(data.toString());
                senders.append(address);
            });
    QUdpSocket one;
    QVERIFY(one.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    QUdpSocket two;
    QVERIFY(two.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    one.writeDatagram("from one", QHostAddress::LocalHost, quint16(device.port()));
    QTest::qWait(0);
    two.writeDatagram("from two", QHostAddress::LocalHost, quint16(device.port()));
    // This text is sent last and expected in both rows. Once it is there, "from one" was either
    // heard or dropped, and the whole list can be compared.
    QTRY_VERIFY(texts.contains(QStringLiteral("from two")));
    QCOMPARE(texts, heard);
    // The sender is given as plain IPv4 text, without the ::ffff: prefix that a socket open to
    // both IPv6 and IPv4 can report.
    QCOMPARE(senders.last(), QStringLiteral("127.0.0.2"));
}

// A listener has no peer of its own: it writes to the address and port a datagram came from, so
// before the first one there is nowhere to send.
void tst_NetworkDevices::udpWriteAnswersSender()
{
    UdpDevice device(freePort(), QStringLiteral("127.0.0.1"), QString());
    device.setConnected(true);
    QVERIFY(device.connected());
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    QCOMPARE(device.write("x", 1), qint64(-1));
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(device.error(), QStringLiteral("No sender heard yet to write to"));

    QUdpSocket receiver;
    // Port 0 lets the system pick one. The same socket sends and then receives, because the answer
    // goes to the port the datagram left from.
    QVERIFY(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    QSignalSpy datagramSpy(&device, &UdpDevice::datagramReceived);
    receiver.writeDatagram("$GPTST*00\r\n", QHostAddress::LocalHost, quint16(device.port()));
    QTRY_COMPARE(datagramSpy.count(), 1);
    // Seven bytes with zeros and a line end among them; they must come back as one unchanged
    // datagram.
    const QByteArray rtcm("\xd3\x00\x04\x00\r\n\xff", 7);
    QCOMPARE(device.write(rtcm.constData(), rtcm.size()), qint64(rtcm.size()));
    QTRY_VERIFY(receiver.hasPendingDatagrams());
    QCOMPARE(receiver.receiveDatagram().data(), rtcm);
}

// Records as they are stored, each with the kind, name and properties the device must show. No
// device is connected, so the addresses need not exist.
void tst_NetworkDevices::records_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("properties");

    QTest::newRow("Tcp")
            << R"({"deviceType":"Tcp","deviceName":"192.0.2.5:9001","address":{"deviceHost":"192.0.2.5","devicePort":9001}})"
            << int(Device::DeviceType::DeviceTypeTcp) << "192.0.2.5:9001"
            << QVariantMap {{"host", "192.0.2.5"}, {"port", 9001}};
    QTest::newRow("Udp")
            << R"({"deviceType":"Udp","deviceName":"127.0.0.1:10110","address":{"devicePort":10110,"deviceBindAddress":"127.0.0.1","deviceSourceAddress":"192.0.2.9"}})"
            << int(Device::DeviceType::DeviceTypeUdp) << "127.0.0.1:10110"
            << QVariantMap {{"port", 10110}, {"bindAddress", "127.0.0.1"},
                            {"sourceAddress", "192.0.2.9"}};
    // This row writes the kind with its prefix, and its empty addresses must come back as empty
    // strings and not go missing.
    QTest::newRow("Udp on every address")
            << R"({"deviceType":"DeviceTypeUdp","deviceName":":10110","address":{"devicePort":10110,"deviceBindAddress":"","deviceSourceAddress":""}})"
            << int(Device::DeviceType::DeviceTypeUdp) << ":10110"
            << QVariantMap {{"port", 10110}, {"bindAddress", ""}, {"sourceAddress", ""}};
    QTest::newRow("Gpsd")
            << R"({"deviceType":"Gpsd","deviceName":"localhost:2947","address":{"deviceHost":"localhost","devicePort":2947}})"
            << int(Device::DeviceType::DeviceTypeGpsd) << "localhost:2947"
            << QVariantMap {{"host", "localhost"}, {"port", 2947}};
}

// Each record reads back into a device of its kind that writes the same record again.
void tst_NetworkDevices::records()
{
    QFETCH(QString, json);
    QFETCH(int, deviceType);
    QFETCH(QString, name);
    QFETCH(QVariantMap, properties);

    QScopedPointer<Device> device(Device::fromJson(json));
    QVERIFY(device);
    QCOMPARE(int(device->deviceType()), deviceType);
    QCOMPARE(device->name(), name);
    // Read by name through Qt's property system, so one loop serves each kind without a cast. A
    // property the device lacks gives an invalid value and fails.
    for (auto property = properties.cbegin(); property != properties.cend(); ++property)
        QCOMPARE(device->property(qPrintable(property.key())), property.value());
    QJsonObject expected = QJsonDocument::fromJson(json.toUtf8()).object();
    // The record is written back without the prefix: "DeviceTypeUdp" is expected as "Udp", while
    // "Tcp" stays as it is.
    expected.insert(QStringLiteral("deviceType"),
                    expected.value(QStringLiteral("deviceType")).toString().remove(
                            QStringLiteral("DeviceType")));
    // Compared as JSON objects, so the order of keys does not matter and the int port equals the
    // number parsed from the text.
    QCOMPARE(QJsonObject::fromVariantMap(device->toJson()), expected);
}

// Runs under a QCoreApplication: the sockets get their event loop, and no display is needed.
QTEST_GUILESS_MAIN(tst_NetworkDevices)
#include "tst_networkdevices.moc"
