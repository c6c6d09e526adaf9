#ifndef DESCRIPTORLISTMODEL_H
#define DESCRIPTORLISTMODEL_H

#include "scriptwrappers.h"

#include <QAbstractListModel>
#include <QList>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QMap>
#include <QPointer>
#include <QQmlEngine>

class BluetoothLEDescriptor;

// The descriptors of one characteristic, with the values found when they were discovered and
// those written since.
class DescriptorListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type DescriptorListModel is not creatable")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum DescriptorRoles { NameRole = Qt::UserRole + 1, ValueRole, UuidRole, ValidRole, TypeRole };
    Q_ENUM(DescriptorRoles)

    explicit DescriptorListModel(QObject *parent = nullptr);
    ~DescriptorListModel() override;

    int count() const;
    QQmlEngine *engine() const;
    void setEngine(QQmlEngine *engine);

    Q_INVOKABLE BluetoothLEDescriptor *get(int index);
    Q_INVOKABLE BluetoothLEDescriptor *getByUuid(const QString &uuid);

    void addDescriptor(BluetoothLEDescriptor *descriptor, const QByteArray &value);
    // The service whose confirmed writes the rows show.
    void followWrites(QLowEnergyService *service);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void onDescriptorWritten(const QLowEnergyDescriptor &descriptor, const QByteArray &value);
    BluetoothLEDescriptor *handOut(BluetoothLEDescriptor *descriptor);

    // Not owned; a descriptor destroyed elsewhere reads as an empty row.
    QList<QPointer<BluetoothLEDescriptor>> m_descriptors;
    QMap<QString, QVariant> m_values;
    QPointer<QQmlEngine> m_engine;
    ScriptWrappers m_wrappers;
};

#endif // DESCRIPTORLISTMODEL_H
