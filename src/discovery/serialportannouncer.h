#ifndef SERIALPORTANNOUNCER_H
#define SERIALPORTANNOUNCER_H

#include "device.h"
#include "mailbox.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

// Turns the port names of discovery's serial passes into devices and announces them, in the main
// thread where the devices live. The script engine that owns a device may destroy it there at any
// moment, so the discovery thread hands over names only and never holds a device.
class SerialPortAnnouncer : public QObject
{
    Q_OBJECT

public:
    explicit SerialPortAnnouncer(QObject *parent = nullptr);

    // Called in the discovery thread; the announcements follow in this object's thread, in order.
    // A new run: every port still listed is announced again.
    void startRun();
    // The names of one pass, without duplicates.
    void portsListed(const QStringList &portNames);

signals:
    void deviceDiscovered(Device *device);
    void removeItem(const QString &name);

private slots:
    void announce();

private:
    struct Pass
    {
        bool newRun = false;
        QStringList portNames;
    };

    void announcePass(const Pass &pass);

    // From the discovery thread; queued even from this thread, so passes are announced in order.
    Mailbox<Pass> m_passes {this, "announce"};
    QMap<QString, bool> m_seenPorts;
    // A device destroyed since its announcement counts as never announced.
    QMap<QString, QPointer<Device>> m_portDevices;
};

#endif // SERIALPORTANNOUNCER_H
