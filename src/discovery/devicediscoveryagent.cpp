#include "devicediscoveryagent.h"

#include "devicediscoveryagentwindows.h"

#include <QThread>

DeviceDiscoveryAgent::DeviceDiscoveryAgent(QObject *parent)
    : QObject(parent), m_backEnd(new DeviceDiscoveryAgentWindows), m_thread(new QThread(this))
{
    connect(m_thread, &QThread::started, m_backEnd, &DeviceDiscoveryAgentInterface::start);
    connect(m_thread, &QThread::finished, this, &DeviceDiscoveryAgent::restartIfRequested);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::deviceDiscovered, this,
            &DeviceDiscoveryAgent::deviceDiscovered);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::discoverDevicesCompleted, this,
            &DeviceDiscoveryAgent::discoverDevicesCompleted);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::errorChanged, this,
            &DeviceDiscoveryAgent::errorChanged);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::runningChanged, this,
            &DeviceDiscoveryAgent::runningChanged);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::deviceFilterChanged, this,
            &DeviceDiscoveryAgent::deviceFilterChanged);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::sortCompareChanged, this,
            &DeviceDiscoveryAgent::sortCompareChanged);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::propertiesChanged, this,
            &DeviceDiscoveryAgent::propertiesChanged);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::refreshIntervalChanged, this,
            &DeviceDiscoveryAgent::refreshIntervalChanged);
    connect(m_backEnd, &DeviceDiscoveryAgentInterface::gpsdPortChanged, this,
            &DeviceDiscoveryAgent::gpsdPortChanged);
}

DeviceDiscoveryAgent::~DeviceDiscoveryAgent()
{
    stop();
    m_thread->wait();
    // The run is over and the back end is back in this thread; its model goes with it.
    delete m_backEnd;
}

int DeviceDiscoveryAgent::refreshInterval() const
{
    return m_backEnd->refreshInterval();
}

void DeviceDiscoveryAgent::setRefreshInterval(int refreshInterval)
{
    m_backEnd->setRefreshInterval(refreshInterval);
}

int DeviceDiscoveryAgent::gpsdPort() const
{
    return m_backEnd->gpsdPort();
}

void DeviceDiscoveryAgent::setGpsdPort(int port)
{
    m_backEnd->setGpsdPort(port);
}

QJSValue DeviceDiscoveryAgent::deviceFilter() const
{
    return m_backEnd->deviceFilter();
}

void DeviceDiscoveryAgent::setDeviceFilter(const QJSValue &deviceFilter)
{
    m_backEnd->setDeviceFilter(deviceFilter);
}

QJSValue DeviceDiscoveryAgent::sortCompare() const
{
    return m_backEnd->sortCompare();
}

void DeviceDiscoveryAgent::setSortCompare(const QJSValue &sortCompare)
{
    m_backEnd->setSortCompare(sortCompare);
}

DeviceListModel *DeviceDiscoveryAgent::devices() const
{
    return m_backEnd->devices();
}

bool DeviceDiscoveryAgent::running() const
{
    return m_backEnd->running();
}

QString DeviceDiscoveryAgent::error() const
{
    return m_backEnd->error();
}

QVariantMap DeviceDiscoveryAgent::properties() const
{
    return m_backEnd->properties();
}

void DeviceDiscoveryAgent::setProperties(const QVariantMap &properties)
{
    m_backEnd->setProperties(properties);
}

void DeviceDiscoveryAgent::start()
{
    if (m_stopping) {
        // Asked from a handler of the stop under way, whose run has not been told to end yet:
        // waiting for it here would never return. It starts again once that run has finished.
        m_restartRequested = true;
        return;
    }
    if (m_thread->isRunning()) {
        // A run is under way, or is starting: one discovery at a time.
        if (!m_thread->isInterruptionRequested())
            return;
        // The previous run was told to stop and ends at its next check.
        m_thread->wait();
    }
    // The model lives in this thread: made here, it is never handed over by the run.
    m_backEnd->devices();
    m_backEnd->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

void DeviceDiscoveryAgent::stop()
{
    m_restartRequested = false;
    m_stopping = true;
    if (m_backEnd->running())
        m_backEnd->stop();
    // Right after start() the run may not have set its running flag yet, so stop() above could
    // not reach it: the thread is told as well.
    if (m_thread->isRunning()) {
        m_thread->requestInterruption();
        m_thread->quit();
    }
    m_stopping = false;
}

QVariant DeviceDiscoveryAgent::propertyValue(QString key)
{
    return m_backEnd->propertyValue(key);
}

void DeviceDiscoveryAgent::setPropertyValue(QString key, QVariant value)
{
    m_backEnd->setPropertyValue(key, value);
}

void DeviceDiscoveryAgent::restartIfRequested()
{
    if (!m_restartRequested)
        return;
    m_restartRequested = false;
    start();
}

void DeviceDiscoveryAgent::classBegin() { }

void DeviceDiscoveryAgent::componentComplete()
{
    m_engine = qmlEngine(this);
    if (m_engine) {
        m_backEnd->setEngine(m_engine);
        DeviceDiscoveryAgentInterface::setComparisonEngine(m_engine);
    }
}
