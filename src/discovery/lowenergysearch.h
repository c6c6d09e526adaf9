#ifndef LOWENERGYSEARCH_H
#define LOWENERGYSEARCH_H

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <atomic>

class BluezPing;
class Device;
class DeviceDiscoveryAgentInterface;

// Discovery's Low Energy search and its finds, in the main thread where Qt's agent and the devices
// live: nothing of it is touched in another thread. The discovery thread only tells it when a run
// begins, starts afresh or ends; the finds become BluetoothLEDevice objects, announced at once,
// and those that advertise the UART service BluetoothLESerialDevice objects as well.
class LowEnergySearch : public QObject
{
    Q_OBJECT

public:
    // The back end whose running flag and engine the search follows; it outlives the search.
    explicit LowEnergySearch(const DeviceDiscoveryAgentInterface *backEnd,
                             QObject *parent = nullptr);

    // Called in the discovery thread; what they ask for follows in this object's thread, in order.
    // A start: finds of an earlier run are announced again.
    void forgetFinds();
    // The run has begun: the search starts, unless the run is over by then.
    void beginRun();
    // The run is over: the search stops.
    void endRun();

signals:
    // A null device for a find that is not Low Energy.
    void deviceDiscovered(Device *device);
    void failed(const QString &error);

public slots:
    // In this object's thread.
    void stop();

private slots:
    void forget();
    void begin(int run);

private:
    void ask();
    void startAgent();
    void onDeviceDiscovered(const QBluetoothDeviceInfo &deviceInfo);
    void onDeviceUpdated(const QBluetoothDeviceInfo &deviceInfo,
                         QBluetoothDeviceInfo::Fields fields);
    void onError(QBluetoothDeviceDiscoveryAgent::Error error);
    void announceSerialLine(const QBluetoothDeviceInfo &deviceInfo);

    const DeviceDiscoveryAgentInterface *const m_backEnd;
    // Counts the runs that began, so that a start queued by one that is over stays undone, even
    // when the next one is already running by then. Written in the discovery thread.
    std::atomic<int> m_runs {0};
    QBluetoothDeviceDiscoveryAgent *m_agent = nullptr;
    // Asks whether BlueZ answers before the Qt agent makes its blocking calls; null while no
    // question is out.
    BluezPing *m_bluezPing = nullptr;
    // The peripherals reported since the start, by address.
    QSet<quint64> m_seen;
    // By name; null for a find that is not Low Energy.
    QMap<QString, QPointer<Device>> m_devices;
    // The serial lines of the peripherals that advertise the UART service, by address.
    QMap<quint64, QPointer<Device>> m_serialLines;
};

#endif // LOWENERGYSEARCH_H
