#ifndef RFCOMMLINKREQUEST_H
#define RFCOMMLINKREQUEST_H

#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

// One request for a link to a device's Serial Port service. The connecting thread waits on it;
// the link provider answers it from its own thread with a connected socket or a failure; a
// stop cancels it. The first of the three wins.
class RfcommLinkRequest
{
public:
    explicit RfcommLinkRequest(quint64 address);
    ~RfcommLinkRequest();

    quint64 address() const { return m_address; }

    // Hands over a connected socket descriptor. False when the request is already answered or
    // cancelled; the descriptor then stays the caller's.
    bool complete(int descriptor);
    void fail(const QString &errorString);
    void cancel();
    // True while nobody has answered or cancelled it.
    bool isWaiting() const;

    // Blocks until the request is answered or cancelled. The descriptor, now the caller's, or -1
    // with *errorString set.
    int wait(QString *errorString);

    // BlueZ asks the client to let go of the link (Profile1.RequestDisconnection): calls the
    // handler, now or as soon as one is set.
    void requestDisconnection();
    // Called from the provider's thread; an empty handler removes it, after a call under way.
    void setDisconnectionHandler(std::function<void()> handler);

private:
    enum class State { Waiting, Completed, Failed, Cancelled, Taken };

    const quint64 m_address;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    State m_state = State::Waiting;
    int m_descriptor = -1;
    QString m_errorString;
    bool m_disconnectionRequested = false;
    std::function<void()> m_disconnectionHandler;

    Q_DISABLE_COPY(RfcommLinkRequest)
};

#endif // RFCOMMLINKREQUEST_H
