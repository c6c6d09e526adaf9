#ifndef BATTERYLEVEL_H
#define BATTERYLEVEL_H

#include <QByteArray>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyService>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class BluezBattery;

// The Battery Level of a Battery Service as Qt 5.15 makes it. Qt 5.15 reads every Battery
// Service (0x180f) through org.bluez.Battery1, and where bluetoothd also exports the service over
// GATT (5.55 and later) it asks for Battery1 on the service's object instead of the device's:
// the level reads 0 without an error and never changes. This takes reads and notifications from
// the device's Battery1 instead; Qt's own values for the service are not used.
class BatteryLevel : public QObject
{
    Q_OBJECT

public:
    using Failure = std::function<void(const QString &error)>;

    // How long a read waits for BlueZ to show the level (its battery plugin adds Battery1 once
    // it has read the level after connecting).
    static constexpr int WaitMilliseconds = 10000;
    static const QString NoBattery;

    // A child of the Battery Service Qt made for the device with this address.
    BatteryLevel(QLowEnergyService *service, quint64 address);

    // The one of this service; null where Qt's own values hold.
    static BatteryLevel *of(const QLowEnergyService *service);

    // The value to show for the Battery Level when its details are found: Qt's is not the
    // level, so none until BlueZ has shown it, and then levelFound().
    QByteArray value() const;
    // Answered by characteristicRead(), or failed.
    void read(const QLowEnergyCharacteristic &characteristic, QObject *requester,
              const Failure &failed);

signals:
    // As QLowEnergyService's.
    void characteristicRead(const QLowEnergyCharacteristic &characteristic,
                            const QByteArray &value);
    void characteristicChanged(const QLowEnergyCharacteristic &characteristic,
                               const QByteArray &value);
    // BlueZ shows the level for the first time: what discovery would have found.
    void levelFound(const QLowEnergyCharacteristic &characteristic, const QByteArray &value);

private:
    struct Read
    {
        QLowEnergyCharacteristic characteristic;
        QPointer<QObject> requester;
        Failure failed;
    };

    void onPercentageChanged(int percentage);
    QLowEnergyCharacteristic level() const;
    void onStateChanged(QLowEnergyService::ServiceState state);
    void answerReads();
    void failReads(const QString &error);
    bool notifying(const QLowEnergyCharacteristic &characteristic) const;

    QLowEnergyService *m_service;
    BluezBattery *m_battery;
    std::vector<Read> m_reads;
    // BlueZ has shown the level since the service was made.
    bool m_found = false;
    QTimer m_wait;
};

#endif // BATTERYLEVEL_H
