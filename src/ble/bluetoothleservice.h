#ifndef BLUETOOTHLESERVICE_H
#define BLUETOOTHLESERVICE_H

#include "characteristiclistmodel.h"

#include <QLowEnergyCharacteristic>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

// One GATT service of a connected device for QML: discovers its details and lists its
// characteristics.
class BluetoothLEService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CharacteristicListModel *characteristics READ characteristics NOTIFY
                       characteristicsChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString uuid READ uuid NOTIFY uuidChanged)
    Q_PROPERTY(ServiceState serviceState READ serviceState NOTIFY serviceStateChanged)

public:
    // The values of QLowEnergyService::ServiceState, whose names Qt 6 changed.
    enum ServiceState {
        InvalidService = QLowEnergyService::InvalidService,
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // The numbers are Qt's own under either version, which lets onServiceStateChanged convert
        // a state with a plain cast.
        DiscoveryRequired = QLowEnergyService::RemoteService,
        DiscoveringDetails = QLowEnergyService::RemoteServiceDiscovering,
        DetailsDiscovered = QLowEnergyService::RemoteServiceDiscovered,
#else
        DiscoveryRequired = QLowEnergyService::DiscoveryRequired,
        DiscoveringDetails = QLowEnergyService::DiscoveringServices,
        DetailsDiscovered = QLowEnergyService::ServiceDiscovered,
#endif
        LocalService = QLowEnergyService::LocalService
    };
    Q_ENUM(ServiceState)

    // What QML creates: wraps no service.
    explicit BluetoothLEService(QObject *parent = nullptr);
    explicit BluetoothLEService(QLowEnergyService *service, QObject *parent = nullptr);
    ~BluetoothLEService() override;

    // Makes the list if there is none yet, so the result is not null, even for a wrapper without a
    // service.
    CharacteristicListModel *characteristics();
    QString name() const;
    QString uuid() const;
    ServiceState serviceState() const;

    QQmlEngine *engine() const;
    void setEngine(QQmlEngine *engine);
    // Qt's service, for a device kind that talks to it itself; null once it has gone.
    QLowEnergyService *lowEnergyService() const;

    // Returns before the details are known; the outcome arrives through serviceStateChanged. Does
    // nothing without a service.
    Q_INVOKABLE void discoverDetails();

signals:
    void characteristicsChanged();
    void nameChanged();
    void uuidChanged();
    void serviceStateChanged(BluetoothLEService::ServiceState state);

private slots:
    // Values reach QML through the characteristic list, which follows the service itself.
    void onServiceStateChanged(QLowEnergyService::ServiceState s);

private:
    // A child of the device, deleted with this wrapper; the device may take it first.
    QPointer<QLowEnergyService> m_service;
    // Has no parent, since it is moved to the application's thread; the destructor deletes it.
    CharacteristicListModel *m_characteristics = nullptr;
    // Holds the state last signalled by the service, and InvalidService until the first signal.
    ServiceState m_state = InvalidService;
    QPointer<QQmlEngine> m_engine;
};

#endif // BLUETOOTHLESERVICE_H
