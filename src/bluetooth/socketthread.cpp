#include "socketthread.h"

#include "lineframer.h"
#include "logging.h"
#include "rfcommsocket.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr int ChunkSize = 1024;
// Chunks received in one go before the batch goes out, so a fast sender cannot starve the
// queued sends. One receive takes them all: a stream hands out the same bytes in one as in
// several, and the framer still sees them a chunk at a time.
constexpr int ChunksPerWake = 16;
// While a device sends line by line, closer together than half this, the run lets the next
// lines gather this long before it reads again: both threads wake once for several lines instead
// of for each, and no line waits long for it. A line that comes alone goes at once.
constexpr int GatherMilliseconds = 2;
// How long one posted delivery emits before the event loop gets its turn: well under a frame.
constexpr int DeliveryMilliseconds = 5;
// Reading the clock costs about what a quick line does: while lines are quick, delivery reads it
// after several, as many as took under QuickNanoseconds the last time, up to MostLinesUnread; one
// slow line and it reads the clock after each again.
constexpr qint64 QuickNanoseconds = 50 * 1000;
constexpr int MostLinesUnread = 64;

} // namespace

SocketThread::SocketThread() = default;

SocketThread::~SocketThread()
{
    requestStop();
    wait();
}

void SocketThread::connectTo(quint64 address)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_deviceAddress = address;
    m_stopRequested = false;
    m_accepting = true;
    if (!isRunning())
        start(QThread::InheritPriority);
}

void SocketThread::requestStop()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_stopRequested = true;
    if (m_socket)
        m_socket->shutdown();
    int dropped = 0;
    const auto isLine = [&dropped](const Report &report) {
        if (report.kind != Report::Kind::Lines)
            return false;
        dropped += costOf(report);
        return true;
    };
    m_delivering.erase(std::remove_if(m_delivering.begin(), m_delivering.end(), isLine),
                       m_delivering.end());
    m_reports.removeIf(isLine);
    m_pendingCharacters -= dropped;
}

qint64 SocketThread::send(const char *data, qint64 size, QString *errorString)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (!m_accepting || size < 0 || (!data && size > 0))
        return -1;
    if (size > MaxQueuedBytes - m_queuedBytes) {
        if (errorString)
            *errorString = QStringLiteral("Write dropped: more than %1 bytes would wait for the "
                                          "Bluetooth device")
                                   .arg(MaxQueuedBytes);
        return -1;
    }
    if (size > 0) {
        m_outgoing.append(data, int(size));
        m_queuedBytes += size;
        if (m_socket)
            m_socket->wake();
    }
    return size;
}

void SocketThread::deliver()
{
    deliverUntil(QDeadlineTimer(QDeadlineTimer::Forever));
}

void SocketThread::setLineReceiver(std::function<void(const QString &line)> receiver)
{
    m_lineReceiver = std::move(receiver);
}

void SocketThread::deliverSome()
{
    deliverUntil(QDeadlineTimer(DeliveryMilliseconds));
}

