/*
 * Replaces the provider that answers for the system's port names with one holding a list of its
 * own. Construction fills and installs it, and later changes go into that same object.
 */
#include "fakeserialports.h"

#include "serialportprovider.h"

#include <QMutex>
#include <QMutexLocker>

class FakeSerialPortProvider : public SerialPortProvider
{
public:
    QStringList portNames() const override
    {
        QMutexLocker locker(&m_mutex);
        return m_ports;
    }

    void setPortNames(const QStringList &ports)
    {
        QMutexLocker locker(&m_mutex);
        m_ports = ports;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_ports;
};

FakeSerialPorts::FakeSerialPorts(const QStringList &ports, QObject *parent)
    : QObject(parent), m_provider(new FakeSerialPortProvider)
{
    // Filled before it is installed, so a reader cannot meet the list while it is still empty.
    m_provider->setPortNames(ports);
    SerialPortProvider::setInstance(m_provider);
}

FakeSerialPorts::~FakeSerialPorts()
{
    SerialPortProvider::setInstance({});
}

QStringList FakeSerialPorts::ports() const
{
    return m_provider->portNames();
}

void FakeSerialPorts::setPorts(const QStringList &ports)
{
    m_provider->setPortNames(ports);
}
