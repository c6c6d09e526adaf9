#ifndef DEVICEDISCOVERYAGENTINTERFACE_H
#define DEVICEDISCOVERYAGENTINTERFACE_H

#include "devicelistmodel.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <atomic>

class Device;

// The discovery back end: keeps what QML sets through the agent, evaluates the QML filter and
// ordering functions, and declares what a platform back end reports.
class DeviceDiscoveryAgentInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DeviceListModel *devices READ devices NOTIFY devicesChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit DeviceDiscoveryAgentInterface(QObject *parent = nullptr);

    virtual void stop() = 0;
    virtual DeviceListModel *devices() = 0;
    virtual QString error() const = 0;

    bool running() const;
    QQmlEngine *engine() const;
    void setEngine(QQmlEngine *engine);

    int refreshInterval() const;
    void setRefreshInterval(int refreshInterval);
    // The pause a run waits between two passes: the refresh interval, or the default one while
    // the interval is not a positive number of milliseconds.
    int refreshPause() const;
    static constexpr int DefaultRefreshInterval = 1000;
    // The port a gpsd on this computer answers on; 0 looks for none. The default may come from
    // the environment (CORVINA_GPSD_PORT).
    int gpsdPort() const;
    void setGpsdPort(int port);
    static constexpr int DefaultGpsdPort = 2947;
    QJSValue deviceFilter() const;
    void setDeviceFilter(const QJSValue &deviceFilter);
    QJSValue sortCompare() const;
    void setSortCompare(const QJSValue &sortCompare);
    QVariantMap properties() const;
    void setProperties(const QVariantMap &properties);

    Q_INVOKABLE QVariant propertyValue(const QString &key) const;
    Q_INVOKABLE void setPropertyValue(const QString &key, const QVariant &value);

    QVariant filterDevice(Device *device);
    static bool compareDevices(Device *a, Device *b);
    // Orders devices as compareDevices() would, converting each device to a script value once.
    static void sortDevices(QList<QPointer<Device>> &devices);
    // Where `device` goes in `devices`, which the comparison is known to order: behind every
    // device it does not come before, found by binary search. -1 when the comparison contradicts
    // itself there.
    static int insertionIndex(const QList<QPointer<Device>> &devices, Device *device);
    // Counts changes of the comparison function and engine: an order found under one count is
    // not known to hold under another.
    static qint64 comparisonRevision();

    // The engine whose conversions every list's sort uses; the agent that completes last sets it.
    static void setComparisonEngine(QQmlEngine *engine);

signals:
    void deviceDiscovered(Device *device);
    void discoverDevicesCompleted();
    void errorChanged();
    void devicesChanged();
    void deviceFilterChanged();
    void refreshIntervalChanged();
    void gpsdPortChanged();
    void runningChanged();
    void stopDiscovery();
    void clearList();
    void removeItem(QString name);
    void sortCompareChanged();
    void propertiesChanged();

public slots:
    virtual void start() = 0;

protected:
    // Written by start() in the discovery thread and by stop() in the caller's thread.
    std::atomic<bool> m_running {false};

private:
    QPointer<QQmlEngine> m_engine;
    QJSValue m_sortCompare;
    QJSValue m_deviceFilter;
    // Read by the run loop in the discovery thread.
    std::atomic<int> m_refreshInterval {DefaultRefreshInterval};
    std::atomic<int> m_gpsdPort;
    QVariantMap m_properties;
};

#endif // DEVICEDISCOVERYAGENTINTERFACE_H
