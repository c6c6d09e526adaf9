#include "gpsdsearch.h"

#include "gpsddevice.h"

#include <QTcpSocket>

namespace {

const QString Host = QStringLiteral("localhost");

} // namespace

GpsdSearch::GpsdSearch(QObject *parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(AnswerMilliseconds);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] { finish(false); });
    connect(m_socket, &QTcpSocket::readyRead, this, &GpsdSearch::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { finish(false); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { finish(false); });
}

void GpsdSearch::look(int port)
{
    QMetaObject::invokeMethod(this, "startLook", Qt::QueuedConnection, Q_ARG(int, port));
}

void GpsdSearch::forgetFinds()
{
    QMetaObject::invokeMethod(this, "forget", Qt::QueuedConnection);
}

void GpsdSearch::startLook(int port)
{
    if (m_looking)
        return;
    if (port < 1 || port > 65535) {
        report(false);
        return;
    }
    m_port = port;
    m_looking = true;
    m_answerTimer.start();
    m_socket->connectToHost(Host, quint16(port));
}

void GpsdSearch::forget()
{
    m_found.clear();
    m_foundName.clear();
}

// gpsd greets every client with its VERSION report before it is asked anything.
void GpsdSearch::onReadyRead()
{
    if (!m_socket->canReadLine())
        return;
    finish(m_socket->readLine(256).startsWith("{\"class\":\"VERSION\""));
}

void GpsdSearch::finish(bool found)
{
    if (!m_looking)
        return;
    m_looking = false;
    m_answerTimer.stop();
    // Its signals would finish the next look.
    m_socket->blockSignals(true);
    m_socket->abort();
    m_socket->blockSignals(false);
    report(found);
}

void GpsdSearch::report(bool found)
{
    // A find on another port is another gpsd.
    if (!m_foundName.isEmpty() && (!found || m_foundPort != m_port)) {
        emit removeItem(m_foundName);
        m_found.clear();
        m_foundName.clear();
    }
    if (found && !m_found) {
        // Discovery hands its finds over: the list, then the script, owns them.
        Device *device = new GpsdDevice(Host, m_port);
        m_found = device;
        m_foundName = device->name();
        m_foundPort = m_port;
        emit deviceDiscovered(device);
    }
}
