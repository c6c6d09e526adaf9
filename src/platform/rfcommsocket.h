#ifndef RFCOMMSOCKET_H
#define RFCOMMSOCKET_H

#include <QSharedPointer>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <mutex>

class RfcommLinkProvider;
class RfcommLinkRequest;

// A stream socket to the Serial Port service of a classic Bluetooth device. One thread connects
// and receives; others may send and shut it down at any time: shutdown() wakes a connect() that
// waits for the link and a receive() blocked on a silent device.
class RfcommSocket
{
public:
    RfcommSocket();
    ~RfcommSocket();

    // Blocks until the link is up. False with errorString() when it fails or shutdown() came
    // first.
    bool connect(quint64 address);
    // The number of bytes received, 0 when the link has ended (also after shutdown()), -1 on a
    // failure.
    qint64 receive(char *buffer, qint64 size);
    // The number of bytes sent, or -1 (also when not connected).
    qint64 send(const char *data, qint64 size);
    void shutdown();
    // Closes the socket and lets the system drop the link.
    void close();

    QString errorString() const;

private:
    void setError(const QString &text);

    mutable std::mutex m_mutex;
    QSharedPointer<RfcommLinkProvider> m_provider;
    std::shared_ptr<RfcommLinkRequest> m_request;
    int m_descriptor = -1;
    bool m_shutDown = false;
    QString m_errorString;

    Q_DISABLE_COPY(RfcommSocket)
};

#endif // RFCOMMSOCKET_H
