/*
 * Keeps one shared lister of serial ports and creates the one based on QSerialPortInfo when it is
 * first needed. Getting and replacing it go through the same mutex. Callers receive their own
 * reference, so replacing the lister does not destroy one still in use.
 */
#include "serialportprovider.h"

#include <QMutex>
#include <QMutexLocker>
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

QMutex providerMutex;

QSharedPointer<SerialPortProvider> &currentProvider()
{
    static QSharedPointer<SerialPortProvider> provider;
    return provider;
}

} // namespace

SerialPortProvider::~SerialPortProvider() = default;

QSharedPointer<SerialPortProvider> SerialPortProvider::instance()
{
    QMutexLocker locker(&providerMutex);
    QSharedPointer<SerialPortProvider> &provider = currentProvider();
    // Also the case after setInstance() was given null: the default is made here, not there.
    if (!provider)
        provider.reset(new SystemSerialPortProvider);
    return provider;
}

void SerialPortProvider::setInstance(const QSharedPointer<SerialPortProvider> &provider)
{
    QMutexLocker locker(&providerMutex);
    currentProvider() = provider;
}
