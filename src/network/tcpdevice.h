#ifndef TCPDEVICE_H
#define TCPDEVICE_H

#include "linkkeeper.h"
#include "serialdevice.h"

#include <QAbstractSocket>
#include <QDeadlineTimer>
#include <QtQml/qqml.h>

QT_BEGIN_NAMESPACE
class QJsonValue;
class QTcpSocket;
QT_END_NAMESPACE

// A receiver that streams its lines over a TCP connection it accepts (a board's NMEA port, a
// phone app): the same lines as a serial port, and write() sends the bytes as they are. A kept
// link connects again after the peer ends it, or after a connect that fails.
class TcpDevice : public SerialDevice
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(int port READ port WRITE setPort NOTIFY portChanged)

public:
    // The longest line handed out whole; a longer one comes in pieces of this many bytes.
    static constexpr int MaxLineLength = 4095;
    // The most bytes the socket holds for lines not handed out yet; past it, TCP makes the peer
    // wait.
    static constexpr qint64 MaxBufferedBytes = 64 * 1024;

    explicit TcpDevice(QObject *parent = nullptr);
    TcpDevice(const QString &host, int port, QObject *parent = nullptr);
    ~TcpDevice() override;

    static TcpDevice *fromJsonAddress(const QJsonValue &address, QObject *parent = nullptr);

    QVariantMap toJson() override;
    bool connected() const override;
    QString name() const override;
    QString address() const override;
    qint64 write(const char *data, qint64 size) override;
    LinkKeeper *linkKeeper() const override;

    QString host() const;
    void setHost(const QString &host);
    int port() const;
    void setPort(int port);

signals:
    void hostChanged();
    void portChanged();

protected:
    TcpDevice(DeviceType type, const QString &host, int port, QObject *parent);

    // The record's "deviceType" text.
    virtual QString recordType() const;
    // Called once the connection stands, before connected reads true.
    virtual void linkUp();
    // Each line as it arrives, with its line end; by default it becomes readData.
    virtual void lineReceived(const QByteArray &line);
    virtual QString socketErrorText(QAbstractSocket::SocketError error) const;

    void deliverLine(const QByteArray &line);
    void setError(const QString &text);
    qint64 send(const char *data, qint64 size);

private:
    enum class State { Closed, Connecting, Connected };

    // The one place a connection starts, and the one place it ends.
    void openLink() override;
    void closeLink() override;
    // Why a connect cannot start with the host and port set; empty when it can.
    QString settingsError() const;
    void onConnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void readLines(const QDeadlineTimer &deadline);
    QTcpSocket *socket() const;

    QString m_host;
    int m_port = 0;
    State m_state = State::Closed;
    LinkKeeper *const m_linkKeeper = new LinkKeeper(this);
};

#endif // TCPDEVICE_H