void SocketThread::deliverUntil(const QDeadlineTimer &deadline)
{
    const QPointer<SocketThread> self(this);
    // Of the reports this call has emitted since it last settled with the run.
    int cost = 0;
    const auto settle = [this, &cost] {
        std::lock_guard<std::mutex> locker(m_mutex);
        delivered(cost);
        cost = 0;
    };
    qint64 lookedAt = QDeadlineTimer::current().deadlineNSecs();
    int linesPerLook = 1;
    int unread = 0;
    for (bool first = true;; first = false) {
        if (m_delivering.empty()) {
            settle();
            m_delivering = m_reports.take();
            if (m_delivering.empty())
                return;
        }
        if (!first && ++unread == linesPerLook) {
            const qint64 now = QDeadlineTimer::current().deadlineNSecs();
            if (now >= deadline.deadlineNSecs()) {
                settle();
                // The event loop turns before the rest goes out.
                m_reports.drainLater();
                return;
            }
            linesPerLook = now - lookedAt < QuickNanoseconds
                    ? qMin(2 * linesPerLook, MostLinesUnread)
                    : 1;
            lookedAt = now;
            unread = 0;
        }
        Report &next = m_delivering.front();
        if (next.kind == Report::Kind::Lines) {
            const char *const text = next.lines.constData() + next.at;
            const int length = int(qstrlen(text));
            const QString line = QString::fromLatin1(text, length);
            cost += length + ReportOverhead;
            next.at += length + 1;
            if (--next.count == 0)
                m_delivering.pop_front();
            if (m_lineReceiver) {
                m_lineReceiver(line);
                if (!self)
                    return;
            }
            emit readDataAvailable(line);
        } else {
            const Report report = std::move(next);
            m_delivering.pop_front();
            cost += costOf(report);
            if (report.kind == Report::Kind::Error)
                emit error(-1, report.text);
            else
                emit socketClosed();
        }
        // A receiver may have destroyed the device, and this with it.
        if (!self)
            return;
    }
}

struct SocketThread::Transfer
{
    LineFramer framer;
    char buffer[ChunksPerWake * ChunkSize];
    // What this run is sending now, taken from m_outgoing; sent counts what is gone of it.
    QByteArray sending;
    int sent = 0;
    // What this turn waits for.
    bool reading = false;
    bool writing = false;
    // Lines trickle in: this turn lets more gather before it reads.
    bool gathering = false;
    // When the last receive took something, by QDeadlineTimer's clock.
    qint64 receivedAt = 0;
    bool ended = false;
    QString failure;
};

void SocketThread::run()
{
    quint64 address = 0;
    // Only this run resets m_socket, so socket stays valid while the mutex is not held.
    RfcommSocket *const socket = beginRun(&address);
    const bool connected = socket->connect(address);
    Transfer transfer;
    if (connected) {
        while (nextTurn(&transfer))
            exchange(socket, &transfer);
    } else {
        transfer.failure = socket->errorString();
    }

    std::lock_guard<std::mutex> locker(m_mutex);
    m_accepting = false;
    // What was written for a link that never came up is not kept for the next one.
    if (connected && transfer.failure.isEmpty())
        sendWithoutWaiting(socket, transfer);
    m_outgoing.clear();
    m_queuedBytes = 0;
    // Back to invalid before anyone can send again: a later send fails instead of reaching a
    // closed descriptor, or one the system has given to another socket since.
    m_socket.reset();
    // A stop that cancelled the connect or ended the link is no failure.
    if (!transfer.failure.isEmpty() && !m_stopRequested) {
        qCDebug(lcSerialBluetooth).noquote() << Q_FUNC_INFO << "Socket:" << transfer.failure;
        m_reports.post(counted({Report::Kind::Error, {}, 0, 0, transfer.failure}));
    } else if (connected) {
        m_reports.post(counted({Report::Kind::Closed, {}, 0, 0, {}}));
    }
}

RfcommSocket *SocketThread::beginRun(quint64 *address)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    *address = m_deviceAddress;
    m_socket.reset(new RfcommSocket);
    if (m_stopRequested)
        m_socket->shutdown();
    return m_socket.get();
}

// Takes the next bytes to send once the last have gone, and says what to wait for; false once
// the link has ended, failed or been stopped.
bool SocketThread::nextTurn(Transfer *transfer)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (transfer->ended || !transfer->failure.isEmpty() || m_stopRequested)
        return false;
    if (transfer->sent == transfer->sending.size()) {
        transfer->sending.clear();
        transfer->sent = 0;
        transfer->sending.swap(m_outgoing);
    }
    transfer->reading = !m_readingPaused;
    transfer->writing = transfer->sent < transfer->sending.size();
    return true;
}

