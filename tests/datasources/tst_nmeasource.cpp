/*
 * Drives NmeaSource with texts from a fake source and checks what it makes of them: which
 * sentences it accepts, how it joins texts cut into pieces, when it turns stale, what it sends and
 * what it logs. A typical test binds a FakeSource, announces a text through it and compares the
 * received sentence, the fields and the signal counts. init() and cleanup() run around each data
 * row and give it a fresh temporary directory, on which the log tests depend. The file system test
 * starts this same program again in a mount namespace and tells the inner run by an environment
 * variable.
 */
#include "fakesource.h"
#include "lineframer.h"
#include "logcapture.h"
#include "logging.h"
#include "nmeasource.h"
#include "nmeasource_p.h"
#include "nmeatext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The characters between the dollar sign and the asterisk xor to 1D. Tests that need a rejected
// twin of this sentence end it with 1E.
const QString gll = QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A,*1D");

// Wraps each field as a QByteArray in a QVariant, the type in which receivedFields() must deliver
// them.
QVariantList byteFields(const QList<QByteArray> &fields)
{
    QVariantList list;
    for (const QByteArray &field : fields)
        list.append(field);
    return list;
}

const QVariantList gllFields
        = byteFields({"$GPGLL", "4916.45", "N", "12311.12", "W", "225444", "A", ""});

// A file that cannot be opened reads as empty, so a comparison with text that is not empty also
// proves that the file is there.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether this process still holds a descriptor open on the path.
bool isOpenInProcess(const QString &path)
{
    // The links under /proc/self/fd name resolved paths, so the path is resolved as well. The file
    // must still exist, since canonicalFilePath() is empty for a missing one.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QFileInfoList descriptors
            = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System);
    for (const QFileInfo &descriptor : descriptors) {
        if (descriptor.symLinkTarget() == canonical)
            return true;
    }
    return false;
}

// lstat() looks at the path itself and not at the target of a link. On failure the result is
// mode_t(-1), which no value masked with 07777 can equal, so a missing file fails the comparison.
mode_t permissionBits(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : mode_t(-1);
}

// The expected warning, word for word. Both arguments go to one arg() call, so a percent sign with
// a digit in the path is not taken for a placeholder.
QString logFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("NmeaSource: cannot log to %1: %2; logSentences is false").arg(path, reason);
}

// Sentences of some 40 bytes each, together the given number of bytes at least.
QStringList sentencesOfBytes(int bytes)
{
    // Dividing by 30 makes more sentences than needed, as each takes about 42 bytes with its line
    // end. For 83000 bytes 2766 are made, and the loop cuts the list at the first one that reaches
    // the size, after roughly 2000.
    QStringList sentences = numberedSentences(bytes / 30);
    int size = 0;
    for (int i = 0; i < sentences.size(); ++i) {
        // The 2 stands for the CR LF that callers append to each sentence.
        size += sentences.at(i).size() + 2;
        if (size >= bytes)
            return sentences.mid(0, i + 1);
    }
    return sentences;
}

} // namespace

class tst_NmeaSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sentence_data();
    void sentence();
    void lastValidSentenceTime();
    void staleWithoutTimerUntilAsked();
    void staleAfterTheLastValidSentence_data();
    void staleAfterTheLastValidSentence();
    void dataReceived_data();
    void dataReceived();
    void datagram_data();
    void datagram();
    void sentencesOfTexts_data();
    void sentencesOfTexts();
    void everyLineEndThroughTheLinkFramer_data();
    void everyLineEndThroughTheLinkFramer();
    void fieldsOfSuccessiveSentences();
    void errorEmptiesSentenceAndFields();
    void fieldsReadLater_data();
    void fieldsReadLater();
    void setSource_data();
    void setSource();
    void rebindAfterValueWithoutObject();
    void sendFields_data();
    void sendFields();
    void sendFieldsUnbound();
    void sendDataKeepsEndOfLine();
    void destroyedSource();
    void logging();
    void loggingTwiceMakesTwoFiles();
    void logFileThatCannotBeCreated_data();
    void logFileThatCannotBeCreated();
    void logFileThatStopsTakingText();
    void logOnMountedFilesystem_data();
    void logOnMountedFilesystem();
    void openNewLogFile_data();
    void openNewLogFile();

private:
    QScopedPointer<QTemporaryDir> m_tempDir;
    QByteArray m_savedTmpDir;
};

// The category accessor returns a const reference, so the cast is needed to switch debug output
// on. Without it the log tests, which count the debug line with the path, would depend on the
// environment.
void tst_NmeaSource::initTestCase()
{
    // Whatever the environment's logging rules say: the log path line is under test.
    const_cast<QLoggingCategory &>(lcNmeaSource()).setEnabled(QtDebugMsg, true);
}

// QDir::tempPath() follows TMPDIR: every log file a test makes lands in a directory of its own.
void tst_NmeaSource::init()
{
    m_tempDir.reset(new QTemporaryDir);
    // A failed check in init() makes Qt Test skip the test function, so no test writes its logs
    // elsewhere.
    QVERIFY(m_tempDir->isValid());
    m_savedTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_tempDir->path()));
    QCOMPARE(QDir::tempPath(), QDir(m_tempDir->path()).canonicalPath());
}

void tst_NmeaSource::cleanup()
{
    // Null means the variable was not set at all, which differs from set but empty; it is then
    // removed again instead of being set to an empty text.
    if (m_savedTmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_savedTmpDir);
    // Deletes the directory and the logs in it, after TMPDIR has stopped pointing there.
    m_tempDir.reset();
}

