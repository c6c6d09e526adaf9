#include "returningpeer.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Below Linux's default range for outgoing connections, 32768 to 60999.
constexpr int LowestPort = 20000;
constexpr int HighestPort = 32767;

} // namespace

bool ReturningPeer::listen()
{
    for (int tries = 0; tries < 100; ++tries) {
        const auto port = quint16(QRandomGenerator::global()->bounded(LowestPort, HighestPort + 1));
        if (m_server.listen(QHostAddress::LocalHost, port)) {
            m_port = port;
            return true;
        }
    }
    return false;
}

quint16 ReturningPeer::port() const
{
    return m_port;
}

void ReturningPeer::goAway()
{
    if (m_client) {
        m_client->disconnectFromHost();
        m_client.reset();
    }
    m_server.close();
}

bool ReturningPeer::comeBack()
{
    return m_server.listen(QHostAddress::LocalHost, m_port);
}

QTcpSocket *ReturningPeer::waitForClient(int timeoutMs)
{
    if (!QTest::qWaitFor([this] { return m_server.hasPendingConnections(); }, timeoutMs))
        return nullptr;
    m_client.reset(m_server.nextPendingConnection());
    // Its parent, the server, would delete it with itself: the peer's pointer owns it alone.
    m_client->setParent(nullptr);
    return m_client.get();
}
