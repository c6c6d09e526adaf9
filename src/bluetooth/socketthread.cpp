#include "socketthread.h"

#include "lineframer.h"
#include "logging.h"
#include "rfcommsocket.h"

#include <cstring>

namespace {

constexpr int ChunkSize = 1024;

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
    if (!isRunning())
        start(QThread::InheritPriority);
}

void SocketThread::requestStop()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_stopRequested = true;
    if (m_socket)
        m_socket->shutdown();
}

qint64 SocketThread::send(const char *data, qint64 size)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (!m_socket)
        return -1;
    return m_socket->send(data, size);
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
            emit error(-1, text);
        }
        m_socket.reset();
        return;
    }
    locker.unlock();

    char buffer[ChunkSize] = {};
    LineFramer framer;
    qint64 count;
    while ((count = socket->receive(buffer, ChunkSize)) > 0) {
        locker.lock();
        if (m_stopRequested)
            break;
        processChunk(buffer, count, &framer);
        std::memset(buffer, 0, ChunkSize);
        locker.unlock();
    }
    if (!locker.owns_lock())
        locker.lock();
    // Back to invalid before anyone can send again: a later send fails instead of reaching a
    // closed descriptor, or one the system has given to another socket since.
    m_socket.reset();
    emit socketClosed();
}

void SocketThread::processChunk(const char *data, qint64 size, LineFramer *framer)
{
    const QStringList lines = framer->feed(data, size);
    for (const QString &line : lines) {
        m_currentLine = line;
        emit readDataAvailable(m_currentLine);
    }
}
