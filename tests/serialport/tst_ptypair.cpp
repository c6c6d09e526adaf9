/*
 * Checks a pseudo-terminal pair in both directions, with a QSerialPort on the slave path, and what
 * its calls return once the master is closed.
 */
#include "ptypair.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

// The test bed itself: a QSerialPort on the slave talks to the master both ways.
class tst_PtyPair : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void closedMasterEndsReading();
};

void tst_PtyPair::roundTrip()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    QVERIFY(pty.slavePath().startsWith(QLatin1String("/dev/pts/")));

    QSerialPort port(pty.slavePath());
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));

    QVERIFY(pty.write("ping\n"));
    QTRY_COMPARE(port.bytesAvailable(), qint64(5));
    QCOMPARE(port.readAll(), QByteArray("ping\n"));

    // QSerialPort only queues what it is given, so waitForBytes has to let the port go on sending
    // while it collects the 20000 bytes.
    const QByteArray big(20000, 'x');
    port.write(big);
    QCOMPARE(pty.waitForBytes(big.size()), big);
    QCOMPARE(pty.readAll(0), QByteArray());
}

void tst_PtyPair::closedMasterEndsReading()
{
    PtyPair pty;
    pty.closeMaster();
    QCOMPARE(pty.masterFd(), -1);
    QVERIFY(!pty.write("late"));
    QCOMPARE(pty.readAll(0), QByteArray());
}

QTEST_GUILESS_MAIN(tst_PtyPair)
#include "tst_ptypair.moc"
