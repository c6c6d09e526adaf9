#include "lineframer.h"

#include <cstring>

QStringList LineFramer::feed(const char *data, qint64 size)
{
    if (!data || size <= 0)
        return {};
    const void *nul = std::memchr(data, 0, size_t(size));
    m_pending.append(
            QString::fromLatin1(data, int(nul ? static_cast<const char *>(nul) - data : size)));
    QStringList lines = m_pending.split(QStringLiteral("\r\n"));
    m_pending = lines.takeLast();
    return lines;
}
