#include "devicediscoveryagentwindows.h"

#include "bluetoothledevice.h"
#include "bluetoothworker.h"
#include "bluezping.h"
#include "classicsearchreaper.h"
#include "logging.h"
#include "messages.h"
#include "qtcompat.h"
#include "serialbluetoothdevice.h"
#include "serialbluetoothdevicewindows.h"
#include "serialportannouncer.h"
#include "serialportprovider.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

// Calls a function, made in the main thread, in the thread it lives in with the number queued to
// it: a run hands over no more than that number, which Qt copies across threads.
class MainThreadCall : public QObject
{
    Q_OBJECT

public:
    explicit MainThreadCall(std::function<void(int)> function) : m_function(std::move(function)) { }

public slots:
    void call(int value) { m_function(value); }

private:
    const std::function<void(int)> m_function;
};

DeviceDiscoveryAgentWindows::DeviceDiscoveryAgentWindows(QObject *parent)
    : DeviceDiscoveryAgentInterface(parent), m_serialPorts(new SerialPortAnnouncer)
{
    // The worker's found() carries the record across threads.
    qRegisterMetaType<BLUETOOTH_DEVICE_INFO>("BLUETOOTH_DEVICE_INFO");
    qRegisterMetaType<BLUETOOTH_DEVICE_INFO>("BLUETOOTH_DEVICE_INFO_STRUCT");
    m_serialPorts->moveToThread(QCoreApplication::instance()->thread());
    // Direct: announced from the main thread, a device reaches the list before anything there
    // can destroy it.
    connect(m_serialPorts, &SerialPortAnnouncer::deviceDiscovered, this,
            &DeviceDiscoveryAgentInterface::deviceDiscovered, Qt::DirectConnection);
    connect(m_serialPorts, &SerialPortAnnouncer::removeItem, this,
            &DeviceDiscoveryAgentInterface::removeItem, Qt::DirectConnection);
    // The Qt agent lives in the main thread: a run that begins starts it there (see start()).
    // The contexts end with this back end, taking any start still queued with them.
    m_mainThreadContext.moveToThread(QCoreApplication::instance()->thread());
    m_lowEnergyStart = std::make_unique<MainThreadCall>([this](int run) {
        if (m_running && run == m_runs)
            runLowEnergyAgent();
    });
    m_lowEnergyStart->moveToThread(QCoreApplication::instance()->thread());
}

DeviceDiscoveryAgentWindows::~DeviceDiscoveryAgentWindows()
{
    endClassic();
    // Ordered after the end of the last run by the mutex (see start()).
    std::lock_guard<std::mutex> locker(m_mutex);
    delete m_devices;
    delete m_bluetoothAgent;
    delete m_serialPorts;
}

void DeviceDiscoveryAgentWindows::stop()
{
    bool running = true;
    if (!m_running.compare_exchange_strong(running, false))
        return;
    emit runningChanged();
    stopLowEnergyDiscovery();
    std::lock_guard<std::mutex> locker(m_mutex);
    m_stopRequested = true;
    if (m_worker)
        m_worker->stop();
}

DeviceListModel *DeviceDiscoveryAgentWindows::devices()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (!m_devices) {
        m_devices = new DeviceListModel(this, nullptr);
        m_devices->moveToThread(QCoreApplication::instance()->thread());
    }
    return m_devices;
}

QString DeviceDiscoveryAgentWindows::error() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_error;
}

void DeviceDiscoveryAgentWindows::start()
{
    prepare();
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_stopRequested = false;
    }

    // The model takes this back end's engine when it handles clearList(), in the main thread
    // where both live.
    emit clearList();
    m_serialPorts->startRun();
    forgetLowEnergyFinds();
    forgetClassicFinds();

    bool running = false;
    if (!m_running.compare_exchange_strong(running, true))
        return;
    emit runningChanged();
    // Queued behind this run's clearList(), so its finds land in the emptied list; left undone
    // once this run is over, even when the next one is already running by then.
    const int run = ++m_runs;
    QMetaObject::invokeMethod(m_lowEnergyStart.get(), "call", Qt::QueuedConnection,
                              Q_ARG(int, run));
    startClassic();

    while (!stopRequested()) {
        scanPorts();
        QEventLoop wait;
        QTimer::singleShot(refreshPause(), &wait, SLOT(quit()));
        wait.exec();
    }
    endClassicRun();
    bool stillRunning = false;
    {
        // Taken after the run's last use of its state, so whoever takes the mutex once the thread
        // has finished comes after the whole run, also for ThreadSanitizer, which cannot see
        // QThread::wait() synchronise in an uninstrumented Qt.
        std::lock_guard<std::mutex> locker(m_mutex);
        // A run ended by its thread before stop() could see it running still holds the flag.
        stillRunning = m_running.exchange(false);
    }
    if (stillRunning)
        emit runningChanged();
    moveToThread(QCoreApplication::instance()->thread());
}

