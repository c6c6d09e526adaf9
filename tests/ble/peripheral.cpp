/*
 * Builds a sensor peripheral on the fake BlueZ and keeps the identifiers of its parts, which tests
 * use to change values or read recorded calls. add() works from the device down to the
 * descriptors, since each step needs the identifier its parent returned. info() describes the same
 * peripheral to Qt.
 */
#include "peripheral.h"

#include <QBluetoothAddress>

const QString Peripheral::SensorService = QStringLiteral("0000fff0-0000-1000-8000-00805f9b34fb");
const QString Peripheral::InformationService
        = QStringLiteral("0000180a-0000-1000-8000-00805f9b34fb");
const QString Peripheral::Measurement = QStringLiteral("0000fff1-0000-1000-8000-00805f9b34fb");
const QString Peripheral::Command = QStringLiteral("0000fff2-0000-1000-8000-00805f9b34fb");
const QString Peripheral::Alarm = QStringLiteral("0000fff3-0000-1000-8000-00805f9b34fb");
const QString Peripheral::Silent = QStringLiteral("0000fff4-0000-1000-8000-00805f9b34fb");
const QString Peripheral::ManufacturerName = QStringLiteral("00002a29-0000-1000-8000-00805f9b34fb");
// Its third group is 4000 and not 1000, so it lies outside the Bluetooth base UUID and has no
// 16-bit short form.
const QString Peripheral::VendorDescriptor = QStringLiteral("a1b2c3d4-0000-4000-8000-00805f9b34fb");

namespace {
const QString Ccc = QStringLiteral("00002902-0000-1000-8000-00805f9b34fb");
const QString UserDescription = QStringLiteral("00002901-0000-1000-8000-00805f9b34fb");
} // namespace

Peripheral Peripheral::add(FakeBluez &bed, const QString &adapter, const QString &name)
{
    // Shared by all calls in the process, so no two peripherals get the same address. The tenth
    // call gives C0:FF:EE:00:00:0A; two digits suffice up to 255.
    static int next = 1;
    Peripheral p;
    p.address = QStringLiteral("C0:FF:EE:00:00:%1").arg(next++, 2, 16, QLatin1Char('0')).toUpper();
    p.name = name;
    p.device = bed.addDevice(adapter,
                             {{"Address", p.address}, {"Name", name}, {"RSSI", -60}, {"Class", 0}});
    // The order matters to the tests: they expect this service in row 0 and the configuration
    // descriptor first under the measurement.
    p.sensorService = bed.addService(p.device, SensorService);
    p.measurement = bed.addCharacteristic(p.sensorService, Measurement, {"read", "write", "notify"},
                                          "ab");
    p.measurementCcc = bed.addDescriptor(p.measurement, Ccc);
    p.measurementDescription = bed.addDescriptor(p.measurement, UserDescription, "Temperature");
    p.measurementVendor = bed.addDescriptor(p.measurement, VendorDescriptor, "v1");
    p.command = bed.addCharacteristic(p.sensorService, Command, {"write-without-response"});
    p.alarm = bed.addCharacteristic(p.sensorService, Alarm, {"indicate"});
    p.alarmCcc = bed.addDescriptor(p.alarm, Ccc);
    p.silent = bed.addCharacteristic(p.sensorService, Silent, {"notify"});
    p.informationService = bed.addService(p.device, InformationService);
    p.manufacturerName
            = bed.addCharacteristic(p.informationService, ManufacturerName, {"read"}, "Veltro");
    return p;
}

QBluetoothDeviceInfo Peripheral::info() const
{
    QBluetoothDeviceInfo info(QBluetoothAddress(address), name, 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    return info;
}
