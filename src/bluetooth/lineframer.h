#ifndef LINEFRAMER_H
#define LINEFRAMER_H

#include <QString>
#include <QStringList>

// Cuts the bytes received from a classic Bluetooth link into lines ended by "\r\n". A chunk counts
// up to its first zero byte; its bytes are Latin-1. What follows the last line end waits for the
// next chunk, and is dropped with the framer when the link ends.
//
// A line longer than maxLineLength characters is handed out in pieces of maxLineLength
// characters, the rest with its line end, so a peer that never ends a line costs bounded memory
// and time linear in what it sends.
class LineFramer
{
public:
    static constexpr int DefaultMaxLineLength = 4096;

    explicit LineFramer(int maxLineLength = DefaultMaxLineLength);

    // Appends the lines and pieces the chunk completes to lines, in order.
    void feed(const char *data, qint64 size, QStringList *lines);

private:
    const int m_maxLineLength;
    // The text after the last line end or piece handed out: never a whole line end, and shorter
    // than maxLineLength + 2 characters.
    QString m_pending;
};

#endif // LINEFRAMER_H
