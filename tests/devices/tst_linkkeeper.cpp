/*
 * Drives a LinkKeeper by hand: the tests call wanted(), linkUp() and linkDown() as an application
 * and a device would, then read the attempt count, the time of the next attempt and the signals. A
 * drop of a wanted link raises the count and schedules attemptDue, and the next drop after that
 * signal raises it again. linkUp(), unwanted() or switching the keeper off returns the count to
 * zero. Each test builds its own keeper, so no state passes between them, and pauses of a few
 * milliseconds keep the waits short.
 */
#include "linkkeeper.h"

#include <QSignalSpy>
#include <QtTest>

// The schedule and the states of a kept link, with the device's part played by the test.
class tst_LinkKeeper : public QObject
{
    Q_OBJECT

private slots:
    void pauseDoublesUpToTheCeiling_data();
    void pauseDoublesUpToTheCeiling();
    void offByDefaultSchedulesNothing();
    void dropSchedulesTheNextAttempt();
    void failedAttemptsWaitLonger();
    void linkUpStartsTheCountAfresh();
    void applicationLettingGoStopsTheAttempts_data();
    void applicationLettingGoStopsTheAttempts();
    void connectOfTheApplicationIsTheAttempt();
    void intervalBelowOneMillisecondIsOne();
};

void tst_LinkKeeper::pauseDoublesUpToTheCeiling_data()
{
    QTest::addColumn<int>("firstPause");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<int>("pause");
    QTest::newRow("first attempt waits the interval") << 1000 << 1 << 1000;
    QTest::newRow("second waits twice as long") << 1000 << 2 << 2000;
    // Four doublings of the interval: 1000, 2000, 4000, 8000, 16000.
    QTest::newRow("fifth") << 1000 << 5 << 16000;
    // Plain doubling would give 64000 here, so the ceiling takes over.
    QTest::newRow("seventh reaches the ceiling") << 1000 << 7 << LinkKeeper::MaxPause;
    QTest::newRow("far past it, no overflow") << 1000 << 100000 << LinkKeeper::MaxPause;
    // The ceiling limits the doubling only: a longer interval is neither cut down to it nor
    // doubled.
    QTest::newRow("an interval past the ceiling stays") << 90000 << 3 << 90000;
    QTest::newRow("the largest interval") << INT_MAX << 40 << INT_MAX;
}

void tst_LinkKeeper::pauseDoublesUpToTheCeiling()
{
    QFETCH(int, firstPause);
    QFETCH(int, attempt);
    QFETCH(int, pause);
    QCOMPARE(LinkKeeper::pauseBefore(attempt, firstPause), pause);
}

void tst_LinkKeeper::offByDefaultSchedulesNothing()
{
    LinkKeeper keeper;
    QSignalSpy due(&keeper, &LinkKeeper::attemptDue);
    QVERIFY(!keeper.isEnabled());
    keeper.wanted();
    keeper.linkUp();
    keeper.linkDown();
    QCOMPARE(keeper.attempt(), 0);
    QVERIFY(!keeper.nextAttemptTime().isValid());
    QVERIFY(!keeper.isReconnecting());
}

void tst_LinkKeeper::dropSchedulesTheNextAttempt()
{
    LinkKeeper keeper;
    keeper.setEnabled(true);
    keeper.setFirstPause(10);
    QSignalSpy due(&keeper, &LinkKeeper::attemptDue);
    QSignalSpy attempts(&keeper, &LinkKeeper::attemptChanged);
    QSignalSpy times(&keeper, &LinkKeeper::nextAttemptTimeChanged);
    keeper.wanted();
    keeper.linkUp();
    // Taken before the drop, so the scheduled time cannot be earlier than this plus the 10 ms
    // pause, however slowly the test runs.
    const QDateTime before = QDateTime::currentDateTime();
    keeper.linkDown();
    QCOMPARE(keeper.attempt(), 1);
    QVERIFY(keeper.isReconnecting());
    QVERIFY(keeper.nextAttemptTime() >= before.addMSecs(10));
    // The spies were connected before wanted() and linkUp(), so a count of one also shows that
    // those two calls changed nothing.
    QCOMPARE(attempts.count(), 1);
    QCOMPARE(times.count(), 1);
    // A second report of the same drop is no second attempt.
    keeper.linkDown();
    QCOMPARE(keeper.attempt(), 1);
    // The signal comes from the event loop, which first runs here; the repeated drop above
    // therefore met an attempt still waiting.
    QVERIFY(due.wait());
    QCOMPARE(due.count(), 1);
    // The attempt is under way: none waits.
    QVERIFY(!keeper.nextAttemptTime().isValid());
    QCOMPARE(keeper.attempt(), 1);
    keeper.linkUp();
    QCOMPARE(keeper.attempt(), 0);
    QVERIFY(!keeper.isReconnecting());
}

