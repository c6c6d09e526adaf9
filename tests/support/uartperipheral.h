#ifndef UARTPERIPHERAL_H
#define UARTPERIPHERAL_H

#include "fakebluez.h"

#include <QBluetoothDeviceInfo>
#include <QByteArray>
#include <QString>
#include <QStringList>

// A Low Energy peripheral with the Nordic UART Service on the fake BlueZ, as a u-blox board or an
// ESP32 bridge shows it: what it sends goes out as notifications on TX, what it is sent arrives
// as writes on RX.
struct UartPeripheral
{
    // Adds one under a fresh address; the flags as FakeBluez::addUartService() takes them.
    static UartPeripheral add(FakeBluez &bed, const QString &adapter, const QString &name,
                              const QStringList &rxFlags = {}, const QStringList &txFlags = {});

    QBluetoothDeviceInfo info() const;
    // The record Device.fromJson() reads this peripheral's serial line from.
    QString record() const;
    // Sends bytes over the UART, in pieces of the link's MTU less 3; none while no client has
    // subscribed. Returns how many went.
    int send(const QByteArray &bytes) const;
    // The RX writes since the last clearWrites(), as "request <hex>" or "command <hex>".
    QStringList writes() const;
    // The bytes of those writes, joined.
    QByteArray received() const;
    void clearWrites() const;
    // The ATT MTU BlueZ shows on each characteristic of the link.
    void setMtu(int mtu) const;

    FakeBluez *bed = nullptr;
    QString address;
    QString name;
    QString device;
    QString service;
    QString tx;
    QString rx;
};

#endif // UARTPERIPHERAL_H
