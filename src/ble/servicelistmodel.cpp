#include "servicelistmodel.h"

#include "bluetoothledevice.h"
#include "bluetoothleservice.h"

ServiceListModel::ServiceListModel(BluetoothLEDevice *device, QObject *parent)
    : QAbstractListModel(parent)
{
    qRegisterMetaType<BluetoothLEService *>("BluetoothLEService*");
    connect(device, &BluetoothLEDevice::serviceDiscovered, this,
            &ServiceListModel::onServiceDiscovered, Qt::QueuedConnection);
}

ServiceListModel::~ServiceListModel()
{
    dropAll();
}

int ServiceListModel::count() const
{
    return rowCount();
}

QQmlEngine *ServiceListModel::engine() const
{
    return m_engine;
}

void ServiceListModel::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
}

QBluetoothUuid ServiceListModel::serviceFilter() const
{
    return m_serviceFilter;
}

void ServiceListModel::setServiceFilter(const QBluetoothUuid &uuid)
{
    m_serviceFilter = uuid;
}

BluetoothLEService *ServiceListModel::get(int index)
{
    if (index < 0 || index >= m_services.size())
        return nullptr;
    // Whatever QML gets from this list stays alive while the list shows it.
    BluetoothLEService *service = m_services.at(index);
    m_wrappers.keep(service, m_engine ? m_engine.data() : qjsEngine(this));
    return service;
}

void ServiceListModel::clear()
{
    beginResetModel();
    dropAll();
    endResetModel();
    emit countChanged();
}

int ServiceListModel::rowCount(const QModelIndex &) const
{
    return m_services.size();
}

QVariant ServiceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0)
        return {};
    if (index.row() >= m_services.size()) {
        qWarning("ServiceModel: Index out of bound");
        return {};
    }
    const BluetoothLEService *service = m_services.at(index.row());
    if (!service)
        return {};
    switch (role) {
    case NameRole:
        return service->name();
    case UuidRole:
        return service->uuid();
    default:
        return {};
    }
}

Qt::ItemFlags ServiceListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return QAbstractListModel::flags(index);
}

QHash<int, QByteArray> ServiceListModel::roleNames() const
{
    return {{NameRole, "name"}, {UuidRole, "uuid"}};
}

void ServiceListModel::onServiceDiscovered(BluetoothLEService *service)
{
    beginResetModel();
    m_services.removeAll(QPointer<BluetoothLEService>());
    m_services.append(service);
    if (m_serviceFilter.toString() == service->uuid())
        service->discoverDetails();
    endResetModel();
}

// Forgets every row; the engine collects the services it owns, the others go now.
void ServiceListModel::dropAll()
{
    m_wrappers.clear();
    for (BluetoothLEService *service : qAsConst(m_services))
        ScriptWrappers::releaseUnlessScriptOwned(service);
    m_services.clear();
}
