#ifndef PTYPAIR_H
#define PTYPAIR_H

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair standing in for a serial device: a QSerialPort opens slavePath(), the test
// plays the far end on the master. The slave is raw (no echo, no line editing) and stays open here
// while the pair lives, since a master whose slave nobody holds reads EIO.
//
// Bytes a QSerialPort writes sit in its write buffer until its event loop runs, so the reading
// calls run an event loop while they wait; call them from the thread the port lives in.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();

    bool isValid() const;
    QString slavePath() const;
    int masterFd() const;

    // Writes every byte to the master, waiting for room while the far side drains; false when the
    // master is closed or no room came within timeoutMs.
    bool write(const QByteArray &data, int timeoutMs = 5000);
    // Waits up to timeoutMs for the first bytes, then returns everything that is waiting.
    QByteArray readAll(int timeoutMs = 1000);
    // Reads until count bytes arrived or timeoutMs passed; returns what arrived.
    QByteArray waitForBytes(int count, int timeoutMs = 5000);
    // The far end hangs up.
    void closeMaster();

private:
    QByteArray readAvailable();
    QByteArray waitForRead(int count, int timeoutMs);

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;

    Q_DISABLE_COPY(PtyPair)
};

#endif // PTYPAIR_H
