#include "lineframer.h"

#include <cstring>

LineFramer::LineFramer(int maxLineLength) : m_maxLineLength(qMax(1, maxLineLength)) { }

void LineFramer::feed(const char *data, qint64 size, QStringList *lines)
{
    if (!data || size <= 0)
        return;
    const void *nul = std::memchr(data, 0, size_t(size));
    const int length = int(nul ? static_cast<const char *>(nul) - data : size);
    if (length == 0)
        return;
    // Only the new text and a carriage return before it can hold a line end not seen yet.
    int scan = qMax(0, m_pending.size() - 1);
    m_pending.append(QString::fromLatin1(data, length));

    const QString lineEnd = QStringLiteral("\r\n");
    int start = 0;
    for (;;) {
        const int end = m_pending.indexOf(lineEnd, scan);
        const int textEnd = end < 0 ? m_pending.size() : end;
        // Pieces of a line too long: cut once a line holds maxLineLength + 2 characters and no
        // line end, so a line of maxLineLength characters still arrives whole.
        const int limit = end < 0 ? m_maxLineLength + 2 : m_maxLineLength + 1;
        while (textEnd - start >= limit) {
            lines->append(m_pending.mid(start, m_maxLineLength));
            start += m_maxLineLength;
        }
        if (end < 0)
            break;
        lines->append(m_pending.mid(start, end - start));
        start = end + lineEnd.size();
        scan = start;
    }
    m_pending.remove(0, start);
}
