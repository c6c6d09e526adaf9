#ifndef LINEFRAMER_H
#define LINEFRAMER_H

#include <QByteArray>

#include <cstring>

// Cuts the bytes received from a link (a classic Bluetooth or a Low Energy serial line) into lines
// ended by "\r\n". A chunk counts up to its first zero byte, so no line holds one. What follows
// the last line end waits for the next chunk, and is dropped with the framer when the link ends.
//
// A line longer than maxLineLength bytes is handed out in pieces of maxLineLength bytes, the rest
// with its line end, so a peer that never ends a line costs bounded memory and time linear in
// what it sends.
class LineFramer
{
public:
    static constexpr int DefaultMaxLineLength = 4096;

    explicit LineFramer(int maxLineLength = DefaultMaxLineLength);

    // Calls handler(const char *line, int length) for each line and piece the chunk completes, in
    // order, without its line end. The bytes are the framer's or the chunk's: they last until
    // the handler returns.
    template<typename Handler>
    void feed(const char *data, qint64 size, Handler &&handler);

private:
    // Hands out the lines and pieces in [begin, end) and returns where the unfinished rest
    // starts.
    template<typename Handler>
    const char *frame(const char *begin, const char *end, Handler &handler) const;
    static const char *findLineEnd(const char *begin, const char *end);

    const int m_maxLineLength;
    // The bytes after the last line end or piece handed out: never a whole line end, and shorter
    // than maxLineLength + 2 bytes.
    QByteArray m_pending;
};

template<typename Handler>
void LineFramer::feed(const char *data, qint64 size, Handler &&handler)
{
    if (!data || size <= 0)
        return;
    const void *nul = std::memchr(data, 0, size_t(size));
    const char *const end = nul ? static_cast<const char *>(nul) : data + size;
    const char *from = data;
    if (!m_pending.isEmpty()) {
        // What waits takes the chunk up to the first line end, one that the waiting carriage
        // return begins included; the rest is framed where it lies.
        const char *joined = end;
        if (m_pending.endsWith('\r') && from < end && *from == '\n')
            joined = from + 1;
        else if (const char *const lineEnd = findLineEnd(from, end))
            joined = lineEnd + 2;
        m_pending.append(from, int(joined - from));
        from = joined;
        const char *const rest = frame(m_pending.constData(),
                                       m_pending.constData() + m_pending.size(), handler);
        m_pending.remove(0, int(rest - m_pending.constData()));
        if (from == end)
            return;
    }
    const char *const rest = frame(from, end, handler);
    m_pending.append(rest, int(end - rest));
}

template<typename Handler>
const char *LineFramer::frame(const char *begin, const char *end, Handler &handler) const
{
    const char *start = begin;
    for (;;) {
        const char *const lineEnd = findLineEnd(start, end);
        const char *const textEnd = lineEnd ? lineEnd : end;
        // Pieces of a line too long: cut once a line holds maxLineLength + 2 bytes and no line
        // end, so a line of maxLineLength bytes still arrives whole.
        const int limit = lineEnd ? m_maxLineLength + 1 : m_maxLineLength + 2;
        while (textEnd - start >= limit) {
            handler(start, m_maxLineLength);
            start += m_maxLineLength;
        }
        if (!lineEnd)
            return start;
        handler(start, int(lineEnd - start));
        start = lineEnd + 2;
    }
}

#endif // LINEFRAMER_H
