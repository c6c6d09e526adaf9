#include "logcapture.h"
#include "rfcommlinkprovider.h"
#include "rfcommlinkrequest.h"
#include "socketthread.h"

#include <QtTest>

#include <memory>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Plays the remote device over a socket pair: open() hands one end to the run and keeps the
// other, or fails, or leaves the request waiting.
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

    void open(const std::shared_ptr<RfcommLinkRequest> &request) override
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_requested = request->address();
        if (m_mode == Mode::Fail) {
            request->fail(QStringLiteral("Host is down"));
            return;
        }
        if (m_mode == Mode::Hold) {
            m_held = request;
            return;
        }
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return request->fail(QStringLiteral("socketpair failed"));
        m_remote = ends[1];
        if (!request->complete(ends[0]))
            ::close(ends[0]);
    }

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
    void closeRemote()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        ::close(m_remote);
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
    int m_remote = -1;
    quint64 m_requested = 0;
    std::shared_ptr<RfcommLinkRequest> m_held;
    int m_released = 0;
};

// Bytes the remote end wrote that the run has not received yet.
int unread(int remote)
{
    int queued = 0;
    return ::ioctl(remote, TIOCOUTQ, &queued) == 0 ? queued : -1;
}

// What the thread reports, recorded in the test's thread in arrival order.
class Recorder : public QObject
{
public:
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

const quint64 Address = 0x001A7DDA7113;

} // namespace

class tst_SocketThread : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { RfcommLinkProvider::setInstance({}); }

    void framesLines_data();
    void framesLines();
    void sendsUntilTheLinkEnds();
    void stopReachesABlockedReceive();
    void stopReachesAWaitingConnect();
    void connectFailureIsOneError();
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
    QTest::newRow("a full 1024-byte chunk is taken whole")
            << QList<QByteArray> {QByteArray(1024, 'x'), "\r\n"}
            << QStringList {QString(1024, QLatin1Char('x'))};
    QTest::newRow("an incomplete line is dropped at close")
            << QList<QByteArray> {"AB\r\nCD"} << QStringList {"AB"};
}

void tst_SocketThread::framesLines()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, lines);

    auto provider = QSharedPointer<PairProvider>::create();
    RfcommLinkProvider::setInstance(provider);
    SocketThread thread;
    Recorder recorder(&thread);
    thread.connectTo(Address);
    QTRY_VERIFY(provider->remote() >= 0);
    QCOMPARE(provider->requested(), Address);

    for (const QByteArray &chunk : chunks) {
        QCOMPARE(::write(provider->remote(), chunk.constData(), size_t(chunk.size())),
                 ssize_t(chunk.size()));
        // One receive per chunk: the next is written once the run has taken this one.
        QTRY_COMPARE(unread(provider->remote()), 0);
    }
    provider->closeRemote();
    QVERIFY(thread.wait());

    QStringList expected;
    for (const QString &line : lines)
        expected.append("line " + line);
    expected.append("closed");
    QTRY_COMPARE(recorder.events, expected);
}

void tst_SocketThread::sendsUntilTheLinkEnds()
{
    auto provider = QSharedPointer<PairProvider>::create();
    RfcommLinkProvider::setInstance(provider);
    SocketThread thread;
    Recorder recorder(&thread);
    QCOMPARE(thread.send("early", 5), -1);
    thread.connectTo(Address);
    QTRY_VERIFY(provider->remote() >= 0);
    // A line received shows the run holds the link.
    QCOMPARE(::write(provider->remote(), "hi\r\n", 4), ssize_t(4));
    QTRY_COMPARE(recorder.events, QStringList {"line hi"});
    QCOMPARE(thread.send("Hello\0x", 7), qint64(7));
    char received[8] = {};
    QCOMPARE(::read(provider->remote(), received, sizeof received), ssize_t(7));
    QCOMPARE(QByteArray(received, 7), QByteArray("Hello\0x", 7));

    provider->closeRemote();
    QTRY_COMPARE(recorder.events, (QStringList {"line hi", "closed"}));
    QVERIFY(thread.wait());
    QCOMPARE(thread.send("late", 4), -1);
}

void tst_SocketThread::stopReachesABlockedReceive()
{
    auto provider = QSharedPointer<PairProvider>::create();
    RfcommLinkProvider::setInstance(provider);
    SocketThread thread;
    Recorder recorder(&thread);
    thread.connectTo(Address);
    QTRY_VERIFY(provider->remote() >= 0);
    QCOMPARE(::write(provider->remote(), "hi\r\n", 4), ssize_t(4));
    QTRY_COMPARE(recorder.events, QStringList {"line hi"});
    QCOMPARE(thread.send("x", 1), qint64(1));

    // The remote device stays silent and keeps its end open: only the stop can end the run.
    thread.requestStop();
    QVERIFY(thread.wait());
    char byte;
    QCOMPARE(::read(provider->remote(), &byte, 1), ssize_t(1));
    QCOMPARE(::read(provider->remote(), &byte, 1), ssize_t(0));
    QCOMPARE(provider->released(), 1);
}

void tst_SocketThread::stopReachesAWaitingConnect()
{
    auto provider = QSharedPointer<PairProvider>::create(PairProvider::Mode::Hold);
    RfcommLinkProvider::setInstance(provider);
    SocketThread thread;
    Recorder recorder(&thread);
    thread.connectTo(Address);
    QTRY_VERIFY(provider->holding());

    thread.requestStop();
    QVERIFY(thread.wait());
    QVERIFY(provider->heldCancelled());
    QCOMPARE(provider->released(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.events, QStringList());
}

void tst_SocketThread::connectFailureIsOneError()
{
    RfcommLinkProvider::setInstance(QSharedPointer<PairProvider>::create(PairProvider::Mode::Fail));
    LogCapture log;
    SocketThread thread;
    Recorder recorder(&thread);
    thread.connectTo(Address);
    QVERIFY(thread.wait());
    QTRY_COMPARE(recorder.events, QStringList {"error -1 Host is down"});
    QVERIFY(log.contains(QtDebugMsg, "virtual void SocketThread::run() Socket: Host is down",
                         "Veltro.Corvina.Devices.SerialBluetooth"));
}

QTEST_GUILESS_MAIN(tst_SocketThread)
#include "tst_socketthread.moc"
