#ifndef SERVICELISTMODEL_H
#define SERVICELISTMODEL_H

#include "scriptwrappers.h"

#include <QAbstractListModel>
#include <QBluetoothUuid>
#include <QList>
#include <QPointer>
#include <QQmlEngine>

class BluetoothLEDevice;
class BluetoothLEService;

// The services of one device, in the order its controller finds them.
class ServiceListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type ServiceListModel is not creatable")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum ServiceRoles { NameRole = Qt::UserRole + 1, UuidRole };
    Q_ENUM(ServiceRoles)

    explicit ServiceListModel(BluetoothLEDevice *device, QObject *parent = nullptr);
    ~ServiceListModel() override;

    int count() const;
    QQmlEngine *engine() const;
    void setEngine(QQmlEngine *engine);
    // A service whose details are discovered as soon as it is listed.
    QBluetoothUuid serviceFilter() const;
    void setServiceFilter(const QBluetoothUuid &uuid);

    Q_INVOKABLE BluetoothLEService *get(int index);

    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void onServiceDiscovered(BluetoothLEService *service);
    void dropAll();

    // Not owned; a service destroyed elsewhere reads as an empty row.
    QList<QPointer<BluetoothLEService>> m_services;
    QBluetoothUuid m_serviceFilter;
    QPointer<QQmlEngine> m_engine;
    ScriptWrappers m_wrappers;
};

#endif // SERVICELISTMODEL_H
