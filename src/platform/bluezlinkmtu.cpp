/*
 * Finds a device's ATT MTU by reading BlueZ's whole object tree and looking through the
 * characteristics below the device's path. Each read() has its own watcher and ends in one
 * finished().
 */
#include "bluezlinkmtu.h"

#include "bluezobjectmanager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace {

int mtuOf(const BluezObjectManager &objects, quint64 address)
{
    const QString device = objects.devicePath(address);
    if (device.isEmpty())
        return 0;
    // The slash keeps a path such as /a/dev10/x from counting as below /a/dev1.
    const QString below = device + QLatin1Char('/');
    const QString characteristic = QStringLiteral("org.bluez.GattCharacteristic1");
    for (const BluezObjectManager::Object &object : objects.objects()) {
        if (!object.path.startsWith(below))
            continue;
        // A missing interface or property gives an invalid QVariant, so the search goes on to the
        // next object.
        const QVariant mtu = object.interfaces.value(characteristic).value(QStringLiteral("MTU"));
        if (mtu.isValid())
            return mtu.toInt();
    }
    return 0;
}

} // namespace

BluezLinkMtu::BluezLinkMtu(QObject *parent) : QObject(parent) { }

void BluezLinkMtu::read(quint64 address)
{
    auto *watcher = new QDBusPendingCallWatcher(
            QDBusConnection::systemBus().asyncCall(BluezObjectManager::readCall()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, address] {
        watcher->deleteLater();
        BluezObjectManager objects;
        // The result needs no check: a failed read leaves no objects, and mtuOf() then gives 0.
        objects.take(watcher->reply());
        emit finished(mtuOf(objects, address));
    });
}