void DeviceDiscoveryAgentWindows::stopDiscover()
{
    stop();
}

// Creates what a run needs and does not have yet.
void DeviceDiscoveryAgentWindows::prepare()
{
    devices();
    prepareClassic();
}

bool DeviceDiscoveryAgentWindows::stopRequested() const
{
    // The agent asks the thread itself to end a run that stop() could not see yet.
    if (QThread::currentThread()->isInterruptionRequested())
        return true;
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_stopRequested;
}

void DeviceDiscoveryAgentWindows::scanPorts()
{
    const QStringList ports = SerialPortProvider::instance()->portNames();
    qCDebug(lcDiscoveryAgent) << Q_FUNC_INFO << "Found" << ports.size() << "serial ports";
    if (ports.isEmpty()) {
        qWarning("DevicesPlugin: No serial ports found");
        return;
    }

    // A new list each pass: the main thread may still read the last one, whose buffer a cleared
    // list would write into again once that reader lets go, with nothing ordering the two.
    QStringList names;
    for (const QString &name : ports) {
        if (!names.contains(name))
            names.append(name);
    }
    m_portNames = names;
    m_serialPorts->portsListed(m_portNames);
}

void DeviceDiscoveryAgentWindows::onDeviceScanError(QBluetoothDeviceDiscoveryAgent::Error error)
{
    QString text;
    switch (error) {
    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
        text = Messages::AdapterPoweredOff;
        break;
    case QBluetoothDeviceDiscoveryAgent::InputOutputError:
        text = Messages::InputOutputError;
        break;
    default:
        text = Messages::UnknownError;
        break;
    }
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_error = text;
    }
    qCDebug(lcDiscoveryAgent) << Q_FUNC_INFO << qUtf8Printable(text);
    emit errorChanged();
}

// Runs in the main thread, where the Qt agent reports its finds directly: the devices are made
// where they live, and nothing they hold crosses threads.
void DeviceDiscoveryAgentWindows::onBtDeviceDiscovered(QBluetoothDeviceInfo deviceInfo)
{
    if (!deviceInfo.isValid())
        return;
    // Qt takes a device for a Low Energy one when BlueZ gives it no class of device, or a class
    // and a GATT service: a BR/EDR device of class 0, or one that offers GATT over SDP as every
    // bluetoothd does, too. The search scans Low Energy only, so such a device counts once it
    // has been seen in it, which gives it a signal strength; until then it is not reported.
    if ((deviceInfo.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)
        && deviceInfo.rssi() == 0)
        return;
    const QString name = deviceInfo.name();
    bool known = false;
    bool seen = false;
    QPointer<Device> listed;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        const auto entry = m_lowEnergyDevices.constFind(name);
        known = entry != m_lowEnergyDevices.cend();
        if (known)
            listed = entry.value();
        const quint64 address = deviceInfo.address().toUInt64();
        seen = m_seenLowEnergy.contains(address);
        m_seenLowEnergy.insert(address);
    }
    if (known) {
        if (!listed || listed->deviceType() != Device::DeviceType::DeviceTypeBluetoothLE)
            return;
        // Qt reports a peripheral again at each change of its signal strength, which reaches
        // onLowEnergyUpdated() too: a peripheral seen before takes over no device, and refreshes
        // its own only when more than its signal strength changed.
        auto *device = static_cast<BluetoothLEDevice *>(listed.data());
        const QBluetoothDeviceInfo current = device->deviceInfo();
        if (!seen || (current.address() == deviceInfo.address() && current != deviceInfo))
            device->setDeviceInfo(deviceInfo);
        return;
    }

    BluetoothLEDevice *device = nullptr;
    if (deviceInfo.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration) {
        device = new BluetoothLEDevice(deviceInfo, QString(), nullptr);
        device->setEngine(engine());
        device->moveToThread(QCoreApplication::instance()->thread());
    }
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_lowEnergyDevices.insert(name, device);
    }
    emit deviceDiscovered(device);
}