void tst_NmeaSource::sentence_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QVariantList>("fields"); // empty: rejected

    QTest::newRow("GLL example: eight fields, the last one empty") << gll << gllFields;
    QTest::newRow("CR LF after the checksum is harmless")
            << gll + QStringLiteral("\r\n") << gllFields;
    // The checksum is the two characters right after the asterisk; what follows them does not
    // count.
    QTest::newRow("bytes after the two digits are ignored")
            << QStringLiteral("$GPXXX,1,2*4CJUNK") << byteFields({"$GPXXX", "1", "2"});
    QTest::newRow("empty fields are kept")
            << QStringLiteral("$GPXXX,,,*63") << byteFields({"$GPXXX", "", "", ""});
    // The shortest first field that passes is three bytes long with its dollar sign; the row with
    // $G further down is one byte short and fails, although its checksum 44 is right.
    QTest::newRow("first field of three bytes")
            << QStringLiteral("$GP,1,2*14") << byteFields({"$GP", "1", "2"});
    // The letter counts as its two UTF-8 bytes: 63 for "GPTXT,", then xor C3, A9, 2C and 31 gives
    // 14.
    QTest::newRow("checksum over the UTF-8 bytes")
            << QStringLiteral("$GPTXT,\u00e9,1*14") << byteFields({"$GPTXT", "\xc3\xa9", "1"});
    // "GPXXX,1," gives 7E, and the characters F (46) and 8 (38) bring it to 0. The rows below
    // reuse this sum to show that a byte that is no digit is not read as 0.
    QTest::newRow("checksum 00 of a sum 0")
            << QStringLiteral("$GPXXX,1,F8*00") << byteFields({"$GPXXX", "1", "F8"});

    QTest::newRow("lower-case checksum digit is no digit")
            << QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A,*1d") << QVariantList();
    // Bytes that are no digits never match, not even a sum of 0 (or of 0x30 for "3" and a 0).
    QTest::newRow("letter beyond F as the second digit")
            << QStringLiteral("$GPXXX,1,N*3z") << QVariantList();
    QTest::newRow("sum 0, checksum zz") << QStringLiteral("$GPXXX,1,F8*zz") << QVariantList();
    QTest::newRow("sum 0, checksum --") << QStringLiteral("$GPXXX,1,F8*--") << QVariantList();
    QTest::newRow("sum 0, checksum of blanks")
            << QStringLiteral("$GPXXX,1,F8*  ") << QVariantList();
    QTest::newRow("sum 0, the line end after the asterisk")
            << QStringLiteral("$GPXXX,1,F8*\r\n") << QVariantList();
    QTest::newRow("sum 0, one digit and the line end")
            << QStringLiteral("$GPXXX,1,F8*0\r\n") << QVariantList();
    // The length is given because the text holds zero bytes: 12 characters up to the asterisk and
    // two zeros make 14.
    QTest::newRow("sum 0, zero bytes as the digits")
            << QString::fromLatin1("$GPXXX,1,F8*\0\0", 14) << QVariantList();
    QTest::newRow("wrong checksum") << QStringLiteral("$GPXXX,1,2*4D") << QVariantList();
    QTest::newRow("no asterisk") << QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A,")
                                 << QVariantList();
    QTest::newRow("asterisk outside the last field")
            << QStringLiteral("$GPXXX*4C,1,2") << QVariantList();
    QTest::newRow("two asterisks") << QStringLiteral("$GPXXX,1,2*4C*") << QVariantList();
    QTest::newRow("starts with ! instead of $")
            << QStringLiteral("!GPGLL,4916.45,N,12311.12,W,225444,A,*1D") << QVariantList();
    QTest::newRow("fewer than three fields") << QStringLiteral("$GPXXX,1*52") << QVariantList();
    QTest::newRow("first field $G") << QStringLiteral("$G,1,2*44") << QVariantList();
    // A zero byte leaves the xor as it is, so 4C is still the right sum and only the byte itself
    // can be the reason for the rejection. The literal is split so that the 2 does not become part
    // of the octal escape.
    QTest::newRow("zero byte before the asterisk") << QStringLiteral("$GPXXX,1,\0"
                                                                     "2*4C")
                                                   << QVariantList();
    QTest::newRow("no checksum digits") << QStringLiteral("$GPXXX,1,2*") << QVariantList();
    // The sum is 30 here, so the one digit present agrees with it; the sentence fails for the
    // missing second digit.
    QTest::newRow("second checksum digit beyond the end")
            << QStringLiteral("$GPXXX,1,N*3") << QVariantList();
    QTest::newRow("empty text") << QString() << QVariantList();
}

void tst_NmeaSource::sentence()
{
    QFETCH(QString, sentence);
    QFETCH(QVariantList, fields);
    const bool accepted = !fields.isEmpty();

    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    const QString earlier = QStringLiteral("$GPXXX,1,2*4C");
    // Gives the source fields of an accepted sentence first, so that a rejected one can be seen to
    // leave them alone. The spy is made after it and counts from zero.
    fake.receive(earlier);
    QSignalSpy spy(&nmea, &NmeaSource::receivedNmeaData);

    fake.receive(sentence);
    QCOMPARE(spy.count(), accepted ? 1 : 0);
    // The received sentence follows each text, accepted or not; only the fields and the signal
    // depend on the checks.
    QCOMPARE(nmea.receivedSentence(), sentence);
    // A rejected sentence leaves the fields of the last accepted one.
    QCOMPARE(nmea.receivedFields(), accepted ? fields : byteFields({"$GPXXX", "1", "2"}));
    // Comparing QVariants can convert between types, so the type of each field is checked by
    // itself.
    for (const QVariant &field : nmea.receivedFields())
        QCOMPARE(field.userType(), int(QMetaType::QByteArray));
    QVERIFY(nmea.receivedData().isEmpty());
}

void tst_NmeaSource::lastValidSentenceTime()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QVERIFY(!nmea.lastValidSentenceTime().isValid());
    // The right checksum is 1D, so this sentence is rejected and must not set a time.
    fake.receive(QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A,*1E"));
    QVERIFY(!nmea.lastValidSentenceTime().isValid());

    const QDateTime before = QDateTime::currentDateTime();
    fake.receive(gll);
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime time = nmea.lastValidSentenceTime();
    // The recorded time may lie up to a millisecond before the first reading of the clock, but not
    // after the second one.
    QVERIFY(time >= before.addMSecs(-1) && time <= after);
    // A sentence that fails its checksum is no sign of life.
    fake.receive(QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A,*1E"));
    QCOMPARE(nmea.lastValidSentenceTime(), time);
    // An error empties the sentence and the fields, but the time of the last good sentence stays.
    fake.fail();
    QCOMPARE(nmea.lastValidSentenceTime(), time);
}

void tst_NmeaSource::staleWithoutTimerUntilAsked()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    // Searches the child objects of nmea for a running timer. The check further down that it does
    // find one with a wait of 60000 shows that the timer is such a child, and gives the negative
    // checks their meaning.
    const auto timerRuns = [&nmea] {
        const QList<QTimer *> timers = nmea.findChildren<QTimer *>();
        return std::any_of(timers.cbegin(), timers.cend(),
                           [](const QTimer *timer) { return timer->isActive(); });
    };
    QCOMPARE(nmea.staleAfter(), 0);
    fake.receive(gll);
    QVERIFY(!nmea.stale());
    QVERIFY(!timerRuns());

    // A wait of a minute, far longer than the test, so staleness cannot set in while the timer is
    // looked at.
    nmea.setStaleAfter(60000);
    QVERIFY(timerRuns());
    QSignalSpy staleSpy(&nmea, &NmeaSource::staleChanged);
    QSignalSpy changes(&nmea, &NmeaSource::staleAfterChanged);
    nmea.setStaleAfter(0);
    QVERIFY(!timerRuns());
    QCOMPARE(changes.count(), 1);
    // A negative wait counts as 0. As 0 is already set, the change signal stays at one.
    nmea.setStaleAfter(-5);
    QCOMPARE(nmea.staleAfter(), 0);
    QCOMPARE(changes.count(), 1);
    fake.receive(gll);
    QVERIFY(!timerRuns());
    QCOMPARE(staleSpy.count(), 0);
}

