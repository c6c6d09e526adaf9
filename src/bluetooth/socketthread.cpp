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
    const auto dropLines = [&dropped](std::deque<Report> &reports) {
        const auto end = std::remove_if(reports.begin(), reports.end(), [&dropped](const Report &r) {
            if (r.kind != Report::Kind::Line)
                return false;
            dropped += costOf(r);
            return true;
        });
        reports.erase(end, reports.end());
    };
    dropLines(m_delivering);
    dropLines(m_reports);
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
    for (bool first = true;; first = false) {
        if (m_delivering.empty()) {
            std::lock_guard<std::mutex> locker(m_mutex);
            delivered(cost);
            cost = 0;
            if (m_reports.empty()) {
                m_deliveryPosted = false;
                return;
            }
            m_delivering.swap(m_reports);
        }
        if (!first && deadline.hasExpired()) {
            std::lock_guard<std::mutex> locker(m_mutex);
            delivered(cost);
            // The event loop turns before the rest goes out; the run posts nothing meanwhile.
            m_deliveryPosted = true;
            QMetaObject::invokeMethod(this, "deliverSome", Qt::QueuedConnection);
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

void SocketThread::run()
{
    RfcommSocket *socket = nullptr;
    quint64 address = 0;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        address = m_deviceAddress;
        m_socket.reset(new RfcommSocket);
        socket = m_socket.get();
        if (m_stopRequested)
            socket->shutdown();
    }

    // Only this run resets m_socket, so socket stays valid while the mutex is not held.
    const bool connected = socket->connect(address);
    std::unique_lock<std::mutex> locker(m_mutex);
    if (!connected) {
        // A stop that cancelled the connect is no failure.
        if (!m_stopRequested) {
            const QString text = socket->errorString();
            qCDebug(lcSerialBluetooth).noquote() << Q_FUNC_INFO << "Socket:" << text;
            report(Report::Kind::Error, text);
            postDelivery();
        }
        // What was written for a link that never came up is not kept for the next one.
        m_accepting = false;
        m_outgoing.clear();
        m_queuedBytes = 0;
        m_socket.reset();
        return;
    }

    char buffer[ChunkSize] = {};
    LineFramer framer;
    QStringList lines;
    // What this run is sending now, taken from m_outgoing; sent counts what is gone of it.
    QByteArray sending;
    int sent = 0;
    QString failure;
    bool ended = false;
    while (!ended && failure.isEmpty() && !m_stopRequested) {
        if (sent == sending.size()) {
            sending.clear();
            sent = 0;
            sending.swap(m_outgoing);
        }
        const bool reading = !m_readingPaused;
        const bool writing = sent < sending.size();
        locker.unlock();

        const int ready = socket->wait(reading, writing);
        if (socket->disconnectionRequested()) {
            ended = true;
        } else if (writing && (ready & RfcommSocket::Writable)) {
            const qint64 count = socket->send(sending.constData() + sent, sending.size() - sent);
            if (count > 0) {
                sent += int(count);
                locker.lock();
                m_queuedBytes -= count;
                locker.unlock();
            } else if (count != RfcommSocket::WouldBlock) {
                failure = socket->errorString();
            }
        }
        if (!ended && failure.isEmpty() && reading && (ready & RfcommSocket::Readable)) {
            for (int chunk = 0; chunk < ChunksPerWake; ++chunk) {
                const qint64 count = socket->receive(buffer, ChunkSize);
                if (count == RfcommSocket::WouldBlock)
                    break;
                if (count == 0) {
                    ended = true;
                    break;
                }
                if (count < 0) {
                    failure = socket->errorString();
                    break;
                }
                locker.lock();
                if (m_stopRequested) {
                    locker.unlock();
                    break;
                }
                framer.feed(buffer, count, &lines);
                for (const QString &line : qAsConst(lines))
                    report(Report::Kind::Line, line);
                lines.clear();
                std::memset(buffer, 0, ChunkSize);
                const bool paused = m_readingPaused;
                locker.unlock();
                if (paused)
                    break;
            }
        }
        locker.lock();
        postDelivery();
    }
    m_accepting = false;
    // What the socket takes without waiting still goes: a stop right after a write keeps it.
    if (failure.isEmpty()) {
        sending = sending.mid(sent) + m_outgoing;
        for (sent = 0; sent < sending.size();) {
            const qint64 count = socket->send(sending.constData() + sent, sending.size() - sent);
            if (count <= 0)
                break;
            sent += int(count);
        }
    }
    m_outgoing.clear();
    m_queuedBytes = 0;
    // Back to invalid before anyone can send again: a later send fails instead of reaching a
    // closed descriptor, or one the system has given to another socket since.
    m_socket.reset();
    if (!failure.isEmpty() && !m_stopRequested) {
        qCDebug(lcSerialBluetooth).noquote() << Q_FUNC_INFO << "Socket:" << failure;
        report(Report::Kind::Error, failure);
    } else {
        report(Report::Kind::Closed, {});
    }
    postDelivery();
}

void SocketThread::report(Report::Kind kind, const QString &text)
{
    m_reports.push_back({kind, text});
    m_pendingCharacters += costOf(m_reports.back());
    if (m_pendingCharacters > MaxPendingCharacters)
        m_readingPaused = true;
}

void SocketThread::postDelivery()
{
    if (m_deliveryPosted || m_reports.empty())
        return;
    m_deliveryPosted = true;
    // By name: a functor's slot object would be made here and read in the owner's thread, an
    // order kept by Qt's event queue that ThreadSanitizer cannot see in an uninstrumented Qt.
    QMetaObject::invokeMethod(this, "deliverSome", Qt::QueuedConnection);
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
