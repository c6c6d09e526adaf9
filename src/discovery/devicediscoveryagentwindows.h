#ifndef DEVICEDISCOVERYAGENTWINDOWS_H
#define DEVICEDISCOVERYAGENTWINDOWS_H

#include "devicediscoveryagentinterface.h"

#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QStringList>

// The platform back end: polls the serial ports once per refresh interval in the thread the
// agent runs it in, and feeds the list model.
class DeviceDiscoveryAgentWindows : public DeviceDiscoveryAgentInterface
{
    Q_OBJECT

public:
    explicit DeviceDiscoveryAgentWindows(QObject *parent = nullptr);
    ~DeviceDiscoveryAgentWindows() override;

    void stop() override;
    DeviceListModel *devices() override;
    QString error() const override;

public slots:
    void start() override;

private slots:
    void stopDiscover();

private:
    void prepare();
    bool stopRequested() const;
    void scanPorts();

    DeviceListModel *m_devices = nullptr;
    QStringList m_portNames;
    QString m_error;
    bool m_stopRequested = false;
    // Guards m_stopRequested, m_error and the creation of m_devices.
    mutable QMutex m_mutex;
    QMap<QString, bool> m_seenPorts;
    // Devices handed to QML can be destroyed by their script owner: never keep a dangling one.
    QMap<QString, QPointer<Device>> m_portDevices;
};

#endif // DEVICEDISCOVERYAGENTWINDOWS_H
