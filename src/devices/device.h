#ifndef DEVICE_H
#define DEVICE_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqml.h>

QT_BEGIN_NAMESPACE
class QIODevice;
class QJSEngine;
QT_END_NAMESPACE

class Device : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool connected READ connected WRITE setConnected NOTIFY connectedChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    Q_PROPERTY(DeviceType deviceType READ deviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(QString readData READ readData NOTIFY readDataChanged)
    Q_PROPERTY(QString writeData READ writeData WRITE setWriteData NOTIFY writeDataChanged)
    Q_PROPERTY(bool writeInBinary READ writeInBinary WRITE setWriteInBinary NOTIFY
                       writeInBinaryChanged)

public:
    enum class DeviceType {
        DeviceTypeUnknown = -1,
        DeviceTypeBluetooth = 0,
        DeviceTypeSerialPort = 1,
        DeviceTypeBluetoothLE = 2,
        DeviceTypeTcp = 3,
        DeviceTypeUdp = 4,
        DeviceTypeGpsd = 5,
        DeviceTypeBluetoothLESerial = 6
    };
    Q_ENUM(DeviceType)

    enum class PairingStatus {
        PairingStatusUnknown = -1,
        PairingStatusUnpaired = 0,
        PairingStatusPaired = 1,
        PairingStatusAuthorizedPaired = 2
    };
    Q_ENUM(PairingStatus)

    // The base of every device kind; it owns the transport, which may be null.
    Device(QIODevice *transport, QObject *parent);
    ~Device() override;

    Q_INVOKABLE virtual QVariantMap toJson();
    virtual bool connected() const;
    virtual QString error() const;
    virtual bool writeInBinary() const;
    virtual void setWriteInBinary(bool writeInBinary);
    virtual QString name() const;
    virtual QString address() const;
    virtual void setConnected(bool connected);
    virtual QString readData() const;
    virtual QString writeData() const;
    virtual void setWriteData(const QString &data);
    virtual qint64 write(const char *data, qint64 size);

    DeviceType deviceType() const;

    // The QML singleton Device of an engine, its child, through which QML reaches the
    // enumerations and fromJson(); fromJson() hands what it builds to the latest one's engine.
    static Device *newSingleton(QJSEngine *engine);

    // Builds a device from a record that toJson() wrote, with the reader installed.
    Q_INVOKABLE static Device *fromJson(QString json);
    // The reader stands above the kinds it builds, so it installs itself when the library loads.
    using RecordReader = Device *(*)(const QString &json);
    static void setRecordReader(RecordReader reader);
    // The engine of the latest Device singleton still alive, with which fromJson() registers the
    // devices it builds.
    static QJSEngine *recordEngine();

signals:
    void nameChanged();
    void addressChanged();
    void errorChanged();
    void connectedChanged();
    void deviceTypeChanged();
    void readDataChanged();
    void writeDataChanged();
    void writeInBinaryChanged();

protected:
    QIODevice *m_transport = nullptr;
    // The last received line, NUL-terminated; null before the first.
    QByteArray m_readBuffer;
    DeviceType m_deviceType = DeviceType::DeviceTypeUnknown;
    QString m_name;
    QString m_error;
    QString m_writeData;

private:
    explicit Device(QJSEngine *engine);
    Q_DISABLE_COPY(Device)
};

#endif // DEVICE_H
