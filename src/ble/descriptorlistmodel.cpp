/*
 * Lists the descriptors of one characteristic, with their values in a map by UUID text.
 * addDescriptor() brings a row and its first value; once followWrites() has connected a service,
 * the writes it confirms go to onDescriptorWritten(), which stores the new value and signals the
 * rows that show it.
 */
#include "descriptorlistmodel.h"

#include "bluetoothledescriptor.h"
#include "scriptbytes_p.h"

DescriptorListModel::DescriptorListModel(QObject *parent)
    : GattListModel("DescriptorModel", parent)
{
    // What get() returns, for an engine that has not met the type through the plugin.
    qRegisterMetaType<BluetoothLEDescriptor *>("BluetoothLEDescriptor*");
}

BluetoothLEDescriptor *DescriptorListModel::get(int index)
{
    return handOut<BluetoothLEDescriptor>(index);
}

BluetoothLEDescriptor *DescriptorListModel::getByUuid(const QString &uuid)
{
    return handOutByUuid<BluetoothLEDescriptor>(uuid);
}

void DescriptorListModel::addDescriptor(BluetoothLEDescriptor *descriptor, const QByteArray &value)
{
    beginResetModel();
    appendObject(descriptor);
    // Stored before the reset ends, because views read the rows again as soon as it does.
    // objectData() looks the value up by the same text.
    m_values.insert(descriptor->uuid(), bytesForScript(value));
    endResetModel();
    emit countChanged();
}

void DescriptorListModel::followWrites(QLowEnergyService *service)
{
    // The service reports the writes of all its characteristics' descriptors, so the handler has
    // to pick out those listed here.
    connect(service, &QLowEnergyService::descriptorWritten, this,
            &DescriptorListModel::onDescriptorWritten);
}

// Qt confirms a write of the configuration descriptor for a notification switch too, so its row
// follows the switches.
void DescriptorListModel::onDescriptorWritten(const QLowEnergyDescriptor &descriptor,
                                              const QByteArray &value)
{
    const int row = findRow<BluetoothLEDescriptor>(
            [&descriptor](const BluetoothLEDescriptor *listed) {
                return listed->descriptor() == descriptor;
            });
    // A descriptor of another characteristic: nothing changes here.
    if (row < 0)
        return;
    // findRow() matches living objects only, so this row has one. The loop below meets every row
    // and must test for null.
    const QString uuid = objectAt<BluetoothLEDescriptor>(row)->uuid();
    m_values.insert(uuid, bytesForScript(value));
    // Rows of one UUID share their value.
    for (int shown = 0; shown < rowCount(); ++shown) {
        const BluetoothLEDescriptor *listed = objectAt<BluetoothLEDescriptor>(shown);
        if (listed && listed->uuid() == uuid)
            emit dataChanged(index(shown), index(shown), {ValueRole});
    }
}

QHash<int, QByteArray> DescriptorListModel::roleNames() const
{
    return {{NameRole, "name"},
            {ValueRole, "value"},
            {UuidRole, "uuid"},
            {ValidRole, "valid"},
            {TypeRole, "type"}};
}

QVariant DescriptorListModel::objectData(const QObject *object, int role) const
{
    const auto *descriptor = static_cast<const BluetoothLEDescriptor *>(object);
    switch (role) {
    case NameRole:
        return descriptor->name();
    case ValueRole:
        // A UUID with no stored value gives an invalid QVariant.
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

void DescriptorListModel::dropAll()
{
    GattListModel::dropAll();
    m_values.clear();
}
