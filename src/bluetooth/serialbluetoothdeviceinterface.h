#ifndef SERIALBLUETOOTHDEVICEINTERFACE_H
#define SERIALBLUETOOTHDEVICEINTERFACE_H

#include "serialdevice.h"

// What a platform implementation of a classic Bluetooth serial device offers its facade,
// SerialBluetoothDevice.
class SerialBluetoothDeviceInterface : public SerialDevice
{
    Q_OBJECT

public:
    explicit SerialBluetoothDeviceInterface(QObject *parent = nullptr);

signals:
    void pairingStatusChanged();

protected:
    friend class SerialBluetoothDevice;

    bool m_writeInBinary = false;
    PairingStatus m_pairingStatus = PairingStatus::PairingStatusUnknown;
};

#endif // SERIALBLUETOOTHDEVICEINTERFACE_H
