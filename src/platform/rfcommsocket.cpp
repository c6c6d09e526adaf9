/*
 * Wraps a link's descriptor for one working thread while other threads may interrupt it. connect()
 * gets the descriptor through a request to the link provider, wait() polls it together with an
 * eventfd, and close() gives both descriptor and request back. m_mutex guards the shared fields
 * but is never held while waiting, so shutdown() can get in.
 */
#include "rfcommsocket.h"

#include "rfcommlinkprovider.h"
#include "rfcommlinkrequest.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

RfcommSocket::RfcommSocket() : m_wakeDescriptor(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) { }

RfcommSocket::~RfcommSocket()
{
    close();
    if (m_wakeDescriptor >= 0)
        ::close(m_wakeDescriptor);
}

bool RfcommSocket::connect(quint64 address)
{
    std::shared_ptr<RfcommLinkRequest> request;
    QSharedPointer<RfcommLinkProvider> provider;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        // A failed connect() leaves m_request set, so close() must come before another try.
        // m_shutDown is not reset, so after shutdown() this fails for good.
        if (m_shutDown || m_descriptor >= 0 || m_request || m_wakeDescriptor < 0) {
            m_errorString = m_shutDown     ? QStringLiteral("The connection was cancelled")
                    : m_wakeDescriptor < 0 ? qt_error_string(EMFILE)
                                           : QStringLiteral("The socket is already in use");
            return false;
        }
        request = std::make_shared<RfcommLinkRequest>(address);
        provider = RfcommLinkProvider::instance();
        m_request = request;
        m_provider = provider;
    }
    // Called without the lock, so that shutdown() can cancel the request while this thread waits.
    provider->open(request);
    QString error;
    const int descriptor = request->wait(&error);

    std::lock_guard<std::mutex> locker(m_mutex);
    if (descriptor < 0) {
        m_errorString = error;
        return false;
    }
    m_descriptor = descriptor;
    // A disconnection asked for earlier runs the handler at once, with m_mutex held here, so the
    // handler must not lock it. It uses only an atomic flag and the eventfd.
    request->setDisconnectionHandler([this] {
        m_disconnectionRequested = true;
        wake();
    });
    return true;
}

int RfcommSocket::wait(bool read, bool write, int timeoutMs)
{
    int descriptor = -1;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_shutDown)
            return Woken;
        descriptor = m_descriptor;
    }
    // The descriptor stays open until close(), which only the waiting thread calls.
    pollfd watched[2] = {};
    watched[0].fd = m_wakeDescriptor;
    watched[0].events = POLLIN;
    // poll() ignores a negative descriptor, which leaves just the wake-up and the time-out.
    watched[1].fd = (read || write) ? descriptor : -1;
    watched[1].events = short((read ? POLLIN : 0) | (write ? POLLOUT : 0));
    while (::poll(watched, 2, timeoutMs) < 0) {
        if (errno != EINTR)
            return Readable | Writable;
    }
    // Woken is 0, so a time-out gives the same result as a wake-up.
    int ready = Woken;
    if (watched[1].revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL))
        ready |= Readable;
    if (watched[1].revents & (POLLOUT | POLLERR | POLLHUP | POLLNVAL))
        ready |= Writable;
    if (watched[0].revents & POLLIN) {
        std::uint64_t count;
        // One read sets the counter back to zero: three wake() calls before it end one wait(), not
        // three.
        while (::read(m_wakeDescriptor, &count, sizeof count) < 0 && errno == EINTR) { }
    }
    return ready;
}

qint64 RfcommSocket::receive(char *buffer, qint64 size)
{
    return transfer([buffer, size](int descriptor) {
        return ::recv(descriptor, buffer, size_t(size), MSG_DONTWAIT);
    });
}

qint64 RfcommSocket::send(const char *data, qint64 size)
{
    if (size < 0)
        return -1;
    // Without MSG_NOSIGNAL, sending on a link the other side has closed would raise SIGPIPE, which
    // by default ends the process.
    return transfer([data, size](int descriptor) {
        return ::send(descriptor, data, size_t(size), MSG_DONTWAIT | MSG_NOSIGNAL);
    });
}

template<typename Call>
qint64 RfcommSocket::transfer(Call call)
{
    int descriptor = -1;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        descriptor = m_descriptor;
    }
    if (descriptor < 0)
        return -1;
    ssize_t count;
    do {
        count = call(descriptor);
    } while (count < 0 && errno == EINTR);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return WouldBlock;
    // setError() locks m_mutex, so the lock taken above must be released by now.
    if (count < 0)
        setError(errno);
    return count;
}

void RfcommSocket::wake()
{
    const std::uint64_t one = 1;
    // If the counter is full the write fails with EAGAIN and the loop ends; the eventfd is
    // readable then anyway.
    while (::write(m_wakeDescriptor, &one, sizeof one) < 0 && errno == EINTR) { }
}

void RfcommSocket::shutdown()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    // Set under the lock that connect() checks it with: either connect() sees the flag or this
    // call sees its request to cancel.
    m_shutDown = true;
    if (m_request)
        m_request->cancel();
    wake();
}

void RfcommSocket::close()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_descriptor >= 0) {
        ::shutdown(m_descriptor, SHUT_RDWR);
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (m_request) {
        // Removed first, because the handler captures this socket; removal waits for a call under
        // way, which can finish as it needs no m_mutex.
        m_request->setDisconnectionHandler({});
        m_request->cancel();
        m_provider->release(m_request);
        m_request.reset();
        m_provider.reset();
    }
}

QString RfcommSocket::errorString() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_errorString;
}

void RfcommSocket::setError(int error)
{
    const QString text = qt_error_string(error);
    std::lock_guard<std::mutex> locker(m_mutex);
    m_errorString = text;
}
