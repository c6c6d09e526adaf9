#ifndef DEVICELISTMODEL_H
#define DEVICELISTMODEL_H

#include "device.h"
#include "scriptwrappers.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlEngine>

class DeviceDiscoveryAgentInterface;
class DevicePropertyWatcher;

// The devices a discovery back end has found, filtered and ordered by the agent's QML functions.
// It lists devices without owning them: a device that is destroyed elsewhere (for instance by the
// engine that owned its script wrapper) is never touched again and leaves the list at its next
// change. While the order is known to hold, an arrival is placed by binary search; a change of a
// found device's properties filters it and sorts the list again once the events of that turn are
// handled, and a new filter is applied to every device found so far. Views see each change by
// rows: inserted, removed, moved or changed; only clear() resets the model.
class DeviceListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type DeviceListModel is not creatable")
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
    void onDeviceDiscovered(Device *device);
    void onClearList();
    void onRemoveItem(const QString &name);
    void onDeviceFilterChanged();
    void onDevicePropertyChanged(Device *device);
    void updateChangedDevices();
    void dropDestroyed();
    template<typename Predicate>
    void removeDevices(Predicate matches);
    template<typename Predicate>
    void unlistRows(Predicate matches);
    bool passes(Device *device);
    void applyFilter(const QList<Device *> &devices);
    bool orderHolds() const;
    void insertDevice(Device *device);
    void listAt(int row, Device *device);
    void sortDevices(QList<QPointer<Device>> &devices);
    void sortList();
    void reorder(const QList<QPointer<Device>> &sorted);
    void relist(const QList<QPointer<Device>> &devices);

    DeviceDiscoveryAgentInterface *m_backEnd = nullptr;
    // The listed devices, in order.
    QList<QPointer<Device>> m_devices;
    // Every arrival since the list was last cleared, listed or not, in arrival order: what a new
    // filter is applied to.
    QList<QPointer<Device>> m_found;
    // Found devices that changed since their changes were last applied.
    QList<QPointer<Device>> m_changed;
    DevicePropertyWatcher *m_watcher = nullptr;
    // The comparison revision under which the order of the list is known to hold, and the one
    // under which the comparison contradicted itself; -1 for none.
    qint64 m_orderRevision = -1;
    qint64 m_distrustedRevision = -1;
    // Counts the changes of the list, so that those a script makes while it compares are seen.
    int m_listChanges = 0;
    // While a script of the list runs: what it changes on a device starts no further work.
    bool m_inScript = false;
    bool m_updatePosted = false;
    // Whether a listed device was destroyed since the destroyed ones were last dropped.
    bool m_holdsDestroyed = false;
    QPointer<QQmlEngine> m_engine;
    // One script wrapper per device handed out by get() or listed while the engine owns it, held
    // so the engine never collects it.
    ScriptWrappers m_wrappers;
};

#endif // DEVICELISTMODEL_H
