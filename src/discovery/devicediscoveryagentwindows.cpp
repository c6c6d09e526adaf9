#include "devicediscoveryagentwindows.h"

#include "logging.h"
#include "serialportdevice.h"
#include "serialportprovider.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

DeviceDiscoveryAgentWindows::DeviceDiscoveryAgentWindows(QObject *parent)
    : DeviceDiscoveryAgentInterface(parent)
{
}

DeviceDiscoveryAgentWindows::~DeviceDiscoveryAgentWindows()
{
    delete m_devices;
}

void DeviceDiscoveryAgentWindows::stop()
{
    bool running = true;
    if (!m_running.compare_exchange_strong(running, false))
        return;
    emit runningChanged();
    QMutexLocker locker(&m_mutex);
    m_stopRequested = true;
}

DeviceListModel *DeviceDiscoveryAgentWindows::devices()
{
    QMutexLocker locker(&m_mutex);
    if (!m_devices) {
        m_devices = new DeviceListModel(this, nullptr);
        m_devices->moveToThread(QCoreApplication::instance()->thread());
    }
    return m_devices;
}

QString DeviceDiscoveryAgentWindows::error() const
{
    QMutexLocker locker(&m_mutex);
    return m_error;
}

void DeviceDiscoveryAgentWindows::start()
{
    prepare();
    {
        QMutexLocker locker(&m_mutex);
        m_stopRequested = false;
    }

    // The model and the engine belong to the main thread: the engine is handed over there,
    // ahead of clearList().
    DeviceListModel *model = devices();
    QMetaObject::invokeMethod(
            model, [this, model] { model->setEngine(engine()); }, Qt::QueuedConnection);
    emit clearList();
    m_seenPorts.clear();
    m_portDevices.clear();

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
    // A run ended by its thread before stop() could see it running still holds the flag.
    if (m_running.exchange(false))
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
    QMutexLocker locker(&m_mutex);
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
    for (auto device = m_portDevices.cbegin(); device != m_portDevices.cend(); ++device)
        m_seenPorts.insert(device.key(), false);
    for (const QString &name : qAsConst(m_portNames))
        m_seenPorts.insert(name, true);

    for (auto port = m_seenPorts.cbegin(); port != m_seenPorts.cend(); ++port) {
        const QString &name = port.key();
        if (!port.value()) {
            m_portDevices.remove(name);
            emit removeItem(name);
        } else if (!m_portDevices.value(name)) {
            // forPort() hands out parentless devices that already live in the main thread. A
            // device destroyed since its announcement counts as never announced.
            Device *device = SerialPortDevice::forPort(name, 4800, nullptr);
            m_portDevices.insert(name, device);
            emit deviceDiscovered(device);
        }
    }
    m_seenPorts.clear();
}