void tst_NmeaSource::staleAfterTheLastValidSentence_data()
{
    QTest::addColumn<bool>("sentenceFirst");
    QTest::newRow("set after a sentence") << true;
    // Nothing came at all: stale once the wait has passed since it was set.
    QTest::newRow("set before any sentence") << false;
}

void tst_NmeaSource::staleAfterTheLastValidSentence()
{
    QFETCH(bool, sentenceFirst);
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QSignalSpy staleSpy(&nmea, &NmeaSource::staleChanged);
    if (sentenceFirst)
        fake.receive(gll);
    // With a sentence received before, the wait runs from that sentence; without one, from this
    // call. Either way the source is not stale at once.
    nmea.setStaleAfter(50);
    QVERIFY(!nmea.stale());
    // Texts that fail their checks keep nothing fresh.
    fake.receive(QStringLiteral("$GPGLL,4916.45,N,12311.12,W,225444,A,*1E"));
    QTRY_VERIFY(nmea.stale());
    // One signal for each turn: stale is the first, fresh again the second, stale once more the
    // third.
    QCOMPARE(staleSpy.count(), 1);

    fake.receive(gll);
    QVERIFY(!nmea.stale());
    QCOMPARE(staleSpy.count(), 2);
    QTRY_VERIFY(nmea.stale());
    QCOMPARE(staleSpy.count(), 3);

    // A longer wait than has passed since the last sentence turns it fresh again.
    fake.receive(gll);
    // The ten minutes are counted from the last valid sentence, which came just now, so the end of
    // the earlier 50 ms no longer matters.
    nmea.setStaleAfter(600000);
    QVERIFY(!nmea.stale());
    // A wait of 0 turns the watching off, and a source that is not watched is not stale.
    nmea.setStaleAfter(0);
    QVERIFY(!nmea.stale());
}

void tst_NmeaSource::dataReceived_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QString>("receivedSentence");

    QTest::newRow("text taken as one sentence") << QVariant(gll) << 1 << gll;
    QTest::newRow("bytes taken as one sentence") << QVariant(gll.toUtf8()) << 1 << gll;
    QTest::newRow("invalid data ignored") << QVariant() << 0 << QStringLiteral("before");
}

void tst_NmeaSource::dataReceived()
{
    QFETCH(QVariant, data);
    QFETCH(int, emitted);
    QFETCH(QString, receivedSentence);

    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    // This text is no valid sentence but is still kept as the received one. If invalid data were
    // taken as an empty text, it would be replaced.
    fake.receive(QStringLiteral("before"));
    QSignalSpy spy(&nmea, &NmeaSource::receivedNmeaData);

    fake.receiveData(data);
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(nmea.receivedSentence(), receivedSentence);
}

void tst_NmeaSource::datagram_data()
{
    QTest::addColumn<QString>("datagram");
    QTest::addColumn<QStringList>("firstFields"); // first field of each emission, in order
    QTest::addColumn<QStringList>("sentences"); // received sentence at each emission
    QTest::addColumn<QString>("lastSentence");

    QTest::newRow("two sentences, two emissions in order")
            << QStringLiteral("$GPXXX,1,2*4C\n") + gll
            << QStringList {QStringLiteral("$GPXXX"), QStringLiteral("$GPGLL")}
            << QStringList {QStringLiteral("$GPXXX,1,2*4C"), gll} << gll;
    // Splitting at LF leaves an empty part after the last one. It emits nothing but becomes the
    // received sentence, so that is empty at the end.
    QTest::newRow("trailing line feed: the empty last part is the sentence")
            << gll + QStringLiteral("\n") << QStringList {QStringLiteral("$GPGLL")}
            << QStringList {gll} << QString();
    // A datagram is cut at LF alone, so the CR stays at the end of each sentence, where it follows
    // the checksum and does no harm.
    QTest::newRow("carriage returns stay with their line")
            << QStringLiteral("$GPXXX,1,2*4C\r\n") + gll + QStringLiteral("\r\n")
            << QStringList {QStringLiteral("$GPXXX"), QStringLiteral("$GPGLL")}
            << QStringList {QStringLiteral("$GPXXX,1,2*4C\r"), gll + QStringLiteral("\r")}
            << QString();
    QTest::newRow("a rejected line in between emits nothing")
            << QStringLiteral("$GPXXX,1,2*4C\n$GPXXX,1,2*00\n") + gll
            << QStringList {QStringLiteral("$GPXXX"), QStringLiteral("$GPGLL")}
            << QStringList {QStringLiteral("$GPXXX,1,2*4C"), gll} << gll;
}

void tst_NmeaSource::datagram()
{
    QFETCH(QString, datagram);
    QFETCH(QStringList, firstFields);
    QFETCH(QStringList, sentences);
    QFETCH(QString, lastSentence);

    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QStringList seenFields;
    QStringList seenSentences;
    // Reads both properties while the signal is being delivered, since a datagram with two
    // sentences has already overwritten the first by the time receiveDatagram() returns.
    connect(&nmea, &NmeaSource::receivedNmeaData, this, [&] {
        seenFields.append(QString::fromUtf8(nmea.receivedFields().value(0).toByteArray()));
        seenSentences.append(nmea.receivedSentence());
    });

    fake.receiveDatagram(datagram.toUtf8());
    QCOMPARE(seenFields, firstFields);
    QCOMPARE(seenSentences, sentences);
    QCOMPARE(nmea.receivedSentence(), lastSentence);
}

