/*
 * Turns BlueZ's GetManagedObjects reply into a list of object paths with their interfaces and
 * properties, and finds a device in it by address. The list is a snapshot: lookups use what the
 * last reply held and do not ask the bus again.
 */
#include "bluezobjectmanager.h"

#include "bluetoothdeviceinfo.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

bool BluezObjectManager::read()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        m_objects.clear();
        m_failure = Failure::BusError;
        m_errorString = QStringLiteral("The system bus is not available");
        return false;
    }
    return read(bus.call(getManagedObjects(), QDBus::Block));
}

QDBusMessage BluezObjectManager::getManagedObjects()
{
    return QDBusMessage::createMethodCall(service(), QStringLiteral("/"),
                                          QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                          QStringLiteral("GetManagedObjects"));
}

bool BluezObjectManager::read(const QDBusMessage &reply)
{
    // Cleared first, so a failed read leaves an empty list rather than the objects of an earlier
    // one.
    m_objects.clear();
    m_failure = Failure::None;
    m_errorString.clear();

    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Both names mean that nobody owns org.bluez, which callers can tell from other bus
        // failures through failure().
        if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
            || reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            m_failure = Failure::BluezMissing;
            m_errorString = QStringLiteral("The Bluetooth service (BlueZ) is not running");
        } else {
            m_failure = Failure::BusError;
            m_errorString = QStringLiteral("The Bluetooth service failed: %1 (%2)")
                                    .arg(reply.errorMessage(), reply.errorName());
        }
        return false;
    }

    // Walked by hand: a QMap would put the objects in path order instead of BlueZ's.
    const QDBusArgument map = reply.arguments().value(0).value<QDBusArgument>();
    map.beginMap();
    while (!map.atEnd()) {
        Object object;
        QDBusObjectPath path;
        // The map must stay const: on a non-const QDBusArgument this call would pick the overload
        // that writes an entry instead of reading one.
        map.beginMapEntry();
        map >> path >> object.interfaces;
        map.endMapEntry();
        object.path = path.path();
        m_objects.append(object);
    }
    map.endMap();
    return true;
}

// The first match in BlueZ's order wins, for instance when two adapters both know the device. Text
// that is no address parses as 0, so 0 is no useful argument.
QString BluezObjectManager::devicePath(quint64 address) const
{
    for (const Object &object : m_objects) {
        const auto device = object.interfaces.constFind(deviceInterface());
        if (device == object.interfaces.constEnd())
            continue;
        if (BluetoothAddress::fromString(device->value(QStringLiteral("Address")).toString())
            == address)
            return object.path;
    }
    return {};
}
