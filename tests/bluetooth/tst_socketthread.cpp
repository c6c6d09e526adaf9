#include "logcapture.h"
#include "rfcommlinkprovider.h"
#include "rfcommlinkrequest.h"
#include "socketthread.h"

#include <QDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Plays the remote device over a socket pair: open() hands one end to the run and keeps the
// other, or fails, or leaves the request waiting. The run's end is non-blocking, as bluetoothd
// hands it over; the remote end blocks.
class PairProvider : public RfcommLinkProvider
{
public:
    enum class Mode { Connect, Fail, Hold };

    explicit PairProvider(Mode mode = Mode::Connect) : m_mode(mode) { }
    ~PairProvider() override
    {
        if (m_remote >= 0)
            ::close(m_remote);
    }

    // The lock is held to the end, so a test that sees the new remote end through a getter knows
    // that the request has already been answered.
    void open(const std::shared_ptr<RfcommLinkRequest> &request) override
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_requested = request->address();
        if (m_mode == Mode::Fail) {
            request->fail(QStringLiteral("Host is down"));
            return;
        }
        if (m_mode == Mode::Hold) {
            // Keeps the request alive beyond the run, so that a test can still ask for its state
            // after the thread has finished.
            m_held = request;
            return;
        }
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return request->fail(QStringLiteral("socketpair failed"));
        ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        // Closes a remote end left from an earlier link; without this its descriptor would be lost
        // when the next one is stored.
        if (m_remote >= 0)
            ::close(m_remote);
        m_remote = ends[1];
        m_client = ends[0];
        // A true result passes ownership of the descriptor to the other side. On false nobody took
        // it, so it is closed here.
        if (!request->complete(ends[0]))
            ::close(ends[0]);
        m_linked.notify_all();
    }

    // Only counts: tests use the number to check that a run gives its request back exactly once,
    // whether it was connected or still waiting.
    void release(const std::shared_ptr<RfcommLinkRequest> &) override
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        ++m_released;
    }

    int remote() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return m_remote;
    }
    // Bytes that reached the run's end and wait there; while the run holds the link.
    int received() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        // FIONREAD counts what can be read at the run's end without taking it. A failed call gives
        // -1, which cannot be mistaken for an empty socket.
        int waiting = 0;
        return ::ioctl(m_client, FIONREAD, &waiting) == 0 ? waiting : -1;
    }
    // Blocks until a link is handed over.
    int waitForRemote()
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        // The predicate covers a link that was handed over before the wait began, and wakeups
        // without a link. No events are processed meanwhile, so queued signals stay queued.
        m_linked.wait(locker, [this] { return m_remote >= 0; });
        return m_remote;
    }
    // Needs an open remote end. What the run sees depends on the bytes left unread here: none
    // gives an orderly end, some give a reset.
    void closeRemote()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        ::close(m_remote);
        // Makes waitForRemote() block until the next link instead of returning the old number, and
        // keeps the destructor from closing it twice.
        m_remote = -1;
    }
    quint64 requested() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return m_requested;
    }
    bool holding() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        // False until open() has stored a request, so a test can poll this before the run has got
        // that far.
        return m_held && m_held->isWaiting();
    }
    bool heldCancelled() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return m_held && !m_held->isWaiting();
    }
    int released() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return m_released;
    }

private:
    const Mode m_mode;
    mutable std::mutex m_mutex;
    std::condition_variable m_linked;
    int m_remote = -1;
    // Just the number of the run's end, kept for received(). It is not owned here once complete()
    // has accepted it.
    int m_client = -1;
    quint64 m_requested = 0;
    std::shared_ptr<RfcommLinkRequest> m_held;
    int m_released = 0;
};

// Bytes the remote end wrote that the run has not received yet.
int unread(int remote)
{
    int queued = 0;
    // The caller waits for zero, so the -1 of a failed call never passes as "all received".
    return ::ioctl(remote, TIOCOUTQ, &queued) == 0 ? queued : -1;
}