void tst_LinkKeeper::failedAttemptsWaitLonger()
{
    LinkKeeper keeper;
    keeper.setEnabled(true);
    keeper.setFirstPause(1);
    QSignalSpy due(&keeper, &LinkKeeper::attemptDue);
    keeper.wanted();
    // No linkUp() came before: a wanted link that never came up is retried like one that dropped.
    keeper.linkDown();
    for (int attempt = 1; attempt <= 4; ++attempt) {
        QCOMPARE(keeper.attempt(), attempt);
        // The signal has to arrive before the next linkDown(), which would otherwise count as a
        // repeat of the same drop. The pauses here are 1, 2, 4 and 8 ms.
        QTRY_COMPARE(due.count(), attempt);
        keeper.linkDown();
    }
    QCOMPARE(keeper.attempt(), 5);
    const QDateTime next = keeper.nextAttemptTime();
    QVERIFY(next.isValid());
    // The current time is read after the scheduling, so now plus 16 ms is an upper bound for the
    // fifth attempt.
    QVERIFY(next <= QDateTime::currentDateTime().addMSecs(LinkKeeper::pauseBefore(5, 1)));
}

void tst_LinkKeeper::linkUpStartsTheCountAfresh()
{
    LinkKeeper keeper;
    keeper.setEnabled(true);
    keeper.setFirstPause(1);
    QSignalSpy due(&keeper, &LinkKeeper::attemptDue);
    keeper.wanted();
    keeper.linkDown();
    QVERIFY(due.wait());
    keeper.linkDown();
    QCOMPARE(keeper.attempt(), 2);
    QVERIFY(due.wait());
    keeper.linkUp();
    keeper.linkDown();
    // Without the linkUp() this drop would have made it 3.
    QCOMPARE(keeper.attempt(), 1);
}

void tst_LinkKeeper::applicationLettingGoStopsTheAttempts_data()
{
    QTest::addColumn<bool>("byKeepConnected");
    QTest::newRow("connected set false") << false;
    QTest::newRow("keepConnected set false") << true;
}

void tst_LinkKeeper::applicationLettingGoStopsTheAttempts()
{
    QFETCH(bool, byKeepConnected);
    LinkKeeper keeper;
    keeper.setEnabled(true);
    keeper.setFirstPause(1);
    QSignalSpy due(&keeper, &LinkKeeper::attemptDue);
    QSignalSpy attempts(&keeper, &LinkKeeper::attemptChanged);
    keeper.wanted();
    keeper.linkDown();
    if (byKeepConnected)
        keeper.setEnabled(false);
    else
        keeper.unwanted();
    QCOMPARE(keeper.attempt(), 0);
    // One change from 0 to 1 at the drop, one back to 0 on letting go.
    QCOMPARE(attempts.count(), 2);
    QVERIFY(!keeper.nextAttemptTime().isValid());
    // Drops reported later, as the device closes, bring none back.
    keeper.linkDown();
    QCOMPARE(keeper.attempt(), 0);
    QVERIFY(!keeper.nextAttemptTime().isValid());
    QCOMPARE(due.count(), 0);
}

void tst_LinkKeeper::connectOfTheApplicationIsTheAttempt()
{
    LinkKeeper keeper;
    keeper.setEnabled(true);
    keeper.setFirstPause(1);
    QSignalSpy due(&keeper, &LinkKeeper::attemptDue);
    keeper.wanted();
    keeper.linkDown();
    keeper.wanted();
    // The application's own call replaces the waiting attempt but keeps its number.
    QVERIFY(!keeper.nextAttemptTime().isValid());
    QCOMPARE(keeper.attempt(), 1);
    // It failed too: the count goes on.
    keeper.linkDown();
    QCOMPARE(keeper.attempt(), 2);
    QVERIFY(due.wait());
    QCOMPARE(due.count(), 1);
}

void tst_LinkKeeper::intervalBelowOneMillisecondIsOne()
{
    LinkKeeper keeper;
    QCOMPARE(keeper.firstPause(), LinkKeeper::DefaultFirstPause);
    QSignalSpy changes(&keeper, &LinkKeeper::firstPauseChanged);
    keeper.setFirstPause(0);
    QCOMPARE(keeper.firstPause(), 1);
    keeper.setFirstPause(-5);
    // Zero became 1 and was signalled; -5 also becomes 1, which is no change, so no second signal
    // follows.
    QCOMPARE(changes.count(), 1);
}

// Supplies a QCoreApplication, whose event loop the waits need, without requiring a display.
QTEST_GUILESS_MAIN(tst_LinkKeeper)
#include "tst_linkkeeper.moc"