void tst_NmeaSource::sentencesOfTexts_data()
{
    QTest::addColumn<QStringList>("texts"); // as the source announces them; "error": it fails
    QTest::addColumn<QStringList>("sentences"); // received sentence at each emission
    QTest::addColumn<QString>("lastSentence");

    const QString gga = QStringLiteral(
            "$GPGGA,120001.00,4807.03800,N,01131.00000,E,1,08,0.9,545.4,M,46.9,M,,*66");
    const QString rmc = QStringLiteral(
            "$GPRMC,120001.00,A,4807.03800,N,01131.00000,E,0.0,0.0,140324,,,A*5E");
    const QString xxx = QStringLiteral("$GPXXX,1,2*4C");
    const QString cr = QStringLiteral("\r");
    const QString lf = QStringLiteral("\n");
    const QString crlf = QStringLiteral("\r\n");

    // A text with several sentences is cut after each line end, and the line end stays with the
    // sentence before it.
    QTest::newRow("CR between two sentences ends the first")
            << QStringList {gga + cr + rmc + crlf} << QStringList {gga + cr, rmc + crlf}
            << rmc + crlf;
    QTest::newRow("CR alone") << QStringList {gga + cr + rmc + cr + xxx + cr}
                              << QStringList {gga + cr, rmc + cr, xxx + cr} << xxx + cr;
    QTest::newRow("LF alone") << QStringList {gga + lf + rmc + lf}
                              << QStringList {gga + lf, rmc + lf} << rmc + lf;
    QTest::newRow("LF CR in one text")
            << QStringList {gga + lf + cr + rmc + lf + cr}
            << QStringList {gga + lf + cr, rmc + lf + cr} << rmc + lf + cr;
    // The CR that belongs to the earlier line end opens the next text. It is dropped there and
    // does not become part of the next sentence, which must begin with its dollar sign.
    QTest::newRow("LF CR cut at each LF, as a serial port does")
            << QStringList {gga + lf, cr + rmc + lf, cr + xxx + lf}
            << QStringList {gga + lf, rmc + lf, xxx + lf} << xxx + lf;
    QTest::newRow("a rejected line between two emits nothing")
            << QStringList {gga + cr + QStringLiteral("$GPXXX,1,2*00") + cr + rmc}
            << QStringList {gga + cr, rmc} << rmc;

    // Pieces of a fixed size, as a device hands out text in which it finds no line end of its own.
    QTest::newRow("a piece cuts a sentence in a field")
            << QStringList {gga + cr + rmc.left(20), rmc.mid(20) + cr + xxx + cr}
            << QStringList {gga + cr, rmc + cr, xxx + cr} << xxx + cr;
    // The shortest beginning that must be kept: the dollar sign alone waits for the rest. In the
    // row above, the first 20 characters wait, "$GPRMC,120001.00,A,4".
    QTest::newRow("a piece cuts a sentence after its $")
            << QStringList {gga + cr + QStringLiteral("$"), rmc.mid(1) + cr}
            << QStringList {gga + cr, rmc + cr} << rmc + cr;
    // The first text ends in "*5" and the E comes with the next one, so a checksum with one digit
    // has to wait and must not be rejected at once.
    QTest::newRow("a piece cuts the checksum")
            << QStringList {gga + cr + rmc.chopped(1), rmc.right(1) + cr}
            << QStringList {gga + cr, rmc + cr} << rmc + cr;
    // A last sentence that is already complete is emitted at once, without its line end. The CR
    // that follows in the next text is then dropped.
    QTest::newRow("a piece ends before the line end")
            << QStringList {gga + cr + rmc, cr + xxx + cr} << QStringList {gga + cr, rmc, xxx + cr}
            << xxx + cr;
    // The CR ends the first sentence; the LF left over at the start of the next text belongs to no
    // sentence and emits nothing.
    QTest::newRow("a piece cuts CR LF") << QStringList {gga + QStringLiteral("\r"), lf + rmc + crlf}
                                        << QStringList {gga + cr, rmc + crlf} << rmc + crlf;
    // The kept beginning is given up as the next text starts a sentence of its own; otherwise the
    // whole one would be spoiled by what stands before it.
    QTest::newRow("a sentence cut short, then one whole: the cut one is lost")
            << QStringList {gga + cr + rmc.left(20), xxx + cr} << QStringList {gga + cr, xxx + cr}
            << xxx + cr;
    // The error drops the kept beginning. The rest then arrives alone, without a dollar sign, so
    // it is rejected, though it still shows as the received sentence.
    QTest::newRow("a sentence cut short, then an error: the cut one is lost")
            << QStringList {gga + cr + rmc.left(20), QStringLiteral("error"), rmc.mid(20) + cr}
            << QStringList {gga + cr} << rmc.mid(20) + cr;

    // Lines without line ends, as a classic Bluetooth link hands them out, are whole.
    QTest::newRow("lines without line ends") << QStringList {gga, rmc} << QStringList {gga, rmc}
                                             << rmc;
    // Joined, the two texts would make the valid sentence $GPXXX,1,2*4C. They must not be joined,
    // because the first holds no line end that would mark it as a piece of a longer stream.
    QTest::newRow("a rejected line is not taken up by the next")
            << QStringList {QStringLiteral("$GPXXX,1,"), QStringLiteral("2*4C")} << QStringList()
            << QStringLiteral("2*4C");
}

// A receiver's sentences arrive one by one, whatever its line ends, and however the device cuts
// the text.
void tst_NmeaSource::sentencesOfTexts()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, sentences);
    QFETCH(QString, lastSentence);

    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QStringList seen;
    connect(&nmea, &NmeaSource::receivedNmeaData, this, [&] {
        const QVariantList fields = nmea.receivedFields();
        // Sentence and fields must already belong together when the signal comes. The first field
        // is six characters long in each row, "$GPGGA" for one.
        QCOMPARE(nmea.receivedSentence().left(6).toLatin1(), fields.value(0).toByteArray());
        seen.append(nmea.receivedSentence());
    });

    for (const QString &text : qAsConst(texts)) {
        if (text == QLatin1String("error"))
            fake.fail();
        else
            fake.receive(text);
    }
    QCOMPARE(seen, sentences);
    QCOMPARE(nmea.receivedSentence(), lastSentence);
}

void tst_NmeaSource::everyLineEndThroughTheLinkFramer_data()
{
    QTest::addColumn<QByteArray>("lineEnd");

    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("\r");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("LF CR") << QByteArray("\n\r");
}

// The lines of a classic Bluetooth link end at CR LF; with other line ends it hands out pieces,
// which the source puts together again.
void tst_NmeaSource::everyLineEndThroughTheLinkFramer()
{
    QFETCH(QByteArray, lineEnd);

    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QStringList seen;
    connect(&nmea, &NmeaSource::receivedNmeaData, this,
            [&] { seen.append(nmea.receivedSentence().trimmed()); });

    // More than two pieces of sentences, then a filler that pushes the last piece out.
    const QStringList sentences = numberedSentences(250);
    const QByteArray stream = nmeaStream(sentences, lineEnd)
            + QByteArray(2 * LineFramer::DefaultMaxLineLength, 'x');
    LineFramer framer;
    for (int at = 0; at < stream.size(); at += 100) {
        // Blocks of 100 bytes, the last one shorter, cut sentences and line ends at changing
        // places. A block may complete several lines or none, and the callback passes each one on
        // as its own text.
        framer.feed(stream.constData() + at, qMin(100, stream.size() - at),
                    [&fake](const char *line, int length) {
                        fake.receive(QString::fromLatin1(line, length));
                    });
    }
    QCOMPARE(seen, sentences);
}

// Each sentence's fields replace the last ones; copies handed out before stay as they were.
void tst_NmeaSource::fieldsOfSuccessiveSentences()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));

    fake.receive(gll);
    // Taken before the next sentence arrives. If the source reused its storage for the new fields
    // without detaching, this list or the single field below would change with it.
    const QVariantList held = nmea.receivedFields();
    const QByteArray heldLatitude = nmea.receivedFields().at(1).toByteArray();

    const QVariantList next
            = byteFields({"$GPGLL", "4916.46", "S", "12311.13", "E", "225445", "A", ""});
    fake.receive(QStringLiteral("$GPGLL,4916.46,S,12311.13,E,225445,A,*11"));
    QCOMPARE(nmea.receivedFields(), next);
    QCOMPARE(held, gllFields);
    QCOMPARE(heldLatitude, QByteArray("4916.45"));

    // From eight fields to three and later back to eight: no field of a longer sentence may remain
    // behind a shorter one.
    fake.receive(QStringLiteral("$GPABC,,*57"));
    QCOMPARE(nmea.receivedFields(), byteFields({"$GPABC", "", ""}));
    // The right checksum would be 60. A rejected sentence of another length must leave the three
    // fields as they are.
    fake.receive(QStringLiteral("$GPXXX,1,2,*61"));
    QCOMPARE(nmea.receivedFields(), byteFields({"$GPABC", "", ""}));
    fake.receive(gll);
    QCOMPARE(nmea.receivedFields(), gllFields);
    QCOMPARE(held, gllFields);
}