// What the thread reports, recorded in the test's thread in arrival order.
class Recorder : public QObject
{
public:
    // Passing this as context runs the lambdas in the recorder's thread, so events needs no lock.
    // Tests declare the recorder after the thread; it is destroyed first and its connections go
    // with it.
    explicit Recorder(SocketThread *thread)
    {
        connect(thread, &SocketThread::readDataAvailable, this,
                [this](const QString &line) { events.append("line " + line); });
        connect(thread, &SocketThread::error, this, [this](int code, const QString &text) {
            events.append(QStringLiteral("error %1 %2").arg(code).arg(text));
        });
        connect(thread, &SocketThread::socketClosed, this, [this] { events.append("closed"); });
    }

    QStringList events;
};

// Wider than 32 bits, so an address cut short on its way to the request would fail the comparison
// in framesLines().
const quint64 Address = 0x001A7DDA7113;

// Counts the batches a thread hands to its own thread.
class MetaCallCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Queued calls arrive at an object as MetaCall events. The filter runs in the thread the
        // watched object lives in, here the test's, so a plain int is enough.
        if (event->type() == QEvent::MetaCall)
            ++count;
        // False lets the event go on to the thread object; true would swallow the lines being
        // counted.
        return false;
    }
};

// Line number n of what the remote device sends flat out: 80 bytes with its line end.
QByteArray numberedLine(int n)
{
    // Eight digits, 70 fillers and CR LF make 80 bytes: n = 7 starts with 00000007. The fixed
    // length lets readerWaitsWhileLinesWait() work out complete lines by division.
    QByteArray line = QByteArray::number(n).rightJustified(8, '0');
    line.append(QByteArray(70, 'x'));
    return line + "\r\n";
}

// Keeps the processor busy for the given time: a receiver that takes that long per line.
void busyFor(qint64 nanoseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < nanoseconds) { }
}

int entries(const QString &path)
{
    // Links in /proc/self/fd that lead to sockets or pipes have no file behind them, and QDir
    // leaves such links out unless System is given.
    return int(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

// The link under test: the remote device's provider, installed, and the thread.
struct Link
{
    explicit Link(PairProvider::Mode mode = PairProvider::Mode::Connect)
        : provider(QSharedPointer<PairProvider>::create(mode))
    {
        RfcommLinkProvider::setInstance(provider);
    }

    // Connects and waits until the remote end holds the link.
    bool open()
    {
        thread.connectTo(Address);
        return QTest::qWaitFor([this] { return provider->remote() >= 0; });
    }

    const QSharedPointer<PairProvider> provider;
    SocketThread thread;
};

} // namespace

class tst_SocketThread : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, so a provider does not stay installed for the next
    // one.
    void cleanup() { RfcommLinkProvider::setInstance({}); }

    void framesLines_data();
    void framesLines();
    void sendsUntilTheLinkEnds();
    void stopReachesABlockedReceive();
    void stopReachesAWaitingConnect();
    void connectFailureIsOneError();
    void linkFailureIsOneError_data();
    void linkFailureIsOneError();
    void linesOfAChunkComeInOneBatch();
    void readerWaitsWhileLinesWait_data();
    void readerWaitsWhileLinesWait();
    void slowReceiver();
    void endlessLineArrivesInPieces();
    void writesWaitInABoundedQueue();
    void connectCyclesLeaveNothingBehind();
};

