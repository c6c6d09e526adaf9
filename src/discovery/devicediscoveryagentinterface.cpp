#include "devicediscoveryagentinterface.h"

#include "device.h"
#include "naturalmergesort_p.h"

namespace {

// Shared by every agent and every list: the last sortCompare set anywhere, and the engine of the
// agent that completed last. Both are used in the main thread only.
struct Comparison
{
    QJSValue function;
    QPointer<QQmlEngine> engine;
    qint64 revision = 0;
};

// CORVINA_GPSD_PORT, when it holds a number, replaces gpsd's own port as the default: 0 on a
// computer whose gpsd is not to be listed, as under the module's tests.
int initialGpsdPort()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("CORVINA_GPSD_PORT", &ok);
    return ok ? port : DeviceDiscoveryAgentInterface::DefaultGpsdPort;
}

Comparison &comparison()
{
    static Comparison shared;
    return shared;
}

// sortCompare is a less-than predicate: only a boolean true means "comes before".
bool comesBefore(const QJSValue &answer)
{
    return answer.isBool() && answer.toBool();
}

// What a deviceFilter answered: true, a non-zero number or a numeric text other than 0 keeps the
// device; anything else, no answer included, drops it.
QVariant filterAnswer(const QJSValue &result)
{
    if (result.isUndefined() || result.isNull())
        return {};
    if (result.isBool())
        return result.toBool();
    if (result.isNumber())
        return result.toNumber() != 0;
    const QVariant value = result.toVariant();
    if (value.canConvert<double>())
        return value.toDouble() != 0;
    return {};
}

// A script value outlives its engine as undefined, and copying it then would crash: values are
// tested before they are copied.
QJSValue copyOf(const QJSValue &value)
{
    return value.isUndefined() ? QJSValue() : value;
}

QJSValue scriptValue(QQmlEngine *engine, Device *device)
{
    return engine->toScriptValue(static_cast<QObject *>(device));
}

} // namespace

DeviceDiscoveryAgentInterface::DeviceDiscoveryAgentInterface(QObject *parent)
    : QObject(parent), m_gpsdPort(initialGpsdPort())
{
}

bool DeviceDiscoveryAgentInterface::running() const
{
    return m_running;
}

QQmlEngine *DeviceDiscoveryAgentInterface::engine() const
{
    return m_engine;
}

void DeviceDiscoveryAgentInterface::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
}

int DeviceDiscoveryAgentInterface::refreshInterval() const
{
    return m_refreshInterval;
}

void DeviceDiscoveryAgentInterface::setRefreshInterval(int refreshInterval)
{
    // 0 would search without a pause and a negative pause would end the searches: neither is
    // what anyone asks for.
    if (refreshInterval <= 0)
        qWarning("DevicesPlugin: refreshInterval %d is not a positive number of milliseconds, "
                 "%d is used",
                 refreshInterval, DefaultRefreshInterval);
    m_refreshInterval = refreshInterval;
    emit refreshIntervalChanged();
}

int DeviceDiscoveryAgentInterface::refreshPause() const
{
    const int interval = m_refreshInterval;
    return interval > 0 ? interval : DefaultRefreshInterval;
}

int DeviceDiscoveryAgentInterface::gpsdPort() const
{
    return m_gpsdPort;
}

void DeviceDiscoveryAgentInterface::setGpsdPort(int port)
{
    if (m_gpsdPort.exchange(port) != port)
        emit gpsdPortChanged();
}

QJSValue DeviceDiscoveryAgentInterface::deviceFilter() const
{
    return copyOf(m_deviceFilter);
}

void DeviceDiscoveryAgentInterface::setDeviceFilter(const QJSValue &deviceFilter)
{
    if (deviceFilter.strictlyEquals(m_deviceFilter))
        return;
    m_deviceFilter = deviceFilter;
    emit deviceFilterChanged();
}