void SocketThread::exchange(RfcommSocket *socket, Transfer *transfer)
{
    const bool gather = transfer->gathering && transfer->reading;
    transfer->gathering = false;
    int ready = gather ? socket->wait(false, transfer->writing, GatherMilliseconds)
                       : socket->wait(transfer->reading, transfer->writing);
    // What has gathered meanwhile, or what the next receive tells.
    if (gather)
        ready |= RfcommSocket::Readable;
    if (socket->disconnectionRequested()) {
        transfer->ended = true;
        return;
    }
    if (transfer->writing && (ready & RfcommSocket::Writable))
        sendSome(socket, transfer);
    if (transfer->failure.isEmpty() && transfer->reading && (ready & RfcommSocket::Readable))
        receiveSome(socket, transfer, gather);
}

void SocketThread::sendSome(RfcommSocket *socket, Transfer *transfer)
{
    const qint64 count = socket->send(transfer->sending.constData() + transfer->sent,
                                      transfer->sending.size() - transfer->sent);
    if (count > 0) {
        transfer->sent += int(count);
        std::lock_guard<std::mutex> locker(m_mutex);
        m_queuedBytes -= count;
    } else if (count != RfcommSocket::WouldBlock) {
        transfer->failure = socket->errorString();
    }
}

// Receives what the socket holds, up to ChunksPerWake chunks, and hands their lines over in one
// report.
void SocketThread::receiveSome(RfcommSocket *socket, Transfer *transfer, bool gathered)
{
    const qint64 count = socket->receive(transfer->buffer, sizeof transfer->buffer);
    if (count == RfcommSocket::WouldBlock)
        return;
    if (count == 0) {
        transfer->ended = true;
        return;
    }
    if (count < 0) {
        transfer->failure = socket->errorString();
        return;
    }
    // Less than a chunk, after a gathering or soon after the last receive: a trickle.
    const qint64 now = QDeadlineTimer::current().deadlineNSecs();
    transfer->gathering = count < ChunkSize
            && (gathered || now - transfer->receivedAt < GatherMilliseconds * qint64(500000));
    transfer->receivedAt = now;
    Report report {Report::Kind::Lines, {}, 0, 0, {}};
    report.lines.reserve(int(count) + 64);
    const auto append = [&report](const char *line, int length) {
        report.lines.append(line, length).append('\0');
        ++report.count;
    };
    for (qint64 at = 0; at < count; at += ChunkSize)
        transfer->framer.feed(transfer->buffer + at, qMin<qint64>(ChunkSize, count - at), append);
    reportLines(std::move(report));
}

// Hands the lines over at once, as bytes: the strings are made, and freed, in the thread that
// emits them.
void SocketThread::reportLines(Report report)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (report.count > 0 && !m_stopRequested)
        m_reports.post(counted(std::move(report)));
}

// What the socket takes without waiting still goes: a stop right after a write keeps it. With
// m_mutex held.
void SocketThread::sendWithoutWaiting(RfcommSocket *socket, const Transfer &transfer)
{
    const QByteArray rest = transfer.sending.mid(transfer.sent) + m_outgoing;
    for (int sent = 0; sent < rest.size();) {
        const qint64 count = socket->send(rest.constData() + sent, rest.size() - sent);
        if (count <= 0)
            break;
        sent += int(count);
    }
}

int SocketThread::costOf(const Report &report)
{
    if (report.kind != Report::Kind::Lines)
        return report.text.size() + ReportOverhead;
    // Each line's characters, its zero byte left out, and the overhead of each.
    return report.lines.size() - report.at + report.count * (ReportOverhead - 1);
}

SocketThread::Report SocketThread::counted(Report report)
{
    m_pendingCharacters += costOf(report);
    if (m_pendingCharacters > MaxPendingCharacters)
        m_readingPaused = true;
    return report;
}

void SocketThread::delivered(int cost)
{
    m_pendingCharacters -= cost;
    // Half the bound gone: the run reads a good deal before it stops again.
    if (m_readingPaused && m_pendingCharacters <= MaxPendingCharacters / 2) {
        m_readingPaused = false;
        if (m_socket)
            m_socket->wake();
    }
}
