#ifndef BLUETOOTHLESERIALDEVICE_H
#define BLUETOOTHLESERIALDEVICE_H

#include "lineframer.h"
#include "linkkeeper.h"
#include "serialdevice.h"

#include <QBluetoothUuid>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyDescriptor>
#include <QPointer>
#include <QtQml/qqml.h>

#include <optional>

QT_BEGIN_NAMESPACE
class QBluetoothDeviceInfo;
class QJsonValue;
class QLowEnergyService;
QT_END_NAMESPACE

class BluetoothLEDevice;
class BluetoothLEService;

// A serial line over a Low Energy peripheral's Nordic UART Service, as u-blox boards and ESP32
// bridges offer it: what the peripheral notifies on TX comes in as lines, as from a classic
// Serial Port link, and write() goes to RX in pieces that fit the link's MTU. The link itself is
// a BluetoothLEDevice of its own.
class BluetoothLESerialDevice : public SerialDevice
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type BluetoothLESerialDevice is not creatable")

public:
    static const QBluetoothUuid UartService;
    // The peripheral's transmit line: it notifies what it sends.
    static const QBluetoothUuid UartTx;
    // The peripheral's receive line: written.
    static const QBluetoothUuid UartRx;

    explicit BluetoothLESerialDevice(const QBluetoothDeviceInfo &info, QObject *parent = nullptr);
    // From the "address" value of a stored record.
    BluetoothLESerialDevice(const QJsonValue &address, const QString &name,
                            QObject *parent = nullptr);
    ~BluetoothLESerialDevice() override;

    QVariantMap toJson() override;
    bool connected() const override;
    QString error() const override;
    QString name() const override;
    QString address() const override;
    QString readData() const override;
    qint64 write(const char *data, qint64 size) override;
    LinkKeeper *linkKeeper() const override;

    // The link to the peripheral; owned by this device.
    BluetoothLEDevice *lowEnergyDevice() const;

protected:
    void openLink() override;
    void closeLink() override;

private:
    enum class State { Closed, Connecting, Discovering, Subscribing, Connected };

    explicit BluetoothLESerialDevice(BluetoothLEDevice *peripheral, QObject *parent);
    void open();
    // The application closes the line: no error.
    void close();
    // The line ends or an attempt fails: the error says why, and a kept link tries again.
    void fail(const QString &error);
    // Lets the peripheral go; returns whether the line was up.
    bool shutDown();
    void onPeripheralError();
    void onPeripheralConnectedChanged();
    void onServiceFound(BluetoothLEService *service);
    void onServicesCompleted();
    void onDetailsDiscovered();
    void onSubscribed(const QLowEnergyDescriptor &descriptor);
    void onReceived(const QByteArray &bytes);
    void setError(const QString &text);

    BluetoothLEDevice *const m_peripheral;
    State m_state = State::Closed;
    QPointer<BluetoothLEService> m_uart;
    QPointer<QLowEnergyService> m_service;
    QLowEnergyCharacteristic m_tx;
    QLowEnergyCharacteristic m_rx;
    QLowEnergyDescriptor m_txConfiguration;
    // Made afresh for each link.
    std::optional<LineFramer> m_framer;
    // Counts the links, so that what a link cut short is dropped before the next one's bytes
    // are framed, and a notification of an ended one is not taken.
    quint64 m_link = 0;
    quint64 m_framerLink = 0;
    // Notifications that came while a handler of an earlier one ran an event loop.
    QByteArray m_backlog;
    bool m_feeding = false;
    LinkKeeper *const m_linkKeeper = new LinkKeeper(this);
};

#endif // BLUETOOTHLESERIALDEVICE_H
