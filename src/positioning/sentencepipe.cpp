/*
 * Queues sentences in m_lines and lets a QIODevice reader take them out, with one queued
 * announcement per batch.
 */
#include "sentencepipe.h"

#include <cstring>

SentencePipe::SentencePipe(QObject *parent) : QIODevice(parent)
{
    open(QIODevice::ReadOnly);
}

void SentencePipe::put(const QByteArray &sentence)
{
    int size = sentence.size();
    // Strips any run of line ends: "A\r\n\n" goes in as "A\r\n".
    while (size > 0 && (sentence.at(size - 1) == '\r' || sentence.at(size - 1) == '\n'))
        --size;
    m_lines.append(sentence.constData(), size);
    m_lines.append("\r\n", 2);
    if (!m_announcing) {
        m_announcing = true;
        QMetaObject::invokeMethod(this, &SentencePipe::announce, Qt::QueuedConnection);
    }
}

void SentencePipe::announce()
{
    // Cleared before the signal, so a sentence put in by a slot gets its own announcement.
    m_announcing = false;
    emit readyRead();
}

bool SentencePipe::isSequential() const
{
    return true;
}

qint64 SentencePipe::bytesAvailable() const
{
    // QIODevice may already hold bytes in its own buffer, so both are counted.
    return m_lines.size() + QIODevice::bytesAvailable();
}

bool SentencePipe::canReadLine() const
{
    return m_lines.contains('\n') || QIODevice::canReadLine();
}

qint64 SentencePipe::readData(char *data, qint64 maxSize)
{
    const int size = int(qMin<qint64>(maxSize, m_lines.size()));
    std::memcpy(data, m_lines.constData(), size_t(size));
    m_lines.remove(0, size);
    return size;
}

qint64 SentencePipe::writeData(const char *, qint64)
{
    return -1;
}
