/*
 * Runs gpsfake as a child process on a loopback port chosen beforehand, and learns that its daemon
 * is up by connecting to it. The constructor only starts the process, so a client has to call
 * waitForStarted() and see true before it uses port(). log() empties the process's buffer: a
 * second call gives only what was written since.
 */
#include "gpsfake.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

quint16 unusedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

GpsFake::GpsFake(const QString &recording) : m_port(unusedPort())
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // -c: a sentence every 2 ms, so a test sees hundreds in a second.
    m_process.start(QStringLiteral("gpsfake"),
                    {QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("0.002"),
                     QStringLiteral("-P"), QString::number(m_port), recording});
}

GpsFake::~GpsFake()
{
    // gpsfake stops its daemon as it ends.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

bool GpsFake::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("gpsfake")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("gpsd"), {"/usr/sbin", "/sbin"})
                        .isEmpty();
}

bool GpsFake::waitForStarted(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A process that has ended will not open the port any more, so the wait ends before its
    // deadline.
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(500))
            return true;
        // Paces the probes and lets QProcess notice output or an exit without an event loop.
        m_process.waitForReadyRead(100);
    }
    return false;
}

quint16 GpsFake::port() const
{
    return m_port;
}

QString GpsFake::log()
{
    return QString::fromLocal8Bit(m_process.readAll());
}
