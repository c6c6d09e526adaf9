#ifndef BLUETOOTHLEDEVICE_H
#define BLUETOOTHLEDEVICE_H

#include "bluetoothleservice.h"
#include "device.h"
#include "servicelistmodel.h"

#include <QBluetoothDeviceInfo>
#include <QBluetoothUuid>
#include <QLowEnergyController>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVector>

QT_BEGIN_NAMESPACE
class QJsonValue;
QT_END_NAMESPACE

class BluetoothLECharacteristic;

// A Bluetooth Low Energy peripheral: connecting it discovers its GATT services, which QML walks
// through the service list.
class BluetoothLEDevice : public Device
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type BluetoothLEDevice is not creatable")
    Q_PROPERTY(ServiceListModel *services READ services NOTIFY servicesChanged)
    Q_PROPERTY(
            QString serviceClass READ serviceClass WRITE setServiceClass NOTIFY serviceClassChanged)
    Q_PROPERTY(int rssi READ rssi NOTIFY rssiChanged)
    Q_PROPERTY(QVariantList manufacturerData READ manufacturerData NOTIFY manufacturerDataChanged)
    Q_PROPERTY(QVariantList serviceData READ serviceData NOTIFY serviceDataChanged)
    Q_PROPERTY(QStringList serviceUuids READ serviceUuids NOTIFY serviceUuidsChanged)
    Q_PROPERTY(CoreConfiguration coreConfigurations READ coreConfigurations NOTIFY
                       coreConfigurationsChanged)
    Q_PROPERTY(int mtu READ mtu NOTIFY mtuChanged)
    Q_PROPERTY(bool autoResubscribe READ autoResubscribe WRITE setAutoResubscribe NOTIFY
                       autoResubscribeChanged)

public:
    // The values of QBluetoothDeviceInfo::CoreConfiguration.
    enum CoreConfiguration {
        UnknownCoreConfiguration = QBluetoothDeviceInfo::UnknownCoreConfiguration,
        LowEnergyCoreConfiguration = QBluetoothDeviceInfo::LowEnergyCoreConfiguration,
        BaseRateCoreConfiguration = QBluetoothDeviceInfo::BaseRateCoreConfiguration,
        BaseRateAndLowEnergyCoreConfiguration
        = QBluetoothDeviceInfo::BaseRateAndLowEnergyCoreConfiguration
    };
    Q_ENUM(CoreConfiguration)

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
    QVariantList manufacturerData() const;
    QVariantList serviceData() const;
    QStringList serviceUuids() const;
    CoreConfiguration coreConfigurations() const;
    int mtu() const;
    bool autoResubscribe() const;
    void setAutoResubscribe(bool resubscribe);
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
    void manufacturerDataChanged();
    void serviceDataChanged();
    void serviceUuidsChanged();
    void coreConfigurationsChanged();
    void mtuChanged();
    void autoResubscribeChanged();
    void serviceDiscovered(BluetoothLEService *service);
    void serviceDiscoveryCompleted();

private slots:
    void onControllerError(QLowEnergyController::Error newError);

private:
    // Whether one of the link's services is having its details discovered.
    bool discoveringDetails() const;
    QLowEnergyController *controller();
    void connectToDevice();
    void connectController();
    void onConnected();
    void onServiceFound(const QBluetoothUuid &uuid);
    void onDiscoveryFinished();
    void onDisconnected();
    void onControllerStateChanged(QLowEnergyController::ControllerState state);
    void reportLinkEnd(const QString &error);
    void readMtu();
    void setMtu(int mtu);
    void onDetailsDiscovered(BluetoothLEService *service);
    void followSwitches(BluetoothLEService *service, BluetoothLECharacteristic *characteristic);
    struct Subscription;
    void remember(const Subscription &subscription, bool on, bool serviceEnded);

    // A notification or indication the application has switched on, named so that it is found
    // again among the objects of a later link.
    struct Subscription
    {
        QString service;
        QString characteristic;
        bool indicate;
        bool operator==(const Subscription &other) const
        {
            return service == other.service && characteristic == other.characteristic
                    && indicate == other.indicate;
        }
    };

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
    // The services announced since the link came up.
    QSet<QBluetoothUuid> m_found;
    const QBluetoothUuid m_serviceUuid;
    QPointer<QQmlEngine> m_engine;
    int m_mtu = 0;
    // Counts the links, so that an answer about one that has ended is not taken.
    quint64 m_linkGeneration = 0;
    bool m_autoResubscribe = false;
    // What the application has switched on; the end of a service leaves it here, a switch the
    // application or the peripheral turns off takes it out.
    QVector<Subscription> m_subscriptions;
};

#endif // BLUETOOTHLEDEVICE_H
