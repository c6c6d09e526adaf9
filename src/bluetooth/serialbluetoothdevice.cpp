/*
 * Passes calls down to an implementation object, which holds the link and its state, and passes
 * that object's signals up as its own. The address constructor creates a Windows implementation
 * and delegates to the second constructor, where relay() connects the signals and takes ownership.
 * With a null implementation, getters return empty or default values, write() returns -1 and the
 * other calls do nothing.
 */
#include "serialbluetoothdevice.h"

#include "linkkeeper.h"
#include "serialbluetoothdevicewindows.h"

SerialBluetoothDevice::SerialBluetoothDevice(const QJsonValue &address, const QString &name,
                                             QObject *parent)
    : SerialBluetoothDevice(new SerialBluetoothDeviceWindows(address, name, parent), parent)
{
    // The delegated constructor has finished by now, so m_implementation is set and already a
    // child of this object.
    connect(m_implementation, &SerialBluetoothDeviceInterface::pairingStatusChanged, this,
            &SerialBluetoothDevice::pairingStatusChanged);
}

SerialBluetoothDevice::SerialBluetoothDevice(SerialBluetoothDeviceInterface *implementation,
                                             QObject *parent)
    : SerialDevice(nullptr, parent), m_implementation(implementation)
{
    m_deviceType = DeviceType::DeviceTypeBluetooth;
    if (m_implementation)
        relay();
}

SerialBluetoothDevice::~SerialBluetoothDevice() = default;

void SerialBluetoothDevice::relay()
{
    connect(m_implementation, &Device::errorChanged, this, &Device::errorChanged);
    connect(m_implementation, &Device::nameChanged, this, &Device::nameChanged);
    connect(m_implementation, &Device::addressChanged, this, &Device::addressChanged);
    connect(m_implementation, &Device::connectedChanged, this, &Device::connectedChanged);
    connect(m_implementation, &Device::deviceTypeChanged, this, &Device::deviceTypeChanged);
    // Does not double the notice of a received line: once m_facade is set, emitReadDataChanged()
    // emits on the facade alone, and this connection carries only what the implementation emits
    // itself.
    connect(m_implementation, &Device::readDataChanged, this, &Device::readDataChanged);
    connect(m_implementation, &Device::writeDataChanged, this, &Device::writeDataChanged);
    connect(m_implementation, &Device::writeInBinaryChanged, this, &Device::writeInBinaryChanged);
    if (LinkKeeper *keeper = m_implementation->linkKeeper())
        watchLinkKeeper(keeper);
    // Received lines notify this object directly (emitReadDataChanged()).
    m_implementation->m_facade = this;
    // Replaces the parent the implementation was created with, so it is deleted with this object
    // and the destructor needs no code. Qt refuses a parent from another thread, so both must live
    // in the same one.
    m_implementation->setParent(this);
}

QVariantMap SerialBluetoothDevice::toJson()
{
    return m_implementation ? m_implementation->toJson() : QVariantMap();
}

bool SerialBluetoothDevice::connected() const
{
    return m_implementation && m_implementation->connected();
}

QString SerialBluetoothDevice::error() const
{
    return m_implementation ? m_implementation->error() : QString();
}

bool SerialBluetoothDevice::writeInBinary() const
{
    return m_implementation && m_implementation->writeInBinary();
}

void SerialBluetoothDevice::setWriteInBinary(bool writeInBinary)
{
    if (m_implementation)
        m_implementation->setWriteInBinary(writeInBinary);
}

QString SerialBluetoothDevice::name() const
{
    return m_implementation ? m_implementation->name() : QString();
}

QString SerialBluetoothDevice::address() const
{
    return m_implementation ? m_implementation->address() : QString();
}

// The keeper told is the implementation's (linkKeeper()).
void SerialBluetoothDevice::openLink()
{
    if (m_implementation)
        m_implementation->openLink();
}

void SerialBluetoothDevice::closeLink()
{
    if (m_implementation)
        m_implementation->closeLink();
}

QString SerialBluetoothDevice::readData() const
{
    return m_implementation ? m_implementation->readData() : QString();
}

QString SerialBluetoothDevice::writeData() const
{
    return m_implementation ? m_implementation->writeData() : QString();
}

void SerialBluetoothDevice::setWriteData(const QString &data)
{
    if (m_implementation)
        m_implementation->setWriteData(data);
}

qint64 SerialBluetoothDevice::write(const char *data, qint64 size)
{
    // -1 also comes back from the Windows implementation for a write refused between two reconnect
    // attempts, so callers meet one failure value for both cases.
    return m_implementation ? m_implementation->write(data, size) : -1;
}

LinkKeeper *SerialBluetoothDevice::linkKeeper() const
{
    // Both objects answer with the same keeper, so reconnect state exists once, whichever of them
    // is asked.
    return m_implementation ? m_implementation->linkKeeper() : nullptr;
}

Device::PairingStatus SerialBluetoothDevice::pairingStatus() const
{
    return m_implementation ? m_implementation->m_pairingStatus
                            : PairingStatus::PairingStatusUnknown;
}

void SerialBluetoothDevice::setPairingStatus(PairingStatus status)
{
    if (!m_implementation)
        return;
    // Stored before the signal, so a handler that calls pairingStatus() reads the new value. There
    // is no comparison with the old one: setting the same status again notifies again.
    m_implementation->m_pairingStatus = status;
    emit m_implementation->pairingStatusChanged();
}
