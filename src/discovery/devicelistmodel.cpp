#include "devicelistmodel.h"
#include "devicelistmodel_p.h"

#include "devicediscoveryagentinterface.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>

namespace {

// A view keeps its delegates and its current item across moved rows; past this many moves one
// layout change costs it less.
constexpr int MaxMovedRows = 64;

// Marks the positions of a longest ascending subsequence of `values`.
QVector<bool> longestAscending(const QVector<int> &values)
{
    // tails[k]: the position of the least last value of an ascending subsequence of length k + 1.
    QVector<int> tails;
    QVector<int> previous(values.size(), -1);
    for (int i = 0; i < values.size(); ++i) {
        const auto tail = std::lower_bound(
                tails.begin(), tails.end(), values.at(i),
                [&values](int position, int value) { return values.at(position) < value; });
        if (tail != tails.begin())
            previous[i] = *(tail - 1);
        if (tail == tails.end())
            tails.append(i);
        else
            *tail = i;
    }
    QVector<bool> marked;
    marked.resize(values.size());
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous.at(i))
        marked[i] = true;
    return marked;
}

} // namespace

DeviceSignalGroup::DeviceSignalGroup(DevicePropertyWatcher *watcher)
    : QObject(watcher), m_watcher(watcher)
{
}

void DeviceSignalGroup::onSignal()
{
    m_watcher->onSignal(sender(), senderSignalIndex());
}

void DevicePropertyWatcher::watch(Device *device)
{
    static const int heard = DeviceSignalGroup::staticMetaObject.indexOfSlot("onSignal()");
    // Signal index -1 connects every signal of the device; the slot takes no argument, so it
    // fits each. Unique: a device found again is not heard twice.
    QMetaObject::connect(device, -1, group(device, true), heard, Qt::UniqueConnection);
}

void DevicePropertyWatcher::unwatch(Device *device)
{
    if (DeviceSignalGroup *watching = group(device, false))
        QObject::disconnect(device, nullptr, watching, nullptr);
}

DeviceSignalGroup *DevicePropertyWatcher::group(const Device *device, bool create)
{
    // Fibonacci hashing: the low bits of an address are those of its alignment.
    const auto key = quint64(quintptr(device)) * Q_UINT64_C(0x9e3779b97f4a7c15);
    DeviceSignalGroup *&group = m_groups[int(key >> 58)];
    if (!group && create)
        group = new DeviceSignalGroup(this);
    return group;
}

void DevicePropertyWatcher::onSignal(QObject *sender, int signal)
{
    static const int destroyed = QMetaMethod::fromSignal(&QObject::destroyed).methodIndex();
    static const int received = QMetaMethod::fromSignal(&Device::readDataChanged).methodIndex();
    static const int sent = QMetaMethod::fromSignal(&Device::writeDataChanged).methodIndex();
    if (!sender)
        return;
    if (signal == destroyed) {
        emit deviceDestroyed();
        return;
    }
    // Every line a device receives passes here: the data signals leave first.
    if (signal == received || signal == sent)
        return;
    if (isWatched(sender->metaObject(), signal))
        emit propertyChanged(static_cast<Device *>(sender));
}

bool DevicePropertyWatcher::isWatched(const QMetaObject *type, int signal)
{
    auto known = m_notifySignals.constFind(type);
    if (known == m_notifySignals.cend()) {
        QVector<int> found;
        for (int i = 0; i < type->propertyCount(); ++i) {
            const QMetaMethod notify = type->property(i).notifySignal();
            if (notify.isValid() && !found.contains(notify.methodIndex()))
                found.append(notify.methodIndex());
        }
        known = m_notifySignals.insert(type, found);
    }
    return known->contains(signal);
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
        connect(m_backEnd, &DeviceDiscoveryAgentInterface::deviceFilterChanged, this,
                &DeviceListModel::onDeviceFilterChanged);
    }
    connect(this, &QAbstractItemModel::rowsInserted, this, &DeviceListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &DeviceListModel::countChanged);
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
    m_wrappers.keep(device, m_engine);
    return device;
}

void DeviceListModel::clear()
{
    beginResetModel();
    for (Device *device : qAsConst(m_found)) {
        if (device)
            m_watcher->unwatch(device);
    }
    m_devices.clear();
    m_found.clear();
    m_changed.clear();
    ++m_listChanges;
    endResetModel();
}

void DeviceListModel::remove(Device::DeviceType deviceType)
{
    removeDevices([deviceType](Device *device) { return device->deviceType() == deviceType; });
}

