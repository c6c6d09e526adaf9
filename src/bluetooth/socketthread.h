#ifndef SOCKETTHREAD_H
#define SOCKETTHREAD_H

#include "mailbox.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class RfcommSocket;

// The worker behind one classic Bluetooth serial device: each run opens the link to the device's
// Serial Port service, receives until the link ends, fails or a stop is requested, and delivers
// the received text line by line, each line ended by "\r\n". Sends are queued for the run, so no
// caller ever waits for the remote device.
//
// The run hands its lines and its end over in batches: the signals come in this object's thread,
// in the order the run reported them, once that thread's event loop takes the batch (or
// deliver() is called). A batch goes out for a few milliseconds at a time, so the event loop
// turns between its parts however slow the receivers are. While more than MaxPendingCharacters
// wait to be emitted, the run stops reading, and the socket's buffer and the remote device's flow
// control hold the rest; it reads on once half of them have gone out.
class SocketThread : public QThread
{
    Q_OBJECT

public:
    // The most bytes that may wait to be sent; a send that would pass it is refused whole.
    static constexpr qint64 MaxQueuedBytes = 1024 * 1024;
    static constexpr int MaxPendingCharacters = 256 * 1024;
    // What a line, an error or the end counts against MaxPendingCharacters beyond its own
    // characters: keeping it costs that much, so a flood of empty lines is bounded too.
    static constexpr int ReportOverhead = 32;

    SocketThread();
    ~SocketThread() override;

    // Sets the address and clears the stop request, then starts a run unless one is going on.
    void connectTo(quint64 address);
    // Asks the run to end, at once: a connect that waits for the link, a receive from a silent
    // device and a send to one that does not read end. The lines not emitted yet are dropped:
    // whoever stops wants no more of them; the run's end still comes. Does not wait for the
    // thread. In this object's thread.
    void requestStop();
    // Queues the bytes for the link of the current run, also while it is being made, and returns
    // their number at once; -1 between runs, or when the queue would pass MaxQueuedBytes (then
    // *errorString says so).
    qint64 send(const char *data, qint64 size, QString *errorString = nullptr);
    // Emits what the runs have reported and this thread has not had yet, all of it: for a run
    // that has ended or been stopped, which adds no more.
    void deliver();
    // Who takes each line first, called directly in this object's thread: the device the thread
    // works for, spared a signal per line. readDataAvailable() follows for other receivers.
    void setLineReceiver(std::function<void(const QString &line)> receiver);

signals:
    void readDataAvailable(const QString &data);
    // Setting up the link failed, or the link failed later: the system's text.
    void error(int socketError, QString message);
    // The link has ended: the remote device or BlueZ closed it, or a stop ended the run.
    void socketClosed();

protected:
    void run() override;

private:
    struct Report
    {
        enum class Kind { Lines, Error, Closed };
        Kind kind;
        // Lines: the lines of one receive not emitted yet, from `at` on, each followed by a zero
        // byte, which no line holds; `count` of them.
        QByteArray lines;
        int at = 0;
        int count = 0;
        // Error: the system's text.
        QString text;
    };
    // What one run keeps while its link is up.
    struct Transfer;

    static int costOf(const Report &report);

    // The steps of a run, in its thread.
    RfcommSocket *beginRun(quint64 *address);
    bool nextTurn(Transfer *transfer);
    void exchange(RfcommSocket *socket, Transfer *transfer);
    void sendSome(RfcommSocket *socket, Transfer *transfer);
    void receiveSome(RfcommSocket *socket, Transfer *transfer, bool gathered);
    void reportLines(Report report);
    void sendWithoutWaiting(RfcommSocket *socket, const Transfer &transfer);

    // The posted delivery: emits for a few milliseconds, then goes on in a later call.
    Q_INVOKABLE void deliverSome();
    void deliverUntil(const QDeadlineTimer &deadline);
    // With m_mutex held.
    Report counted(Report report);
    void delivered(int cost);

    // Guards every field below up to m_reports. A std::mutex: ThreadSanitizer does not see the
    // futex a QMutex of an uninstrumented Qt waits on. Taken before m_reports' own.
    std::mutex m_mutex;
    quint64 m_deviceAddress = 0;
    // The socket of the current run; null (invalid) between runs.
    std::unique_ptr<RfcommSocket> m_socket;
    bool m_stopRequested = false;
    // From connectTo() until the run lets the link go: sends are queued, also while the link is
    // being made, and go once it is up.
    bool m_accepting = false;
    QByteArray m_outgoing;
    qint64 m_queuedBytes = 0;
    // The cost of the reports not emitted yet, in m_reports and m_delivering.
    int m_pendingCharacters = 0;
    bool m_readingPaused = false;

    // From the run to this object's thread.
    Mailbox<Report> m_reports {this, "deliverSome"};
    // Taken from m_reports by deliver(), in this object's thread only; a slot that calls
    // deliver() again goes on where it stands, so the order holds.
    std::deque<Report> m_delivering;
    std::function<void(const QString &line)> m_lineReceiver;
};

#endif // SOCKETTHREAD_H
