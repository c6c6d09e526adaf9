#ifndef SERVICELISTMODEL_H
#define SERVICELISTMODEL_H

#include "gattlistmodel.h"

#include <QBluetoothUuid>

class BluetoothLEDevice;
class BluetoothLEService;

// The services of one device, in the order its controller finds them.
class ServiceListModel : public GattListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type ServiceListModel is not creatable")

public:
    enum ServiceRoles { NameRole = Qt::UserRole + 1, UuidRole };
    Q_ENUM(ServiceRoles)

    explicit ServiceListModel(BluetoothLEDevice *device, QObject *parent = nullptr);

    // A service whose details are discovered as soon as it is listed.
    QBluetoothUuid serviceFilter() const;
    void setServiceFilter(const QBluetoothUuid &uuid);

    Q_INVOKABLE BluetoothLEService *get(int index);

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant objectData(const QObject *object, int role) const override;

private:
    void onServiceDiscovered(BluetoothLEService *service);

    QBluetoothUuid m_serviceFilter;
};

#endif // SERVICELISTMODEL_H
