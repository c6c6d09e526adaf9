#ifndef PERIPHERAL_H
#define PERIPHERAL_H

#include "fakebluez.h"

#include <QBluetoothDeviceInfo>
#include <QString>

// A sensor peripheral on the fake BlueZ: a vendor service with four characteristics that differ in
// what they offer, and a device information service.
struct Peripheral
{
    static const QString SensorService;
    static const QString InformationService;
    // fff1: read, write, notify; descriptors 0x2902, 0x2901 and one unknown to Qt.
    static const QString Measurement;
    // fff2: write without response only.
    static const QString Command;
    // fff3: indicate only, with 0x2902.
    static const QString Alarm;
    // fff4: notify, but no 0x2902.
    static const QString Silent;
    static const QString ManufacturerName;
    static const QString VendorDescriptor;

    // Adds one under a fresh address.
    static Peripheral add(FakeBluez &bed, const QString &adapter, const QString &name);

    QBluetoothDeviceInfo info() const;
    QString braced(const QString &uuid) const { return '{' + uuid + '}'; }

    QString address;
    QString name;
    QString device;
    QString sensorService;
    QString informationService;
    QString measurement;
    QString measurementCcc;
    QString measurementDescription;
    QString measurementVendor;
    QString command;
    QString alarm;
    QString alarmCcc;
    QString silent;
    QString manufacturerName;
};

#endif // PERIPHERAL_H
