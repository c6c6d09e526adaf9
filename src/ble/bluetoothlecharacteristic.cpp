#include "bluetoothlecharacteristic.h"

#include "descriptorlistmodel.h"

#include <QDebug>
#include <QQmlEngine>

namespace {

// The order in which properties() names the flags, whatever their bit order.
const struct
{
    QLowEnergyCharacteristic::PropertyType flag;
    const char *text;
} PropertyTexts[] = {
        {QLowEnergyCharacteristic::Broadcasting, "Broadcasting"},
        {QLowEnergyCharacteristic::Indicate, "Indicate"},
        {QLowEnergyCharacteristic::Notify, "Notify"},
        {QLowEnergyCharacteristic::Read, "Read"},
        {QLowEnergyCharacteristic::Write, "Write"},
        {QLowEnergyCharacteristic::WriteNoResponse, "WriteNoResponse"},
        {QLowEnergyCharacteristic::WriteSigned, "WriteSigned"},
};

} // namespace

BluetoothLECharacteristic::BluetoothLECharacteristic(QObject *parent) : QObject(parent) { }

BluetoothLECharacteristic::BluetoothLECharacteristic(const QLowEnergyCharacteristic &characteristic,
                                                     QLowEnergyService *service, QObject *parent)
    : QObject(parent), m_characteristic(characteristic), m_service(service), m_hadService(service)
{
    if (service)
        connectSignals();
    descriptors();
}

QString BluetoothLECharacteristic::name() const
{
    return serviceGone() ? QString() : m_characteristic.name();
}

QString BluetoothLECharacteristic::uuid() const
{
    return serviceGone() ? QString() : m_characteristic.uuid().toString();
}

bool BluetoothLECharacteristic::valid() const
{
    return !serviceGone() && m_characteristic.isValid();
}

QVariant BluetoothLECharacteristic::value() const
{
    return m_value;
}

QStringList BluetoothLECharacteristic::properties() const
{
    QStringList texts;
    if (serviceGone())
        return texts;
    const QLowEnergyCharacteristic::PropertyTypes flags = m_characteristic.properties();
    for (const auto &property : PropertyTexts) {
        if (flags & property.flag)
            texts.append(QLatin1String(property.text));
    }
    return texts;
}

DescriptorListModel *BluetoothLECharacteristic::descriptors()
{
    if (!m_descriptors) {
        qRegisterMetaType<DescriptorListModel *>("DescriptorListModel*");
        m_descriptors = new DescriptorListModel(this);
        m_descriptors->setEngine(qmlEngine(this));
        connect(m_descriptors, &DescriptorListModel::countChanged, this,
                &BluetoothLECharacteristic::descriptorsChanged);
        connect(m_descriptors, &QAbstractItemModel::modelReset, this,
                &BluetoothLECharacteristic::descriptorsChanged);
    }
    return m_descriptors;
}

bool BluetoothLECharacteristic::enableNotify() const
{
    return m_enableNotify;
}

void BluetoothLECharacteristic::setEnableNotify(bool enable)
{
    if (!configure(QLowEnergyCharacteristic::Notify, "0100", enable))
        return;
    m_enableNotify = enable;
    emit enableNotifyChanged();
}

bool BluetoothLECharacteristic::enableIndicate() const
{
    return m_enableIndicate;
}

void BluetoothLECharacteristic::setEnableIndicate(bool enable)
{
    if (!configure(QLowEnergyCharacteristic::Indicate, "0200", enable))
        return;
    m_enableIndicate = enable;
    emit enableIndicateChanged();
}

QLowEnergyCharacteristic BluetoothLECharacteristic::characteristic() const
{
    return m_characteristic;
}

void BluetoothLECharacteristic::setCharacteristic(const QLowEnergyCharacteristic &characteristic)
{
    m_characteristic = characteristic;
}

void BluetoothLECharacteristic::write(const QString &writeData)
{
    if (m_service && (m_characteristic.properties() & QLowEnergyCharacteristic::Write))
        m_service->writeCharacteristic(m_characteristic, writeData.toUtf8(),
                                       QLowEnergyService::WriteWithResponse);
}

void BluetoothLECharacteristic::read()
{
    if (m_service && (m_characteristic.properties() & QLowEnergyCharacteristic::Read))
        m_service->readCharacteristic(m_characteristic);
}

void BluetoothLECharacteristic::connectSignals()
{
    connect(m_service, &QLowEnergyService::characteristicRead, this,
            [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                updateValue("Characteristic read: ", characteristic, value);
            });
    connect(m_service, &QLowEnergyService::characteristicWritten, this,
            [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                updateValue("characteristicWritten: ", characteristic, value);
            });
    connect(m_service, &QLowEnergyService::descriptorWritten, this,
            &BluetoothLECharacteristic::logDescriptorWritten);
    connect(m_service, &QLowEnergyService::characteristicChanged, this,
            [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                updateValue("characteristicChanged: ", characteristic, value);
            });
}

void BluetoothLECharacteristic::updateValue(const char *label,
                                            const QLowEnergyCharacteristic &characteristic,
                                            const QByteArray &value)
{
    qDebug() << Q_FUNC_INFO << label << qUtf8Printable(characteristic.uuid().toString()) << " "
             << "value: " << value;
    if (characteristic != m_characteristic)
        return;
    m_value = QVariant(value);
    emit valueChanged();
}

void BluetoothLECharacteristic::logDescriptorWritten(const QLowEnergyDescriptor &descriptor,
                                                     const QByteArray &value)
{
    qDebug() << Q_FUNC_INFO << "Descriptor written... " << qUtf8Printable(descriptor.name())
             << " val:  " << value;
}

// Writes the configuration for a switch, if the characteristic has the property for it; false
// when the switch cannot apply at all (no characteristic, no configuration descriptor).
bool BluetoothLECharacteristic::configure(QLowEnergyCharacteristic::PropertyType property,
                                          const char *onValue, bool enable)
{
    if (!m_service || !m_characteristic.isValid())
        return false;
    const QLowEnergyDescriptor configuration = m_characteristic.descriptor(
            QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    if (!configuration.isValid())
        return false;
    if (m_characteristic.properties() & property)
        m_service->writeDescriptor(configuration, QByteArray::fromHex(enable ? onValue : "0000"));
    return true;
}

// A characteristic made by a service whose device has been destroyed since.
bool BluetoothLECharacteristic::serviceGone() const
{
    return m_hadService && !m_service;
}
