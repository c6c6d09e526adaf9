#ifndef SERIALDEVICE_H
#define SERIALDEVICE_H

#include "device.h"

#include <QDateTime>
#include <QtQml/qqml.h>

class LinkKeeper;

// Base of the byte-stream kinds: they say how their link opens and closes and how they write.
// readData is the last line received; writeData goes out through write(), read as hex digits
// when writeInBinary. A kind whose link can drop keeps it up through a LinkKeeper, which
// connected and the reconnect properties tell and read.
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

    QString name() const override = 0;
    QString address() const override = 0;
    bool writeInBinary() const override;
    void setWriteInBinary(bool writeInBinary) override;
    // Tells the keeper whether the link is wanted, then opens or closes it.
    void setConnected(bool connected) override;
    QString readData() const override;
    QString writeData() const override;
    void setWriteData(const QString &data) override;
    qint64 write(const char *data, qint64 size) override = 0;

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
    // What setting connected does to the link, once the keeper knows.
    virtual void openLink() = 0;
    virtual void closeLink() = 0;

    // Relays the keeper's changes as this device's own; once, from the constructor.
    void watchLinkKeeper(LinkKeeper *keeper);

    // A kind that reads for a while at a time leaves what is still waiting to a later turn of
    // the event loop, so that a peer faster than the handlers does not freeze the application:
    // queues read for that turn, unless one is queued already.
    template<typename Read>
    void readLater(Read read)
    {
        if (m_readPosted)
            return;
        m_readPosted = true;
        QMetaObject::invokeMethod(
                this,
                [this, read] {
                    m_readPosted = false;
                    read();
                },
                Qt::QueuedConnection);
    }

private:
    bool m_writeInBinary = false;
    bool m_readPosted = false;
};

#endif // SERIALDEVICE_H
