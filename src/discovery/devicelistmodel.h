#ifndef DEVICELISTMODEL_H
#define DEVICELISTMODEL_H

#include "device.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QQmlEngine>

class DeviceDiscoveryAgentInterface;
class DevicePropertyWatcher;

// The devices a discovery back end has found, filtered and ordered by the agent's QML functions.
// It lists devices without owning them: a device that is destroyed elsewhere (for instance by the
// engine that owned its script wrapper) is never touched again and leaves the list at its next
// change. While the order is known to hold, an arrival is placed by binary search; a change of a
// listed device's properties sorts the list again once the events of that turn are handled.
class DeviceListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum DeviceListModelRoles {
        AddressRole = Qt::UserRole + 1,
        NameRole,
        DeviceTypeRole,
        ConnectedRole
    };
    Q_ENUM(DeviceListModelRoles)

    DeviceListModel(DeviceDiscoveryAgentInterface *backEnd, QObject *parent);

    int count() const;

    Q_INVOKABLE Device *get(int index);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void remove(Device::DeviceType deviceType);
    Q_INVOKABLE void remove(QString name);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void error(int code);

private:
    struct Wrapper
    {
        QPointer<QQmlEngine> engine;
        QJSValue value;
    };

    void onDeviceDiscovered(Device *device);
    void onClearList();
    void onRemoveItem(const QString &name);
    void onDevicePropertyChanged();
    void sortChangedDevices();
    void holdWrapper(Device *device);
    void forgetWrapper(QObject *device);
    void dropDestroyed();
    template<typename Predicate>
    void removeDevices(Predicate matches);
    bool orderHolds() const;
    void insertDevice(Device *device);
    void sortDevices(QList<QPointer<Device>> &devices);

    DeviceDiscoveryAgentInterface *m_backEnd = nullptr;
    QList<QPointer<Device>> m_devices;
    DevicePropertyWatcher *m_watcher = nullptr;
    // The comparison revision under which the order of the list is known to hold, and the one
    // under which the comparison contradicted itself; -1 for none.
    qint64 m_orderRevision = -1;
    qint64 m_distrustedRevision = -1;
    // Counts the changes of the list, so that those a script makes while it compares are seen.
    int m_listChanges = 0;
    bool m_comparing = false;
    bool m_sortPosted = false;
    // Whether a listed device was destroyed since the destroyed ones were last dropped.
    bool m_holdsDestroyed = false;
    QPointer<QQmlEngine> m_engine;
    // One script wrapper per device handed out by get() or listed while the engine owns it, held
    // so the engine never collects it.
    QHash<QObject *, Wrapper> m_wrappers;
};

#endif // DEVICELISTMODEL_H