void tst_NmeaSource::errorEmptiesSentenceAndFields()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    fake.receive(gll);
    QCOMPARE(nmea.receivedFields().size(), 8);
    QSignalSpy spy(&nmea, &NmeaSource::receivedNmeaData);

    // Sentence and fields become empty without the signal for received data, so a listener on that
    // signal alone does not learn of the error.
    fake.fail();
    QVERIFY(nmea.receivedSentence().isEmpty());
    QVERIFY(nmea.receivedFields().isEmpty());
    QCOMPARE(spy.count(), 0);
}

void tst_NmeaSource::fieldsReadLater_data()
{
    QTest::addColumn<QStringList>("arrivals"); // sentences, or "error" for a source error
    QTest::addColumn<QVariantList>("fields");

    const QString other = QStringLiteral("$GPXXX,1,2*4C");
    QTest::newRow("accepted, then rejected: the accepted one's fields")
            << QStringList {gll, QStringLiteral("$GPXXX,1,2*00")} << gllFields;
    QTest::newRow("two accepted: the second one's fields") << QStringList {other, gll} << gllFields;
    // The word "error" in the list is no text to receive; the test makes the source fail in its
    // place.
    QTest::newRow("accepted, then an error: none") << QStringList {gll, "error"} << QVariantList();
    QTest::newRow("an error, then accepted: its fields")
            << QStringList {gll, "error", other} << byteFields({"$GPXXX", "1", "2"});
}

// Fields read only after later arrivals are those of the last sentence accepted since the last
// error.
void tst_NmeaSource::fieldsReadLater()
{
    QFETCH(QStringList, arrivals);
    QFETCH(QVariantList, fields);

    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    for (const QString &arrival : qAsConst(arrivals)) {
        if (arrival == QLatin1String("error"))
            fake.fail();
        else
            fake.receive(arrival);
    }
    QCOMPARE(nmea.receivedFields(), fields);
    // A second read gives the same list: reading the fields does not use them up.
    QCOMPARE(nmea.receivedFields(), fields);
}

void tst_NmeaSource::setSource_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<NewSource>("newSource");
    QTest::addColumn<bool>("sourceChanged");
    QTest::addColumn<bool>("firstConnected");
    QTest::addColumn<bool>("firstKept");

    QTest::newRow("same source: nothing at all")
            << true << NewSource::Same << false << true << true;
    QTest::newRow("another source takes over")
            << true << NewSource::Other << true << false << false;
    QTest::newRow("null unbinds and signals") << true << NewSource::Null << true << false << false;
    QTest::newRow("null while unbound: nothing")
            << false << NewSource::Null << false << false << false;
    // A value without an object behind it cuts the connections, yet source() goes on returning the
    // first source. This differs from null, which empties it.
    QTest::newRow("number disconnects, keeps the value, signals")
            << true << NewSource::Number << true << false << true;
    QTest::newRow("string disconnects, keeps the value, signals")
            << true << NewSource::String << true << false << true;
    QTest::newRow("number while unbound: nothing")
            << false << NewSource::Number << false << false << false;
}

void tst_NmeaSource::setSource()
{
    QFETCH(bool, bound);
    QFETCH(NewSource, newSource);
    QFETCH(bool, sourceChanged);
    QFETCH(bool, firstConnected);
    QFETCH(bool, firstKept);

    FakeSource first;
    FakeSource other;
    NmeaSource nmea;
    if (bound) {
        // A bound source has four connections to it. Counting them shows both that binding
        // happened and, at 0, that unbinding left none behind.
        nmea.setSource(QVariant::fromValue(&first));
        QCOMPARE(first.sourceReceiverCount(), 4);
    }
    QSignalSpy sourceSpy(&nmea, &NmeaSource::sourceChanged);

    nmea.setSource(sourceValue(newSource, &first, &other));

    QCOMPARE(sourceSpy.count(), sourceChanged ? 1 : 0);
    QCOMPARE(first.sourceReceiverCount(), firstConnected ? 4 : 0);
    QCOMPARE(other.sourceReceiverCount(), newSource == NewSource::Other ? 4 : 0);
    // Kept means the first source is still the value, even where it is no longer connected.
    // Otherwise the value is the other source or none.
    QObject *expected = firstKept ? &first : newSource == NewSource::Other ? &other : nullptr;
    QCOMPARE(nmea.source().value<QObject *>(), expected);

    // Both sources speak, and at most one may be heard. This checks the effect of the connections
    // and not just their number.
    first.receive(gll);
    other.receive(QStringLiteral("$GPXXX,1,2*4C"));
    const QString received = firstConnected ? gll
            : newSource == NewSource::Other ? QStringLiteral("$GPXXX,1,2*4C")
                                            : QString();
    QCOMPARE(nmea.receivedSentence(), received);
}

void tst_NmeaSource::rebindAfterValueWithoutObject()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    // Leaves the fake source as the value but disconnected, the state from which binding it again
    // must work.
    nmea.setSource(42);
    QCOMPARE(fake.sourceReceiverCount(), 0);

    QSignalSpy sourceSpy(&nmea, &NmeaSource::sourceChanged);
    QSignalSpy dataSpy(&nmea, &NmeaSource::receivedNmeaData);
    // The object equals the value still held, so a comparison of values alone would take this for
    // no change and leave the source silent.
    nmea.setSource(QVariant::fromValue(&fake));
    QCOMPARE(sourceSpy.count(), 1);
    QCOMPARE(fake.sourceReceiverCount(), 4);
    fake.receive(gll);
    QCOMPARE(dataSpy.count(), 1);

    // Now the source is bound, so the same call does nothing: no signal, and four connections
    // instead of eight.
    nmea.setSource(QVariant::fromValue(&fake));
    QCOMPARE(sourceSpy.count(), 1);
    QCOMPARE(fake.sourceReceiverCount(), 4);
}

