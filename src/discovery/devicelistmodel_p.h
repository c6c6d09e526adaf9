#ifndef DEVICELISTMODEL_P_H
#define DEVICELISTMODEL_P_H

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVector>

class Device;

// Tells when a watched device changes a property that a filter or a comparison may read (every
// property with a change signal that its kind declares, except the data it receives and sends)
// and when it is destroyed.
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

private slots:
    void onPropertyChanged();

private:
    // The method indexes of the signals watched on a device of that type.
    const QVector<int> &notifySignals(const QMetaObject *type);
    void onDestroyed(QObject *device);

    QSet<const QObject *> m_watched;
    QHash<const QMetaObject *, QVector<int>> m_notifySignals;
};

#endif // DEVICELISTMODEL_P_H
