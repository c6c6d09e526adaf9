// Device.fromJson on arbitrary text, checked against the record's rules: which records give a
// device, of which kind, for which port.

#include "device.h"
#include "serialportdevice.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QScopedPointer>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void mismatch(const char *what)
{
    std::fprintf(stderr, "Device.fromJson differs from the record's rules: %s\n", what);
    std::abort();
}

// The kind as the record names it: a key of Device::DeviceType with or without its prefix.
QString kindOf(const QJsonObject &record)
{
    QString kind = record.value(QLatin1String("deviceType")).toString();
    if (kind.startsWith(QLatin1String("DeviceType")))
        kind.remove(0, 10);
    return kind;
}

} // namespace

// Leak reports need whole stacks to tell Qt's own leaks (see lsan.supp); Qt has no frame
// pointers, so the slow unwinder is the one that gets through it.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString json = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QScopedPointer<Device> device(Device::fromJson(json));

    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    const QJsonObject record = document.object();
    const bool hasAddress = record.contains(QLatin1String("address"))
            && !record.value(QLatin1String("address")).isNull();
    const QString name = record.value(QLatin1String("deviceName")).toString();
    const QString kind = kindOf(record);

    if (!record.contains(QLatin1String("deviceType")) || !hasAddress) {
        if (device)
            mismatch("a device from a record without deviceType or address");
        return 0;
    }
    if (kind == QLatin1String("SerialPort")) {
        auto *serial = qobject_cast<SerialPortDevice *>(device.data());
        if (!serial)
            mismatch("no serial port device from a serial port record");
        const QJsonObject address = record.value(QLatin1String("address")).toObject();
        if (serial->name() != address.value(QLatin1String("deviceComPort")).toString())
            mismatch("serial port name");
        const QJsonValue baudRate = address.value(QLatin1String("deviceBaudRate"));
        const double rate = baudRate.toDouble();
        if (!address.contains(QLatin1String("deviceBaudRate")) && serial->baudRate() != 4800)
            mismatch("baud rate of a record without one");
        if (baudRate.isDouble() && rate == std::floor(rate) && std::fabs(rate) < 1e9
            && serial->baudRate() != int(rate))
            mismatch("baud rate");
        return 0;
    }
    if (kind == QLatin1String("Bluetooth") || kind == QLatin1String("BluetoothLE")) {
        if (name.isEmpty() && device)
            mismatch("a Bluetooth device from a record without a name");
        if (device
            && device->deviceType()
                    != (kind == QLatin1String("Bluetooth")
                                ? Device::DeviceType::DeviceTypeBluetooth
                                : Device::DeviceType::DeviceTypeBluetoothLE))
            mismatch("kind of a Bluetooth device");
        return 0;
    }
    if (device)
        mismatch("a device from a record of no known kind");
    return 0;
}