void tst_NmeaSource::sendFields_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("written"); // null: nothing written
    QTest::addColumn<QVariantList>("fields"); // as a second NmeaSource receives them

    // A list gets a comma after each field, the last one too, so the receiver sees an additional
    // empty field at the end.
    QTest::newRow("list: trailing comma and checksum") << QVariant(
            QStringList {QStringLiteral("GPXXX"), QStringLiteral("1"), QStringLiteral("2")})
                                                       << QStringLiteral("$GPXXX,1,2,*60")
                                                       << byteFields({"$GPXXX", "1", "2", ""});
    QTest::newRow("list of mixed values")
            << QVariant(QVariantList {QStringLiteral("GPXXX"), 1, 2.5})
            << QStringLiteral("$GPXXX,1,2.5,*7B") << byteFields({"$GPXXX", "1", "2.5", ""});
    // The text between the dollar sign and the asterisk is empty, and the sum of no bytes is 0. A
    // receiver would reject it, so the row lists no fields.
    QTest::newRow("empty list: empty text")
            << QVariant(QVariantList()) << QStringLiteral("$*00") << QVariantList();
    QTest::newRow("string sent as it is")
            << QVariant(QStringLiteral("GPXXX,1,2")) << QStringLiteral("$GPXXX,1,2*4C")
            << byteFields({"$GPXXX", "1", "2"});
    // Sender and receiver differ here: 00E9 is summed as the one byte E9 and gives C2, while a
    // receiver of the text sums the UTF-8 bytes C3 and A9 and gets 41. So the row expects no
    // fields.
    QTest::newRow("checksum over the Latin-1 bytes that a serial device sends")
            << QVariant(QStringList {QStringLiteral("GPTXT"), QStringLiteral("caf\u00e9")})
            << QStringLiteral("$GPTXT,caf\u00e9,*C2") << QVariantList();
    // The dollar sign is cut off since sending puts one in front; the text with its asterisk then
    // goes out without a second checksum.
    QTest::newRow("string with its own checksum gets none added")
            << QVariant(gll.mid(1)) << gll << gllFields;
    // The value is still stored and signalled as for the other rows; it just writes nothing.
    QTest::newRow("neither string nor list: nothing written")
            << QVariant(QVariantMap {{QStringLiteral("a"), 1}}) << QString() << QVariantList();
}

void tst_NmeaSource::sendFields()
{
    QFETCH(QVariant, value);
    QFETCH(QString, written);
    QFETCH(QVariantList, fields);

    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    nmea.setEndOfLine(QStringLiteral("\r\n"));
    QSignalSpy spy(&nmea, &NmeaSource::sendFieldsChanged);

    nmea.setSendFields(value);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(nmea.sendFields(), value);
    // The end of line is set above but missing here: setting the fields writes the bare sentence.
    QCOMPARE(fake.writes(), written.isNull() ? QStringList() : QStringList {written});

    if (fields.isEmpty())
        return;
    // Feeds the written text to a second source, which shows that the sentence passes the
    // receiving checks.
    FakeSource wire;
    NmeaSource receiver;
    receiver.setSource(QVariant::fromValue(&wire));
    QSignalSpy receivedSpy(&receiver, &NmeaSource::receivedNmeaData);
    wire.receive(written);
    QCOMPARE(receivedSpy.count(), 1);
    QCOMPARE(receiver.receivedFields(), fields);
}

void tst_NmeaSource::sendFieldsUnbound()
{
    NmeaSource nmea;
    QSignalSpy spy(&nmea, &NmeaSource::sendFieldsChanged);
    // Without a source the value is not even stored, so a source bound later does not find fields
    // that were never sent.
    nmea.setSendFields(QStringList {QStringLiteral("GPXXX")});
    QVERIFY(!nmea.sendFields().isValid());
    QCOMPARE(spy.count(), 0);
}

void tst_NmeaSource::sendDataKeepsEndOfLine()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    nmea.setEndOfLine(QStringLiteral("\r\n"));
    // The sum of PXYZ is 0B, not 00. The text goes out as it is, with the end of line added and no
    // look at the checksum.
    nmea.setSendData(QStringLiteral("$PXYZ*00"));
    QCOMPARE(fake.writes(), QStringList {QStringLiteral("$PXYZ*00\r\n")});
}

void tst_NmeaSource::destroyedSource()
{
    NmeaSource nmea;
    // Made on the heap so that the test can destroy it while nmea is still bound to it.
    auto *fake = new FakeSource;
    nmea.setSource(QVariant::fromValue(fake));
    QSignalSpy spy(&nmea, &NmeaSource::receivedNmeaData);

    // Signals raised in another thread than the receiver's are delivered through the receiver's
    // event queue, so they can still be waiting when the source is deleted.
    QScopedPointer<QThread> thread(QThread::create([fake] {
        fake->receive(gll);
        fake->receiveData(gll);
    }));
    thread->start();
    // The thread must have ended before the source is deleted, as it works on that object.
    QVERIFY(thread->wait());
    delete fake;
    // Gives waiting calls their chance to run; texts of the destroyed source must not come
    // through.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);

    QSignalSpy sendSpy(&nmea, &NmeaSource::sendFieldsChanged);
    // Sending to the destroyed source behaves as if none were bound: no write, no stored fields,
    // no signal.
    nmea.setSendFields(QStringList {QStringLiteral("GPXXX")});
    nmea.setSendData(QStringLiteral("x"));
    QCOMPARE(sendSpy.count(), 0);
    QVERIFY(!nmea.source().isValid());

    // A destroyed source counts as none: null changes nothing, a new one binds.
    QSignalSpy sourceSpy(&nmea, &NmeaSource::sourceChanged);
    nmea.setSource(QVariant::fromValue(nullptr));
    QCOMPARE(sourceSpy.count(), 0);
    FakeSource next;
    nmea.setSource(QVariant::fromValue(&next));
    QCOMPARE(sourceSpy.count(), 1);
    next.receive(gll);
    // The spy stood at 0 after the deletion, so this one signal comes from the new source.
    QCOMPARE(spy.count(), 1);
}

void tst_NmeaSource::logging()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QSignalSpy spy(&nmea, &NmeaSource::logSentencesChanged);
    LogCapture log;

    nmea.setLogSentences(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(nmea.logSentences());
    // Turning logging on writes a single message, the one that names the file.
    QCOMPARE(log.entries().size(), 1);
    const LogCapture::Entry entry = log.entries().first();
    QCOMPARE(entry.type, QtDebugMsg);
    QCOMPARE(entry.category, QStringLiteral("Veltro.Corvina.Devices.NmeaSource"));
    // The file name holds a random UUID in lower case, so each log gets a name of its own. The
    // parentheses capture the whole path for the checks below.
    const QRegularExpression pattern(QStringLiteral(
            "^void NmeaSource::setLogSentences\\(bool\\) Log file path: (.*/TolvaneNmea"
            "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.log)$"));
    const QRegularExpressionMatch match = pattern.match(entry.text);
    QVERIFY2(match.hasMatch(), qPrintable(entry.text));
    const QString path = match.captured(1);
    QCOMPARE(QFileInfo(path).path(), QDir::tempPath());
    // Readable and writable by the owner alone.
    QCOMPARE(permissionBits(path), mode_t(0600));
    QCOMPARE(nmea.logFilePath(), path);

    // Rejected sentences are logged too, with nothing between the texts.
    fake.receive(gll + QStringLiteral("\r\n"));
    fake.receive(QStringLiteral("garbage"));
    // The LF that splits a datagram is not part of a sentence, so it is missing in the log, and
    // the empty part after it adds nothing.
    fake.receiveDatagram(QByteArray("$GPXXX,1,2*4C\n"));
    // Read while the log is still open: each text must have reached the file by now and not wait
    // in a buffer until it is closed.
    QCOMPARE(readAll(path), gll.toUtf8() + "\r\ngarbage$GPXXX,1,2*4C");

    nmea.setLogSentences(false);
    QCOMPARE(spy.count(), 2);
    QVERIFY(!isOpenInProcess(path));
    // The path remains after logging ends, so the finished file can still be found.
    QCOMPARE(nmea.logFilePath(), path);
    fake.receive(gll);
    QCOMPARE(readAll(path), gll.toUtf8() + "\r\ngarbage$GPXXX,1,2*4C");
}