void tst_SocketThread::framesLines_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("a line end inside a chunk and at the end of the next")
            << QList<QByteArray> {"AB\r\nCD", "EF\r\n"} << QStringList {"AB", "CDEF"};
    QTest::newRow("CR ends one chunk, LF starts the next")
            << QList<QByteArray> {"AB\r", "\nCD\r\n"} << QStringList {"AB", "CD"};
    QTest::newRow("two line ends in a row give an empty line")
            << QList<QByteArray> {"A\r\n\r\nB\r\n"} << QStringList {"A", "", "B"};
    QTest::newRow("a lone CR or LF stays in the line")
            << QList<QByteArray> {"A\rB\nC\r\n"} << QStringList {"A\rB\nC"};
    QTest::newRow("a zero byte cuts its chunk")
            << QList<QByteArray> {QByteArray("AB\0CD\r\n", 7), "EF\r\n"} << QStringList {"ABEF"};
    QTest::newRow("0xE9 arrives as U+00E9")
            << QList<QByteArray> {"caf\xe9\r\n"} << QStringList {QStringLiteral("caf\u00e9")};
    // One write of more than 1024 bytes: the run frames it as 1024-byte chunks, however it
    // receives it.
    QTest::newRow("a zero byte cuts its 1024-byte chunk of a longer write only")
            << QList<QByteArray> {QByteArray("A\0", 2) + QByteArray(1022, 'x') + "B\r\n"}
            << QStringList {"AB"};
    QTest::newRow("a line end across two 1024-byte chunks of one write")
            << QList<QByteArray> {QByteArray(1023, 'y') + "\r\nC\r\n"}
            << QStringList {QString(1023, QLatin1Char('y')), "C"};
    QTest::newRow("a full 1024-byte chunk is taken whole")
            << QList<QByteArray> {QByteArray(1024, 'x'), "\r\n"}
            << QStringList {QString(1024, QLatin1Char('x'))};
    QTest::newRow("a line of 4096 characters comes whole")
            << QList<QByteArray> {QByteArray(1024, 'x'), QByteArray(1024, 'x'),
                                  QByteArray(1024, 'x'), QByteArray(1024, 'x'), "\r\n"}
            << QStringList {QString(4096, QLatin1Char('x'))};
    QTest::newRow("a longer line comes in pieces of 4096 characters")
            << QList<QByteArray> {QByteArray(1024, 'a'), QByteArray(1024, 'a'),
                                  QByteArray(1024, 'a'), QByteArray(1024, 'a'), "bc\r\nd\r\n"}
            << QStringList {QString(4096, QLatin1Char('a')), "bc", "d"};
    QTest::newRow("a line end after a piece is not cut")
            << QList<QByteArray> {QByteArray(1024, 'a'),
                                  QByteArray(1024, 'a'),
                                  QByteArray(1024, 'a'),
                                  QByteArray(1024, 'a'),
                                  "b\r",
                                  "\n"}
            << QStringList {QString(4096, QLatin1Char('a')), "b"};
    QTest::newRow("an incomplete line is dropped at close")
            << QList<QByteArray> {"AB\r\nCD"} << QStringList {"AB"};
}

void tst_SocketThread::framesLines()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, lines);

    Link link;
    Recorder recorder(&link.thread);
    QVERIFY(link.open());
    QCOMPARE(link.provider->requested(), Address);

    for (const QByteArray &chunk : chunks) {
        QCOMPARE(::write(link.provider->remote(), chunk.constData(), size_t(chunk.size())),
                 ssize_t(chunk.size()));
        // One receive per chunk: the next is written once the run has taken this one.
        QTRY_COMPARE(unread(link.provider->remote()), 0);
    }
    link.provider->closeRemote();
    QVERIFY(link.thread.wait());

    QStringList expected;
    for (const QString &line : lines)
        expected.append("line " + line);
    expected.append("closed");
    QTRY_COMPARE(recorder.events, expected);
}

void tst_SocketThread::sendsUntilTheLinkEnds()
{
    Link link;
    Recorder recorder(&link.thread);
    QCOMPARE(link.thread.send("early", 5), -1);
    QVERIFY(link.open());
    // A line received shows the run holds the link.
    QCOMPARE(::write(link.provider->remote(), "hi\r\n", 4), ssize_t(4));
    QTRY_COMPARE(recorder.events, QStringList {"line hi"});
    QCOMPARE(link.thread.send("Hello\0x", 7), qint64(7));
    char received[8] = {};
    QCOMPARE(::read(link.provider->remote(), received, sizeof received), ssize_t(7));
    QCOMPARE(QByteArray(received, 7), QByteArray("Hello\0x", 7));

    link.provider->closeRemote();
    QTRY_COMPARE(recorder.events, (QStringList {"line hi", "closed"}));
    QVERIFY(link.thread.wait());
    QCOMPARE(link.thread.send("late", 4), -1);
}

