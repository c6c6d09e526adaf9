#ifndef DESCRIPTORLISTMODEL_H
#define DESCRIPTORLISTMODEL_H

#include "gattlistmodel.h"

#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QMap>

class BluetoothLEDescriptor;

// The descriptors of one characteristic, with the values found when they were discovered and
// those written since.
class DescriptorListModel : public GattListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type DescriptorListModel is not creatable")

public:
    enum DescriptorRoles { NameRole = Qt::UserRole + 1, ValueRole, UuidRole, ValidRole, TypeRole };
    Q_ENUM(DescriptorRoles)

    explicit DescriptorListModel(QObject *parent = nullptr);

    Q_INVOKABLE BluetoothLEDescriptor *get(int index);
    Q_INVOKABLE BluetoothLEDescriptor *getByUuid(const QString &uuid);

    void addDescriptor(BluetoothLEDescriptor *descriptor, const QByteArray &value);
    // The service whose confirmed writes the rows show.
    void followWrites(QLowEnergyService *service);

    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant objectData(const QObject *object, int role) const override;
    void dropAll() override;

private:
    void onDescriptorWritten(const QLowEnergyDescriptor &descriptor, const QByteArray &value);

    QMap<QString, QVariant> m_values;
};

#endif // DESCRIPTORLISTMODEL_H