void tst_NmeaSource::loggingTwiceMakesTwoFiles()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QSignalSpy spy(&nmea, &NmeaSource::logSentencesChanged);

    nmea.setLogSentences(true);
    fake.receive(QStringLiteral("first"));
    // Setting true once more is no idle call: it closes the first file, starts a second one and
    // signals again.
    nmea.setLogSentences(true);
    fake.receive(QStringLiteral("second"));
    QCOMPARE(spy.count(), 2);

    const QStringList files
            = QDir(QDir::tempPath()).entryList({QStringLiteral("TolvaneNmea*.log")}, QDir::Files);
    QCOMPARE(files.size(), 2);
    QStringList contents;
    int open = 0;
    for (const QString &name : files) {
        const QString path = QDir::tempPath() + QLatin1Char('/') + name;
        contents.append(QString::fromUtf8(readAll(path)));
        open += isOpenInProcess(path) ? 1 : 0;
    }
    // The names are random and their order says nothing about age, so the contents are sorted
    // before the comparison.
    contents.sort();
    QCOMPARE(contents, (QStringList {QStringLiteral("first"), QStringLiteral("second")}));
    // Only one of the two may still be open, the one being written.
    QCOMPARE(open, 1);
}

void tst_NmeaSource::logFileThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("directory"); // what the temporary directory is
    QTest::addColumn<bool>("loggingBefore");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a plain file") << QStringLiteral("file") << false
                                  << QStringLiteral("Not a directory");
    QTest::newRow("a plain file, while a log is being written")
            << QStringLiteral("file") << true << QStringLiteral("Not a directory");
}

