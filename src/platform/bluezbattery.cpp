/*
 * Follows one device's battery level through BlueZ's D-Bus objects. The constructor subscribes to
 * three signals and then asks for the whole object tree once. The reply or an InterfacesAdded
 * signal, whichever shows the device first, fixes m_path. From then on the path decides which
 * signals count. Each new level goes through setPercentage(), which tells listeners only of real
 * changes.
 */
#include "bluezbattery.h"

#include "bluetoothdeviceinfo.h"
#include "bluezobjectmanager.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

const QString BatteryInterface = QStringLiteral("org.bluez.Battery1");
const QString ObjectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");

// Gives -1, not 0, when Percentage is missing, so that "no battery" differs from "battery empty".
// An empty map, as from an absent interface, gives -1 too; 120 would become 100.
int percentageOf(const QVariantMap &properties)
{
    const auto found = properties.constFind(QStringLiteral("Percentage"));
    return found == properties.constEnd() ? -1 : qBound(0, found->toInt(), 100);
}

} // namespace

// The slots are named as strings and looked up at run time, so renaming one or changing its
// QDBusMessage parameter still compiles but breaks the subscription.
BluezBattery::BluezBattery(quint64 address, QObject *parent) : QObject(parent), m_address(address)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    // Listening before asking: nothing that changes in between is missed.
    bus.connect(BluezObjectManager::service(), QStringLiteral("/"), ObjectManagerInterface,
                QStringLiteral("InterfacesAdded"), this, SLOT(onInterfacesAdded(QDBusMessage)));
    bus.connect(BluezObjectManager::service(), QStringLiteral("/"), ObjectManagerInterface,
                QStringLiteral("InterfacesRemoved"), this,
                SLOT(onInterfacesRemoved(QDBusMessage)));
    // Any path: the device's is not known yet.
    bus.connect(BluezObjectManager::service(), QString(),
                QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), {BatteryInterface}, QString(), this,
                SLOT(onPropertiesChanged(QDBusMessage)));
    auto *watcher = new QDBusPendingCallWatcher(
            bus.asyncCall(BluezObjectManager::readCall()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        onObjectsRead(watcher->reply());
    });
}

int BluezBattery::percentage() const
{
    return m_percentage;
}

void BluezBattery::onObjectsRead(const QDBusMessage &reply)
{
    BluezObjectManager bluez;
    // A signal may have shown the device first; it is the newer news.
    if (!bluez.take(reply) || !m_path.isEmpty())
        return;
    // Stays empty when BlueZ does not know the device; no object then matches below and a later
    // InterfacesAdded can still set it.
    m_path = bluez.devicePath(m_address);
    const QVector<BluezObjectManager::Object> objects = bluez.objects();
    for (const BluezObjectManager::Object &object : objects) {
        if (object.path == m_path)
            setPercentage(percentageOf(object.interfaces.value(BatteryInterface)));
    }
}

void BluezBattery::onInterfacesAdded(const QDBusMessage &message)
{
    const QString path = message.arguments().value(0).value<QDBusObjectPath>().path();
    QMap<QString, QVariantMap> interfaces;
    message.arguments().value(1).value<QDBusArgument>() >> interfaces;
    const auto device = interfaces.constFind(BluezObjectManager::deviceInterface());
    // This comes before the battery check so that one signal carrying both interfaces sets the
    // path and the level. If Battery1 comes alone later, the stored path recognises it.
    if (m_path.isEmpty() && device != interfaces.constEnd()
        && BluetoothAddress::fromString(device->value(QStringLiteral("Address")).toString())
                == m_address)
        m_path = path;
    if (path == m_path && interfaces.contains(BatteryInterface))
        setPercentage(percentageOf(interfaces.value(BatteryInterface)));
}

void BluezBattery::onInterfacesRemoved(const QDBusMessage &message)
{
    if (message.arguments().value(0).value<QDBusObjectPath>().path() != m_path)
        return;
    const QStringList interfaces = message.arguments().value(1).toStringList();
    // Forgetting the path lets the device be found again by address when it returns, and the level
    // falls to -1 even if Battery1 is not in the list.
    if (interfaces.contains(BluezObjectManager::deviceInterface()))
        m_path.clear();
    if (interfaces.contains(BatteryInterface) || m_path.isEmpty())
        setPercentage(-1);
}

void BluezBattery::onPropertiesChanged(const QDBusMessage &message)
{
    // Argument 0, the interface name, was already matched in the subscription.
    if (m_path.isEmpty() || message.path() != m_path)
        return;
    QVariantMap changed;
    message.arguments().value(1).value<QDBusArgument>() >> changed;
    // -1 here means only that some other property changed, so the known level stays.
    const int percentage = percentageOf(changed);
    if (percentage >= 0)
        setPercentage(percentage);
}

void BluezBattery::setPercentage(int percentage)
{
    if (percentage == m_percentage)
        return;
    // Stored before the signal, so a slot that calls percentage() sees the new value.
    m_percentage = percentage;
    emit percentageChanged(percentage);
}