void tst_SocketThread::stopReachesABlockedReceive()
{
    Link link;
    Recorder recorder(&link.thread);
    QVERIFY(link.open());
    QCOMPARE(::write(link.provider->remote(), "hi\r\n", 4), ssize_t(4));
    QTRY_COMPARE(recorder.events, QStringList {"line hi"});
    QCOMPARE(link.thread.send("x", 1), qint64(1));

    // The remote device stays silent and keeps its end open: only the stop can end the run.
    link.thread.requestStop();
    QVERIFY(link.thread.wait());
    char byte;
    QCOMPARE(::read(link.provider->remote(), &byte, 1), ssize_t(1));
    QCOMPARE(::read(link.provider->remote(), &byte, 1), ssize_t(0));
    QCOMPARE(link.provider->released(), 1);
}

void tst_SocketThread::stopReachesAWaitingConnect()
{
    Link link(PairProvider::Mode::Hold);
    Recorder recorder(&link.thread);
    link.thread.connectTo(Address);
    QTRY_VERIFY(link.provider->holding());

    link.thread.requestStop();
    QVERIFY(link.thread.wait());
    QVERIFY(link.provider->heldCancelled());
    QCOMPARE(link.provider->released(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.events, QStringList());
}

void tst_SocketThread::connectFailureIsOneError()
{
    LogCapture log;
    Link link(PairProvider::Mode::Fail);
    Recorder recorder(&link.thread);
    link.thread.connectTo(Address);
    QVERIFY(link.thread.wait());
    QTRY_COMPARE(recorder.events, QStringList {"error -1 Host is down"});
    QVERIFY(log.contains(QtDebugMsg, "virtual void SocketThread::run() Socket: Host is down",
                         "Veltro.Corvina.Devices.SerialBluetooth"));
}

void tst_SocketThread::linkFailureIsOneError_data()
{
    QTest::addColumn<bool>("whileSending");
    QTest::addColumn<QString>("text");
    // The remote end closes with bytes it never read: the system resets the link.
    QTest::newRow("the remote device resets the link") << false << qt_error_string(ECONNRESET);
    // The expected text comes from the system's own message for the error number, so the row does
    // not depend on its wording.
    QTest::newRow("a send fails") << true << qt_error_string(EPIPE);
}

void tst_SocketThread::linkFailureIsOneError()
{
    QFETCH(bool, whileSending);
    QFETCH(QString, text);

    Link link;
    Recorder recorder(&link.thread);
    QVERIFY(link.open());
    QCOMPARE(::write(link.provider->remote(), "hi\r\n", 4), ssize_t(4));
    QTRY_COMPARE(recorder.events, QStringList {"line hi"});

    if (whileSending) {
        // The remote device takes nothing more: every send fails.
        QCOMPARE(::shutdown(link.provider->remote(), SHUT_RD), 0);
        QCOMPARE(link.thread.send("x", 1), qint64(1));
    } else {
        QCOMPARE(link.thread.send("x", 1), qint64(1));
        QTRY_VERIFY([&] {
            int waiting = 0;
            return ::ioctl(link.provider->remote(), FIONREAD, &waiting) == 0 && waiting == 1;
        }());
        link.provider->closeRemote();
    }
    QVERIFY(link.thread.wait());
    QTRY_COMPARE(recorder.events, (QStringList {"line hi", "error -1 " + text}));
}

void tst_SocketThread::linesOfAChunkComeInOneBatch()
{
    Link link;
    Recorder recorder(&link.thread);
    MetaCallCounter batches;
    link.thread.installEventFilter(&batches);
    QVERIFY(link.open());

    QByteArray chunk;
    QStringList expected;
    for (int n = 0; n < 10; ++n) {
        chunk += numberedLine(n);
        expected.append("line " + QString::fromLatin1(numberedLine(n).chopped(2)));
    }
    QCOMPARE(::write(link.provider->remote(), chunk.constData(), size_t(chunk.size())),
             ssize_t(chunk.size()));
    QTRY_COMPARE(recorder.events, expected);
    QCOMPARE(batches.count, 1);
    link.thread.requestStop();
    QVERIFY(link.thread.wait());
}

void tst_SocketThread::readerWaitsWhileLinesWait_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("80-byte lines") << numberedLine(0);
    // Each costs the link more than its characters: a flood of them is held back too.
    QTest::newRow("empty lines") << QByteArray("\r\n");
}

