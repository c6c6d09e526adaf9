/*
 * Finds CR LF line ends by hopping from one carriage return to the next.
 */
#include "lineframer.h"

#include <QtGlobal>

LineFramer::LineFramer(int maxLineLength) : m_maxLineLength(qMax(1, maxLineLength)) { }

// The first "\r\n" in [begin, end), or null.
const char *LineFramer::findLineEnd(const char *begin, const char *end)
{
    for (const char *at = begin; end - at >= 2;) {
        // The last byte is not searched, so at[1] stays in range: "ab\r" gives null.
        const void *cr = std::memchr(at, '\r', size_t(end - at - 1));
        if (!cr)
            return nullptr;
        at = static_cast<const char *>(cr);
        if (at[1] == '\n')
            return at;
        // In "\r\r\n" the second "\r" still matches.
        ++at;
    }
    return nullptr;
}
