#include "devicediscoveryagentwindows.h"

#include "bluetoothledevice.h"
#include "logging.h"
#include "messages.h"
#include "serialportannouncer.h"
#include "serialportprovider.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

DeviceDiscoveryAgentWindows::DeviceDiscoveryAgentWindows(QObject *parent)
    : DeviceDiscoveryAgentInterface(parent), m_serialPorts(new SerialPortAnnouncer)
{
    m_serialPorts->moveToThread(QCoreApplication::instance()->thread());
    // Direct: announced from the main thread, a device reaches the list before anything there
    // can destroy it.
    connect(m_serialPorts, &SerialPortAnnouncer::deviceDiscovered, this,
            &DeviceDiscoveryAgentInterface::deviceDiscovered, Qt::DirectConnection);
    connect(m_serialPorts, &SerialPortAnnouncer::removeItem, this,
            &DeviceDiscoveryAgentInterface::removeItem, Qt::DirectConnection);
    // The Qt agent lives in the main thread: a run that begins starts it there. The context
    // ends with this back end, taking any start still queued with it.
    m_mainThreadContext.moveToThread(QCoreApplication::instance()->thread());
    connect(
            this, &DeviceDiscoveryAgentInterface::runningChanged, &m_mainThreadContext,
            [this] {
                if (running())
                    runLowEnergyAgent();
            },
            Qt::QueuedConnection);
}

DeviceDiscoveryAgentWindows::~DeviceDiscoveryAgentWindows()
{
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

    bool running = false;
    if (!m_running.compare_exchange_strong(running, true))
        return;
    emit runningChanged();

    while (!stopRequested()) {
        scanPorts();
        QEventLoop wait;
        QTimer::singleShot(refreshInterval(), &wait, SLOT(quit()));
        wait.exec();
    }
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

    m_portNames.clear();
    for (const QString &name : ports) {
        if (!m_portNames.contains(name))
            m_portNames.append(name);
    }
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
    const QString name = deviceInfo.name();
    bool known = false;
    QPointer<Device> listed;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        const auto entry = m_lowEnergyDevices.constFind(name);
        known = entry != m_lowEnergyDevices.cend();
        if (known)
            listed = entry.value();
        m_seenLowEnergy.insert(name, true);
    }
    if (known) {
        if (listed && listed->deviceType() == Device::DeviceType::DeviceTypeBluetoothLE)
            static_cast<BluetoothLEDevice *>(listed.data())->setDeviceInfo(deviceInfo);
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

// The Qt agent searches once per start; its end changes nothing.
void DeviceDiscoveryAgentWindows::onBtDiscoveryFinished() { }

// Made at the first start and started at every start, in the main thread where it lives.
void DeviceDiscoveryAgentWindows::runLowEnergyAgent()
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
        connect(m_bluetoothAgent, SIGNAL(error(QBluetoothDeviceDiscoveryAgent::Error)), this,
                SLOT(onDeviceScanError(QBluetoothDeviceDiscoveryAgent::Error)),
                Qt::DirectConnection);
    }
    if (!m_bluetoothAgent->isActive())
        m_bluetoothAgent->start();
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
