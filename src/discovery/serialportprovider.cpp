#include "serialportprovider.h"

#include <QSerialPortInfo>

#include <mutex>

namespace {

class SystemSerialPortProvider : public SerialPortProvider
{
public:
    QStringList portNames() const override
    {
        QStringList names;
        const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &port : ports)
            names.append(port.portName());
        return names;
    }
};

// Not a QMutex, for ThreadSanitizer's sake (see DeviceDiscoveryAgentWindows).
std::mutex providerMutex;

QSharedPointer<SerialPortProvider> &currentProvider()
{
    static QSharedPointer<SerialPortProvider> provider;
    return provider;
}

} // namespace

SerialPortProvider::~SerialPortProvider() = default;

QSharedPointer<SerialPortProvider> SerialPortProvider::instance()
{
    std::lock_guard<std::mutex> locker(providerMutex);
    QSharedPointer<SerialPortProvider> &provider = currentProvider();
    if (!provider)
        provider.reset(new SystemSerialPortProvider);
    return provider;
}

void SerialPortProvider::setInstance(const QSharedPointer<SerialPortProvider> &provider)
{
    std::lock_guard<std::mutex> locker(providerMutex);
    currentProvider() = provider;
}
