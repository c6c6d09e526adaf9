/*
 * Checks how DataSource carries text to and from a source object held in a QVariant: what it
 * writes, what it takes in, which signals it emits, and what remains after a rebind, an error or
 * the death of the source. Where a test binds a source it is a FakeSource, whose writes can be
 * read back and whose notifications the test raises itself; one test binds a real Device instead.
 * A function ending in _data fills the rows that the function of the same base name fetches, with
 * one run for each row. Spies count only what happens after they are made, so where they are
 * created matters.
 */
#include "datasource.h"
#include "device.h"
#include "fakesource.h"

#include <QRegularExpression>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// Each test makes its own DataSource, so no binding, text or line end passes from one test to the
// next.
class tst_DataSource : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void send_data();
    void send();
    void sendUnbound();
    void receive_data();
    void receive();
    void errorEmptiesReceivedData();
    void setSource_data();
    void setSource();
    void deviceSource();
    void endOfLine_data();
    void endOfLine();
    void destroyedSource();
    void destroyedSourceWithQueuedNotification();
};

void tst_DataSource::initialState()
{
    DataSource dataSource;
    QVERIFY(!dataSource.source().isValid());
    QVERIFY(dataSource.receivedData().isEmpty());
    QVERIFY(dataSource.sendData().isEmpty());
    QVERIFY(dataSource.endOfLine().isEmpty());
}

void tst_DataSource::send_data()
{
    QTest::addColumn<QString>("endOfLine");
    QTest::addColumn<QString>("written");

    QTest::newRow("no end of line set: nothing appended") << QString() << QStringLiteral("ABC");
    QTest::newRow("CR LF appended") << QStringLiteral("\r\n") << QStringLiteral("ABC\r\n");
}

void tst_DataSource::send()
{
    QFETCH(QString, endOfLine);
    QFETCH(QString, written);

    FakeSource fake;
    DataSource dataSource;
    dataSource.setSource(QVariant::fromValue(&fake));
    // A null value in the row leaves setEndOfLine() uncalled, so that row shows the state of a
    // fresh DataSource. In the other row ABC\r\n is written while sendData() still reads plain
    // ABC.
    if (!endOfLine.isNull())
        dataSource.setEndOfLine(endOfLine);
    QSignalSpy sendDataSpy(&dataSource, &DataSource::sendDataChanged);

    dataSource.setSendData(QStringLiteral("ABC"));
    QCOMPARE(fake.writes(), QStringList {written});
    QCOMPARE(dataSource.sendData(), QStringLiteral("ABC"));
    QCOMPARE(sendDataSpy.count(), 1);

    // The same text again is written again.
    dataSource.setSendData(QStringLiteral("ABC"));
    QCOMPARE(fake.writes(), (QStringList {written, written}));
    QCOMPARE(sendDataSpy.count(), 2);
}

void tst_DataSource::sendUnbound()
{
    DataSource dataSource;
    QSignalSpy sendDataSpy(&dataSource, &DataSource::sendDataChanged);
    // Without a source the text is stored but sendDataChanged stays silent; in send() the same
    // call on a bound DataSource emits once.
    dataSource.setSendData(QStringLiteral("ABC"));
    QCOMPARE(dataSource.sendData(), QStringLiteral("ABC"));
    QCOMPARE(sendDataSpy.count(), 0);
}

// Selects which of FakeSource's three ways of delivering data a row drives. The metatype
// declaration is what lets QTest keep the enum in a data column.
enum class Path { ReadData, DataReceived, DatagramReceived };
Q_DECLARE_METATYPE(Path)

void tst_DataSource::receive_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QString>("receivedData");

    // Has blanks in front and a line end behind, so the expected $GPGGA,1 shows that both sides
    // are trimmed.
    const QVariant line(QStringLiteral("  $GPGGA,1\r\n"));
    QTest::newRow("readData trimmed")
            << Path::ReadData << line << true << QStringLiteral("$GPGGA,1");
    // A map cannot be converted to a string, so the stored text becomes empty and the change is
    // still signalled.
    QTest::newRow("readData that is no text reads as empty")
            << Path::ReadData << QVariant(QVariantMap {{QStringLiteral("a"), 1}}) << true
            << QString();
    QTest::newRow("dataReceived trimmed")
            << Path::DataReceived << line << true << QStringLiteral("$GPGGA,1");
    // On this path an invalid QVariant must leave the earlier text in place, unlike the map above,
    // which replaces it.
    QTest::newRow("dataReceived with invalid data ignored")
            << Path::DataReceived << QVariant() << false << QStringLiteral("before");
    QTest::newRow("datagramReceived delivers its data")
            << Path::DatagramReceived << QVariant(QByteArray("\t$GPGGA,2\n")) << true
            << QStringLiteral("$GPGGA,2");
}

