/*
 * Turns a device's service announcements into list rows: each one arrives through the event loop,
 * is appended within a model reset, and starts discovering its details if it matches the filter.
 * GattListModel holds the objects; this class adds the roles and their values.
 */
#include "servicelistmodel.h"

#include "bluetoothledevice.h"
#include "bluetoothleservice.h"

ServiceListModel::ServiceListModel(BluetoothLEDevice *device, QObject *parent)
    : GattListModel("ServiceModel", parent)
{
    // A queued connection stores its arguments in an event, which needs the pointer type
    // registered.
    qRegisterMetaType<BluetoothLEService *>("BluetoothLEService*");
    connect(device, &BluetoothLEDevice::serviceDiscovered, this,
            &ServiceListModel::onServiceDiscovered, Qt::QueuedConnection);
}

QBluetoothUuid ServiceListModel::serviceFilter() const
{
    return m_serviceFilter;
}

void ServiceListModel::setServiceFilter(const QBluetoothUuid &uuid)
{
    // Read only when a service arrives: services already listed are not checked again.
    m_serviceFilter = uuid;
}

BluetoothLEService *ServiceListModel::get(int index)
{
    return handOut<BluetoothLEService>(index);
}

QHash<int, QByteArray> ServiceListModel::roleNames() const
{
    return {{NameRole, "name"}, {UuidRole, "uuid"}};
}

QVariant ServiceListModel::objectData(const QObject *object, int role) const
{
    const auto *service = static_cast<const BluetoothLEService *>(object);
    switch (role) {
    case NameRole:
        return service->name();
    case UuidRole:
        return service->uuid();
    default:
        return {};
    }
}

void ServiceListModel::onServiceDiscovered(BluetoothLEService *service)
{
    beginResetModel();
    removeDestroyed();
    appendObject(service);
    // Compared as text, so service->uuid() must have the form of QBluetoothUuid::toString(),
    // braces included.
    if (m_serviceFilter.toString() == service->uuid())
        service->discoverDetails();
    endResetModel();
}