QJSValue DeviceDiscoveryAgentInterface::sortCompare() const
{
    return copyOf(m_sortCompare);
}

void DeviceDiscoveryAgentInterface::setSortCompare(const QJSValue &sortCompare)
{
    if (sortCompare.strictlyEquals(m_sortCompare))
        return;
    m_sortCompare = sortCompare;
    comparison().function = sortCompare;
    ++comparison().revision;
    emit sortCompareChanged();
}

QVariantMap DeviceDiscoveryAgentInterface::properties() const
{
    return m_properties;
}

void DeviceDiscoveryAgentInterface::setProperties(const QVariantMap &properties)
{
    m_properties = properties;
    emit propertiesChanged();
}

QVariant DeviceDiscoveryAgentInterface::propertyValue(const QString &key) const
{
    return m_properties.value(key);
}

void DeviceDiscoveryAgentInterface::setPropertyValue(const QString &key, const QVariant &value)
{
    QVariant &stored = m_properties[key];
    if (stored == value)
        return;
    stored = value;
    emit propertiesChanged();
}

QVariant DeviceDiscoveryAgentInterface::filterDevice(Device *device)
{
    if (!m_deviceFilter.isCallable())
        return filterAnswer(m_deviceFilter);
    if (!m_engine)
        return {};
    QJSValue filter = m_deviceFilter;
    return filterAnswer(filter.call({scriptValue(m_engine, device)}));
}

bool DeviceDiscoveryAgentInterface::compareDevices(Device *a, Device *b)
{
    QQmlEngine *engine = comparison().engine;
    if (!comparison().function.isCallable() || !engine)
        return false;
    QJSValue function = comparison().function;
    return comesBefore(function.call({scriptValue(engine, a), scriptValue(engine, b)}));
}

void DeviceDiscoveryAgentInterface::sortDevices(QList<QPointer<Device>> &devices)
{
    QQmlEngine *engine = comparison().engine;
    // Without a function every comparison answers false, which keeps the order as it is.
    if (!comparison().function.isCallable() || !engine || devices.size() < 2)
        return;
    QJSValue function = comparison().function;

    // The script may change the list while it compares; the sort works on a copy.
    const QList<QPointer<Device>> unsorted = devices;
    QJSValueList values;
    values.reserve(unsorted.size());
    for (const QPointer<Device> &device : unsorted)
        values.append(scriptValue(engine, device));

    const QVector<int> order = naturalMergeSort(unsorted.size(), [&](int a, int b) {
        return comesBefore(function.call({values.at(a), values.at(b)}));
    });
    QList<QPointer<Device>> sorted;
    sorted.reserve(order.size());
    for (int index : order)
        sorted.append(unsorted.at(index));
    devices = sorted;
}

int DeviceDiscoveryAgentInterface::insertionIndex(const QList<QPointer<Device>> &devices,
                                                  Device *device)
{
    QQmlEngine *engine = comparison().engine;
    if (!comparison().function.isCallable() || !engine)
        return devices.size();
    QJSValue function = comparison().function;
    const auto before = [&function](const QJSValue &a, const QJSValue &b) {
        return comesBefore(function.call({a, b}));
    };

    const QJSValue arriving = scriptValue(engine, device);
    int lo = 0;
    int hi = devices.size();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (before(arriving, scriptValue(engine, devices.at(mid))))
            hi = mid;
        else
            lo = mid + 1;
    }
    // The device found to come behind the arriving one must not also come before it.
    if (lo < devices.size() && before(scriptValue(engine, devices.at(lo)), arriving))
        return -1;
    return lo;
}

qint64 DeviceDiscoveryAgentInterface::comparisonRevision()
{
    return comparison().revision;
}

void DeviceDiscoveryAgentInterface::setComparisonEngine(QQmlEngine *engine)
{
    if (comparison().engine == engine)
        return;
    comparison().engine = engine;
    ++comparison().revision;
}