void tst_DataSource::receive()
{
    QFETCH(Path, path);
    QFETCH(QVariant, value);
    QFETCH(bool, emitted);
    QFETCH(QString, receivedData);

    FakeSource fake;
    DataSource dataSource;
    dataSource.setSource(QVariant::fromValue(&fake));
    // Gives the DataSource a known text before the spy exists. Input that is ignored can then be
    // told from input that empties the text, and this first delivery is not counted.
    fake.receive(QStringLiteral("before"));
    QSignalSpy receivedSpy(&dataSource, &DataSource::receivedDataChanged);

    // The same input comes twice: a row that emits must count 1 and then 2, a row that is ignored
    // 0 both times.
    for (int i = 1; i <= 2; ++i) {
        switch (path) {
        case Path::ReadData:
            fake.receive(value);
            break;
        case Path::DataReceived:
            fake.receiveData(value);
            break;
        case Path::DatagramReceived:
            fake.receiveDatagram(value);
            break;
        }
        QCOMPARE(dataSource.receivedData(), receivedData);
        // Unchanged text notifies again.
        QCOMPARE(receivedSpy.count(), emitted ? i : 0);
    }
}

void tst_DataSource::errorEmptiesReceivedData()
{
    FakeSource fake;
    DataSource dataSource;
    dataSource.setSource(QVariant::fromValue(&fake));
    fake.receive(QStringLiteral("hello"));
    QSignalSpy receivedSpy(&dataSource, &DataSource::receivedDataChanged);

    // An error drops the text without receivedDataChanged, so code that listens to that signal
    // alone does not learn that the text is gone.
    fake.fail();
    QVERIFY(dataSource.receivedData().isNull());
    QCOMPARE(receivedSpy.count(), 0);
}

void tst_DataSource::setSource_data()
{
    QTest::addColumn<NewSource>("newSource");
    QTest::addColumn<bool>("sourceChanged");
    // firstConnected tells whether the first source still has receivers, firstKept whether
    // source() still returns it. The number and string rows need both columns: there the object is
    // kept but no longer listened to.
    QTest::addColumn<bool>("firstConnected");
    QTest::addColumn<bool>("firstKept");

    QTest::newRow("same source again reconnects and signals")
            << NewSource::Same << true << true << true;
    QTest::newRow("another source takes over") << NewSource::Other << true << false << false;
    QTest::newRow("null unbinds silently") << NewSource::Null << false << false << false;
    QTest::newRow("undefined unbinds silently") << NewSource::Undefined << false << false << false;
    QTest::newRow("number disconnects, keeps the value, signals")
            << NewSource::Number << true << false << true;
    QTest::newRow("string disconnects, keeps the value, signals")
            << NewSource::String << true << false << true;
}

void tst_DataSource::setSource()
{
    QFETCH(NewSource, newSource);
    QFETCH(bool, sourceChanged);
    QFETCH(bool, firstConnected);
    QFETCH(bool, firstKept);

    FakeSource first;
    FakeSource other;
    DataSource dataSource;
    QSignalSpy sourceSpy(&dataSource, &DataSource::sourceChanged);
    dataSource.setSource(QVariant::fromValue(&first));
    QCOMPARE(sourceSpy.count(), 1);
    // A bound source has four receivers. The check is repeated after the second setSource(), where
    // 8 instead of 4 would mean that rebinding the same source connected again without
    // disconnecting first.
    QCOMPARE(first.sourceReceiverCount(), 4);
    sourceSpy.clear();

    dataSource.setSource(sourceValue(newSource, &first, &other));

    QCOMPARE(sourceSpy.count(), sourceChanged ? 1 : 0);
    QCOMPARE(first.sourceReceiverCount(), firstConnected ? 4 : 0);
    QCOMPARE(other.sourceReceiverCount(), newSource == NewSource::Other ? 4 : 0);
    // The stored object is the first source if it was kept, the other one only in the row that
    // hands it over, and otherwise none, in which case source() must be an invalid QVariant.
    QObject *expected = firstKept ? &first : newSource == NewSource::Other ? &other : nullptr;
    QCOMPARE(dataSource.source().value<QObject *>(), expected);
    QCOMPARE(dataSource.source().isValid(), expected != nullptr);

    // Both sources deliver after the rebind. In the number and string rows the received text must
    // stay empty although the first source is still stored.
    first.receive(QStringLiteral("from first"));
    other.receive(QStringLiteral("from other"));
    const QString received = firstConnected ? QStringLiteral("from first")
            : newSource == NewSource::Other ? QStringLiteral("from other")
                                            : QString();
    QCOMPARE(dataSource.receivedData(), received);

    // Sending goes to whatever object is still stored, bound or not.
    dataSource.setSendData(QStringLiteral("out"));
    QCOMPARE(first.writes().size(), firstKept ? 1 : 0);
    QCOMPARE(other.writes().size(), newSource == NewSource::Other ? 1 : 0);
}