// Where no file can be made, logging says so and turns off; sentences go on arriving.
void tst_NmeaSource::logFileThatCannotBeCreated()
{
    QFETCH(QString, directory);
    QFETCH(bool, loggingBefore);
    QFETCH(QString, reason);

    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QString earlierPath;
    if (loggingBefore) {
        // Runs before TMPDIR is changed, so this log is really written and the failure below has
        // an open file to give up.
        nmea.setLogSentences(true);
        QVERIFY(nmea.logSentences());
        earlierPath = nmea.logFilePath();
    }
    const QString unusable = m_tempDir->filePath(directory);
    if (directory == QLatin1String("file")) {
        // An empty plain file. A path below it cannot be created, and the system answers with "Not
        // a directory".
        QFile file(unusable);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    qputenv("TMPDIR", QFile::encodeName(unusable));
    QSignalSpy spy(&nmea, &NmeaSource::logSentencesChanged);
    QSignalSpy pathSpy(&nmea, &NmeaSource::logFilePathChanged);
    QSignalSpy receivedSpy(&nmea, &NmeaSource::receivedNmeaData);
    LogCapture log;

    nmea.setLogSentences(true);
    // The signal comes even though logging ends up off, so a switch in a user interface that was
    // turned on learns to go back.
    QCOMPARE(spy.count(), 1);
    QVERIFY(!nmea.logSentences());
    QVERIFY(nmea.logFilePath().isEmpty());
    // The path signal is due only where an earlier log had set a path; otherwise it was empty and
    // stays so.
    QCOMPARE(pathSpy.count(), loggingBefore ? 1 : 0);
    QCOMPARE(log.entries().size(), 2);
    // The path is announced before the file is opened, so the failed attempt can be read from the
    // first message; logFilePath() is already empty.
    const QString path = log.entries().at(0).text.section(QStringLiteral("Log file path: "), 1);
    QCOMPARE(QFileInfo(path).path(), unusable);
    QCOMPARE(log.entries().at(1).type, QtWarningMsg);
    QCOMPARE(log.entries().at(1).category, QStringLiteral("Veltro.Corvina.Devices.NmeaSource"));
    QCOMPARE(log.entries().at(1).text, logFailure(path, reason));
    if (loggingBefore)
        QVERIFY(!isOpenInProcess(earlierPath));

    // Sentences still arrive, and the file that is not open costs no message per sentence.
    log.clear();
    // Logging is off after the failure, so this sentence is received without another attempt to
    // write.
    fake.receive(gll);
    QCOMPARE(receivedSpy.count(), 1);
    QCOMPARE(log.entries().size(), 0);
}

// The file takes some text, then refuses more (here: the process's limit on file sizes).
void tst_NmeaSource::logFileThatStopsTakingText()
{
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QSignalSpy spy(&nmea, &NmeaSource::logSentencesChanged);
    QSignalSpy receivedSpy(&nmea, &NmeaSource::receivedNmeaData);
    nmea.setLogSentences(true);
    QVERIFY(nmea.logSentences());
    const QString path = nmea.logFilePath();
    QCOMPARE(QFileInfo(path).path(), QDir::tempPath());

    // Past the limit a write fails with EFBIG, and the signal that would end the process is
    // ignored.
    const rlim_t limit = 4000;
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignored before the limit is lowered, so that no write can meet the limit with the default
    // action in place.
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lowered = saved;
    // Only the soft limit is lowered. A process may raise that again up to the hard limit without
    // privileges.
    lowered.rlim_cur = limit;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    LogCapture log;
    // About twenty times the limit, so that many sentences follow the one that fails.
    const QStringList sentences = sentencesOfBytes(83000);
    QByteArray sent;
    for (const QString &sentence : sentences) {
        fake.receive(sentence + QStringLiteral("\r\n"));
        sent += sentence.toLatin1() + "\r\n";
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal handling hold for the whole process, and a failed comparison leaves the
    // function, so both are put back before the checks below.
    std::signal(SIGXFSZ, savedHandler);

    QCOMPARE(receivedSpy.count(), sentences.size());
    QVERIFY(!nmea.logSentences());
    // One signal for turning on and one for the failure, not one for each sentence after it.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(nmea.logFilePath(), path);
    // The capture began after logging was turned on, so it lacks the message with the path and
    // holds just the one warning.
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries().first().type, QtWarningMsg);
    QCOMPARE(log.entries().first().text, logFailure(path, QStringLiteral("File too large")));
    QVERIFY(!isOpenInProcess(path));
    // The write that crosses the limit still stores the bytes up to it, so the log is cut at byte
    // 4000, maybe within a sentence.
    QCOMPARE(readAll(path), sent.left(int(limit)));
}

void tst_NmeaSource::logOnMountedFilesystem_data()
{
    QTest::addColumn<QString>("mountOptions");

    QTest::newRow("full") << QStringLiteral("size=64k");
    QTest::newRow("read-only") << QStringLiteral("ro");
}

// A file system of its own: a tmpfs in a mount namespace, made by this test run anew inside
// unshare, where the kernel lets an unprivileged user have one.
void tst_NmeaSource::logOnMountedFilesystem()
{
    QFETCH(QString, mountOptions);

    // Set only for the inner run. Empty means this is the outer run, which has to make the mount
    // and start the program again.
    const QByteArray mountPoint = qgetenv("CORVINA_TEST_MOUNT_POINT");
    if (mountPoint.isEmpty()) {
        // Tries the same options on a harmless command first. A missing unshare command or a
        // kernel that refuses gives a skipped test, not a failed one.
        QProcess probe;
        probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
        if (!probe.waitForFinished() || probe.exitStatus() != QProcess::NormalExit
            || probe.exitCode() != 0)
            QSKIP("no mount namespace for an unprivileged user here");
        const QString directory = m_tempDir->filePath(QStringLiteral("mount"));
        QVERIFY(QDir().mkdir(directory));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CORVINA_TEST_MOUNT_POINT"), directory);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // The shell gets the program as $0, the mount options as $1, the directory as $2 and the
        // test with its current row as $3. Passing them as arguments spares quoting them within
        // the script, and exec makes the exit code that of the inner test run.
        run.start(QStringLiteral("unshare"),
                  {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("mount -t tmpfs -o \"$1\" tmpfs \"$2\" && exec \"$0\" \"$3\""),
                   QCoreApplication::applicationFilePath(), mountOptions, directory,
                   QStringLiteral("logOnMountedFilesystem:") + QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY(run.waitForFinished(60000));
        const QByteArray output = run.readAll();
        // A failure within the inner run shows here with its whole output, error channel included.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 output.constData());
        return;
    }

    // init() has pointed TMPDIR at an ordinary directory in the inner run as well; the log has to
    // go to the mounted one.
    qputenv("TMPDIR", mountPoint);
    FakeSource fake;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&fake));
    QSignalSpy spy(&nmea, &NmeaSource::logSentencesChanged);
    QSignalSpy receivedSpy(&nmea, &NmeaSource::receivedNmeaData);
    LogCapture log;
    nmea.setLogSentences(true);
    const QString path = log.entries().value(0).text.section(QStringLiteral("Log file path: "), 1);
    QCOMPARE(QFileInfo(path).path(), QString::fromLocal8Bit(mountPoint));

    // More than the 64k (65536 bytes) of the small file system, so the log must run out of space
    // before the sentences end.
    const QStringList sentences = sentencesOfBytes(83000);
    QByteArray sent;
    for (const QString &sentence : sentences) {
        fake.receive(sentence + QStringLiteral("\r\n"));
        sent += sentence.toLatin1() + "\r\n";
    }
    // Trouble with the log must not cost a sentence: each one is still received.
    QCOMPARE(receivedSpy.count(), sentences.size());
    QVERIFY(!nmea.logSentences());
    QCOMPARE(log.entries().size(), 2);
    QCOMPARE(log.entries().at(1).type, QtWarningMsg);
    if (mountOptions == QLatin1String("ro")) {
        // On a read-only file system the file is never created: one signal, and no path is left.
        QCOMPARE(spy.count(), 1);
        QVERIFY(nmea.logFilePath().isEmpty());
        QCOMPARE(log.entries().at(1).text,
                 logFailure(path, QStringLiteral("Read-only file system")));
        QVERIFY(!QFileInfo::exists(path));
    } else {
        // Here logging did start, so there is a second signal when it stops, and the path stays
        // for the part that was written.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(nmea.logFilePath(), path);
        QCOMPARE(log.entries().at(1).text,
                 logFailure(path, QStringLiteral("No space left on device")));
        // How much fits depends on the file system's own overhead, so the exact length is left
        // open. What is there must be the unbroken beginning of what was sent.
        const QByteArray logged = readAll(path);
        QVERIFY(logged.size() > 0 && logged.size() < sent.size());
        QCOMPARE(logged, sent.left(logged.size()));
    }
}

void tst_NmeaSource::openNewLogFile_data()
{
    QTest::addColumn<QString>("existing"); // what the path already is
    QTest::addColumn<bool>("opened");

    QTest::newRow("new path: created for the owner alone") << QString() << true;
    QTest::newRow("existing file is not reused") << QStringLiteral("file") << false;
    // For both kinds of link the path itself exists, so opening must fail whether or not the
    // target does.
    QTest::newRow("symbolic link to a file is not followed") << QStringLiteral("link") << false;
    QTest::newRow("dangling symbolic link is not followed") << QStringLiteral("dangling") << false;
}

void tst_NmeaSource::openNewLogFile()
{
    QFETCH(QString, existing);
    QFETCH(bool, opened);

    const QString path = m_tempDir->filePath(QStringLiteral("TolvaneNmea.log"));
    const QString target = m_tempDir->filePath(QStringLiteral("target"));
    if (existing == QLatin1String("file") || existing == QLatin1String("link")) {
        // For "file" the path itself is taken; for "link" the file stands beside it and the path
        // only points there.
        QFile file(existing == QLatin1String("file") ? path : target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    if (existing == QLatin1String("link") || existing == QLatin1String("dangling"))
        QVERIFY(QFile::link(target, path));

    // Without a umask, a file made with wider permissions and narrowed later would show it.
    const mode_t savedMask = ::umask(0);
    // Only named here; openNewLogFile() has to create and open it and reports through its result
    // whether it did.
    QFile file(path);
    const bool result = NmeaSourcePrivate::openNewLogFile(&file);
    ::umask(savedMask);

    QCOMPARE(result, opened);
    if (opened) {
        QCOMPARE(permissionBits(path), mode_t(0600));
        // Beyond the rights on disk, the QFile passed in must be open for writing, as the caller
        // goes on using it.
        QCOMPARE(file.openMode(), QIODevice::WriteOnly | QIODevice::Text);
        QCOMPARE(file.write("abc"), qint64(3));
        file.close();
        QCOMPARE(readAll(path), QByteArray("abc"));
        return;
    }
    QVERIFY(!file.isOpen());
    // Following a dangling link would have created its target. In the other cases the four bytes
    // written before must still be there, neither truncated nor added to.
    if (existing == QLatin1String("dangling"))
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(readAll(existing == QLatin1String("file") ? path : target), QByteArray("kept"));
}

QTEST_GUILESS_MAIN(tst_NmeaSource)
#include "tst_nmeasource.moc"