void tst_SocketThread::readerWaitsWhileLinesWait()
{
    QFETCH(QByteArray, line);

    // The remote device sends 1000 lines over and over; numbered ones show the order.
    const bool numbered = line.size() > 2;
    QByteArray lines;
    for (int n = 0; n < 1000; ++n)
        lines += numbered ? numberedLine(n) : line;
    Link link;
    int delivered = 0;
    bool inOrder = true;
    connect(&link.thread, &SocketThread::readDataAvailable, this, [&](const QString &text) {
        const QByteArray expected = numbered ? numberedLine(delivered % 1000) : line;
        inOrder = inOrder && text == QString::fromLatin1(expected.chopped(2));
        ++delivered;
    });
    QVERIFY(link.open());
    const int remote = link.provider->remote();
    ::fcntl(remote, F_SETFL, ::fcntl(remote, F_GETFL) | O_NONBLOCK);

    // The remote device sends flat out while this thread delivers nothing: once the lines that
    // wait pass the bound, the run stops taking more and the socket fills up.
    qint64 written = 0;
    qint64 taken = 0;
    const qint64 enough = 16 * 1024 * 1024;
    // Given the processor this many times in a row with nothing taken, a reader has stopped.
    int idle = 0;
    while (written < enough && idle < 100000) {
        const qint64 at = written % lines.size();
        const ssize_t count = ::write(remote, lines.constData() + at, size_t(lines.size() - at));
        if (count > 0) {
            written += count;
            idle = 0;
            continue;
        }
        QCOMPARE(errno, EAGAIN);
        const qint64 before = taken;
        taken = written - link.provider->received();
        idle = taken == before ? idle + 1 : 0;
        sched_yield();
    }
    QVERIFY2(written < enough, "the run kept reading while nobody took its lines");
    QVERIFY(taken < 2 * SocketThread::MaxPendingCharacters);

    // Taking the lines lets the run read on, in order and whole.
    const int complete = int(written / line.size());
    QTRY_VERIFY(delivered >= complete);
    QCOMPARE(delivered, complete);
    QVERIFY(inOrder);
    link.thread.requestStop();
    QVERIFY(link.thread.wait());
}

