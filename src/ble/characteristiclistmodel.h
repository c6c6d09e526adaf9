#ifndef CHARACTERISTICLISTMODEL_H
#define CHARACTERISTICLISTMODEL_H

#include "scriptwrappers.h"

#include <QAbstractListModel>
#include <QBluetoothUuid>
#include <QHash>
#include <QList>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyService>
#include <QPointer>
#include <QVector>
#include <QQmlEngine>

class BluetoothLECharacteristic;

// The characteristics of one service, with the value of each as found at discovery and as reads,
// writes and notifications bring it.
class CharacteristicListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type CharacteristicListModel is not creatable")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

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
    ~CharacteristicListModel() override;

    int count() const;
    QQmlEngine *engine() const;
    void setEngine(QQmlEngine *engine);

    Q_INVOKABLE BluetoothLECharacteristic *get(int index);
    Q_INVOKABLE BluetoothLECharacteristic *getByUuid(const QString &uuid);

    void addCharacteristic(BluetoothLECharacteristic *characteristic, const QByteArray &value);
    void clear();
    // The listed objects, without handing any to a script.
    QList<BluetoothLECharacteristic *> listed() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void onCharacteristicChanged(const QLowEnergyCharacteristic &characteristic,
                                 const QByteArray &value);
    bool updateRow(const QLowEnergyCharacteristic &characteristic, const QByteArray &value);
    BluetoothLECharacteristic *handOut(BluetoothLECharacteristic *characteristic);
    void dropAll();

    QPointer<QLowEnergyService> m_service;
    // Not owned; a characteristic destroyed elsewhere reads as an empty row.
    QList<QPointer<BluetoothLECharacteristic>> m_characteristics;
    // The UUID of each row, as it was listed: found once, not per notification.
    QVector<QBluetoothUuid> m_uuids;
    // By UUID, not its text: a notification needs no conversion.
    QHash<QBluetoothUuid, QVariant> m_values;
    QPointer<QQmlEngine> m_engine;
    ScriptWrappers m_wrappers;
};

#endif // CHARACTERISTICLISTMODEL_H
