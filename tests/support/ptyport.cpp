/*
 * Hands each call to a PtyPair and converts between text and bytes on the way, so timeouts and
 * blocking behave as they do there.
 */
#include "ptyport.h"

PtyPort::PtyPort(QObject *parent) : QObject(parent) { }

QString PtyPort::slavePath() const
{
    return m_pair.slavePath();
}

bool PtyPort::isValid() const
{
    return m_pair.isValid();
}

bool PtyPort::write(const QString &text)
{
    return m_pair.write(text.toUtf8());
}

QString PtyPort::readAll(int timeoutMs)
{
    return QString::fromLatin1(m_pair.readAll(timeoutMs));
}

QString PtyPort::waitForBytes(int count, int timeoutMs)
{
    // count is in bytes, not in UTF-8 characters.
    return QString::fromLatin1(m_pair.waitForBytes(count, timeoutMs));
}

void PtyPort::closeMaster()
{
    m_pair.closeMaster();
}
