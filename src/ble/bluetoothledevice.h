#ifndef BLUETOOTHLEDEVICE_H
#define BLUETOOTHLEDEVICE_H

#include "device.h"
#include "servicelistmodel.h"

#include <QBluetoothDeviceInfo>
#include <QBluetoothUuid>
#include <QLowEnergyController>
#include <QPointer>
#include <QQmlEngine>

QT_BEGIN_NAMESPACE
class QJsonValue;
QT_END_NAMESPACE

class BluetoothLEService;

// A Bluetooth Low Energy peripheral: connecting it discovers its GATT services, which QML walks
// through the service list.
class BluetoothLEDevice : public Device
{
    Q_OBJECT
    Q_PROPERTY(ServiceListModel *services READ services NOTIFY servicesChanged)
    Q_PROPERTY(
            QString serviceClass READ serviceClass WRITE setServiceClass NOTIFY serviceClassChanged)
    Q_PROPERTY(int rssi READ rssi NOTIFY rssiChanged)

public:
    BluetoothLEDevice(const QBluetoothDeviceInfo &info, const QString &serviceClass,
                      QObject *parent = nullptr);
    // From the "address" value of a stored record.
    BluetoothLEDevice(const QJsonValue &address, const QString &name, QObject *parent = nullptr);
    ~BluetoothLEDevice() override;

    QVariantMap toJson() override;
    bool connected() const override;
    QString name() const override;
    QString address() const override;
    void setConnected(bool connected) override;

    ServiceListModel *services();
    QString serviceClass() const;
    void setServiceClass(const QString &serviceClass);
    int rssi() const;
    void setDeviceInfo(const QBluetoothDeviceInfo &info);
    QBluetoothDeviceInfo deviceInfo() const;

    QBluetoothUuid serviceUuid() const;
    // The engine that receives the objects this device hands to QML.
    QQmlEngine *engine() const;
    void setEngine(QQmlEngine *engine);
    // A GATT request failed and Qt's report fits more than one object's request: the device
    // says so rather than a bystander.
    void reportRequestError(const QString &error);

signals:
    void connectCompleted();
    void serviceClassChanged();
    void servicesChanged();
    void rssiChanged();
    void serviceDiscovered(BluetoothLEService *service);
    void serviceDiscoveryCompleted();

private slots:
    void onControllerError(QLowEnergyController::Error newError);

private:
    QLowEnergyController *controller();
    void connectToDevice();
    void connectController();
    void onConnected();
    void onServiceFound(const QBluetoothUuid &uuid);
    void onDiscoveryFinished();
    void onDisconnected();
    void onControllerStateChanged(QLowEnergyController::ControllerState state);
    void reportLinkEnd(const QString &error);

    QBluetoothDeviceInfo m_deviceInfo;
    // Made at the first connection after none or a spent one, as a child in this device's
    // thread: the controller's private part keeps the thread it was made in.
    QLowEnergyController *m_controller = nullptr;
    QString m_serviceClass;
    bool m_connected = false;
    // A connect asked for while the controller was still closing the last link.
    bool m_connectDeferred = false;
    // The controller was asked to disconnect, or the device now stands for another peripheral:
    // the next connect goes through a new one.
    bool m_controllerSpent = false;
    // Counts the controllers made, so that the reports of one replaced are told apart.
    quint64 m_controllerGeneration = 0;
    // The current controller's link came up over BR/EDR and the connect failed there.
    bool m_linkOverClassic = false;
    ServiceListModel *m_services = nullptr;
    const QBluetoothUuid m_serviceUuid;
    QPointer<QQmlEngine> m_engine;
};

#endif // BLUETOOTHLEDEVICE_H
