#ifndef BLUEZLINKMTU_H
#define BLUEZLINKMTU_H

#include <QObject>

// The ATT MTU of a Low Energy device's link as BlueZ shows it: the MTU property that bluetoothd
// (5.62 and later) gives each GATT characteristic of a connected device. Qt Bluetooth reads none
// on Linux. Asked without blocking.
class BluezLinkMtu : public QObject
{
    Q_OBJECT

public:
    explicit BluezLinkMtu(QObject *parent = nullptr);

    // One question for the device with this address; finished() follows in this object's thread.
    void read(quint64 address);

signals:
    // 0 when BlueZ shows none: no such device, no characteristic, an older BlueZ, or no answer.
    void finished(int mtu);
};

#endif // BLUEZLINKMTU_H
