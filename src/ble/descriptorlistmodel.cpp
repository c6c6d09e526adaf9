#include "descriptorlistmodel.h"

#include "bluetoothledescriptor.h"
#include "scriptbytes_p.h"

DescriptorListModel::DescriptorListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // What get() returns, for an engine that has not met the type through the plugin.
    qRegisterMetaType<BluetoothLEDescriptor *>("BluetoothLEDescriptor*");
}

DescriptorListModel::~DescriptorListModel()
{
    m_wrappers.clear();
    for (BluetoothLEDescriptor *descriptor : qAsConst(m_descriptors))
        ScriptWrappers::releaseUnlessScriptOwned(descriptor);
}

int DescriptorListModel::count() const
{
    return rowCount();
}

QQmlEngine *DescriptorListModel::engine() const
{
    return m_engine;
}

void DescriptorListModel::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
}

BluetoothLEDescriptor *DescriptorListModel::get(int index)
{
    if (index < 0 || index >= m_descriptors.size())
        return nullptr;
    return handOut(m_descriptors.at(index));
}

BluetoothLEDescriptor *DescriptorListModel::getByUuid(const QString &uuid)
{
    for (BluetoothLEDescriptor *descriptor : qAsConst(m_descriptors)) {
        if (descriptor && QString::compare(descriptor->uuid(), uuid, Qt::CaseInsensitive) == 0)
            return handOut(descriptor);
    }
    return nullptr;
}

void DescriptorListModel::addDescriptor(BluetoothLEDescriptor *descriptor, const QByteArray &value)
{
    beginResetModel();
    m_descriptors.append(descriptor);
    m_values.insert(descriptor->uuid(), bytesForScript(value));
    endResetModel();
    emit countChanged();
}

void DescriptorListModel::followWrites(QLowEnergyService *service)
{
    connect(service, &QLowEnergyService::descriptorWritten, this,
            &DescriptorListModel::onDescriptorWritten);
}

// Qt confirms a write of the configuration descriptor for a notification switch too, so its row
// follows the switches.
void DescriptorListModel::onDescriptorWritten(const QLowEnergyDescriptor &descriptor,
                                              const QByteArray &value)
{
    const auto row = std::find_if(m_descriptors.cbegin(), m_descriptors.cend(),
                                  [&descriptor](BluetoothLEDescriptor *listed) {
                                      return listed && listed->descriptor() == descriptor;
                                  });
    if (row == m_descriptors.cend())
        return;
    const QString uuid = (*row)->uuid();
    m_values.insert(uuid, bytesForScript(value));
    // Rows of one UUID share their value.
    for (int shown = 0; shown < m_descriptors.size(); ++shown) {
        const BluetoothLEDescriptor *listed = m_descriptors.at(shown);
        if (listed && listed->uuid() == uuid)
            emit dataChanged(index(shown), index(shown), {ValueRole});
    }
}

int DescriptorListModel::rowCount(const QModelIndex &) const
{
    return m_descriptors.size();
}

QVariant DescriptorListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0)
        return {};
    if (index.row() >= m_descriptors.size()) {
        qWarning("DescriptorModel: Index out of bound");
        return {};
    }
    const BluetoothLEDescriptor *descriptor = m_descriptors.at(index.row());
    if (!descriptor)
        return {};
    switch (role) {
    case NameRole:
        return descriptor->name();
    case ValueRole:
        return m_values.value(descriptor->uuid());
    case UuidRole:
        return descriptor->uuid();
    case ValidRole:
        return descriptor->valid();
    case TypeRole:
        return descriptor->type();
    default:
        return {};
    }
}

Qt::ItemFlags DescriptorListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}

QHash<int, QByteArray> DescriptorListModel::roleNames() const
{
    return {{NameRole, "name"},
            {ValueRole, "value"},
            {UuidRole, "uuid"},
            {ValidRole, "valid"},
            {TypeRole, "type"}};
}

// Whatever QML gets from this list stays alive while the list shows it.
BluetoothLEDescriptor *DescriptorListModel::handOut(BluetoothLEDescriptor *descriptor)
{
    m_wrappers.keep(descriptor, m_engine ? m_engine.data() : qjsEngine(this));
    return descriptor;
}
