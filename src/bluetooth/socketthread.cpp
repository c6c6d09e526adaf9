#include "socketthread.h"

#include "lineframer.h"
#include "logging.h"
#include "rfcommsocket.h"

#include <QPointer>

#include <algorithm>
#include <cstring>

namespace {

constexpr int ChunkSize = 1024;
// Chunks received in one go before the batch goes out, so a fast sender cannot starve the
// queued sends.
constexpr int ChunksPerWake = 16;
// How long one posted delivery emits before the event loop gets its turn: well under a frame.
constexpr int DeliveryMilliseconds = 5;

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
        if (report.kind != Report::Kind::Line)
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
    for (bool first = true;; first = false) {
        if (m_delivering.empty()) {
            settle();
            m_delivering = m_reports.take();
            if (m_delivering.empty())
                return;
        }
        if (!first && deadline.hasExpired()) {
            settle();
            // The event loop turns before the rest goes out.
            m_reports.drainLater();
            return;
        }
        Report report = std::move(m_delivering.front());
        m_delivering.pop_front();
        cost += costOf(report);
        switch (report.kind) {
        case Report::Kind::Line:
            m_currentLine = std::move(report.text);
            emit readDataAvailable(m_currentLine);
            break;
        case Report::Kind::Error:
            emit error(-1, report.text);
            break;
        case Report::Kind::Closed:
            emit socketClosed();
            break;
        }
        // A receiver may have destroyed the device, and this with it.
        if (!self)
            return;
    }
}

struct SocketThread::Transfer
{
    LineFramer framer;
    char buffer[ChunkSize] = {};
    // What this run is sending now, taken from m_outgoing; sent counts what is gone of it.
    QByteArray sending;
    int sent = 0;
    // What this turn waits for.
    bool reading = false;
    bool writing = false;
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
        m_reports.post(counted(Report::Kind::Error, transfer.failure));
    } else if (connected) {
        m_reports.post(counted(Report::Kind::Closed, {}));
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
    const int ready = socket->wait(transfer->reading, transfer->writing);
    if (socket->disconnectionRequested()) {
        transfer->ended = true;
        return;
    }
    if (transfer->writing && (ready & RfcommSocket::Writable))
        sendSome(socket, transfer);
    if (transfer->failure.isEmpty() && transfer->reading && (ready & RfcommSocket::Readable))
        receiveSome(socket, transfer);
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

void SocketThread::receiveSome(RfcommSocket *socket, Transfer *transfer)
{
    for (int chunk = 0; chunk < ChunksPerWake; ++chunk) {
        const qint64 count = socket->receive(transfer->buffer, ChunkSize);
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
        if (!reportLines(transfer, count))
            return;
    }
}

// Frames the chunk in the buffer and hands its lines over at once; false when the run is to read
// no more now: stopped, or too many lines wait.
bool SocketThread::reportLines(Transfer *transfer, qint64 size)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_stopRequested)
        return false;
    QStringList lines;
    transfer->framer.feed(transfer->buffer, size, &lines);
    std::deque<Report> reports;
    for (const QString &line : qAsConst(lines))
        reports.push_back(counted(Report::Kind::Line, line));
    m_reports.postAll(std::move(reports));
    std::memset(transfer->buffer, 0, ChunkSize);
    return !m_readingPaused;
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

SocketThread::Report SocketThread::counted(Report::Kind kind, const QString &text)
{
    Report report {kind, text};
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
