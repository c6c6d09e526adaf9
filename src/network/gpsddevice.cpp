/*
 * Speaks gpsd's protocol on top of the TCP link of the base class. Once the connection stands,
 * linkUp() sends the watch request, and from then on the base hands each line to lineReceived().
 * The first character decides its way: sentences become readData, JSON objects go to report(), and
 * anything else is dropped.
 */
#include "gpsddevice.h"

#include "logging.h"
#include "messages.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

GpsdDevice::GpsdDevice(QObject *parent)
    : GpsdDevice(QStringLiteral("localhost"), DefaultPort, parent)
{
}

GpsdDevice::GpsdDevice(const QString &host, int port, QObject *parent)
    : TcpDevice(DeviceType::DeviceTypeGpsd, host, port, parent)
{
}

GpsdDevice *GpsdDevice::fromJsonAddress(const QJsonValue &address, QObject *parent)
{
    // A missing key takes the default, while a key of the wrong type gives an empty host or port
    // 0, which the base refuses when it opens the link.
    const QJsonObject object = address.toObject();
    const QString host = object.contains(QLatin1String("deviceHost"))
            ? object.value(QLatin1String("deviceHost")).toString()
            : QStringLiteral("localhost");
    const int port = object.contains(QLatin1String("devicePort"))
            ? object.value(QLatin1String("devicePort")).toInt()
            : DefaultPort;
    return new GpsdDevice(host, port, parent);
}

// The daemon reads commands on this connection, not bytes for its receivers.
qint64 GpsdDevice::write(const char *, qint64)
{
    setError(Messages::GpsdTakesNoData);
    return -1;
}

QString GpsdDevice::recordType() const
{
    return QStringLiteral("Gpsd");
}

void GpsdDevice::linkUp()
{
    // Goes through send() because write() refuses all data here. The base has already set its
    // state to connected, without which send() would refuse too. The size leaves out the literal's
    // terminating null.
    static const char watch[] = "?WATCH={\"enable\":true,\"nmea\":true}\n";
    send(watch, qint64(sizeof watch - 1));
}

void GpsdDevice::lineReceived(const QByteArray &line)
{
    // gpsd passes on the sentences of NMEA receivers ("$") and the AIS ones ("!") as they came.
    if (line.startsWith('$') || line.startsWith('!'))
        deliverLine(line);
    else if (line.startsWith('{'))
        report(line);
}

QString GpsdDevice::socketErrorText(QAbstractSocket::SocketError error) const
{
    if (error == QAbstractSocket::ConnectionRefusedError)
        return Messages::GpsdNotRunning;
    return TcpDevice::socketErrorText(error);
}

void GpsdDevice::report(const QByteArray &line)
{
    // A line that does not parse yields an empty object, so the parse error has to be checked
    // before the class is read. Both errors leave the connection open, and reports of other
    // classes are ignored.
    QJsonParseError parseError;
    const QJsonObject object = QJsonDocument::fromJson(line, &parseError).object();
    // What the peer said goes to the log; error holds the catalogue's text, which translates.
    if (parseError.error != QJsonParseError::NoError) {
        qCWarning(lcNetwork, "GpsdDevice: %s sent a line that is not JSON: %s",
                  qPrintable(address()), line.trimmed().left(80).constData());
        setError(Messages::NotGpsd);
        return;
    }
    if (object.value(QLatin1String("class")).toString() == QLatin1String("ERROR")) {
        qCWarning(lcNetwork, "GpsdDevice: %s refused a request: %s", qPrintable(address()),
                  qPrintable(object.value(QLatin1String("message")).toString()));
        setError(Messages::GpsdRefusedRequest);
    }
}
