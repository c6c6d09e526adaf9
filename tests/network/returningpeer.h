#ifndef RETURNINGPEER_H
#define RETURNINGPEER_H

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// A TCP peer on loopback that goes away and comes back on the same port, as a receiver switched
// off and on again: while it is away, a connect is refused.
class ReturningPeer
{
public:
    // Takes a port outside the system's range for outgoing connections: a connect to a port
    // nothing listens on may otherwise be given that port as its own, and reach itself.
    bool listen();
    quint16 port() const;
    // Ends the connection it holds and stops listening.
    void goAway();
    bool comeBack();
    // The next connection made to it, once one came within timeoutMs (the event loop runs
    // meanwhile); null otherwise. The peer owns it until it goes away.
    QTcpSocket *waitForClient(int timeoutMs = 10000);

private:
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_client;
    quint16 m_port = 0;
};

#endif // RETURNINGPEER_H
