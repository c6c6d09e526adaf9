#ifndef RFCOMMSOCKET_H
#define RFCOMMSOCKET_H

#include <QSharedPointer>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <mutex>

class RfcommLinkProvider;
class RfcommLinkRequest;

// A stream socket to the Serial Port service of a classic Bluetooth device. One thread connects,
// waits, receives and sends; others may wake it or shut it down at any time: shutdown() ends a
// connect() that waits for the link and wakes a wait().
//
// The descriptor comes as BlueZ hands it over, non-blocking as bluetoothd makes it (or not):
// receive() and send() never wait whatever its flags, wait() does the waiting, with poll(2) on
// the socket and on the wake-up of other threads.
class RfcommSocket
{
public:
    // What wait() found; Woken alone when another thread called wake() or shutdown(), or BlueZ
    // asked to let go.
    enum Ready { Woken = 0, Readable = 1, Writable = 2 };

    // receive() and send() when the socket has nothing for them now.
    static constexpr qint64 WouldBlock = -2;

    RfcommSocket();
    ~RfcommSocket();

    // Blocks until the link is up. False with errorString() when it fails or shutdown() came
    // first.
    bool connect(quint64 address);
    // Waits until the socket is readable (if read), writable (if write), the thread is woken, or
    // timeoutMs have passed (unless negative). A link that has ended or failed counts as readable
    // and writable, so that the next receive or send tells.
    int wait(bool read, bool write, int timeoutMs = -1);
    // The number of bytes received, 0 when the link has ended, WouldBlock, or -1 on a failure
    // (errorString()).
    qint64 receive(char *buffer, qint64 size);
    // The number of bytes sent, WouldBlock, or -1 on a failure (errorString(); also when not
    // connected).
    qint64 send(const char *data, qint64 size);
    // Ends a wait() under way or the next one. Safe from any thread.
    void wake();
    void shutdown();
    // BlueZ asked to let go of the link (another program's DisconnectProfile, for one).
    bool disconnectionRequested() const { return m_disconnectionRequested; }
    // Closes the socket and lets the system drop the link.
    void close();

    QString errorString() const;

private:
    // One recv(2) or send(2) of call on the descriptor, again when a signal cut it short.
    template<typename Call>
    qint64 transfer(Call call);
    void setError(int error);

    mutable std::mutex m_mutex;
    QSharedPointer<RfcommLinkProvider> m_provider;
    std::shared_ptr<RfcommLinkRequest> m_request;
    int m_descriptor = -1;
    bool m_shutDown = false;
    QString m_errorString;
    // An eventfd that wake() signals; only the waiting thread reads it.
    const int m_wakeDescriptor;
    std::atomic<bool> m_disconnectionRequested {false};

    Q_DISABLE_COPY(RfcommSocket)
};

#endif // RFCOMMSOCKET_H
