#ifndef SOCKETTHREAD_H
#define SOCKETTHREAD_H

#include <QString>
#include <QThread>

#include <memory>
#include <mutex>

class LineFramer;
class RfcommSocket;

// The worker behind one classic Bluetooth serial device: each run opens the link to the device's
// Serial Port service, receives until the link ends or a stop is requested, and delivers the
// received text line by line, each line ended by "\r\n".
class SocketThread : public QThread
{
    Q_OBJECT

public:
    SocketThread();
    ~SocketThread() override;

    // Sets the address and clears the stop request, then starts a run unless one is going on.
    void connectTo(quint64 address);
    // Asks the run to end, at once: a connect that waits for the link or a receive blocked on a
    // silent device returns. Does not wait for the thread.
    void requestStop();
    // Sends on the link of the current run; -1 when there is none.
    qint64 send(const char *data, qint64 size);

signals:
    void readDataAvailable(QString data);
    void error(int socketError, QString message);
    void socketClosed();

protected:
    void run() override;

private:
    void processChunk(const char *data, qint64 size, LineFramer *framer);

    // Guards every field below, the processing of a received chunk and every send. A std::mutex:
    // ThreadSanitizer does not see the futex a QMutex of an uninstrumented Qt waits on.
    std::mutex m_mutex;
    quint64 m_deviceAddress = 0;
    // The socket of the current run; null (invalid) between runs.
    std::unique_ptr<RfcommSocket> m_socket;
    bool m_stopRequested = false;
    QString m_currentLine;
};

#endif // SOCKETTHREAD_H
