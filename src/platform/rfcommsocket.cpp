#include "rfcommsocket.h"

#include "rfcommlinkprovider.h"
#include "rfcommlinkrequest.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

RfcommSocket::RfcommSocket() = default;

RfcommSocket::~RfcommSocket()
{
    close();
}

bool RfcommSocket::connect(quint64 address)
{
    std::shared_ptr<RfcommLinkRequest> request;
    QSharedPointer<RfcommLinkProvider> provider;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_shutDown || m_descriptor >= 0 || m_request) {
            m_errorString = m_shutDown ? QStringLiteral("The connection was cancelled")
                                       : QStringLiteral("The socket is already in use");
            return false;
        }
        request = std::make_shared<RfcommLinkRequest>(address);
        provider = RfcommLinkProvider::instance();
        m_request = request;
        m_provider = provider;
    }
    provider->open(request);
    QString error;
    const int descriptor = request->wait(&error);

    std::lock_guard<std::mutex> locker(m_mutex);
    if (descriptor < 0) {
        m_errorString = error;
        return false;
    }
    m_descriptor = descriptor;
    // A shutdown that came while the link was handed over.
    if (m_shutDown)
        ::shutdown(m_descriptor, SHUT_RDWR);
    return true;
}

qint64 RfcommSocket::receive(char *buffer, qint64 size)
{
    int descriptor = -1;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        descriptor = m_descriptor;
    }
    if (descriptor < 0)
        return -1;
    // The descriptor stays open until close(), which only the receiving thread calls.
    ssize_t count;
    do {
        count = ::recv(descriptor, buffer, size_t(size), 0);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        setError(QString::fromLocal8Bit(std::strerror(errno)));
    return count;
}

qint64 RfcommSocket::send(const char *data, qint64 size)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_descriptor < 0 || size < 0)
        return -1;
    ssize_t count;
    do {
        count = ::send(m_descriptor, data, size_t(size), MSG_NOSIGNAL);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        m_errorString = QString::fromLocal8Bit(std::strerror(errno));
    return count;
}

void RfcommSocket::shutdown()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_shutDown = true;
    if (m_request)
        m_request->cancel();
    if (m_descriptor >= 0)
        ::shutdown(m_descriptor, SHUT_RDWR);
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

void RfcommSocket::setError(const QString &text)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_errorString = text;
}