void tst_DataSource::deviceSource()
{
    Device device(nullptr, nullptr);
    DataSource dataSource;

    // DataSource connects by signal name, and Device lacks two of the names, so binding draws two
    // warnings. ignoreMessage() keeps each out of the output and also fails the test if the
    // message does not come.
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                    "^QObject::connect: No such signal Device::dataReceived\\(QVariant\\)")));
    QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                    "^QObject::connect: No such signal "
                    "Device::datagramReceived\\(QVariant, const QString, quint16\\)")));
    dataSource.setSource(QVariant::fromValue(&device));

    QSignalSpy receivedSpy(&dataSource, &DataSource::receivedDataChanged);
    emit device.readDataChanged();
    QCOMPARE(receivedSpy.count(), 1);
    // disconnect() returns true only if it removed a connection, which proves that errorChanged
    // had been bound despite the two failed connects.
    QVERIFY(QObject::disconnect(&device, SIGNAL(errorChanged()), &dataSource,
                                SLOT(onErrorChanged())));

    // Unbinding disconnects by name as well, so the same two missing signals are warned about once
    // more.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                                 "^QObject::disconnect: No such signal Device::dataReceived")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                                 "^QObject::disconnect: No such signal Device::datagramReceived")));
    dataSource.setSource(QVariant());
}

void tst_DataSource::endOfLine_data()
{
    QTest::addColumn<QString>("endOfLine");
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
    QTest::newRow("empty") << QString();
}

void tst_DataSource::endOfLine()
{
    QFETCH(QString, endOfLine);
    DataSource dataSource;
    QSignalSpy spy(&dataSource, &DataSource::endOfLineChanged);
    dataSource.setEndOfLine(endOfLine);
    // Sets the value already held; it has to signal all the same, hence the count of 2 below.
    dataSource.setEndOfLine(endOfLine);
    QCOMPARE(dataSource.endOfLine(), endOfLine);
    QCOMPARE(spy.count(), 2);
}

void tst_DataSource::destroyedSource()
{
    DataSource dataSource;
    auto *fake = new FakeSource;
    dataSource.setSource(QVariant::fromValue(fake));
    // The source dies while bound and nothing tells DataSource to unbind. From here it must act as
    // if it had no source.
    delete fake;

    QSignalSpy sendDataSpy(&dataSource, &DataSource::sendDataChanged);
    dataSource.setSendData(QStringLiteral("ABC"));
    QCOMPARE(sendDataSpy.count(), 0);
    // No dangling pointer is handed out to QML.
    QVERIFY(!dataSource.source().isValid());

    // The dead source must not stand in the way of a new binding, which has to write again.
    FakeSource next;
    dataSource.setSource(QVariant::fromValue(&next));
    dataSource.setSendData(QStringLiteral("ABC"));
    QCOMPARE(next.writes(), QStringList {QStringLiteral("ABC")});
}

// A source in another thread notifies through queued calls, which may arrive after it died.
void tst_DataSource::destroyedSourceWithQueuedNotification()
{
    DataSource dataSource;
    auto *fake = new FakeSource;
    dataSource.setSource(QVariant::fromValue(fake));
    QSignalSpy receivedSpy(&dataSource, &DataSource::receivedDataChanged);

    // The notifications are raised in another thread while the DataSource lives in this one, so
    // they are queued instead of run. wait() does not process events here, so both calls are still
    // pending when the source is deleted.
    QScopedPointer<QThread> thread(QThread::create([fake] {
        fake->receive(QStringLiteral("late"));
        fake->receiveData(QStringLiteral("late"));
    }));
    thread->start();
    QVERIFY(thread->wait());
    delete fake;

    // Delivers the pending calls now that their sender is gone. Neither may signal or leave a text
    // behind.
    QCoreApplication::processEvents();
    QCOMPARE(receivedSpy.count(), 0);
    QVERIFY(dataSource.receivedData().isEmpty());
}

QTEST_GUILESS_MAIN(tst_DataSource)
#include "tst_datasource.moc"
