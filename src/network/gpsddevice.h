#ifndef GPSDDEVICE_H
#define GPSDDEVICE_H

#include "tcpdevice.h"

#include <QtQml/qqml.h>

// gpsd's NMEA stream: asks the daemon to watch its receivers and hands on the sentences they send;
// the daemon's own JSON reports are not lines of the receiver, and its errors become error.
class GpsdDevice : public TcpDevice
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int DefaultPort = 2947;

    explicit GpsdDevice(QObject *parent = nullptr);
    GpsdDevice(const QString &host, int port, QObject *parent = nullptr);

    static GpsdDevice *fromJsonAddress(const QJsonValue &address, QObject *parent = nullptr);

    qint64 write(const char *data, qint64 size) override;

protected:
    QString recordType() const override;
    void linkUp() override;
    void lineReceived(const QByteArray &line) override;
    QString socketErrorText(QAbstractSocket::SocketError error) const override;

private:
    void report(const QByteArray &line);
};

#endif // GPSDDEVICE_H
