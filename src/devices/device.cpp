#include "device.h"

#include "serialportdevice.h"

#include <QIODevice>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QPointer>

namespace {

QPointer<QJSEngine> &recordedEngine()
{
    static QPointer<QJSEngine> engine;
    return engine;
}

// Wrappers of devices handed out by fromJson(); held so the script engine never collects them.
QList<QJSValue> &handedOutWrappers()
{
    static QList<QJSValue> wrappers;
    return wrappers;
}

Device::DeviceType deviceTypeFromText(QString text)
{
    if (!text.startsWith(QLatin1String("DeviceType")))
        text.prepend(QLatin1String("DeviceType"));
    bool ok = false;
    const int value
            = QMetaEnum::fromType<Device::DeviceType>().keyToValue(text.toUtf8().constData(), &ok);
    return ok ? Device::DeviceType(value) : Device::DeviceType::DeviceTypeUnknown;
}

} // namespace

Device::Device(QObject *parent) : QObject(parent)
{
    recordedEngine() = qobject_cast<QJSEngine *>(parent);
}

Device::Device(QIODevice *transport, QObject *parent) : QObject(parent), m_transport(transport) { }

Device::~Device()
{
    delete m_transport;
}

QVariantMap Device::toJson()
{
    return {};
}

bool Device::connected() const
{
    return m_transport && m_transport->isOpen();
}

QString Device::error() const
{
    return m_error;
}

bool Device::writeInBinary() const
{
    return false;
}

void Device::setWriteInBinary(bool) { }

QString Device::name() const
{
    return {};
}

QString Device::address() const
{
    return {};
}

void Device::setConnected(bool) { }

QString Device::readData() const
{
    return {};
}

QString Device::writeData() const
{
    return {};
}

void Device::setWriteData(const QString &) { }

qint64 Device::write(const char *, qint64)
{
    return -1;
}

Device::DeviceType Device::deviceType() const
{
    return m_deviceType;
}

Device *Device::fromJson(QString json)
{
    const QJsonObject record = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonValue address = record.contains(QLatin1String("address"))
            ? record.value(QLatin1String("address"))
            : QJsonValue(QJsonValue::Null);
    if (!record.contains(QLatin1String("deviceType")))
        return nullptr;

    Device *device = nullptr;
    switch (deviceTypeFromText(record.value(QLatin1String("deviceType")).toString())) {
    case Device::DeviceType::DeviceTypeSerialPort:
        if (!address.isNull())
            device = SerialPortDevice::fromJsonAddress(address, nullptr);
        break;
    default:
        break;
    }
    if (device && recordedEngine())
        handedOutWrappers().append(recordedEngine()->newQObject(device));
    return device;
}
