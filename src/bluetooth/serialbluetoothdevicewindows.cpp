#include "serialbluetoothdevicewindows.h"

#include "logging.h"

#include <QJsonObject>
#include <QJsonValue>

#include <limits>

namespace {

// A record's number as an unsigned integer: 0 when absent or negative, clamped at the top.
template<typename T>
T unsignedFromJson(const QJsonValue &value)
{
    const double number = value.toDouble();
    if (!(number > 0))
        return 0;
    if (number >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return T(number);
}

} // namespace

SerialBluetoothDeviceWindows::SerialBluetoothDeviceWindows(BLUETOOTH_DEVICE_INFO deviceInfo,
                                                           const QString &name, QObject *parent)
    : SerialBluetoothDeviceInterface(parent), m_deviceInfo(deviceInfo), m_name(name)
{
    m_deviceType = DeviceType::DeviceTypeBluetooth;
    // A child follows the device into the thread it is moved to.
    m_socketThread.setParent(this);
    connectSocketThread();
}

SerialBluetoothDeviceWindows::SerialBluetoothDeviceWindows(const QJsonValue &address,
                                                           const QString &name, QObject *parent)
    : SerialBluetoothDeviceInterface(parent), m_name(name)
{
    m_deviceType = DeviceType::DeviceTypeBluetooth;
    m_socketThread.setParent(this);
    connectSocketThread();
    const QJsonObject object = address.toObject();
    m_deviceInfo.Address = unsignedFromJson<quint64>(object.value(QLatin1String("sockAddr")));
    m_deviceInfo.ulClassofDevice
            = unsignedFromJson<quint32>(object.value(QLatin1String("classOfDevice")));
    // The record's name stands for the platform's, so that the device writes the record it was
    // made from.
    m_deviceInfo.setName(name);
}

SerialBluetoothDeviceWindows::~SerialBluetoothDeviceWindows()
{
    m_socketThread.requestStop();
    m_socketThread.wait();
}

QVariantMap SerialBluetoothDeviceWindows::toJson()
{
    if (m_deviceInfo.name().isEmpty())
        return {};
    return {{QStringLiteral("deviceType"), QStringLiteral("Bluetooth")},
            {QStringLiteral("deviceName"), m_name},
            {QStringLiteral("address"),
             QVariantMap {
                     {QStringLiteral("classOfDevice"), qulonglong(m_deviceInfo.ulClassofDevice)},
                     {QStringLiteral("sockAddr"), quint64(m_deviceInfo.Address)}}}};
}

bool SerialBluetoothDeviceWindows::connected() const
{
    return m_connected;
}

QString SerialBluetoothDeviceWindows::name() const
{
    return m_name;
}

QString SerialBluetoothDeviceWindows::address() const
{
    return QString::number(m_deviceInfo.Address);
}

void SerialBluetoothDeviceWindows::openLink()
{
    connect();
}

void SerialBluetoothDeviceWindows::closeLink()
{
    if (m_connected)
        disconnect();
}

QString SerialBluetoothDeviceWindows::readData() const
{
    return m_readData;
}

qint64 SerialBluetoothDeviceWindows::write(const char *data, qint64 size)
{
    // Between attempts nothing would take the bytes; during one they wait for its link.
    if (!m_connected && m_linkKeeper->isReconnecting()) {
        m_error = LinkKeeper::writeRefusedText();
        emit errorChanged();
        return -1;
    }
    QString error;
    const qint64 result = m_socketThread.send(data, size, &error);
    // The link stays up: only this write is lost.
    if (!error.isEmpty()) {
        m_error = error;
        emit errorChanged();
    }
    return result;
}

LinkKeeper *SerialBluetoothDeviceWindows::linkKeeper() const
{
    return m_linkKeeper;
}

bool SerialBluetoothDeviceWindows::connect()
{
    if (m_connected)
        return true;
    // What the last run reported and this device has not handled yet belongs to that run: take
    // it now, or an old end of the connection would end the new one.
    m_socketThread.deliver();
    // A handler of it may have connected already.
    if (m_connected)
        return true;
    qCDebug(lcSerialBluetooth).noquote()
            << Q_FUNC_INFO << QStringLiteral("Connecting to service...%1").arg(address());
    m_socketThread.connectTo(m_deviceInfo.Address);
    m_linkSeen = false;
    m_connected = true;
    emit connectedChanged();
    return true;
}

bool SerialBluetoothDeviceWindows::disconnect()
{
    if (!m_connected)
        return true;
    // Wakes a run that waits for the link or blocks in a receive, so the wait ends soon.
    m_socketThread.requestStop();
    m_socketThread.wait();
    m_connected = false;
    emit connectedChanged();
    return true;
}

// Once for the device's life: the thread reports in this thread, and what a run reports after a
// stop finds the device disconnected already.
void SerialBluetoothDeviceWindows::connectSocketThread()
{
    m_socketThread.setLineReceiver([this](const QString &line) { onReadDataAvailable(line); });
    QObject::connect(&m_socketThread, &SocketThread::error, this,
                     &SerialBluetoothDeviceWindows::onError);
    QObject::connect(&m_socketThread, &SocketThread::socketClosed, this,
                     &SerialBluetoothDeviceWindows::onSocketClosed);
    QObject::connect(m_linkKeeper, &LinkKeeper::attemptDue, this, [this] { connect(); });
}

void SerialBluetoothDeviceWindows::onSocketClosed()
{
    disconnect();
    // Only a link that came up ends this way: the next drop counts its attempts afresh.
    m_linkKeeper->linkUp();
    m_linkKeeper->linkDown();
}

void SerialBluetoothDeviceWindows::onReadDataAvailable(const QString &data)
{
    if (!m_linkSeen) {
        m_linkSeen = true;
        m_linkKeeper->linkUp();
    }
    m_readData = data;
    emitReadDataChanged();
}

void SerialBluetoothDeviceWindows::onError(int, QString errorMessage)
{
    disconnect();
    m_error = errorMessage;
    emit errorChanged();
    m_linkKeeper->linkDown();
}
