#include "characteristiclistmodel.h"

#include "batterylevel.h"
#include "bluetoothlecharacteristic.h"
#include "bluetoothleservice.h"
#include "characteristicchanges.h"
#include "scriptbytes_p.h"

namespace {

QVector<QBluetoothUuid> uuidsOf(const QList<QPointer<BluetoothLECharacteristic>> &characteristics)
{
    QVector<QBluetoothUuid> uuids;
    for (const BluetoothLECharacteristic *characteristic : characteristics)
        uuids.append(characteristic->characteristic().uuid());
    return uuids;
}

} // namespace

CharacteristicListModel::CharacteristicListModel(QLowEnergyService *service, QObject *parent)
    : QAbstractListModel(parent), m_service(service)
{
    // What get() returns, for an engine that has not met the type through the plugin.
    qRegisterMetaType<BluetoothLECharacteristic *>("BluetoothLECharacteristic*");
    if (!service)
        return;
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

CharacteristicListModel::~CharacteristicListModel()
{
    dropAll();
}

int CharacteristicListModel::count() const
{
    return rowCount();
}

QQmlEngine *CharacteristicListModel::engine() const
{
    return m_engine;
}

void CharacteristicListModel::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
}

BluetoothLECharacteristic *CharacteristicListModel::get(int index)
{
    if (index < 0 || index >= m_characteristics.size())
        return nullptr;
    return handOut(m_characteristics.at(index));
}

BluetoothLECharacteristic *CharacteristicListModel::getByUuid(const QString &uuid)
{
    for (BluetoothLECharacteristic *characteristic : qAsConst(m_characteristics)) {
        if (characteristic
            && QString::compare(characteristic->uuid(), uuid, Qt::CaseInsensitive) == 0)
            return handOut(characteristic);
    }
    return nullptr;
}

void CharacteristicListModel::addCharacteristic(BluetoothLECharacteristic *characteristic,
                                                const QByteArray &value)
{
    beginResetModel();
    const int listed = m_characteristics.size();
    m_characteristics.removeAll(QPointer<BluetoothLECharacteristic>());
    if (m_characteristics.size() != listed)
        m_uuids = uuidsOf(m_characteristics);
    const QBluetoothUuid uuid = characteristic->characteristic().uuid();
    m_characteristics.append(characteristic);
    m_uuids.append(uuid);
    m_values.insert(uuid, bytesForScript(value));
    endResetModel();
    emit countChanged();
}

void CharacteristicListModel::clear()
{
    beginResetModel();
    dropAll();
    endResetModel();
    emit countChanged();
}

QList<BluetoothLECharacteristic *> CharacteristicListModel::listed() const
{
    QList<BluetoothLECharacteristic *> objects;
    for (const QPointer<BluetoothLECharacteristic> &characteristic : m_characteristics) {
        if (characteristic)
            objects.append(characteristic);
    }
    return objects;
}

int CharacteristicListModel::rowCount(const QModelIndex &) const
{
    return m_characteristics.size();
}

QVariant CharacteristicListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0)
        return {};
    if (index.row() >= m_characteristics.size()) {
        qWarning("CharacteristicModel: Index out of bound");
        return {};
    }
    const BluetoothLECharacteristic *characteristic = m_characteristics.at(index.row());
    if (!characteristic)
        return {};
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

Qt::ItemFlags CharacteristicListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}

QHash<int, QByteArray> CharacteristicListModel::roleNames() const
{
    return {{NameRole, "name"},
            {ValueRole, "value"},
            {UuidRole, "uuid"},
            {ValidRole, "valid"},
            {PropertiesRole, "properties"}};
}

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
    const auto row = std::find_if(m_characteristics.cbegin(), m_characteristics.cend(),
                                  [&characteristic](BluetoothLECharacteristic *listed) {
                                      return listed && listed->characteristic() == characteristic;
                                  });
    if (row == m_characteristics.cend())
        return false;
    const QBluetoothUuid uuid = m_uuids.at(int(row - m_characteristics.cbegin()));
    setBytesForScript(&m_values[uuid], value);
    // Rows of one UUID share their value.
    static const QVector<int> roles {ValueRole};
    for (int shown = 0; shown < m_uuids.size(); ++shown) {
        if (m_uuids.at(shown) == uuid)
            emit dataChanged(index(shown), index(shown), roles);
    }
    return true;
}

// Whatever QML gets from this list stays alive while the list shows it.
BluetoothLECharacteristic *
CharacteristicListModel::handOut(BluetoothLECharacteristic *characteristic)
{
    m_wrappers.keep(characteristic, m_engine ? m_engine.data() : qjsEngine(this));
    return characteristic;
}

// Forgets every row; the engine collects the objects it owns, the others go now.
void CharacteristicListModel::dropAll()
{
    m_wrappers.clear();
    for (BluetoothLECharacteristic *characteristic : qAsConst(m_characteristics))
        ScriptWrappers::releaseUnlessScriptOwned(characteristic);
    m_characteristics.clear();
    m_uuids.clear();
    m_values.clear();
}
