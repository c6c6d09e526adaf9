#include "devicediscoveryagentwindows.h"

#include "classicsearch.h"
#include "gpsdsearch.h"
#include "logging.h"
#include "lowenergysearch.h"
#include "serialportannouncer.h"
#include "serialportprovider.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

DeviceDiscoveryAgentWindows::DeviceDiscoveryAgentWindows(QObject *parent)
    : DeviceDiscoveryAgentInterface(parent),
      m_serialPorts(new SerialPortAnnouncer),
      m_lowEnergy(new LowEnergySearch(this)),
      m_classic(new ClassicSearch(this)),
      m_gpsd(new GpsdSearch)
{
    QThread *mainThread = QCoreApplication::instance()->thread();
    m_serialPorts->moveToThread(mainThread);
    m_lowEnergy->moveToThread(mainThread);
    m_classic->moveToThread(mainThread);
    m_gpsd->moveToThread(mainThread);
    // Direct: announced in the main thread, a device reaches the list before anything there can
    // destroy it.
    connect(m_serialPorts, &SerialPortAnnouncer::deviceDiscovered, this,
            &DeviceDiscoveryAgentInterface::deviceDiscovered, Qt::DirectConnection);
    connect(m_serialPorts, &SerialPortAnnouncer::removeItem, this,
            &DeviceDiscoveryAgentInterface::removeItem, Qt::DirectConnection);
    connect(m_lowEnergy, &LowEnergySearch::deviceDiscovered, this,
            &DeviceDiscoveryAgentInterface::deviceDiscovered, Qt::DirectConnection);
    connect(m_lowEnergy, &LowEnergySearch::failed, this, &DeviceDiscoveryAgentWindows::setError,
            Qt::DirectConnection);
    connect(m_classic, &ClassicSearch::deviceDiscovered, this,
            &DeviceDiscoveryAgentInterface::deviceDiscovered, Qt::DirectConnection);
    connect(m_classic, &ClassicSearch::removeItem, this,
            &DeviceDiscoveryAgentInterface::removeItem, Qt::DirectConnection);
    connect(m_classic, &ClassicSearch::passCompleted, this,
            &DeviceDiscoveryAgentInterface::discoverDevicesCompleted, Qt::DirectConnection);
    connect(m_classic, &ClassicSearch::failed, this, &DeviceDiscoveryAgentWindows::setError,
            Qt::DirectConnection);
    connect(m_gpsd, &GpsdSearch::deviceDiscovered, this,
            &DeviceDiscoveryAgentInterface::deviceDiscovered, Qt::DirectConnection);
    connect(m_gpsd, &GpsdSearch::removeItem, this, &DeviceDiscoveryAgentInterface::removeItem,
            Qt::DirectConnection);
}

DeviceDiscoveryAgentWindows::~DeviceDiscoveryAgentWindows()
{
    // Ordered after the end of the last run by the mutex (see start()).
    std::lock_guard<std::mutex> locker(m_mutex);
    delete m_gpsd;
    delete m_classic;
    delete m_lowEnergy;
    delete m_serialPorts;
    delete m_devices;
}

void DeviceDiscoveryAgentWindows::stop()
{
    bool running = true;
    if (!m_running.compare_exchange_strong(running, false))
        return;
    emit runningChanged();
    // At once when called in the main thread: a pass under way is the classic search's last.
    QMetaObject::invokeMethod(m_lowEnergy, "stop");
    QMetaObject::invokeMethod(m_classic, "stop");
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
    devices();
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_stopRequested = false;
    }

    // The model takes this back end's engine when it handles clearList(), in the main thread
    // where both live; the helpers forget their finds behind it, so the run's land in the emptied
    // list.
    emit clearList();
    m_serialPorts->startRun();
    m_lowEnergy->forgetFinds();
    m_classic->forgetFinds();
    m_gpsd->forgetFinds();

    bool running = false;
    if (!m_running.compare_exchange_strong(running, true))
        return;
    emit runningChanged();
    m_lowEnergy->beginRun();
    m_classic->beginRun();

    while (!stopRequested()) {
        m_gpsd->look(gpsdPort());
        scanPorts();
        QEventLoop wait;
        QTimer::singleShot(refreshPause(), &wait, SLOT(quit()));
        wait.exec();
    }
    m_lowEnergy->endRun();
    m_classic->endRun();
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

// In the main thread, where the searches report their errors.
void DeviceDiscoveryAgentWindows::setError(const QString &error)
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_error = error;
    }
    emit errorChanged();
}
