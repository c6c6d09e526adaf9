#include "devicelistmodel.h"

#include "devicediscoveryagentinterface.h"

DeviceListModel::DeviceListModel(DeviceDiscoveryAgentInterface *backEnd, QObject *parent)
    : QAbstractListModel(parent), m_backEnd(backEnd)
{
    // QML finds the type of remove()'s argument by its name; unknown, it would pick remove(name).
    qRegisterMetaType<Device::DeviceType>();
    if (m_backEnd) {
        // Queued from the discovery thread. Direct from this one: a device announced here must
        // reach the list before anything in this thread can destroy it, and all three keep their
        // order.
        connect(m_backEnd, &DeviceDiscoveryAgentInterface::deviceDiscovered, this,
                &DeviceListModel::onDeviceDiscovered);
        connect(m_backEnd, &DeviceDiscoveryAgentInterface::clearList, this,
                &DeviceListModel::onClearList);
        connect(m_backEnd, &DeviceDiscoveryAgentInterface::removeItem, this,
                &DeviceListModel::onRemoveItem);
    }
    connect(this, &QAbstractItemModel::modelReset, this, &DeviceListModel::countChanged);
}

int DeviceListModel::count() const
{
    return rowCount();
}

Device *DeviceListModel::get(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    Device *device = m_devices.at(index);
    if (device && m_engine) {
        auto wrapper = m_wrappers.find(device);
        if (wrapper == m_wrappers.end()) {
            // The key must go before the address can be reused.
            connect(device, &QObject::destroyed, this, &DeviceListModel::forgetWrapper);
            wrapper = m_wrappers.insert(device, {});
        }
        if (wrapper->engine != m_engine)
            *wrapper = {m_engine, m_engine->newQObject(device)};
    }
    return device;
}

void DeviceListModel::clear()
{
    beginResetModel();
    m_devices.clear();
    endResetModel();
}

void DeviceListModel::remove(Device::DeviceType deviceType)
{
    beginResetModel();
    removeDevices([deviceType](Device *device) { return device->deviceType() == deviceType; });
    endResetModel();
}

void DeviceListModel::remove(QString name)
{
    beginResetModel();
    removeDevices([&name](Device *device) { return device->name() == name; });
    endResetModel();
}

int DeviceListModel::rowCount(const QModelIndex &) const
{
    return m_backEnd ? m_devices.size() : 0;
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    if (!m_backEnd || !index.isValid() || index.row() < 0)
        return {};
    if (index.row() >= m_devices.size()) {
        qWarning("DeviceListModel: Index out of bound");
        return {};
    }
    const Device *device = m_devices.at(index.row());
    if (!device) {
        qWarning("DeviceListModel: not found");
        return {};
    }
    switch (role) {
    case AddressRole:
        return device->address();
    case NameRole:
        return device->name();
    case DeviceTypeRole:
        return static_cast<int>(device->deviceType());
    case ConnectedRole:
        return device->connected();
    default:
        return {};
    }
}

Qt::ItemFlags DeviceListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}

QHash<int, QByteArray> DeviceListModel::roleNames() const
{
    return {{AddressRole, "address"},
            {NameRole, "name"},
            {DeviceTypeRole, "deviceType"},
            {ConnectedRole, "connected"}};
}

void DeviceListModel::onDeviceDiscovered(Device *device)
{
    if (!device)
        return;
    beginResetModel();
    if (m_backEnd->deviceFilter().isUndefined() || m_backEnd->filterDevice(device).toBool())
        m_devices.append(device);
    dropDestroyed();
    DeviceDiscoveryAgentInterface::sortDevices(m_devices);
    endResetModel();
    emit countChanged();
}

// A run starts: the back end's engine, known by now, wraps what get() hands out.
void DeviceListModel::onClearList()
{
    m_engine = m_backEnd->engine();
    clear();
}

void DeviceListModel::onRemoveItem(const QString &name)
{
    beginResetModel();
    removeDevices([&name](Device *device) { return device->name() == name; });
    DeviceDiscoveryAgentInterface::sortDevices(m_devices);
    endResetModel();
}

void DeviceListModel::forgetWrapper(QObject *device)
{
    m_wrappers.remove(device);
}

void DeviceListModel::dropDestroyed()
{
    m_devices.removeAll(QPointer<Device>());
}

// Removes the matching devices and those destroyed meanwhile, keeping the order of the others.
template<typename Predicate>
void DeviceListModel::removeDevices(Predicate matches)
{
    m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                   [&matches](const QPointer<Device> &device) {
                                       return !device || matches(device);
                                   }),
                    m_devices.end());
}
