/*
 * Lets scripts read and write one descriptor of a Qt Low Energy service. A request passes
 * canRequest() and goes to GattRequests; its result returns through the service's signals to
 * updateValue(), and a failure through a callback to fail(). The wrapper can outlive its service,
 * so each request tests the service's presence and state first.
 */
#include "bluetoothledescriptor.h"

#include "gattrequests.h"
#include "scriptbytes_p.h"

BluetoothLEDescriptor::BluetoothLEDescriptor(QObject *parent) : QObject(parent) { }

BluetoothLEDescriptor::BluetoothLEDescriptor(const QLowEnergyDescriptor &descriptor,
                                             QLowEnergyService *service, QObject *parent)
    : QObject(parent), m_descriptor(descriptor), m_service(service), m_hadService(service)
{
    // Reads and writes end in the same slot, so value also follows a reported write. Without a
    // service there is nothing to connect to, and value stays an invalid QVariant.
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
    // Both branches are int, so a script gets a number in either case, 0 once the service is
    // destroyed.
    return serviceGone() ? 0 : static_cast<int>(m_descriptor.type());
}

QString BluetoothLEDescriptor::error() const
{
    return m_error;
}

QLowEnergyDescriptor BluetoothLEDescriptor::descriptor() const
{
    return m_descriptor;
}

void BluetoothLEDescriptor::write(const QJSValue &data)
{
    const QString operation = QStringLiteral("Write");
    if (!canRequest(operation))
        return;
    QByteArray bytes;
    // Nothing is sent for data that cannot be turned into bytes; the reason goes to error instead.
    if (!bytesFromScript(data, &bytes)) {
        fail(operation, notBytesReason());
        return;
    }
    GattRequests::of(m_service)->writeDescriptor(
            m_descriptor, bytes, this,
            [this, operation](const QString &error) { fail(operation, error); });
}

void BluetoothLEDescriptor::read()
{
    const QString operation = QStringLiteral("Read");
    if (!canRequest(operation))
        return;
    GattRequests::of(m_service)->readDescriptor(
            m_descriptor, this,
            [this, operation](const QString &error) { fail(operation, error); });
}

void BluetoothLEDescriptor::updateValue(const QLowEnergyDescriptor &descriptor,
                                        const QByteArray &value)
{
    // The service's signals cover all its descriptors, so reports for the others are dropped here.
    if (descriptor != m_descriptor)
        return;
    m_value = bytesForScript(value);
    emit valueChanged();
}

// A descriptor made by a service whose device has been destroyed since.
bool BluetoothLEDescriptor::serviceGone() const
{
    return m_hadService && !m_service;
}

bool BluetoothLEDescriptor::canRequest(const QString &operation)
{
    if (!m_error.isEmpty()) {
        m_error.clear();
        emit errorChanged();
    }
    // The order matters: a destroyed service also leaves m_service null, and would be reported as
    // "no descriptor" if that test came first.
    if (serviceGone())
        fail(operation, QStringLiteral("the service is gone"));
    else if (m_service && m_service->state() == QLowEnergyService::InvalidService)
        fail(operation, GattRequests::ServiceEnded);
    else if (!m_service || !m_descriptor.isValid())
        fail(operation, QStringLiteral("no descriptor"));
    else
        return true;
    return false;
}

void BluetoothLEDescriptor::fail(const QString &operation, const QString &reason)
{
    m_error = QStringLiteral("%1 failed: %2").arg(operation, reason);
    emit errorChanged();
}
