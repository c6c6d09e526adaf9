#ifndef BLUEZBATTERY_H
#define BLUEZBATTERY_H

#include <QDBusMessage>
#include <QObject>
#include <QString>

// The battery level that bluetoothd's battery plugin keeps for one device, in org.bluez.Battery1
// on the device's object, followed without blocking: read once, then from its signals, also
// when the interface comes only after the device (the plugin adds it once it has read the
// level).
class BluezBattery : public QObject
{
    Q_OBJECT

public:
    // address: the device's 48-bit address.
    explicit BluezBattery(quint64 address, QObject *parent = nullptr);

    // 0 to 100; -1 while BlueZ shows no battery for the device.
    int percentage() const;

signals:
    void percentageChanged(int percentage);

private slots:
    void onInterfacesAdded(const QDBusMessage &message);
    void onInterfacesRemoved(const QDBusMessage &message);
    void onPropertiesChanged(const QDBusMessage &message);

private:
    void onObjectsRead(const QDBusMessage &reply);
    void setPercentage(int percentage);

    const quint64 m_address;
    // Empty until BlueZ has shown the device.
    QString m_path;
    int m_percentage = -1;
};

#endif // BLUEZBATTERY_H
