#ifndef BLUETOOTHLECHARACTERISTIC_H
#define BLUETOOTHLECHARACTERISTIC_H

#include "descriptorlistmodel.h"

#include <QJSValue>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqml.h>

// One GATT characteristic for QML: reads it, writes text or bytes to it, and switches its
// notifications and indications through its Client Characteristic Configuration descriptor. A
// failed request leaves its reason in error.
class BluetoothLECharacteristic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString uuid READ uuid NOTIFY uuidChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(QStringList properties READ properties NOTIFY propertiesChanged)
    Q_PROPERTY(DescriptorListModel *descriptors READ descriptors NOTIFY descriptorsChanged)
    Q_PROPERTY(bool enableNotify READ enableNotify WRITE setEnableNotify NOTIFY enableNotifyChanged)
    Q_PROPERTY(bool enableIndicate READ enableIndicate WRITE setEnableIndicate NOTIFY
                       enableIndicateChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    // The values of QLowEnergyService::WriteMode.
    enum WriteMode {
        WriteWithResponse = QLowEnergyService::WriteWithResponse,
        WriteWithoutResponse = QLowEnergyService::WriteWithoutResponse
    };
    Q_ENUM(WriteMode)

    // What QML creates: wraps no characteristic.
    explicit BluetoothLECharacteristic(QObject *parent = nullptr);
    BluetoothLECharacteristic(const QLowEnergyCharacteristic &characteristic,
                              QLowEnergyService *service, QObject *parent = nullptr);

    QString name() const;
    QString uuid() const;
    bool valid() const;
    QVariant value() const;
    QStringList properties() const;
    DescriptorListModel *descriptors();
    bool enableNotify() const;
    void setEnableNotify(bool enable);
    bool enableIndicate() const;
    void setEnableIndicate(bool enable);
    QString error() const;

    const QLowEnergyCharacteristic &characteristic() const;
    // The service has ended (the link went, or the peripheral removed it) or is gone.
    bool serviceEnded() const;

    Q_INVOKABLE void write(const QJSValue &data, WriteMode mode = WriteWithResponse);
    Q_INVOKABLE void read();

signals:
    void nameChanged();
    void uuidChanged();
    void valueChanged();
    void validChanged();
    void propertiesChanged();
    void enableNotifyChanged();
    void enableIndicateChanged();
    void descriptorsChanged();
    void errorChanged();

private:
    void connectSignals();
    void updateValue(const char *label, const QLowEnergyCharacteristic &characteristic,
                     const QByteArray &value);
    void onServiceStateChanged(QLowEnergyService::ServiceState state);
    void logDescriptorWritten(const QLowEnergyDescriptor &descriptor, const QByteArray &value);
    void setSwitch(bool BluetoothLECharacteristic::*flag,
                   void (BluetoothLECharacteristic::*changed)(),
                   QLowEnergyCharacteristic::PropertyType property, bool enable);
    bool serviceGone() const;
    // Whether the request can go out; if not, error says why.
    bool canRequest(const QString &operation, QLowEnergyCharacteristic::PropertyType property);
    void clearError();
    void fail(const QString &operation, const QString &reason);

    QLowEnergyCharacteristic m_characteristic;
    // The service ends with its device, while a script may keep this object.
    QPointer<QLowEnergyService> m_service;
    bool m_hadService = false;
    DescriptorListModel *m_descriptors = nullptr;
    QVariant m_value;
    bool m_enableNotify = false;
    bool m_enableIndicate = false;
    QString m_error;
};

#endif // BLUETOOTHLECHARACTERISTIC_H
