/*
 * Keeps the process-wide source of serial port names behind a replaceable instance; the default
 * one asks the system afresh on each call.
 */
#include "serialportprovider.h"

#include "replaceableinstance.h"

#include <QSerialPortInfo>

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

// The local static is built on first use, and C++ lets only one thread build it when several
// arrive at once.
ReplaceableInstance<SerialPortProvider> &installed()
{
    static ReplaceableInstance<SerialPortProvider> installed(
            [] { return QSharedPointer<SerialPortProvider>(new SystemSerialPortProvider); });
    return installed;
}

} // namespace

SerialPortProvider::~SerialPortProvider() = default;

QSharedPointer<SerialPortProvider> SerialPortProvider::instance()
{
    return installed().instance();
}

void SerialPortProvider::setInstance(const QSharedPointer<SerialPortProvider> &provider)
{
    installed().setInstance(provider);
}
