/*
 * Runs NmeaSource over real serial port code, with a pseudo-terminal in place of the cable. A test
 * opens a device on the slave side, binds a source to it, then reads what was sent from the master
 * side or writes there what the source shall receive. It compares raw bytes, so checksum, encoding
 * and line ends are checked as they travel. Tests with a sender and a receiver use two separate
 * terminals and carry the bytes from one to the other themselves.
 */
#include "nmeasource.h"
#include "nmeatext.h"
#include "ptypair.h"
#include "serialportdevice.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

QVariantList byteFields(const QList<QByteArray> &fields)
{
    QVariantList list;
    for (const QByteArray &field : fields)
        list.append(field);
    return list;
}

} // namespace

// NMEA sources on real serial port devices, each on a pseudo-terminal whose master the test holds.
class tst_NmeaSerial : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void checksumOverWireBytes_data();
    void checksumOverWireBytes();
    void linesOfOneWrite();
    void everyLineEnd_data();
    void everyLineEnd();
    void sentenceWithLineEnd_data();
    void sentenceWithLineEnd();
};

void tst_NmeaSerial::roundTrip()
{
    PtyPair senderPty;
    PtyPair receiverPty;
    QVERIFY(senderPty.isValid() && receiverPty.isValid());
    QScopedPointer<SerialPortDevice> senderDevice(
            SerialPortDevice::forPort(senderPty.slavePath(), 4800));
    QScopedPointer<SerialPortDevice> receiverDevice(
            SerialPortDevice::forPort(receiverPty.slavePath(), 4800));
    senderDevice->setConnected(true);
    receiverDevice->setConnected(true);
    QVERIFY(senderDevice->connected() && receiverDevice->connected());

    NmeaSource sender;
    sender.setSource(QVariant::fromValue(senderDevice.data()));
    sender.setEndOfLine(QStringLiteral("\r\n"));
    NmeaSource receiver;
    receiver.setSource(QVariant::fromValue(receiverDevice.data()));
    QSignalSpy receivedSpy(&receiver, &NmeaSource::receivedNmeaData);

    sender.setSendFields(
            QStringList {QStringLiteral("GPXXX"), QStringLiteral("1"), QStringLiteral("2")});
    // A built sentence carries no line end; sendData adds the terminator after it.
    sender.setSendData(QString());
    // The sentence has 14 bytes and the terminator 2. The checksum covers the comma after the last
    // field: 4C without it, 4C xor 2C = 60 with it.
    const QByteArray wire = senderPty.waitForBytes(16);
    QCOMPARE(wire, QByteArray("$GPXXX,1,2,*60\r\n"));

    QVERIFY(receiverPty.write(wire));
    QTRY_COMPARE(receivedSpy.count(), 1);
    QCOMPARE(receiver.receivedSentence(), QString::fromLatin1(wire));
    // The comma before the asterisk makes a fourth, empty field on the receiving side.
    QCOMPARE(receiver.receivedFields(), byteFields({"$GPXXX", "1", "2", ""}));
}

void tst_NmeaSerial::checksumOverWireBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("ASCII") << QStringLiteral("GPTXT,hello") << QByteArray("$GPTXT,hello*01");
    // The sum of "GPTXT,caf" is 07, and 07 xor E9 gives EE. Two UTF-8 bytes for the letter would
    // give another sum and a longer text.
    QTest::newRow("a Latin-1 letter goes out as its one byte")
            << QStringLiteral("GPTXT,caf\u00e9") << QByteArray("$GPTXT,caf\xe9*EE");
    // The replacement comes before the sum: "GPTXT," gives 63, and 63 xor 3F xor 35 is 69, so the
    // question mark is what counts.
    QTest::newRow("a character beyond Latin-1 goes out as ?")
            << QStringLiteral("GPTXT,\u20ac5") << QByteArray("$GPTXT,?5*69");
}

// The checksum covers the bytes the serial port sends, whatever characters the text holds.
void tst_NmeaSerial::checksumOverWireBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, wire);

    PtyPair pty;
    QVERIFY(pty.isValid());
    QScopedPointer<SerialPortDevice> device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    device->setConnected(true);
    QVERIFY(device->connected());
    NmeaSource sender;
    sender.setSource(QVariant::fromValue(device.data()));

    sender.setSendFields(text);
    const QByteArray received = pty.waitForBytes(wire.size());
    QCOMPARE(received, wire);
    quint8 sum = 0;
    // Neither the dollar sign nor the asterisk belongs to the sum: mid() starts at 1 and takes one
    // byte less than the asterisk's position.
    for (const char byte : received.mid(1, received.indexOf('*') - 1))
        sum ^= quint8(byte);
    QCOMPARE(received.mid(received.indexOf('*') + 1).toUInt(nullptr, 16), uint(sum));
}

void tst_NmeaSerial::linesOfOneWrite()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    QScopedPointer<SerialPortDevice> device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    device->setConnected(true);
    QVERIFY(device->connected());
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(device.data()));
    QStringList firstFields;
    connect(&nmea, &NmeaSource::receivedNmeaData, this, [&] {
        firstFields.append(QString::fromLatin1(nmea.receivedFields().value(0).toByteArray()));
    });

    // One write holds a good sentence, one with a wrong checksum (4D for 4C), another good one and
    // a beginning without a line end.
    QVERIFY(pty.write("$GPGLL,4916.45,N,12311.12,W,225444,A,*1D\r\n"
                      "$GPXXX,1,2*4D\r\n"
                      "$GPXXX,1,2*4C\r\n"
                      "$GPXXX,1,"));
    // Two entries, not three: the rejected sentence has the same first field and would show up
    // here as another one.
    QTRY_COMPARE(firstFields, (QStringList {QStringLiteral("$GPGLL"), QStringLiteral("$GPXXX")}));
    // The unfinished last line has not been handed on, so the last complete one is still the
    // received sentence.
    QCOMPARE(nmea.receivedSentence(), QStringLiteral("$GPXXX,1,2*4C\r\n"));
}