void DeviceListModel::remove(QString name)
{
    removeDevices([&name](Device *device) { return device->name() == name; });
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
    dropDestroyed();
    m_found.append(device);
    m_watcher->watch(device);
    // A device that an earlier list handed out belongs to the script engine, which would collect
    // it while this list holds it.
    if (QQmlEngine::objectOwnership(device) == QQmlEngine::JavaScriptOwnership)
        m_wrappers.keep(device, m_engine);
    const int changes = m_listChanges;
    const bool listed = passes(device);
    // The filter may have emptied the list; the device it let through is found all the same.
    if (changes != m_listChanges && !m_found.contains(device)) {
        m_found.append(device);
        m_watcher->watch(device);
    }
    if (listed)
        insertDevice(device);
    else if (!orderHolds())
        sortList();
}

// A run starts: the back end's engine, known by now, wraps what get() hands out.
void DeviceListModel::onClearList()
{
    m_engine = m_backEnd->engine();
    clear();
}

void DeviceListModel::onRemoveItem(const QString &name)
{
    removeDevices([&name](Device *device) { return device->name() == name; });
    if (!orderHolds())
        sortList();
}

void DeviceListModel::onDeviceFilterChanged()
{
    dropDestroyed();
    QList<Device *> found;
    found.reserve(m_found.size());
    for (Device *device : qAsConst(m_found))
        found.append(device);
    applyFilter(found);
}

// A found device changed: the filter may answer otherwise now, and a listed one's place may be
// wrong. However many change in one turn of the event loop, they are filtered and the list is
// sorted once, after them. What a script of the list changes while it runs starts nothing.
void DeviceListModel::onDevicePropertyChanged(Device *device)
{
    if (m_inScript)
        return;
    if (m_devices.contains(device))
        m_orderRevision = -1;
    m_changed.append(device);
    if (m_updatePosted)
        return;
    m_updatePosted = true;
    QMetaObject::invokeMethod(this, &DeviceListModel::updateChangedDevices, Qt::QueuedConnection);
}

void DeviceListModel::updateChangedDevices()
{
    m_updatePosted = false;
    dropDestroyed();
    // Only those still found: a device removed meanwhile is no longer the list's concern.
    const QSet<Device *> found(m_found.cbegin(), m_found.cend());
    QList<Device *> changed;
    QSet<Device *> seen;
    for (Device *device : qAsConst(m_changed)) {
        if (device && found.contains(device) && !seen.contains(device)) {
            seen.insert(device);
            changed.append(device);
        }
    }
    m_changed.clear();
    applyFilter(changed);
    // An arrival since the change may have sorted the list already.
    if (!orderHolds())
        sortList();
    for (int row = 0; row < m_devices.size(); ++row) {
        if (seen.contains(m_devices.at(row)))
            emit dataChanged(index(row), index(row));
    }
}

bool DeviceListModel::passes(Device *device)
{
    if (m_backEnd->deviceFilter().isUndefined())
        return true;
    const QScopedValueRollback<bool> inScript(m_inScript, true);
    return m_backEnd->filterDevice(device).toBool();
}

// Lists each of `devices` as often as it was found if the filter lets it through now, and not at
// all otherwise.
void DeviceListModel::applyFilter(const QList<Device *> &devices)
{
    if (devices.isEmpty())
        return;
    // Every answer first: the rows change only once the scripts have run.
    QHash<Device *, bool> answers;
    QList<Device *> passed;
    for (Device *device : devices) {
        if (!device || answers.contains(device))
            continue;
        const bool answer = passes(device);
        answers.insert(device, answer);
        if (answer)
            passed.append(device);
    }
    unlistRows([&answers](const QPointer<Device> &device) {
        const auto answer = answers.constFind(device.data());
        return answer != answers.cend() && !answer.value();
    });
    if (passed.isEmpty())
        return;
    QHash<Device *, int> listings;
    for (Device *device : qAsConst(m_found)) {
        if (answers.value(device))
            ++listings[device];
    }
    for (Device *device : qAsConst(m_devices)) {
        if (answers.value(device))
            --listings[device];
    }
    for (Device *device : qAsConst(passed)) {
        for (int missing = listings.value(device); missing > 0; --missing)
            insertDevice(device);
    }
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
    if (orderHolds()) {
        const qint64 revision = DeviceDiscoveryAgentInterface::comparisonRevision();
        const int changes = m_listChanges;
        // The script may change the list while it compares; the search runs on a copy.
        QList<QPointer<Device>> ordered = m_devices;
        int index;
        {
            const QScopedValueRollback<bool> inScript(m_inScript, true);
            index = DeviceDiscoveryAgentInterface::insertionIndex(ordered, device);
        }
        if (index < 0)
            m_distrustedRevision = revision;
        if (index >= 0 && changes == m_listChanges
            && revision == DeviceDiscoveryAgentInterface::comparisonRevision()) {
            // Shared with the copy, the list would copy every entry to take one more.
            ordered.clear();
            listAt(index, device);
            m_orderRevision = revision;
            return;
        }
        // As the full sort does, what the script changed gives way to the list it compared.
        if (changes != m_listChanges) {
            ordered.append(device);
            sortDevices(ordered);
            relist(ordered);
            return;
        }
    }
    listAt(m_devices.size(), device);
    sortList();
}

