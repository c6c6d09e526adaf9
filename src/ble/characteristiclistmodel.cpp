/*
 * Lists the characteristics of one service and keeps their values current. Rows come in through
 * addCharacteristic(); later reads, writes and changes arrive from the service or its BatteryLevel
 * and reach updateRow(), which stores the value and signals the rows that show it. Values are kept
 * by UUID, while m_uuids has one entry per row and must stay in step with the rows of the base
 * class.
 */
#include "characteristiclistmodel.h"

#include "batterylevel.h"
#include "bluetoothlecharacteristic.h"
#include "bluetoothleservice.h"
#include "characteristicchanges.h"
#include "scriptbytes_p.h"

CharacteristicListModel::CharacteristicListModel(QLowEnergyService *service, QObject *parent)
    : GattListModel("CharacteristicModel", parent), m_service(service)
{
    // What get() returns, for an engine that has not met the type through the plugin.
    qRegisterMetaType<BluetoothLECharacteristic *>("BluetoothLECharacteristic*");
    // Without a service the list works, but shows only what addCharacteristic() is given.
    if (!service)
        return;
    // The invalid characteristic asks for every change of the service. Changes go through
    // onCharacteristicChanged() and not straight to updateRow(), because they may add a row.
    CharacteristicChanges::of(service)->follow(
            this, QLowEnergyCharacteristic(),
            [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                onCharacteristicChanged(characteristic, value);
            });
    if (BatteryLevel *battery = BatteryLevel::of(service)) {
        connect(battery, &BatteryLevel::characteristicRead, this,
                &CharacteristicListModel::updateRow);
        connect(battery, &BatteryLevel::levelFound, this, &CharacteristicListModel::updateRow);
    } else {
        connect(service, &QLowEnergyService::characteristicRead, this,
                &CharacteristicListModel::updateRow);
    }
    connect(service, &QLowEnergyService::characteristicWritten, this,
            &CharacteristicListModel::updateRow);
}

BluetoothLECharacteristic *CharacteristicListModel::get(int index)
{
    return handOut<BluetoothLECharacteristic>(index);
}

BluetoothLECharacteristic *CharacteristicListModel::getByUuid(const QString &uuid)
{
    return handOutByUuid<BluetoothLECharacteristic>(uuid);
}

void CharacteristicListModel::addCharacteristic(BluetoothLECharacteristic *characteristic,
                                                const QByteArray &value)
{
    // One reset covers both the rows that removeDestroyed() takes out, wherever they are, and the
    // one appended.
    beginResetModel();
    // Rows below a removed one move up. With rows A, B and C and the object of B destroyed, row 1
    // becomes C while m_uuids would still have B there.
    if (removeDestroyed())
        m_uuids = listedUuids();
    const QBluetoothUuid uuid = characteristic->characteristic().uuid();
    appendObject(characteristic);
    m_uuids.append(uuid);
    // Replaces the value of a row already listed with this UUID: they share one.
    m_values.insert(uuid, bytesForScript(value));
    endResetModel();
    emit countChanged();
}

QList<BluetoothLECharacteristic *> CharacteristicListModel::listed() const
{
    QList<BluetoothLECharacteristic *> objects;
    for (int row = 0; row < rowCount(); ++row) {
        // Rows of destroyed objects are left out, so a position in the result need not be the row
        // number.
        if (BluetoothLECharacteristic *characteristic = objectAt<BluetoothLECharacteristic>(row))
            objects.append(characteristic);
    }
    return objects;
}

QHash<int, QByteArray> CharacteristicListModel::roleNames() const
{
    return {{NameRole, "name"},
            {ValueRole, "value"},
            {UuidRole, "uuid"},
            {ValidRole, "valid"},
            {PropertiesRole, "properties"}};
}

QVariant CharacteristicListModel::objectData(const QObject *object, int role) const
{
    // The cast holds because addCharacteristic() is what appends rows here, and it takes this
    // type.
    const auto *characteristic = static_cast<const BluetoothLECharacteristic *>(object);
    switch (role) {
    case NameRole:
        return characteristic->name();
    case ValueRole:
        return m_values.value(characteristic->characteristic().uuid());
    case UuidRole:
        return characteristic->uuid();
    case ValidRole:
        return characteristic->valid();
    case PropertiesRole:
        return characteristic->properties();
    default:
        return {};
    }
}

// clear() calls this between its reset signals, so the rows, their UUIDs and their values go
// together.
void CharacteristicListModel::dropAll()
{
    GattListModel::dropAll();
    m_uuids.clear();
    m_values.clear();
}

// The update is tried first, and only its failure leads to a new row. That row also needs a living
// service whose details are discovered.
void CharacteristicListModel::onCharacteristicChanged(
        const QLowEnergyCharacteristic &characteristic, const QByteArray &value)
{
    // While details are being discovered the rows are not built yet: the coming rebuild lists
    // the characteristic.
    if (!updateRow(characteristic, value) && m_service
        && m_service->state() == QLowEnergyService::ServiceState(BluetoothLEService::DetailsDiscovered))
        addCharacteristic(new BluetoothLECharacteristic(characteristic, m_service), value);
}

// A new value changes the value of the rows it is for, and nothing else; false if none is
// listed.
bool CharacteristicListModel::updateRow(const QLowEnergyCharacteristic &characteristic,
                                        const QByteArray &value)
{
    // Compares the characteristic itself, as two of one service may have the same UUID.
    const int row = findRow<BluetoothLECharacteristic>(
            [&characteristic](const BluetoothLECharacteristic *listed) {
                return listed->characteristic() == characteristic;
            });
    if (row < 0)
        return false;
    const QBluetoothUuid uuid = m_uuids.at(row);
    setBytesForScript(&m_values[uuid], value);
    // Rows of one UUID share their value.
    static const QVector<int> roles {ValueRole};
    // With rows of UUIDs A, B and A, a new value for row 0 signals rows 0 and 2.
    for (int shown = 0; shown < m_uuids.size(); ++shown) {
        if (m_uuids.at(shown) == uuid)
            emit dataChanged(index(shown), index(shown), roles);
    }
    return true;
}

// After rows of destroyed objects are dropped, so that each row has its object.
QVector<QBluetoothUuid> CharacteristicListModel::listedUuids() const
{
    QVector<QBluetoothUuid> uuids;
    for (int row = 0; row < rowCount(); ++row)
        uuids.append(objectAt<BluetoothLECharacteristic>(row)->characteristic().uuid());
    return uuids;
}