void tst_NmeaSerial::everyLineEnd_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<int>("groupSize"); // sentences between CR LF, the others ended by CR alone

    QTest::newRow("CR LF") << QByteArray("\r\n") << 1;
    QTest::newRow("CR") << QByteArray("\r") << 0;
    QTest::newRow("LF") << QByteArray("\n") << 0;
    QTest::newRow("LF CR") << QByteArray("\n\r") << 0;
    // Sentence 1 ends with CR, sentence 2 with CR LF, and so on, so each line the port finds holds
    // two sentences.
    QTest::newRow("CR inside groups of two ended by CR LF") << QByteArray("\r") << 2;
}

// The port's lines end at LF, and text without one comes in pieces of a fixed size: the source
// takes every sentence all the same.
void tst_NmeaSerial::everyLineEnd()
{
    QFETCH(QByteArray, lineEnd);
    QFETCH(int, groupSize);

    PtyPair pty;
    QVERIFY(pty.isValid());
    QScopedPointer<SerialPortDevice> device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    device->setConnected(true);
    QVERIFY(device->connected());
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(device.data()));
    QStringList seen;
    connect(&nmea, &NmeaSource::receivedNmeaData, this,
            [&] { seen.append(nmea.receivedSentence().trimmed()); });

    const QStringList sentences = numberedSentences(80);
    QByteArray stream;
    for (int i = 0; i < sentences.size(); ++i) {
        // The first condition also keeps a groupSize of 0 from being used as a divisor. With 2, i
        // = 1, 3, 5 end a group.
        const bool groupEnds = groupSize > 0 && (i + 1) % groupSize == 0;
        stream += sentences.at(i).toLatin1() + (groupEnds ? QByteArray("\r\n") : lineEnd);
    }
    // Without a line end of the port's own, a filler makes it hand out what waits.
    QVERIFY(pty.write(stream + QByteArray(1100, 'x')));
    // Reading needs the event loop, hence the waiting comparison. The filler is no sentence, so it
    // adds nothing to seen even where it is handed out.
    QTRY_COMPARE(seen.size(), sentences.size());
    QCOMPARE(seen, sentences);
}

void tst_NmeaSerial::sentenceWithLineEnd_data()
{
    QTest::addColumn<QVariant>("fields");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("fields as a list: commas between them, none after the last")
            << QVariant(QVariantList {QStringLiteral("GPXXX"), 1, 2})
            << QByteArray("$GPXXX,1,2*4C\r\n");
    // The comma before the empty field stays and is summed: "GPXXX,1," gives 7E.
    QTest::newRow("an empty last field stays")
            << QVariant(QVariantList {QStringLiteral("GPXXX"), 1, QString()})
            << QByteArray("$GPXXX,1,*7E\r\n");
    QTest::newRow("a text as it is") << QVariant(QStringLiteral("GPXXX,1,2"))
                                     << QByteArray("$GPXXX,1,2*4C\r\n");
}

// sendSentence ends the sentence with endOfLine, so a receiver that frames lines by CR LF takes
// it; unlike sendFields it stores nothing.
void tst_NmeaSerial::sentenceWithLineEnd()
{
    QFETCH(QVariant, fields);
    QFETCH(QByteArray, wire);

    PtyPair senderPty;
    PtyPair receiverPty;
    QVERIFY(senderPty.isValid() && receiverPty.isValid());
    QScopedPointer<SerialPortDevice> senderDevice(
            SerialPortDevice::forPort(senderPty.slavePath(), 4800));
    QScopedPointer<SerialPortDevice> receiverDevice(
            SerialPortDevice::forPort(receiverPty.slavePath(), 4800));
    senderDevice->setConnected(true);
    receiverDevice->setConnected(true);
    QVERIFY(senderDevice->connected() && receiverDevice->connected());

    NmeaSource sender;
    sender.setSource(QVariant::fromValue(senderDevice.data()));
    sender.setEndOfLine(QStringLiteral("\r\n"));
    QSignalSpy sendFieldsSpy(&sender, &NmeaSource::sendFieldsChanged);
    NmeaSource receiver;
    receiver.setSource(QVariant::fromValue(receiverDevice.data()));
    QSignalSpy receivedSpy(&receiver, &NmeaSource::receivedNmeaData);

    // Called by name with a QVariant, the way QML reaches it; invokeMethod() returns false if no
    // such method can be called.
    QVERIFY(QMetaObject::invokeMethod(&sender, "sendSentence", Q_ARG(QVariant, fields)));
    QCOMPARE(senderPty.waitForBytes(wire.size()), wire);
    QCOMPARE(sendFieldsSpy.count(), 0);
    // The property was never set, so it must still be an invalid QVariant after the sentence went
    // out.
    QVERIFY(!sender.sendFields().isValid());

    QVERIFY(receiverPty.write(wire));
    // The receiver needs the CR LF from the sender: its device hands on a line once the line end
    // is there.
    QTRY_COMPARE(receivedSpy.count(), 1);
    QCOMPARE(receiver.receivedSentence(), QString::fromLatin1(wire));
    QCOMPARE(receiver.receivedFields().value(0), QVariant(QByteArray("$GPXXX")));
}

QTEST_GUILESS_MAIN(tst_NmeaSerial)
#include "tst_nmeaserial.moc"
