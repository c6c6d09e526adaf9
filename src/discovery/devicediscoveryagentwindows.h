#ifndef DEVICEDISCOVERYAGENTWINDOWS_H
#define DEVICEDISCOVERYAGENTWINDOWS_H

#include "bluetoothdeviceinfo.h"
#include "devicediscoveryagentinterface.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>

QT_BEGIN_NAMESPACE
class QThread;
QT_END_NAMESPACE

class BluetoothWorker;
class BluezPing;
class MainThreadCall;
class SerialPortAnnouncer;

// The platform back end: polls the serial ports once per refresh interval in the thread the
// agent runs it in, and feeds the list model. The paired classic Bluetooth devices come from a
// BluetoothWorker in a thread of its own.
class DeviceDiscoveryAgentWindows : public DeviceDiscoveryAgentInterface
{
    Q_OBJECT

public:
    explicit DeviceDiscoveryAgentWindows(QObject *parent = nullptr);
    ~DeviceDiscoveryAgentWindows() override;

    void stop() override;
    DeviceListModel *devices() override;
    QString error() const override;

public slots:
    void start() override;
    void onDeviceScanError(QBluetoothDeviceDiscoveryAgent::Error error);
    void onBtDeviceDiscovered(QBluetoothDeviceInfo deviceInfo);
    void onBtDiscoveryFinished();

private slots:
    void stopDiscover();

private:
    void prepare();
    bool stopRequested() const;
    void scanPorts();
    void onLowEnergyUpdated(const QBluetoothDeviceInfo &deviceInfo,
                            QBluetoothDeviceInfo::Fields fields);
    void runLowEnergyAgent();
    void startLowEnergyAgent();
    void stopLowEnergyDiscovery();
    void forgetLowEnergyFinds();

    // The classic Bluetooth branch.
    void prepareClassic();
    void startClassic();
    void launchClassicLoop();
    void endClassicRun();
    void endClassic();
    void forgetClassicFinds();
    void onClassicPassBegin();
    void onClassicFound(const BLUETOOTH_DEVICE_INFO &deviceInfo, const QString &name);
    void onClassicPassEnd();
    void onClassicError(const QString &error);

    DeviceListModel *m_devices = nullptr;
    QStringList m_portNames;
    QString m_error;
    bool m_stopRequested = false;
    // Guards m_stopRequested, m_error and the creation of m_devices. A std::mutex rather than a
    // QMutex: ThreadSanitizer does not see the futex a QMutex of an uninstrumented Qt waits on.
    mutable std::mutex m_mutex;
    // Owns the serial devices' side of the passes, in the main thread.
    SerialPortAnnouncer *m_serialPorts = nullptr;

    // The Low Energy search: the Qt agent lives in the main thread and is touched only there.
    QObject m_mainThreadContext;
    QBluetoothDeviceDiscoveryAgent *m_bluetoothAgent = nullptr;
    // Counts the runs, so that a Low Energy start queued by one that is over stays undone.
    std::atomic<int> m_runs {0};
    std::unique_ptr<MainThreadCall> m_lowEnergyStart;
    // Asks whether BlueZ answers before the Qt agent makes its blocking calls; null while no
    // question is out. Main thread only.
    BluezPing *m_bluezPing = nullptr;
    // The peripherals reported since the start, by address. Written by the finds in the main
    // thread and emptied by a start in the run's: under m_mutex.
    QSet<quint64> m_seenLowEnergy;
    // By name; null for a find that is not Low Energy.
    QMap<QString, QPointer<Device>> m_lowEnergyDevices;

    // The classic devices of the run, by address: paired devices keep theirs, while names repeat
    // (every HC-05 module is called so). Touched in the main thread, emptied by a start in the
    // run's; under m_mutex.
    struct ClassicDevice
    {
        QString name;
        QPointer<Device> device;
    };
    // A pass that fails without beginning ends on the marks of the one before.
    struct ClassicMark
    {
        QString name;
        bool present;
    };
    QMap<quint64, ClassicMark> m_seenClassic;
    QMap<quint64, ClassicDevice> m_classicDevices;
    // Created at the first start, under m_mutex: stop() reaches the worker from another thread.
    BluetoothWorker *m_worker = nullptr;
    QThread *m_workerThread = nullptr;
    // The run wants the worker's loop; it starts once a pass of an earlier run, which may wait
    // for a stalled BlueZ, has ended. Under m_mutex.
    bool m_classicWanted = false;
};

#endif // DEVICEDISCOVERYAGENTWINDOWS_H
