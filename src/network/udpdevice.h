#ifndef UDPDEVICE_H
#define UDPDEVICE_H

#include "linkkeeper.h"
#include "serialdevice.h"

#include <QHostAddress>
#include <QVariant>
#include <QtQml/qqml.h>

QT_BEGIN_NAMESPACE
class QJsonValue;
class QUdpSocket;
QT_END_NAMESPACE

// Listens on a UDP port for what receivers and multiplexers send there (NMEA-0183 goes to port
// 10110 by convention). Each datagram comes whole through datagramReceived, however many lines it
// holds; readData reads the last one. Any sender is heard unless sourceAddress names the one.
// A bound port has no link to lose; a kept one binds again after a bind that failed (the port
// held by another program, an address not there yet).
class UdpDevice : public SerialDevice
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString bindAddress READ bindAddress WRITE setBindAddress NOTIFY bindAddressChanged)
    Q_PROPERTY(QString sourceAddress READ sourceAddress WRITE setSourceAddress NOTIFY
                       sourceAddressChanged)

public:
    static constexpr int DefaultPort = 10110;

    explicit UdpDevice(QObject *parent = nullptr);
    UdpDevice(int port, const QString &bindAddress, const QString &sourceAddress,
              QObject *parent = nullptr);
    ~UdpDevice() override;

    static UdpDevice *fromJsonAddress(const QJsonValue &address, QObject *parent = nullptr);

    QVariantMap toJson() override;
    bool connected() const override;
    QString name() const override;
    QString address() const override;
    qint64 write(const char *data, qint64 size) override;
    LinkKeeper *linkKeeper() const override;

    int port() const;
    void setPort(int port);
    QString bindAddress() const;
    void setBindAddress(const QString &address);
    QString sourceAddress() const;
    void setSourceAddress(const QString &address);

signals:
    void portChanged();
    void bindAddressChanged();
    void sourceAddressChanged();
    void datagramReceived(QVariant data, QString address, quint16 port);

private:
    // The one place listening starts, and the one place it ends.
    void openLink() override;
    void closeLink() override;
    // Why the port cannot be bound, or empty once it is.
    QString bindPort();
    void readDatagrams();
    void setError(const QString &text);
    QUdpSocket *socket() const;

    int m_port = DefaultPort;
    QString m_bindAddress;
    QString m_sourceAddress;
    // The sender of the last datagram heard, to which write() answers.
    QHostAddress m_peerAddress;
    quint16 m_peerPort = 0;
    LinkKeeper *const m_linkKeeper = new LinkKeeper(this);
};

#endif // UDPDEVICE_H
