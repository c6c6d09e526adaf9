#include "devicelistmodel.h"
#include "devicelistmodel_p.h"

#include "devicediscoveryagentinterface.h"

void DevicePropertyWatcher::watch(Device *device)
{
    static const QMetaMethod changed
            = QMetaMethod::fromSignal(&DevicePropertyWatcher::propertyChanged);
    static const QMetaMethod received = QMetaMethod::fromSignal(&Device::readDataChanged);
    static const QMetaMethod sent = QMetaMethod::fromSignal(&Device::writeDataChanged);
    const QMetaObject *type = device->metaObject();
    for (int i = 0; i < type->propertyCount(); ++i) {
        const QMetaMethod signal = type->property(i).notifySignal();
        if (signal.isValid() && signal != received && signal != sent)
            connect(device, signal, this, changed, Qt::UniqueConnection);
    }
    connect(device, &QObject::destroyed, this, &DevicePropertyWatcher::deviceDestroyed,
            Qt::UniqueConnection);
}

void DevicePropertyWatcher::unwatch(Device *device)
{
    disconnect(device, nullptr, this, nullptr);
}

DeviceListModel::DeviceListModel(DeviceDiscoveryAgentInterface *backEnd, QObject *parent)
    : QAbstractListModel(parent), m_backEnd(backEnd), m_watcher(new DevicePropertyWatcher(this))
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
    connect(m_watcher, &DevicePropertyWatcher::propertyChanged, this,
            &DeviceListModel::onDevicePropertyChanged);
    connect(m_watcher, &DevicePropertyWatcher::deviceDestroyed, this,
            [this] { m_holdsDestroyed = true; });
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
    if (device)
        holdWrapper(device);
    return device;
}

void DeviceListModel::clear()
{
    beginResetModel();
    for (Device *device : qAsConst(m_devices)) {
        if (device)
            m_watcher->unwatch(device);
    }
    m_devices.clear();
    ++m_listChanges;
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
    const bool listed
            = m_backEnd->deviceFilter().isUndefined() || m_backEnd->filterDevice(device).toBool();
    dropDestroyed();
    // A device that an earlier list handed out belongs to the script engine, which would collect
    // it while this list shows it.
    if (listed && QQmlEngine::objectOwnership(device) == QQmlEngine::JavaScriptOwnership)
        holdWrapper(device);
    if (listed)
        insertDevice(device);
    else if (!orderHolds())
        sortDevices(m_devices);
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
    if (!orderHolds())
        sortDevices(m_devices);
    endResetModel();
}

// A listed device changed: its place may be wrong now. However many change in one turn of the
// event loop, the list is sorted once, after them. What the comparison itself changes while it
// runs starts no further sort.
void DeviceListModel::onDevicePropertyChanged()
{
    if (m_comparing)
        return;
    m_orderRevision = -1;
    if (m_sortPosted)
        return;
    m_sortPosted = true;
    QMetaObject::invokeMethod(this, &DeviceListModel::sortChangedDevices, Qt::QueuedConnection);
}

void DeviceListModel::sortChangedDevices()
{
    m_sortPosted = false;
    // An arrival since the change has sorted the list already.
    if (orderHolds())
        return;
    QList<QPointer<Device>> sorted = m_devices;
    sortDevices(sorted);
    if (sorted == m_devices)
        return;
    beginResetModel();
    m_devices = sorted;
    endResetModel();
}

void DeviceListModel::holdWrapper(Device *device)
{
    if (!m_engine)
        return;
    auto wrapper = m_wrappers.find(device);
    if (wrapper == m_wrappers.end()) {
        // The key must go before the address can be reused.
        connect(device, &QObject::destroyed, this, &DeviceListModel::forgetWrapper);
        wrapper = m_wrappers.insert(device, {});
    }
    if (wrapper->engine != m_engine)
        *wrapper = {m_engine, m_engine->newQObject(device)};
}

void DeviceListModel::forgetWrapper(QObject *device)
{
    m_wrappers.remove(device);
}

bool DeviceListModel::orderHolds() const
{
    const qint64 revision = DeviceDiscoveryAgentInterface::comparisonRevision();
    return revision != m_distrustedRevision
            && (m_devices.size() < 2 || m_orderRevision == revision);
}

// Binary insertion while the order holds; the full sort otherwise, and whenever the script
// changed the list or the comparison while comparing, or answered against itself.
void DeviceListModel::insertDevice(Device *device)
{
    m_watcher->watch(device);
    if (orderHolds()) {
        const qint64 revision = DeviceDiscoveryAgentInterface::comparisonRevision();
        const int changes = m_listChanges;
        // The script may change the list while it compares; the search runs on a copy.
        QList<QPointer<Device>> ordered = m_devices;
        m_comparing = true;
        const int index = DeviceDiscoveryAgentInterface::insertionIndex(ordered, device);
        m_comparing = false;
        if (index < 0)
            m_distrustedRevision = revision;
        if (index >= 0 && changes == m_listChanges
            && revision == DeviceDiscoveryAgentInterface::comparisonRevision()) {
            // Shared with the copy, the list would copy every entry to take one more.
            ordered.clear();
            m_devices.insert(index, device);
            m_orderRevision = revision;
            return;
        }
        // As the full sort does, what the script changed gives way to the list it compared.
        if (changes != m_listChanges) {
            m_devices = ordered;
            for (Device *listed : ordered) {
                if (listed)
                    m_watcher->watch(listed);
            }
        }
    }
    m_devices.append(device);
    sortDevices(m_devices);
}

void DeviceListModel::sortDevices(QList<QPointer<Device>> &devices)
{
    const qint64 revision = DeviceDiscoveryAgentInterface::comparisonRevision();
    const int changes = m_listChanges;
    m_comparing = true;
    DeviceDiscoveryAgentInterface::sortDevices(devices);
    m_comparing = false;
    // The sort lists again what the script took off the list meanwhile.
    if (changes != m_listChanges) {
        for (Device *device : qAsConst(devices)) {
            if (device)
                m_watcher->watch(device);
        }
    }
    m_orderRevision = revision;
}

void DeviceListModel::dropDestroyed()
{
    if (!m_holdsDestroyed)
        return;
    m_devices.removeAll(QPointer<Device>());
    m_holdsDestroyed = false;
}

// Removes the matching devices and those destroyed meanwhile, keeping the order of the others.
template<typename Predicate>
void DeviceListModel::removeDevices(Predicate matches)
{
    m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                   [this, &matches](const QPointer<Device> &device) {
                                       if (!device)
                                           return true;
                                       if (!matches(device))
                                           return false;
                                       m_watcher->unwatch(device);
                                       return true;
                                   }),
                    m_devices.end());
    ++m_listChanges;
}