// A device seen before, with a new signal strength: the listed device that stands for that
// peripheral follows it. One that stands for another peripheral of the same name is left alone.
void DeviceDiscoveryAgentWindows::onLowEnergyUpdated(const QBluetoothDeviceInfo &deviceInfo,
                                                     QBluetoothDeviceInfo::Fields fields)
{
    if (!(fields & QBluetoothDeviceInfo::Field::RSSI) || !deviceInfo.isValid())
        return;
    QPointer<Device> listed;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        listed = m_lowEnergyDevices.value(deviceInfo.name());
    }
    if (!listed || listed->deviceType() != Device::DeviceType::DeviceTypeBluetoothLE)
        return;
    auto *device = static_cast<BluetoothLEDevice *>(listed.data());
    // BlueZ passes on every advertising report in Qt's filtered discovery, also of the same
    // strength.
    if (device->deviceInfo().address() == deviceInfo.address()
        && device->deviceInfo().rssi() != deviceInfo.rssi())
        device->setDeviceInfo(deviceInfo);
}

// The Qt agent searches without a time-out: its search ends only when stopped or failed.
void DeviceDiscoveryAgentWindows::onBtDiscoveryFinished() { }

// Started afresh at every start, in the main thread where it lives. Made and started, Qt's agent
// asks BlueZ with blocking calls in this thread: BlueZ is asked first, without blocking, whether
// it answers at all, so a daemon already stalled at the start costs this thread nothing.
void DeviceDiscoveryAgentWindows::runLowEnergyAgent()
{
    // A question still out starts the search once answered.
    if (m_bluezPing)
        return;
    m_bluezPing = new BluezPing(&m_mainThreadContext);
    connect(m_bluezPing, &BluezPing::finished, &m_mainThreadContext, [this](bool stalled) {
        m_bluezPing->deleteLater();
        m_bluezPing = nullptr;
        if (!running())
            return;
        if (stalled)
            runLowEnergyAgent();
        else
            startLowEnergyAgent();
    });
    m_bluezPing->send();
}

// Made at the first start that BlueZ answers, started afresh at each.
void DeviceDiscoveryAgentWindows::startLowEnergyAgent()
{
    if (!m_bluetoothAgent) {
        qRegisterMetaType<QBluetoothDeviceInfo>("QBluetoothDeviceInfo");
        qRegisterMetaType<QBluetoothDeviceDiscoveryAgent::Error>(
                "QBluetoothDeviceDiscoveryAgent::Error");
        m_bluetoothAgent = new QBluetoothDeviceDiscoveryAgent(nullptr);
        // Handled in the agent's thread, whichever thread this back end runs in.
        connect(m_bluetoothAgent, SIGNAL(deviceDiscovered(QBluetoothDeviceInfo)), this,
                SLOT(onBtDeviceDiscovered(QBluetoothDeviceInfo)), Qt::DirectConnection);
        connect(m_bluetoothAgent, SIGNAL(finished()), this, SLOT(onBtDiscoveryFinished()),
                Qt::DirectConnection);
        connect(m_bluetoothAgent, QtCompat::errorOccurred<QBluetoothDeviceDiscoveryAgent>(), this,
                &DeviceDiscoveryAgentWindows::onDeviceScanError, Qt::DirectConnection);
        connect(m_bluetoothAgent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                &DeviceDiscoveryAgentWindows::onLowEnergyUpdated, Qt::DirectConnection);
        // One search for the whole run: at its time-out Qt stops BlueZ's discovery, and nothing
        // is found and no signal strength changes after it.
        m_bluetoothAgent->setLowEnergyDiscoveryTimeout(0);
    }
    // A search still active from an earlier run would not report the devices it knows again.
    if (m_bluetoothAgent->isActive())
        m_bluetoothAgent->stop();
    // Low Energy only: an inquiry would find BR/EDR devices for Qt to take for Low Energy ones,
    // and share the radio with the scan.
    m_bluetoothAgent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

// A run starts afresh: finds of an earlier run are announced again.
void DeviceDiscoveryAgentWindows::forgetLowEnergyFinds()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_seenLowEnergy.clear();
    m_lowEnergyDevices.clear();
}

// Called in the main thread, like everything that touches the Qt agent.
void DeviceDiscoveryAgentWindows::stopLowEnergyDiscovery()
{
    if (m_bluetoothAgent && m_bluetoothAgent->isActive())
        m_bluetoothAgent->stop();
}

