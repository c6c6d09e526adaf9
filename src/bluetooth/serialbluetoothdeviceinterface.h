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

    // A line has been received: emits readDataChanged() of the facade directly, one signal a line
    // instead of this object's and its relay; before a facade has taken this over, this object's.
    void emitReadDataChanged();

    PairingStatus m_pairingStatus = PairingStatus::PairingStatusUnknown;
    // The facade that owns this implementation (it is its child), once it has taken it over.
    Device *m_facade = nullptr;
};

#endif // SERIALBLUETOOTHDEVICEINTERFACE_H
