#ifndef CLASSICSEARCH_H
#define CLASSICSEARCH_H

#include "bluetoothdeviceinfo.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

QT_BEGIN_NAMESPACE
class QThread;
QT_END_NAMESPACE

class BluetoothWorker;
class Device;
class DeviceDiscoveryAgentInterface;

// Discovery's classic Bluetooth branch, in the main thread: it runs the BluetoothWorker in a thread
// of its own and turns each pass into devices, made and announced here, where they live. The
// discovery thread only tells it when a run begins, starts afresh or ends.
class ClassicSearch : public QObject
{
    Q_OBJECT

public:
    // The back end whose refresh pause the worker keeps; it outlives the search.
    explicit ClassicSearch(const DeviceDiscoveryAgentInterface *backEnd, QObject *parent = nullptr);
    // A pass still out is not waited for: the reaper takes it.
    ~ClassicSearch() override;

    // Called in the discovery thread; what they ask for follows in this object's thread, in order.
    // A start: devices of an earlier run are announced again.
    void forgetFinds();
    void beginRun();
    void endRun();

signals:
    void deviceDiscovered(Device *device);
    void removeItem(const QString &name);
    // A pass has ended.
    void passCompleted();
    void failed(const QString &error);

public slots:
    // In this object's thread: a pass under way is the last.
    void stop();

private slots:
    void forget();
    void begin();
    void end();
    // The worker's reports and its thread's end, connected by name.
    void launch();
    void onPassBegin();
    void onFound(const BLUETOOTH_DEVICE_INFO &deviceInfo, const QString &name);
    void onPassEnd();

private:
    void prepare();

    const DeviceDiscoveryAgentInterface *const m_backEnd;
    // Made at the first run, with no parent: the reaper may take them.
    BluetoothWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
    // The run wants the worker's loop; it starts once a pass of an earlier run, which may wait
    // for a stalled BlueZ, has ended.
    bool m_wanted = false;

    // The devices of the run, by address: paired devices keep theirs, while names repeat (every
    // HC-05 module is called so).
    struct ClassicDevice
    {
        QString name;
        QPointer<Device> device;
    };
    // A pass that fails without beginning ends on the marks of the one before.
    struct Mark
    {
        QString name;
        bool present;
    };
    QMap<quint64, Mark> m_seen;
    QMap<quint64, ClassicDevice> m_devices;
};

#endif // CLASSICSEARCH_H
