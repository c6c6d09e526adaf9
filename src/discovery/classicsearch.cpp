#include "classicsearch.h"

#include "bluetoothworker.h"
#include "classicsearchreaper.h"
#include "devicediscoveryagentinterface.h"
#include "serialbluetoothdevice.h"
#include "serialbluetoothdevicewindows.h"

#include <QMultiMap>
#include <QThread>
#include <QVector>

#include <utility>

ClassicSearch::ClassicSearch(const DeviceDiscoveryAgentInterface *backEnd, QObject *parent)
    : QObject(parent), m_backEnd(backEnd)
{
}

// No search outlives its back end. A pass that still waits for BlueZ is not waited for: the
// reaper deletes the worker and its thread once it has ended, and what it reports reaches nobody.
ClassicSearch::~ClassicSearch()
{
    if (!m_worker)
        return;
    m_worker->stop();
    m_thread->quit();
    if (m_thread->isRunning()) {
        ClassicSearchReaper::adopt(m_thread, m_worker);
        return;
    }
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

// Each posted by name and queued even from this thread, so they keep their order behind the
// run's clearList(), and no functor made in the discovery thread is read in this one.
void ClassicSearch::forgetFinds()
{
    QMetaObject::invokeMethod(this, "forget", Qt::QueuedConnection);
}

void ClassicSearch::beginRun()
{
    QMetaObject::invokeMethod(this, "begin", Qt::QueuedConnection);
}

void ClassicSearch::endRun()
{
    QMetaObject::invokeMethod(this, "end", Qt::QueuedConnection);
}

void ClassicSearch::stop()
{
    if (m_worker)
        m_worker->stop();
}

void ClassicSearch::forget()
{
    m_seen.clear();
    m_devices.clear();
}

void ClassicSearch::begin()
{
    prepare();
    m_wanted = true;
    launch();
}

// Also when the run ends without stop(): a worker left running would search without a pause, as
// every wait in a thread told to quit ends at once.
void ClassicSearch::end()
{
    m_wanted = false;
    if (!m_worker)
        return;
    m_worker->stop();
    m_thread->quit();
}

void ClassicSearch::prepare()
{
    if (m_worker)
        return;
    m_worker = new BluetoothWorker;
    // Queued from the worker's thread, and by name: Qt 5 leaves a functor's slot object behind
    // when the search is destroyed while the other thread queues a report to it, as it does when
    // the thread ends at the search's stop.
    connect(m_worker, SIGNAL(found(BLUETOOTH_DEVICE_INFO, QString)), this,
            SLOT(onFound(BLUETOOTH_DEVICE_INFO, QString)));
    connect(m_worker, SIGNAL(clear()), this, SLOT(onPassBegin()));
    connect(m_worker, SIGNAL(doneScan()), this, SLOT(onPassEnd()));
    connect(m_worker, SIGNAL(errorChanged(QString)), this, SIGNAL(failed(QString)));
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("Classic Bluetooth search"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, SIGNAL(started()), m_worker, SLOT(startWorker()));
    // The loop a run asked for while a pass of the previous run was still out.
    connect(m_thread, SIGNAL(finished()), this, SLOT(launch()));
}

// Never waits for the worker's thread: its pass may be waiting for a stalled BlueZ. A loop left
// in a thread told to quit would search without pausing, as every wait in it ends at once, so a
// thread still busy is let finish, and the loop starts anew after it.
void ClassicSearch::launch()
{
    if (!m_wanted || m_thread->isRunning())
        return;
    m_worker->setInterval(m_backEnd->refreshPause());
    m_worker->resume();
    m_thread->start(QThread::InheritPriority);
}

void ClassicSearch::onPassBegin()
{
    m_seen.clear();
    for (auto device = m_devices.cbegin(); device != m_devices.cend(); ++device)
        m_seen.insert(device.key(), {device->name, false});
}

void ClassicSearch::onFound(const BLUETOOTH_DEVICE_INFO &deviceInfo, const QString &name)
{
    m_seen.insert(deviceInfo.Address, {name, true});
    // A device destroyed since its announcement counts as never announced.
    if (m_devices.value(deviceInfo.Address).device)
        return;
    auto *device = new SerialBluetoothDevice(new SerialBluetoothDeviceWindows(deviceInfo, name));
    device->setPairingStatus(Device::PairingStatus::PairingStatusPaired);
    m_devices.insert(deviceInfo.Address, {name, device});
    emit deviceDiscovered(device);
}

void ClassicSearch::onPassEnd()
{
    // By name, as they leave the list.
    QMultiMap<QString, QPointer<Device>> gone;
    for (auto seen = m_seen.cbegin(); seen != m_seen.cend(); ++seen) {
        if (!seen->present)
            gone.insert(seen->name, m_devices.take(seen.key()).device);
    }
    // The list removes by name: devices still paired that share a gone device's name leave with
    // it, and are listed again.
    QVector<QPointer<Device>> namesakes;
    for (const ClassicDevice &device : qAsConst(m_devices)) {
        if (device.device && gone.contains(device.name))
            namesakes.append(device.device);
    }
    const QStringList names = gone.uniqueKeys();
    for (const QString &name : names) {
        // Blocks until its link is down, so the device leaves the list disconnected.
        for (const QPointer<Device> &device : gone.values(name)) {
            if (device)
                device->setConnected(false);
        }
        emit removeItem(name);
    }
    for (const QPointer<Device> &device : qAsConst(namesakes)) {
        if (device)
            emit deviceDiscovered(device);
    }
    emit passCompleted();
}
