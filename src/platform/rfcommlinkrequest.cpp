/*
 * Passes one answer from a provider to a waiting thread. Under the mutex the state leaves Waiting
 * once, through complete(), fail() or cancel(), and later answers change nothing. wait() then
 * either takes the descriptor or reports the error text.
 */
#include "rfcommlinkrequest.h"

#include <unistd.h>

RfcommLinkRequest::RfcommLinkRequest(quint64 address) : m_address(address) { }

RfcommLinkRequest::~RfcommLinkRequest()
{
    // A socket handed over that nobody took.
    if (m_state == State::Completed)
        ::close(m_descriptor);
}

bool RfcommLinkRequest::complete(int descriptor)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_state != State::Waiting)
        return false;
    m_state = State::Completed;
    m_descriptor = descriptor;
    m_answered.notify_all();
    return true;
}

void RfcommLinkRequest::fail(const QString &errorString)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_state != State::Waiting)
        return;
    m_state = State::Failed;
    m_errorString = errorString;
    m_answered.notify_all();
}

void RfcommLinkRequest::cancel()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_state != State::Waiting)
        return;
    m_state = State::Cancelled;
    m_errorString = QStringLiteral("The connection was cancelled");
    m_answered.notify_all();
}

bool RfcommLinkRequest::isWaiting() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_state == State::Waiting;
}

int RfcommLinkRequest::wait(QString *errorString)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    // The condition also covers spurious wake-ups and an answer given before the wait began.
    m_answered.wait(locker, [this] { return m_state != State::Waiting; });
    if (m_state == State::Completed) {
        // The descriptor now belongs to the caller; left at Completed, the destructor would close
        // it as well.
        m_state = State::Taken;
        return m_descriptor;
    }
    if (errorString)
        *errorString = m_errorString;
    return -1;
}

void RfcommLinkRequest::requestDisconnection()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_disconnectionRequested = true;
    // Called with the mutex held, which makes removing the handler wait for a call under way. The
    // handler must therefore not call back into this request.
    if (m_disconnectionHandler)
        m_disconnectionHandler();
}

void RfcommLinkRequest::setDisconnectionHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_disconnectionHandler = std::move(handler);
    // Delivers a disconnection that was asked for before the handler was set.
    if (m_disconnectionHandler && m_disconnectionRequested)
        m_disconnectionHandler();
}