void DeviceListModel::listAt(int row, Device *device)
{
    beginInsertRows(QModelIndex(), row, row);
    m_devices.insert(row, device);
    endInsertRows();
}

void DeviceListModel::sortDevices(QList<QPointer<Device>> &devices)
{
    const qint64 revision = DeviceDiscoveryAgentInterface::comparisonRevision();
    {
        const QScopedValueRollback<bool> inScript(m_inScript, true);
        DeviceDiscoveryAgentInterface::sortDevices(devices);
    }
    m_orderRevision = revision;
}

// Sorts the whole list and shows the new order as moved rows.
void DeviceListModel::sortList()
{
    const int changes = m_listChanges;
    QList<QPointer<Device>> sorted = m_devices;
    sortDevices(sorted);
    // The sort lists again what the script took off the list meanwhile.
    if (changes != m_listChanges)
        relist(sorted);
    else
        reorder(sorted);
}

// Moves the rows into the order of `sorted`, which lists the same devices: the fewest moves,
// those of the rows outside a longest run already in order, or one layout change for many.
void DeviceListModel::reorder(const QList<QPointer<Device>> &sorted)
{
    if (sorted == m_devices)
        return;
    // The k-th listing of a device goes to the place of its k-th listing in `sorted`.
    QHash<Device *, QVector<int>> places;
    for (int row = sorted.size() - 1; row >= 0; --row)
        places[sorted.at(row).data()].append(row);
    QVector<int> targets;
    targets.reserve(m_devices.size());
    for (const QPointer<Device> &device : qAsConst(m_devices)) {
        QVector<int> &place = places[device.data()];
        if (place.isEmpty()) {
            relist(sorted);
            return;
        }
        targets.append(place.takeLast());
    }

    const QVector<bool> inOrder = longestAscending(targets);
    if (inOrder.count(false) > MaxMovedRows) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &index : before)
            after.append(this->index(targets.value(index.row(), -1)));
        m_devices = sorted;
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        return;
    }

    QVector<bool> stays(targets.size());
    for (int row = 0; row < targets.size(); ++row)
        stays[targets.at(row)] = inOrder.at(row);
    const int changes = m_listChanges;
    // Each row that moves goes right behind the one it follows in `sorted`.
    for (int target = 0; target < targets.size(); ++target) {
        if (stays.at(target))
            continue;
        const int from = targets.indexOf(target);
        const int to = target == 0 ? 0 : targets.indexOf(target - 1) + 1;
        if (to == from || to == from + 1)
            continue;
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
        const int place = to > from ? to - 1 : to;
        m_devices.move(from, place);
        targets.move(from, place);
        endMoveRows();
        // A handler changed the list: what it made stands.
        if (changes != m_listChanges)
            return;
    }
}

// Lists `devices` in a reset, keeping them found and watched.
void DeviceListModel::relist(const QList<QPointer<Device>> &devices)
{
    beginResetModel();
    m_devices.clear();
    for (Device *device : devices) {
        if (!device)
            continue;
        m_devices.append(device);
        if (!m_found.contains(device))
            m_found.append(device);
        m_watcher->watch(device);
    }
    endResetModel();
}

void DeviceListModel::dropDestroyed()
{
    if (!m_holdsDestroyed)
        return;
    m_holdsDestroyed = false;
    m_found.removeAll(QPointer<Device>());
    unlistRows([](const QPointer<Device> &device) { return device.isNull(); });
}

// Removes the matching devices and those destroyed meanwhile from what was found and from the
// rows, keeping the order of the others.
template<typename Predicate>
void DeviceListModel::removeDevices(Predicate matches)
{
    const auto gone = [&matches](const QPointer<Device> &device) {
        return !device || matches(device.data());
    };
    m_found.erase(std::remove_if(m_found.begin(), m_found.end(),
                                 [this, &gone](const QPointer<Device> &device) {
                                     if (!gone(device))
                                         return false;
                                     if (device)
                                         m_watcher->unwatch(device);
                                     return true;
                                 }),
                  m_found.end());
    ++m_listChanges;
    unlistRows(gone);
}

// Removes the matching rows, each run of neighbours at once, from the last up.
template<typename Predicate>
void DeviceListModel::unlistRows(Predicate matches)
{
    for (int last = m_devices.size() - 1; last >= 0; --last) {
        if (!matches(m_devices.at(last)))
            continue;
        int first = last;
        while (first > 0 && matches(m_devices.at(first - 1)))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        m_devices.erase(m_devices.begin() + first, m_devices.begin() + last + 1);
        endRemoveRows();
        // A handler of the removal may have changed the list.
        last = qMin(first, m_devices.size());
    }
}
