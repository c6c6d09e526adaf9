/*
 * Hands SerialDevice a null first argument and the given parent.
 */
#include "serialbluetoothdeviceinterface.h"

SerialBluetoothDeviceInterface::SerialBluetoothDeviceInterface(QObject *parent)
    : SerialDevice(nullptr, parent)
{
}
