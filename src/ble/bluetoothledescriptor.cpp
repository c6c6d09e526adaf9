#include "bluetoothledescriptor.h"

BluetoothLEDescriptor::BluetoothLEDescriptor(QObject *parent) : QObject(parent) { }

BluetoothLEDescriptor::BluetoothLEDescriptor(const QLowEnergyDescriptor &descriptor,
                                             QLowEnergyService *service, QObject *parent)
    : QObject(parent), m_descriptor(descriptor), m_service(service), m_hadService(service)
{
    if (service) {
        connect(service, &QLowEnergyService::descriptorRead, this,
                &BluetoothLEDescriptor::updateValue);
        connect(service, &QLowEnergyService::descriptorWritten, this,
                &BluetoothLEDescriptor::updateValue);
    }
}

QString BluetoothLEDescriptor::name() const
{
    return serviceGone() ? QString() : m_descriptor.name();
}

QString BluetoothLEDescriptor::uuid() const
{
    return serviceGone() ? QString() : m_descriptor.uuid().toString();
}

bool BluetoothLEDescriptor::valid() const
{
    return !serviceGone() && m_descriptor.isValid();
}

QVariant BluetoothLEDescriptor::value() const
{
    return m_value;
}

QVariant BluetoothLEDescriptor::type() const
{
    return serviceGone() ? 0 : static_cast<int>(m_descriptor.type());
}

void BluetoothLEDescriptor::write(const QString &writeData)
{
    if (m_service && m_descriptor.isValid())
        m_service->writeDescriptor(m_descriptor, writeData.toUtf8());
}

void BluetoothLEDescriptor::read()
{
    if (m_service && m_descriptor.isValid())
        m_service->readDescriptor(m_descriptor);
}

void BluetoothLEDescriptor::updateValue(const QLowEnergyDescriptor &descriptor,
                                        const QByteArray &value)
{
    if (descriptor != m_descriptor)
        return;
    m_value = QVariant(value);
    emit valueChanged();
}

// A descriptor made by a service whose device has been destroyed since.
bool BluetoothLEDescriptor::serviceGone() const
{
    return m_hadService && !m_service;
}
