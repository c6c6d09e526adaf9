#ifndef DEVICELISTMODEL_P_H
#define DEVICELISTMODEL_P_H

#include <QHash>
#include <QObject>
#include <QVector>

class Device;
class DevicePropertyWatcher;

// Hears every signal of the devices given to it, each through one connection, and tells its
// watcher which device sent which.
class DeviceSignalGroup : public QObject
{
    Q_OBJECT

public:
    explicit DeviceSignalGroup(DevicePropertyWatcher *watcher);

private slots:
    void onSignal();

private:
    DevicePropertyWatcher *m_watcher;
};

// Tells when a watched device changes a property that a filter or a comparison may read (every
// property with a change signal that its kind declares, except the data it receives and sends)
// and when it is destroyed. A device costs one connection, to all its signals: a connection for
// each change signal would cost a list of thousands of devices several times the devices.
class DevicePropertyWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(Device *device);
    void unwatch(Device *device);

signals:
    void propertyChanged(Device *device);
    void deviceDestroyed();

private:
    friend class DeviceSignalGroup;

    // Finding the sender of a signal takes a receiver time in the number of its senders: each
    // group hears a share of the devices.
    static constexpr int Groups = 64;

    DeviceSignalGroup *group(const Device *device, bool create);
    void onSignal(QObject *sender, int signal);
    // Whether `signal` (a method index) tells of a change that a filter or comparison may read.
    bool isWatched(const QMetaObject *type, int signal);

    QVector<DeviceSignalGroup *> m_groups = QVector<DeviceSignalGroup *>(Groups, nullptr);
    // The method indexes of the watched change signals of each type, looked up once per type.
    QHash<const QMetaObject *, QVector<int>> m_notifySignals;
};

#endif // DEVICELISTMODEL_P_H
