/*
 * Collects the paired devices from one BlueZ snapshot, then hands the records out one at a time.
 * findFirst() starts afresh, fills m_found and lets findNext() deliver the first record. Later
 * findNext() calls just move m_next along that list, so they make no bus call and do not see
 * changes since. close() drops the records but leaves error() as it was.
 */
#include "paireddevicesearch.h"

#include "bluezobjectmanager.h"
#include "messages.h"

#include <QDBusObjectPath>
#include <QSet>

bool PairedDeviceSearch::findFirst(BLUETOOTH_DEVICE_INFO *info)
{
    close();
    m_error = NoError;
    m_errorString.clear();

    BluezObjectManager bluez;
    if (!bluez.read()) {
        fail(bluez.failure() == BluezObjectManager::Failure::BluezMissing ? BluezMissing : BusError,
             bluez.errorString());
        return false;
    }

    // Walked twice, adapters first, because a device may stand before its adapter in BlueZ's
    // order.
    const QVector<BluezObjectManager::Object> objects = bluez.objects();
    bool anyAdapter = false;
    QSet<QString> poweredAdapters;
    for (const BluezObjectManager::Object &object : objects) {
        const auto adapter = object.interfaces.constFind(BluezObjectManager::adapterInterface());
        if (adapter == object.interfaces.constEnd())
            continue;
        anyAdapter = true;
        if (adapter->value(QStringLiteral("Powered")).toBool())
            poweredAdapters.insert(object.path);
    }
    // Checked before the power state: without an adapter the powered set is empty too, and the
    // wrong error would be given.
    if (!anyAdapter) {
        fail(NoAdapter, QStringLiteral("No Bluetooth adapter was found"));
        return false;
    }
    if (poweredAdapters.isEmpty()) {
        // The Low Energy search reports the same state at the same time: one text for both.
        fail(AdapterPoweredOff, Messages::AdapterPoweredOff);
        return false;
    }

    for (const BluezObjectManager::Object &object : objects) {
        const auto found = object.interfaces.constFind(BluezObjectManager::deviceInterface());
        if (found == object.interfaces.constEnd())
            continue;
        const QVariantMap &device = *found;
        const QString adapter
                = device.value(QStringLiteral("Adapter")).value<QDBusObjectPath>().path();
        // The device's own adapter must be powered: with one adapter on and another off, devices
        // paired with the second are left out.
        if (!device.value(QStringLiteral("Paired")).toBool() || !poweredAdapters.contains(adapter))
            continue;
        BLUETOOTH_DEVICE_INFO record;
        record.Address
                = BluetoothAddress::fromString(device.value(QStringLiteral("Address")).toString());
        record.ulClassofDevice = device.value(QStringLiteral("Class")).toUInt();
        record.fConnected = device.value(QStringLiteral("Connected")).toBool();
        // Only paired devices get this far, so both flags are set without asking BlueZ.
        record.fRemembered = true;
        record.fAuthenticated = true;
        QString name = device.value(QStringLiteral("Alias")).toString();
        if (name.isEmpty())
            name = device.value(QStringLiteral("Name")).toString();
        record.setName(name);
        m_found.append(record);
    }
    if (m_found.isEmpty()) {
        fail(NoMoreItems, QStringLiteral("No paired Bluetooth device was found"));
        return false;
    }
    // Cannot fail here: m_found has a record and close() has set m_next to 0.
    return findNext(info);
}

bool PairedDeviceSearch::findNext(BLUETOOTH_DEVICE_INFO *info)
{
    // The end of the list is no error: error() stays NoError after a successful findFirst().
    if (m_next >= m_found.size())
        return false;
    *info = m_found.at(m_next++);
    return true;
}

void PairedDeviceSearch::close()
{
    m_found.clear();
    m_next = 0;
}

void PairedDeviceSearch::fail(Error error, const QString &text)
{
    m_error = error;
    m_errorString = text;
}
