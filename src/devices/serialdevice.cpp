#include "serialdevice.h"

#include "linkkeeper.h"

SerialDevice::SerialDevice(QIODevice *transport, QObject *parent) : Device(transport, parent) { }

bool SerialDevice::writeInBinary() const
{
    return m_writeInBinary;
}

void SerialDevice::setWriteInBinary(bool writeInBinary)
{
    m_writeInBinary = writeInBinary;
    emit writeInBinaryChanged();
}

void SerialDevice::setConnected(bool connected)
{
    LinkKeeper *keeper = linkKeeper();
    if (connected) {
        if (keeper)
            keeper->wanted();
        openLink();
    } else {
        if (keeper)
            keeper->unwanted();
        closeLink();
    }
}

QString SerialDevice::readData() const
{
    return QString::fromUtf8(m_readBuffer.constData());
}

QString SerialDevice::writeData() const
{
    return m_writeData;
}

void SerialDevice::setWriteData(const QString &data)
{
    m_writeData = data;
    const QByteArray bytes
            = writeInBinary() ? QByteArray::fromHex(data.toLatin1()) : data.toLatin1();
    write(bytes.constData(), bytes.size());
    emit writeDataChanged();
}

LinkKeeper *SerialDevice::linkKeeper() const
{
    return nullptr;
}

bool SerialDevice::keepConnected() const
{
    const LinkKeeper *keeper = linkKeeper();
    return keeper && keeper->isEnabled();
}

void SerialDevice::setKeepConnected(bool keep)
{
    if (LinkKeeper *keeper = linkKeeper())
        keeper->setEnabled(keep);
}

int SerialDevice::reconnectInterval() const
{
    const LinkKeeper *keeper = linkKeeper();
    return keeper ? keeper->firstPause() : LinkKeeper::DefaultFirstPause;
}

void SerialDevice::setReconnectInterval(int milliseconds)
{
    if (LinkKeeper *keeper = linkKeeper())
        keeper->setFirstPause(milliseconds);
}

int SerialDevice::reconnectAttempt() const
{
    const LinkKeeper *keeper = linkKeeper();
    return keeper ? keeper->attempt() : 0;
}

QDateTime SerialDevice::nextAttemptTime() const
{
    const LinkKeeper *keeper = linkKeeper();
    return keeper ? keeper->nextAttemptTime() : QDateTime();
}

void SerialDevice::watchLinkKeeper(LinkKeeper *keeper)
{
    connect(keeper, &LinkKeeper::enabledChanged, this, &SerialDevice::keepConnectedChanged);
    connect(keeper, &LinkKeeper::firstPauseChanged, this,
            &SerialDevice::reconnectIntervalChanged);
    connect(keeper, &LinkKeeper::attemptChanged, this, &SerialDevice::reconnectAttemptChanged);
    connect(keeper, &LinkKeeper::nextAttemptTimeChanged, this,
            &SerialDevice::nextAttemptTimeChanged);
}
