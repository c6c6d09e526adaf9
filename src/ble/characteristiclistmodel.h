#ifndef CHARACTERISTICLISTMODEL_H
#define CHARACTERISTICLISTMODEL_H

#include "gattlistmodel.h"

#include <QBluetoothUuid>
#include <QHash>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyService>
#include <QVector>

class BluetoothLECharacteristic;

// The characteristics of one service, with the value of each as found at discovery and as reads,
// writes and notifications bring it.
class CharacteristicListModel : public GattListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type CharacteristicListModel is not creatable")

public:
    enum CharacteristicRoles {
        NameRole = Qt::UserRole + 1,
        ValueRole,
        UuidRole,
        ValidRole,
        PropertiesRole
    };
    Q_ENUM(CharacteristicRoles)

    explicit CharacteristicListModel(QLowEnergyService *service, QObject *parent = nullptr);

    Q_INVOKABLE BluetoothLECharacteristic *get(int index);
    Q_INVOKABLE BluetoothLECharacteristic *getByUuid(const QString &uuid);

    void addCharacteristic(BluetoothLECharacteristic *characteristic, const QByteArray &value);
    // The listed objects, without handing any to a script.
    QList<BluetoothLECharacteristic *> listed() const;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant objectData(const QObject *object, int role) const override;
    void dropAll() override;

private:
    void onCharacteristicChanged(const QLowEnergyCharacteristic &characteristic,
                                 const QByteArray &value);
    bool updateRow(const QLowEnergyCharacteristic &characteristic, const QByteArray &value);
    QVector<QBluetoothUuid> listedUuids() const;

    QPointer<QLowEnergyService> m_service;
    // The UUID of each row, as it was listed: found once, not per notification.
    QVector<QBluetoothUuid> m_uuids;
    // By UUID, not its text: a notification needs no conversion.
    QHash<QBluetoothUuid, QVariant> m_values;
};

#endif // CHARACTERISTICLISTMODEL_H
