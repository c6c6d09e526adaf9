#include "devicediscoveryagentwindows.h"

#include "logging.h"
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
}

DeviceDiscoveryAgentWindows::~DeviceDiscoveryAgentWindows()
{
    // Ordered after the end of the last run by the mutex (see start()).
    std::lock_guard<std::mutex> locker(m_mutex);
    delete m_devices;
    delete m_serialPorts;
}

void DeviceDiscoveryAgentWindows::stop()
{
    bool running = true;
    if (!m_running.compare_exchange_strong(running, false))
        return;
    emit runningChanged();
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
