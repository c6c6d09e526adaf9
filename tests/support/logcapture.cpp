#include "logcapture.h"

#include <mutex>

namespace {
// Messages come from every thread. Not a QMutex: ThreadSanitizer does not see the futex that a
// QMutex of an uninstrumented Qt waits on.
std::mutex mutex;
QList<LogCapture::Entry> captured;
} // namespace

LogCapture::LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::handler)) { }

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    clear();
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    std::lock_guard<std::mutex> locker(mutex);
    return captured;
}

int LogCapture::count(QtMsgType type, const QString &text, const QString &category) const
{
    std::lock_guard<std::mutex> locker(mutex);
    int n = 0;
    for (const Entry &entry : qAsConst(captured)) {
        if (entry.type == type && entry.text == text
            && (category.isEmpty() || entry.category == category))
            ++n;
    }
    return n;
}

bool LogCapture::contains(QtMsgType type, const QString &text, const QString &category) const
{
    return count(type, text, category) > 0;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> locker(mutex);
    captured.clear();
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::lock_guard<std::mutex> locker(mutex);
    captured.append({type, QString::fromUtf8(context.category ? context.category : ""), text});
}