void DeviceDiscoveryAgentWindows::prepareClassic()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_worker)
        return;
    // Handled in the main thread, where the devices are made and live: the discovery thread
    // never holds a device that a script owner can destroy.
    m_worker = new BluetoothWorker;
    connect(m_worker, &BluetoothWorker::found, &m_mainThreadContext,
            [this](const BLUETOOTH_DEVICE_INFO &deviceInfo, const QString &name) {
                onClassicFound(deviceInfo, name);
            });
    connect(m_worker, &BluetoothWorker::clear, &m_mainThreadContext,
            [this] { onClassicPassBegin(); });
    connect(m_worker, &BluetoothWorker::doneScan, &m_mainThreadContext,
            [this] { onClassicPassEnd(); });
    connect(m_worker, &BluetoothWorker::errorChanged, &m_mainThreadContext,
            [this](const QString &error) { onClassicError(error); });
    m_workerThread = new QThread;
    m_workerThread->setObjectName(QStringLiteral("Classic Bluetooth search"));
    m_worker->moveToThread(m_workerThread);
    connect(m_workerThread, SIGNAL(started()), m_worker, SLOT(startWorker()));
    // The loop a run asked for while a pass of the previous run was still out.
    connect(m_workerThread, &QThread::finished, &m_mainThreadContext, [this] {
        std::lock_guard<std::mutex> locker(m_mutex);
        launchClassicLoop();
    });
    // Lives in the main thread, which deletes it, whichever thread made it.
    m_workerThread->moveToThread(QCoreApplication::instance()->thread());
}

void DeviceDiscoveryAgentWindows::startClassic()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_classicWanted = true;
    launchClassicLoop();
}

// Under m_mutex. Never waits for the worker thread: its pass may be waiting for a stalled BlueZ.
// A loop left in a thread told to quit would search without pausing, as every wait in it ends at
// once, so a thread still busy is let finish, and the loop starts anew after it.
void DeviceDiscoveryAgentWindows::launchClassicLoop()
{
    if (!m_classicWanted || m_workerThread->isRunning())
        return;
    m_worker->setInterval(refreshPause());
    m_worker->resume();
    m_workerThread->start(QThread::InheritPriority);
}

// Also when the run ends without stop(): a worker left running would search without a pause, as
// every wait in a thread told to quit ends at once.
void DeviceDiscoveryAgentWindows::endClassicRun()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_classicWanted = false;
    m_worker->stop();
    m_workerThread->quit();
}

// No search outlives the back end. A pass that still waits for BlueZ is not waited for: the
// reaper deletes the worker and its thread once it has ended, and what it reports reaches nobody.
void DeviceDiscoveryAgentWindows::endClassic()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (!m_worker)
        return;
    m_classicWanted = false;
    m_worker->stop();
    m_workerThread->quit();
    BluetoothWorker *worker = std::exchange(m_worker, nullptr);
    QThread *thread = std::exchange(m_workerThread, nullptr);
    if (thread->isRunning()) {
        ClassicSearchReaper::adopt(thread, worker);
        return;
    }
    thread->wait();
    delete worker;
    delete thread;
}

// A run starts afresh: devices of an earlier run are announced again.
void DeviceDiscoveryAgentWindows::forgetClassicFinds()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_seenClassic.clear();
    m_classicDevices.clear();
}

void DeviceDiscoveryAgentWindows::onClassicPassBegin()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_seenClassic.clear();
    for (auto device = m_classicDevices.cbegin(); device != m_classicDevices.cend(); ++device)
        m_seenClassic.insert(device.key(), {device->name, false});
}

void DeviceDiscoveryAgentWindows::onClassicFound(const BLUETOOTH_DEVICE_INFO &deviceInfo,
                                                 const QString &name)
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_seenClassic.insert(deviceInfo.Address, {name, true});
        // A device destroyed since its announcement counts as never announced.
        if (m_classicDevices.value(deviceInfo.Address).device)
            return;
    }
    auto *device = new SerialBluetoothDevice(new SerialBluetoothDeviceWindows(deviceInfo, name));
    device->setPairingStatus(Device::PairingStatus::PairingStatusPaired);
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_classicDevices.insert(deviceInfo.Address, {name, device});
    }
    emit deviceDiscovered(device);
}

void DeviceDiscoveryAgentWindows::onClassicPassEnd()
{
    // By name, as they leave the list.
    QMultiMap<QString, QPointer<Device>> gone;
    QVector<QPointer<Device>> namesakes;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        for (auto seen = m_seenClassic.cbegin(); seen != m_seenClassic.cend(); ++seen) {
            if (!seen->present)
                gone.insert(seen->name, m_classicDevices.take(seen.key()).device);
        }
        // The list removes by name: devices still paired that share a gone device's name leave
        // with it, and are listed again.
        for (const ClassicDevice &device : qAsConst(m_classicDevices)) {
            if (device.device && gone.contains(device.name))
                namesakes.append(device.device);
        }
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
    emit discoverDevicesCompleted();
}

void DeviceDiscoveryAgentWindows::onClassicError(const QString &error)
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_error = error;
    }
    emit errorChanged();
}

#include "devicediscoveryagentwindows.moc"
