#ifndef DEVICEDISCOVERYAGENTWINDOWS_H
#define DEVICEDISCOVERYAGENTWINDOWS_H

#include "devicediscoveryagentinterface.h"

#include <QString>
#include <QStringList>

#include <mutex>

class ClassicSearch;
class GpsdSearch;
class LowEnergySearch;
class SerialPortAnnouncer;

// The platform back end (named for the platform the module was first written for; here it runs on
// BlueZ): its run polls the serial ports once per refresh interval in the thread the agent runs it
// in. What the main thread touches has a helper of its own there: the serial ports' announcer, the
// Low Energy search, the classic search and the look for gpsd, which the run only tells when it
// starts and ends, or that a pass is due.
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

private:
    bool stopRequested() const;
    void scanPorts();
    void setError(const QString &error);

    // The run's own: touched in the discovery thread only.
    QStringList m_portNames;

    // Guards m_stopRequested, m_error and the creation of m_devices. A std::mutex rather than a
    // QMutex: ThreadSanitizer does not see the futex a QMutex of an uninstrumented Qt waits on.
    mutable std::mutex m_mutex;
    bool m_stopRequested = false;
    QString m_error;
    DeviceListModel *m_devices = nullptr;

    // In the main thread, made with the back end and deleted with it.
    SerialPortAnnouncer *const m_serialPorts;
    LowEnergySearch *const m_lowEnergy;
    ClassicSearch *const m_classic;
    GpsdSearch *const m_gpsd;
};

#endif // DEVICEDISCOVERYAGENTWINDOWS_H
