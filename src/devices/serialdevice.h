#ifndef SERIALDEVICE_H
#define SERIALDEVICE_H

#include "device.h"

#include <QDateTime>
#include <QtQml/qqml.h>

class LinkKeeper;

// Base of the byte-stream kinds: they must say how they connect, read and write. A kind whose
// link can drop keeps it up through a LinkKeeper, which the reconnect properties read.
class SerialDevice : public Device
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type SerialDevice is not creatable")
    Q_PROPERTY(bool keepConnected READ keepConnected WRITE setKeepConnected NOTIFY
                       keepConnectedChanged)
    Q_PROPERTY(int reconnectInterval READ reconnectInterval WRITE setReconnectInterval NOTIFY
                       reconnectIntervalChanged)
    Q_PROPERTY(int reconnectAttempt READ reconnectAttempt NOTIFY reconnectAttemptChanged)
    Q_PROPERTY(QDateTime nextAttemptTime READ nextAttemptTime NOTIFY nextAttemptTimeChanged)

public:
    SerialDevice(QIODevice *transport, QObject *parent);

    QString error() const override = 0;
    QString name() const override = 0;
    QString address() const override = 0;
    void setConnected(bool connected) override = 0;
    QString readData() const override = 0;
    QString writeData() const override = 0;
    void setWriteData(const QString &data) override = 0;

    // The keeper of this device's link; null for a kind that keeps none.
    virtual LinkKeeper *linkKeeper() const;

    bool keepConnected() const;
    void setKeepConnected(bool keep);
    int reconnectInterval() const;
    void setReconnectInterval(int milliseconds);
    int reconnectAttempt() const;
    QDateTime nextAttemptTime() const;

signals:
    void keepConnectedChanged();
    void reconnectIntervalChanged();
    void reconnectAttemptChanged();
    void nextAttemptTimeChanged();

protected:
    // Relays the keeper's changes as this device's own; once, from the constructor.
    void watchLinkKeeper(LinkKeeper *keeper);
};

#endif // SERIALDEVICE_H
