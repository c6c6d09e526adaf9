#ifndef SERIALPORTDEVICE_H
#define SERIALPORTDEVICE_H

#include "linkkeeper.h"
#include "serialdevice.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QtQml/qqml.h>

// A forward declaration is enough here, because this header uses QJsonValue only by reference.
QT_BEGIN_NAMESPACE
class QJsonValue;
QT_END_NAMESPACE

class SerialPortDevice : public SerialDevice
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int baudRate READ baudRate WRITE setBaudRate NOTIFY baudRateChanged)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString manufacturer READ manufacturer CONSTANT)
    Q_PROPERTY(ushort productIdentifier READ productIdentifier CONSTANT)
    Q_PROPERTY(QString serialNumber READ serialNumber CONSTANT)
    Q_PROPERTY(QString systemLocation READ systemLocation CONSTANT)
    Q_PROPERTY(ushort vendorIdentifier READ vendorIdentifier CONSTANT)
    Q_PROPERTY(bool isSupported READ isSupported CONSTANT)

public:
    // The most bytes the port holds for lines not handed out yet; past it, the system's buffer
    // holds the rest, and the device's flow control, where it has any.
    static constexpr qint64 MaxBufferedBytes = 64 * 1024;

    // What QML creates: no port behind it, so it never opens.
    explicit SerialPortDevice(QObject *parent = nullptr);
    ~SerialPortDevice() override;

    // The one device for portName in this process, created on first request.
    static SerialPortDevice *forPort(const QString &portName, int baudRate,
                                     QObject *parent = nullptr);
    static SerialPortDevice *fromJsonAddress(const QJsonValue &address, QObject *parent = nullptr);

    QVariantMap toJson() override;
    bool connected() const override;
    QString name() const override;
    QString address() const override;
    qint64 write(const char *data, qint64 size) override;
    LinkKeeper *linkKeeper() const override;

    int baudRate() const;
    void setBaudRate(int baudRate);
    QString description() const;
    QString manufacturer() const;
    ushort productIdentifier() const;
    QString serialNumber() const;
    QString systemLocation() const;
    ushort vendorIdentifier() const;
    bool isSupported() const;

signals:
    void baudRateChanged();
    void portInfoChanged();

protected:
    void openLink() override;
    void closeLink() override;

private slots:
    void sourceDataClosed();
    void readyRead();

private:
    // Private, so that outside code cannot pair a port with a second device and has to go through
    // forPort().
    SerialPortDevice(QSerialPort *port, const QString &portName, int baudRate, QObject *parent);

    void keepLink();

    QSerialPort *port() const;
    QSerialPortInfo portInfo() const;
    bool connect();
    bool openSourceDevice();
    bool readLines(const QDeadlineTimer &deadline);
    void portError(QSerialPort::SerialPortError error);

    bool m_portConnected = false;
    int m_baudRate = 4800;
    int m_openCount = 0;
    // A child, so it follows the device to the main thread.
    LinkKeeper *const m_linkKeeper = new LinkKeeper(this);
};

#endif // SERIALPORTDEVICE_H
