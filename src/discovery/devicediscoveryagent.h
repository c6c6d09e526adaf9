#ifndef DEVICEDISCOVERYAGENT_H
#define DEVICEDISCOVERYAGENT_H

#include "device.h"
#include "devicelistmodel.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

QT_BEGIN_NAMESPACE
class QThread;
QT_END_NAMESPACE

class DeviceDiscoveryAgentInterface;

// The QML element that finds devices: it runs the platform back end in a thread of its own,
// forwards its properties to it and relays what it reports.
class DeviceDiscoveryAgent : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int refreshInterval READ refreshInterval WRITE setRefreshInterval NOTIFY
                       refreshIntervalChanged)
    Q_PROPERTY(int gpsdPort READ gpsdPort WRITE setGpsdPort NOTIFY gpsdPortChanged)
    Q_PROPERTY(QJSValue deviceFilter READ deviceFilter WRITE setDeviceFilter NOTIFY
                       deviceFilterChanged)
    Q_PROPERTY(QJSValue sortCompare READ sortCompare WRITE setSortCompare NOTIFY sortCompareChanged)
    Q_PROPERTY(DeviceListModel *devices READ devices NOTIFY devicesChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QVariantMap properties READ properties WRITE setProperties NOTIFY propertiesChanged)

public:
    enum DeviceFilter { None = 0, Bluetooth = 1, SerialPort = 2, USB = 4 };
    Q_ENUM(DeviceFilter)

    explicit DeviceDiscoveryAgent(QObject *parent = nullptr);
    ~DeviceDiscoveryAgent() override;

    int refreshInterval() const;
    void setRefreshInterval(int refreshInterval);
    int gpsdPort() const;
    void setGpsdPort(int port);
    QJSValue deviceFilter() const;
    void setDeviceFilter(const QJSValue &deviceFilter);
    QJSValue sortCompare() const;
    void setSortCompare(const QJSValue &sortCompare);
    DeviceListModel *devices() const;
    bool running() const;
    QString error() const;
    QVariantMap properties() const;
    void setProperties(const QVariantMap &properties);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE QVariant propertyValue(QString key);
    Q_INVOKABLE void setPropertyValue(QString key, QVariant value);

    void classBegin() override;
    void componentComplete() override;

signals:
    void devicesChanged();
    void deviceDiscovered(Device *device);
    void discoverDevicesCompleted();
    void deviceFilterChanged();
    void sortCompareChanged();
    void refreshIntervalChanged();
    void gpsdPortChanged();
    void errorChanged();
    void runningChanged();
    void propertiesChanged();

private:
    void restartIfRequested();

    DeviceDiscoveryAgentInterface *m_backEnd = nullptr;
    QPointer<QQmlEngine> m_engine;
    QThread *m_thread = nullptr;
    // stop() is under way: its runningChanged() handlers run before the run is told to end.
    bool m_stopping = false;
    // A start() asked for during a stop, made once the stopping run has finished.
    bool m_restartRequested = false;
};

#endif // DEVICEDISCOVERYAGENT_H