void tst_SocketThread::slowReceiver()
{
    Link link;
    QVERIFY(link.open());
    const int remote = link.provider->remote();

    // 20,000 lines flat out, each taking the receiver 50 us: ten times what the run needs.
    const int total = 20000;
    QByteArray lines;
    for (int n = 0; n < total; ++n)
        lines += numberedLine(n);
    std::atomic<qint64> written {0};
    std::thread sender([&] {
        for (qint64 at = 0; at < lines.size();) {
            const ssize_t count = ::write(remote, lines.constData() + at,
                                          size_t(qMin<qint64>(lines.size() - at, 8192)));
            if (count <= 0)
                return;
            at += count;
            written += count;
        }
    });
    int delivered = 0;
    bool inOrder = true;
    int turnedAt = -1;
    qint64 mostWaiting = 0;
    QObject context;
    connect(&link.thread, &SocketThread::readDataAvailable, &context, [&](const QString &line) {
        inOrder = inOrder && line == QString::fromLatin1(numberedLine(delivered).chopped(2));
        // The event loop's next turn: a timer or a repaint waiting behind the lines.
        if (delivered++ == 0) {
            QMetaObject::invokeMethod(
                    &context, [&] { turnedAt = delivered; }, Qt::QueuedConnection);
        }
        // What the run has taken and not handed out yet; counted low, never high.
        const qint64 sent = written;
        mostWaiting = qMax(mostWaiting, sent - link.provider->received() - qint64(delivered) * 80);
        busyFor(50000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(delivered, total, 120000);
    sender.join();
    QVERIFY(inOrder);
    QVERIFY2(turnedAt > 0 && turnedAt < 1000, "the event loop did not turn while lines waited");
    // One wake's chunks beyond the bound, at most.
    QVERIFY2(mostWaiting < SocketThread::MaxPendingCharacters + 16 * 1024,
             qPrintable(QStringLiteral("%1 bytes waited").arg(mostWaiting)));
    link.thread.requestStop();
    QVERIFY(link.thread.wait());
}

void tst_SocketThread::endlessLineArrivesInPieces()
{
    Link link;
    int pieces = 0;
    bool whole = true;
    connect(&link.thread, &SocketThread::readDataAvailable, this, [&](const QString &piece) {
        whole = whole && piece.size() == 4096;
        ++pieces;
    });
    QVERIFY(link.open());

    // 64 MB without a line end.
    const int remote = link.provider->remote();
    std::thread sender([remote] {
        const QByteArray block(1024 * 1024, 'z');
        for (int n = 0; n < 64; ++n) {
            for (qint64 at = 0; at < block.size();) {
                const ssize_t count
                        = ::write(remote, block.constData() + at, size_t(block.size() - at));
                if (count <= 0)
                    return;
                at += count;
            }
        }
    });
    // The last 4096 characters could still be a line of their own.
    QTRY_COMPARE_WITH_TIMEOUT(pieces, 64 * 256 - 1, 60000);
    sender.join();
    QCOMPARE(::write(remote, "\r\n", 2), ssize_t(2));
    QTRY_COMPARE(pieces, 64 * 256);
    QVERIFY(whole);
    link.thread.requestStop();
    QVERIFY(link.thread.wait());
}

void tst_SocketThread::writesWaitInABoundedQueue()
{
    Link link;
    Recorder recorder(&link.thread);
    QVERIFY(link.open());
    QCOMPARE(::write(link.provider->remote(), "hi\r\n", 4), ssize_t(4));
    QTRY_COMPARE(recorder.events, QStringList {"line hi"});

    // The remote device reads nothing: sends return at once until the queue is full.
    const QByteArray half(int(SocketThread::MaxQueuedBytes / 2), 'w');
    QString error;
    QCOMPARE(link.thread.send(half.constData(), half.size(), &error), qint64(half.size()));
    QCOMPARE(link.thread.send(half.constData(), half.size(), &error), qint64(half.size()));
    QCOMPARE(error, QString());
    // The socket takes some of it meanwhile; more than it holds never fits.
    const QByteArray more(int(SocketThread::MaxQueuedBytes), 'm');
    QCOMPARE(link.thread.send(more.constData(), more.size(), &error), qint64(-1));
    QCOMPARE(error,
             QStringLiteral("Write dropped: more than 1048576 bytes would wait for the Bluetooth "
                            "device"));

    // A stop ends the pending write.
    link.thread.requestStop();
    QVERIFY(link.thread.wait());
    qint64 received = 0;
    char buffer[65536];
    ssize_t count;
    while ((count = ::read(link.provider->remote(), buffer, sizeof buffer)) > 0) {
        QVERIFY(std::all_of(buffer, buffer + count, [](char c) { return c == 'w'; }));
        received += count;
    }
    QCOMPARE(count, ssize_t(0));
    QVERIFY(received < 2 * half.size());
}

void tst_SocketThread::connectCyclesLeaveNothingBehind()
{
    Link link;
    QSignalSpy lines(&link.thread, &SocketThread::readDataAvailable);

    const auto cycle = [&] {
        link.thread.connectTo(Address);
        QCOMPARE(::write(link.provider->waitForRemote(), "hi\r\n", 4), ssize_t(4));
        QVERIFY(lines.wait());
        QCOMPARE(link.thread.send("x", 1), qint64(1));
        link.thread.requestStop();
        QVERIFY(link.thread.wait());
        link.provider->closeRemote();
    };
    cycle();
    if (QTest::currentTestFailed())
        return;
    const int descriptors = entries(QStringLiteral("/proc/self/fd"));
    const int threads = entries(QStringLiteral("/proc/self/task"));
    for (int n = 1; n < 1000 && !QTest::currentTestFailed(); ++n)
        cycle();
    QCoreApplication::processEvents();
    QCOMPARE(entries(QStringLiteral("/proc/self/fd")), descriptors);
    // A thread that has just finished may still be counted for a moment, in either look.
    QTRY_VERIFY(entries(QStringLiteral("/proc/self/task")) <= threads);
    QCOMPARE(lines.count(), 1000);
    QCOMPARE(link.provider->released(), 1000);
}

// Runs the tests with a QCoreApplication, which gives the event loop without a display. The moc
// include is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_SocketThread)
#include "tst_socketthread.moc"
