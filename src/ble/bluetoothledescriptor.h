#ifndef BLUETOOTHLEDESCRIPTOR_H
#define BLUETOOTHLEDESCRIPTOR_H

#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QObject>
#include <QPointer>
#include <QVariant>

// One GATT descriptor for QML: reads it and writes text to it through its service.
class BluetoothLEDescriptor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString uuid READ uuid NOTIFY uuidChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(QVariant type READ type NOTIFY typeChanged)

public:
    // What QML creates: wraps no descriptor.
    explicit BluetoothLEDescriptor(QObject *parent = nullptr);
    BluetoothLEDescriptor(const QLowEnergyDescriptor &descriptor, QLowEnergyService *service,
                          QObject *parent = nullptr);

    QString name() const;
    QString uuid() const;
    bool valid() const;
    QVariant value() const;
    QVariant type() const;

    Q_INVOKABLE void write(const QString &writeData);
    Q_INVOKABLE void read();

signals:
    void nameChanged();
    void uuidChanged();
    void valueChanged();
    void validChanged();
    void typeChanged();

private:
    void updateValue(const QLowEnergyDescriptor &descriptor, const QByteArray &value);
    bool serviceGone() const;

    QLowEnergyDescriptor m_descriptor;
    // The service ends with its device, while a script may keep this object.
    QPointer<QLowEnergyService> m_service;
    bool m_hadService = false;
    QVariant m_value;
};

#endif // BLUETOOTHLEDESCRIPTOR_H
