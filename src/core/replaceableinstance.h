#ifndef REPLACEABLEINSTANCE_H
#define REPLACEABLEINSTANCE_H

#include <QSharedPointer>

#include <mutex>
#include <utility>

// The process-wide instance of an interface, which a test may put one of its own in place of:
// the default is made by the first call that finds none. Any thread; a caller's copy keeps the
// instance it got alive while it uses it, though another has taken its place. A std::mutex:
// ThreadSanitizer does not see the futex a QMutex of an uninstrumented Qt waits on.
template<typename T>
class ReplaceableInstance
{
public:
    using Factory = QSharedPointer<T> (*)();

    explicit ReplaceableInstance(Factory makeDefault) : m_makeDefault(makeDefault) { }

    // Never null.
    QSharedPointer<T> instance()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (!m_instance)
            m_instance = m_makeDefault();
        return m_instance;
    }

    // A null instance puts the default back.
    void setInstance(QSharedPointer<T> instance)
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_instance.swap(instance);
    }

private:
    Q_DISABLE_COPY(ReplaceableInstance)

    const Factory m_makeDefault;
    std::mutex m_mutex;
    QSharedPointer<T> m_instance;
};

#endif // REPLACEABLEINSTANCE_H
