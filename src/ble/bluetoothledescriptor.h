#ifndef BLUETOOTHLEDESCRIPTOR_H
#define BLUETOOTHLEDESCRIPTOR_H

#include <QJSValue>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqml.h>

// One GATT descriptor for QML: reads it and writes text or bytes to it through its service. A
// failed request leaves its reason in error.
class BluetoothLEDescriptor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString uuid READ uuid NOTIFY uuidChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(QVariant type READ type NOTIFY typeChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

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
    QString error() const;

    QLowEnergyDescriptor descriptor() const;

    Q_INVOKABLE void write(const QJSValue &data);
    Q_INVOKABLE void read();

signals:
    void nameChanged();
    void uuidChanged();
    void valueChanged();
    void validChanged();
    void typeChanged();
    void errorChanged();

private:
    void updateValue(const QLowEnergyDescriptor &descriptor, const QByteArray &value);
    bool serviceGone() const;
    // Whether the request can go out; if not, error says why.
    bool canRequest(const QString &operation);
    void fail(const QString &operation, const QString &reason);

    QLowEnergyDescriptor m_descriptor;
    // The service ends with its device, while a script may keep this object.
    QPointer<QLowEnergyService> m_service;
    bool m_hadService = false;
    QVariant m_value;
    QString m_error;
};

#endif // BLUETOOTHLEDESCRIPTOR_H
