#ifndef BLUETOOTHDEVICEINFO_H
#define BLUETOOTHDEVICEINFO_H

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// One paired device as the paired-device search reports it. A plain value, copied whole: it
// travels by value in queued signals and into the classic Bluetooth device.
// Named and laid out as Win32's record, which the classic Bluetooth code was written against;
// here the search fills it from BlueZ.
struct BLUETOOTH_DEVICE_INFO_STRUCT
{
    static constexpr int NameCapacity = 248;

    quint32 dwSize = sizeof(BLUETOOTH_DEVICE_INFO_STRUCT);
    // The 48-bit device address, most significant byte first as in 00:1A:7D:DA:71:13.
    quint64 Address = 0;
    quint32 ulClassofDevice = 0;
    bool fConnected = false;
    bool fRemembered = false;
    bool fAuthenticated = false;
    // UTF-16, NUL-terminated.
    char16_t szName[NameCapacity] = {};

    // The name up to its first NUL.
    QString name() const;
    // Stores as much of name as fits, always NUL-terminated.
    void setName(const QString &name);
};

typedef BLUETOOTH_DEVICE_INFO_STRUCT BLUETOOTH_DEVICE_INFO;

Q_DECLARE_METATYPE(BLUETOOTH_DEVICE_INFO)

namespace BluetoothAddress {
// "00:1A:7D:DA:71:13" <-> 0x001A7DDA7113; text that is not an address gives 0.
quint64 fromString(const QString &text);
QString toString(quint64 address);
} // namespace BluetoothAddress

#endif // BLUETOOTHDEVICEINFO_H
