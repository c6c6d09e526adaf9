#ifndef SERIALPORTPROVIDER_H
#define SERIALPORTPROVIDER_H

#include <QSharedPointer>
#include <QStringList>

// Lists the serial ports that discovery polls. The default asks QSerialPortInfo; C++ tests put
// their own in place to present ports the system does not list, such as pseudo-terminals.
class SerialPortProvider
{
public:
    virtual ~SerialPortProvider();

    // The port names as the system reports them, in its order; a name may come more than once.
    // Called in the discovery thread.
    virtual QStringList portNames() const = 0;

    // Never null. Safe to call from any thread; a provider in use stays alive while it is used.
    static QSharedPointer<SerialPortProvider> instance();
    // A null provider puts the default back.
    static void setInstance(const QSharedPointer<SerialPortProvider> &provider);
};

#endif // SERIALPORTPROVIDER_H
