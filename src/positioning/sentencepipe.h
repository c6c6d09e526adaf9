#ifndef SENTENCEPIPE_H
#define SENTENCEPIPE_H

#include <QByteArray>
#include <QIODevice>

// The sentences of a device as a read-only stream of lines, for a reader that takes a QIODevice
// (Qt's NMEA sources): each sentence put in is one line. readyRead() comes once for the sentences
// of one turn of the event loop, as from a port, so the reader takes them in one pass.
class SentencePipe : public QIODevice
{
    Q_OBJECT

public:
    explicit SentencePipe(QObject *parent = nullptr);

    // The sentence with CR LF after it, whatever line end it came with.
    void put(const QByteArray &sentence);

    bool isSequential() const override;
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void announce();

    QByteArray m_lines;
    bool m_announcing = false;
};

#endif // SENTENCEPIPE_H
