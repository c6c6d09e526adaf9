#ifndef LINEFRAMER_H
#define LINEFRAMER_H

#include <QString>
#include <QStringList>

// Cuts the bytes received from a classic Bluetooth link into lines ended by "\r\n". A chunk counts
// up to its first zero byte; its bytes are Latin-1. What follows the last line end waits for the
// next chunk, and is dropped with the framer when the link ends.
class LineFramer
{
public:
    QStringList feed(const char *data, qint64 size);

private:
    QString m_pending;
};

#endif // LINEFRAMER_H
