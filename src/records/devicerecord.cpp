#include "devicerecord.h"

#include "bluetoothledevice.h"
#include "bluetoothleserialdevice.h"
#include "gpsddevice.h"
#include "serialbluetoothdevice.h"
#include "serialportdevice.h"
#include "scriptwrappers.h"
#include "tcpdevice.h"
#include "udpdevice.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QQmlEngine>

namespace {

// One wrapper per device handed out, held so the script engine never collects the device, and
// dropped when the device goes.
ScriptWrappers &handedOutWrappers()
{
    static ScriptWrappers wrappers;
    return wrappers;
}

Device::DeviceType deviceTypeFromText(QString text)
{
    if (!text.startsWith(QLatin1String("DeviceType")))
        text.prepend(QLatin1String("DeviceType"));
    const QMetaEnum kinds = QMetaEnum::fromType<Device::DeviceType>();
    bool ok = false;
    const int value = kinds.keyToValue(text.toUtf8().constData(), &ok);
    // The key is read as a C string: a text that only begins with a key up to a zero byte is none.
    if (!ok || text != QLatin1String(kinds.valueToKey(value)))
        return Device::DeviceType::DeviceTypeUnknown;
    return Device::DeviceType(value);
}

Device *bluetoothLEDevice(const QJsonValue &address, const QString &name)
{
    auto *device = new BluetoothLEDevice(address, name, nullptr);
    // Its services reach QML through the engine that receives the device.
    device->setEngine(qobject_cast<QQmlEngine *>(Device::recordEngine()));
    return device;
}

void installRecordReader()
{
    Device::setRecordReader(&DeviceRecord::read);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installRecordReader)

Device *DeviceRecord::read(const QString &json)
{
    Device *device = build(json);
    if (device)
        handOver(device);
    return device;
}

Device *DeviceRecord::build(const QString &json)
{
    const QJsonObject record = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonValue address = record.contains(QLatin1String("address"))
            ? record.value(QLatin1String("address"))
            : QJsonValue(QJsonValue::Null);
    const QString name = record.value(QLatin1String("deviceName")).toString();
    if (!record.contains(QLatin1String("deviceType")))
        return nullptr;

    switch (deviceTypeFromText(record.value(QLatin1String("deviceType")).toString())) {
    case Device::DeviceType::DeviceTypeBluetooth:
        if (!address.isNull() && !name.isEmpty())
            return new SerialBluetoothDevice(address, name, nullptr);
        return nullptr;
    case Device::DeviceType::DeviceTypeSerialPort:
        if (!address.isNull())
            return SerialPortDevice::fromJsonAddress(address, nullptr);
        return nullptr;
    case Device::DeviceType::DeviceTypeBluetoothLE:
        if (!address.isNull() && !name.isEmpty())
            return bluetoothLEDevice(address, name);
        return nullptr;
    case Device::DeviceType::DeviceTypeBluetoothLESerial:
        // Its address names it: a bridge without a name is read back too.
        if (!address.isNull())
            return new BluetoothLESerialDevice(address, name, nullptr);
        return nullptr;
    case Device::DeviceType::DeviceTypeTcp:
        if (!address.isNull())
            return TcpDevice::fromJsonAddress(address, nullptr);
        return nullptr;
    case Device::DeviceType::DeviceTypeUdp:
        if (!address.isNull())
            return UdpDevice::fromJsonAddress(address, nullptr);
        return nullptr;
    case Device::DeviceType::DeviceTypeGpsd:
        if (!address.isNull())
            return GpsdDevice::fromJsonAddress(address, nullptr);
        return nullptr;
    default:
        return nullptr;
    }
}

void DeviceRecord::handOver(Device *device)
{
    handedOutWrappers().keep(device, Device::recordEngine());
}
