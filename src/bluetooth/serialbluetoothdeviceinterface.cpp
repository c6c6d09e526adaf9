/*
 * Chooses the one object that announces a received line, so listeners hear of it once.
 */
#include "serialbluetoothdeviceinterface.h"

SerialBluetoothDeviceInterface::SerialBluetoothDeviceInterface(QObject *parent)
    : SerialDevice(nullptr, parent)
{
}

void SerialBluetoothDeviceInterface::emitReadDataChanged()
{
    Device *const notified = m_facade ? m_facade : this;
    emit notified->readDataChanged();
}
