#ifndef MAILBOX_H
#define MAILBOX_H

#include <QMetaObject>
#include <QObject>

#include <deque>
#include <mutex>
#include <utility>

// The module's one way across threads: producers in any thread post values, and the owner's
// thread takes them, in their order, in a drain call that the first post since the last drain
// queues to the owner. The drain is called by name: a functor would be made in the producer's
// thread and read in the owner's, an order kept by Qt's event queue that ThreadSanitizer cannot
// see in an uninstrumented Qt.
//
// The owner's drain method (a slot or Q_INVOKABLE, without arguments) calls take() until it
// gives nothing; one that stops before calls drainLater(). A std::mutex: ThreadSanitizer does not
// see the futex a QMutex of an uninstrumented Qt waits on.
template<typename T>
class Mailbox
{
public:
    Mailbox(QObject *owner, const char *drainMethod) : m_owner(owner), m_drainMethod(drainMethod)
    {
    }

    // Any thread.
    void post(T value)
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_values.push_back(std::move(value));
        queueDrain();
    }

    // Any thread: all of them in one drain.
    void postAll(std::deque<T> values)
    {
        if (values.empty())
            return;
        std::lock_guard<std::mutex> locker(m_mutex);
        for (T &value : values)
            m_values.push_back(std::move(value));
        queueDrain();
    }

    // In the owner's thread: what has been posted since the last take(). Empty ends the drain,
    // and the next post queues another.
    std::deque<T> take()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_values.empty())
            m_drainQueued = false;
        return std::exchange(m_values, {});
    }

    // In the owner's thread, from a drain that stops before take() has given nothing: the drain
    // goes on in a later call, after the events queued meanwhile; posts queue nothing until then.
    void drainLater()
    {
        QMetaObject::invokeMethod(m_owner, m_drainMethod, Qt::QueuedConnection);
    }

    // Drops the values not taken yet for which drop returns true.
    template<typename Predicate>
    void removeIf(Predicate drop)
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        for (auto value = m_values.begin(); value != m_values.end();)
            value = drop(*value) ? m_values.erase(value) : value + 1;
    }

private:
    void queueDrain()
    {
        if (m_drainQueued)
            return;
        m_drainQueued = true;
        QMetaObject::invokeMethod(m_owner, m_drainMethod, Qt::QueuedConnection);
    }

    QObject *const m_owner;
    const char *const m_drainMethod;
    std::mutex m_mutex;
    std::deque<T> m_values;
    // From the post that queued the drain until a take() gives nothing.
    bool m_drainQueued = false;

    Q_DISABLE_COPY(Mailbox)
};

#endif // MAILBOX_H
