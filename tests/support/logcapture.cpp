/*
 * Collects Qt's messages in one list for the whole process, behind a mutex because they may come
 * from any thread. The handler does not pass them on, so they are not printed meanwhile.
 */
#include "logcapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex mutex;
QList<LogCapture::Entry> captured;
} // namespace

LogCapture::LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::handler)) { }

LogCapture::~LogCapture()
{
    // Puts back the handler found at construction, so nested captures must end in reverse order;
    // they also share the list cleared next.
    qInstallMessageHandler(m_previous);
    clear();
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    QMutexLocker locker(&mutex);
    return captured;
}

int LogCapture::count(QtMsgType type, const QString &text, const QString &category) const
{
    QMutexLocker locker(&mutex);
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
    QMutexLocker locker(&mutex);
    captured.clear();
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QMutexLocker locker(&mutex);
    // A context may have no category, which is stored as an empty string.
    captured.append({type, QString::fromUtf8(context.category ? context.category : ""), text});
}
