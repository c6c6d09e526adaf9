#ifndef SERIALBLUETOOTHDEVICE_H
#define SERIALBLUETOOTHDEVICE_H

#include "serialdevice.h"

#include <QtQml/qqml.h>

QT_BEGIN_NAMESPACE
class QJsonValue;
QT_END_NAMESPACE

class SerialBluetoothDeviceInterface;

// A classic Bluetooth device with a Serial Port service, as QML sees it: forwards everything to
// its platform implementation, which it owns.
class SerialBluetoothDevice : public SerialDevice
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type SerialBluetoothDevice is not creatable")
    Q_PROPERTY(PairingStatus pairingStatus READ pairingStatus NOTIFY pairingStatusChanged)

public:
    // From the "address" object of a device record and its name.
    SerialBluetoothDevice(const QJsonValue &address, const QString &name,
                          QObject *parent = nullptr);
    // Takes over implementation, which may be null.
    explicit SerialBluetoothDevice(SerialBluetoothDeviceInterface *implementation,
                                   QObject *parent = nullptr);
    ~SerialBluetoothDevice() override;

    QVariantMap toJson() override;
    bool connected() const override;
    QString error() const override;
    bool writeInBinary() const override;
    void setWriteInBinary(bool writeInBinary) override;
    QString name() const override;
    QString address() const override;
    QString readData() const override;
    QString writeData() const override;
    void setWriteData(const QString &data) override;
    qint64 write(const char *data, qint64 size) override;
    LinkKeeper *linkKeeper() const override;

    PairingStatus pairingStatus() const;
    void setPairingStatus(PairingStatus status);

signals:
    void pairingStatusChanged();

protected:
    void openLink() override;
    void closeLink() override;

private:
    void relay();

    SerialBluetoothDeviceInterface *m_implementation = nullptr;
};

#endif // SERIALBLUETOOTHDEVICE_H
