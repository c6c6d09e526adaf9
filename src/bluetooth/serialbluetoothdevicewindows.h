#ifndef SERIALBLUETOOTHDEVICEWINDOWS_H
#define SERIALBLUETOOTHDEVICEWINDOWS_H

#include "bluetoothdeviceinfo.h"
#include "linkkeeper.h"
#include "serialbluetoothdeviceinterface.h"
#include "socketthread.h"

QT_BEGIN_NAMESPACE
class QJsonValue;
QT_END_NAMESPACE

// The platform implementation of a classic Bluetooth serial device (named for the platform the
// module was first written for; here it stands on BlueZ): one paired device, reached over its
// Serial Port service by a socket thread of its own.
class SerialBluetoothDeviceWindows : public SerialBluetoothDeviceInterface
{
    Q_OBJECT

public:
    SerialBluetoothDeviceWindows(BLUETOOTH_DEVICE_INFO deviceInfo, const QString &name,
                                 QObject *parent = nullptr);
    // From the "address" object of a device record and its name.
    SerialBluetoothDeviceWindows(const QJsonValue &address, const QString &name,
                                 QObject *parent = nullptr);
    ~SerialBluetoothDeviceWindows() override;

    QVariantMap toJson() override;
    bool connected() const override;
    QString name() const override;
    QString address() const override;
    QString readData() const override;
    qint64 write(const char *data, qint64 size) override;
    LinkKeeper *linkKeeper() const override;

    bool connect();
    bool disconnect();

protected:
    void openLink() override;
    void closeLink() override;

private slots:
    void onReadDataAvailable(const QString &data);
    void onError(int socketError, QString errorMessage);

private:
    void connectSocketThread();
    void onSocketClosed();

    BLUETOOTH_DEVICE_INFO m_deviceInfo;
    QString m_readData;
    bool m_connected = false;
    QString m_name;
    SocketThread m_socketThread;
    // A child, so it follows the device into the thread it is moved to.
    LinkKeeper *const m_linkKeeper = new LinkKeeper(this);
    // A line came over the link of this connect: the link is up.
    bool m_linkSeen = false;
};

#endif // SERIALBLUETOOTHDEVICEWINDOWS_H
