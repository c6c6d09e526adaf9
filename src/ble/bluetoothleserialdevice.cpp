#include "bluetoothleserialdevice.h"

#include "bluetoothledevice.h"
#include "bluetoothleservice.h"
#include "characteristicchanges.h"
#include "gattrequests.h"
#include "messages.h"

#include <QBluetoothDeviceInfo>
#include <QLowEnergyService>

#include <algorithm>
#include <utility>

namespace {

// The ATT MTU of a link that never exchanged one; what is written fits it less 3 bytes.
constexpr int DefaultMtu = 23;
constexpr int AttHeader = 3;
// The longest piece: ATT allows no value longer than 512 bytes, and bluetoothd 5.66 as a
// peripheral passes no write without response longer than 510 on to its application over a link
// of MTU 517 (real stack); longer ones are lost without a word.
constexpr qint64 MaxPiece = 510;

} // namespace

const QBluetoothUuid BluetoothLESerialDevice::UartService(
        QStringLiteral("{6e400001-b5a3-f393-e0a9-e50e24dcca9e}"));
const QBluetoothUuid
        BluetoothLESerialDevice::UartTx(QStringLiteral("{6e400003-b5a3-f393-e0a9-e50e24dcca9e}"));
const QBluetoothUuid
        BluetoothLESerialDevice::UartRx(QStringLiteral("{6e400002-b5a3-f393-e0a9-e50e24dcca9e}"));

BluetoothLESerialDevice::BluetoothLESerialDevice(const QBluetoothDeviceInfo &info, QObject *parent)
    : BluetoothLESerialDevice(new BluetoothLEDevice(info, QString()), parent)
{
}

BluetoothLESerialDevice::BluetoothLESerialDevice(const QJsonValue &address, const QString &name,
                                                 QObject *parent)
    : BluetoothLESerialDevice(new BluetoothLEDevice(address, name), parent)
{
}

BluetoothLESerialDevice::BluetoothLESerialDevice(BluetoothLEDevice *peripheral, QObject *parent)
    : SerialDevice(nullptr, parent), m_peripheral(peripheral)
{
    m_deviceType = DeviceType::DeviceTypeBluetoothLESerial;
    m_peripheral->setParent(this);
    connect(m_peripheral, &Device::errorChanged, this, &BluetoothLESerialDevice::onPeripheralError);
    connect(m_peripheral, &Device::connectedChanged, this,
            &BluetoothLESerialDevice::onPeripheralConnectedChanged);
    connect(m_peripheral, &BluetoothLEDevice::connectCompleted, this, [this] {
        if (m_state == State::Connecting)
            m_state = State::Discovering;
    });
    connect(m_peripheral, &BluetoothLEDevice::serviceDiscovered, this,
            &BluetoothLESerialDevice::onServiceFound);
    connect(m_peripheral, &BluetoothLEDevice::serviceDiscoveryCompleted, this,
            &BluetoothLESerialDevice::onServicesCompleted);
    watchLinkKeeper(m_linkKeeper);
    connect(m_linkKeeper, &LinkKeeper::attemptDue, this, &BluetoothLESerialDevice::open);
}

BluetoothLESerialDevice::~BluetoothLESerialDevice()
{
    // The link reports its end as it goes, to a device no longer there to hear it.
    m_peripheral->disconnect(this);
    if (m_uart)
        m_uart->disconnect(this);
    delete m_peripheral;
}

QVariantMap BluetoothLESerialDevice::toJson()
{
    // The record of the peripheral, which it reads back from the same keys.
    QVariantMap record = m_peripheral->toJson();
    if (!record.isEmpty())
        record.insert(QStringLiteral("deviceType"), QStringLiteral("BluetoothLESerial"));
    return record;
}

bool BluetoothLESerialDevice::connected() const
{
    return m_state == State::Connected;
}

QString BluetoothLESerialDevice::error() const
{
    return m_error;
}

QString BluetoothLESerialDevice::name() const
{
    return m_peripheral->name();
}

QString BluetoothLESerialDevice::address() const
{
    return m_peripheral->address();
}

void BluetoothLESerialDevice::openLink()
{
    open();
}

void BluetoothLESerialDevice::closeLink()
{
    close();
}

QString BluetoothLESerialDevice::readData() const
{
    return QString::fromLatin1(m_readBuffer);
}

// Bytes go out as they are (corrections for a receiver are binary), in as many writes as the
// link's MTU and ATT's longest value ask; Qt sends them one after the other, each once BlueZ has
// taken the last.
qint64 BluetoothLESerialDevice::write(const char *data, qint64 size)
{
    if (m_state != State::Connected || !m_service) {
        setError(m_linkKeeper->isReconnecting() ? LinkKeeper::writeRefusedText()
                                                : Messages::WriteRefusedNotConnected);
        return -1;
    }
    const qint64 piece
            = std::min<qint64>(std::max(m_peripheral->mtu(), DefaultMtu) - AttHeader, MaxPiece);
    const QLowEnergyService::WriteMode mode
            = m_rx.properties() & QLowEnergyCharacteristic::WriteNoResponse
            ? QLowEnergyService::WriteWithoutResponse
            : QLowEnergyService::WriteWithResponse;
    GattRequests *requests = GattRequests::of(m_service);
    for (qint64 at = 0; at < size; at += piece) {
        requests->writeCharacteristic(m_rx, QByteArray(data + at, int(std::min(piece, size - at))),
                                      mode, this, [this](const QString &error) {
                                          setError(QStringLiteral("Write failed: %1").arg(error));
                                      });
    }
    return size;
}

LinkKeeper *BluetoothLESerialDevice::linkKeeper() const
{
    return m_linkKeeper;
}

BluetoothLEDevice *BluetoothLESerialDevice::lowEnergyDevice() const
{
    return m_peripheral;
}

void BluetoothLESerialDevice::open()
{
    if (m_state != State::Closed)
        return;
    ++m_link;
    m_state = State::Connecting;
    m_peripheral->setConnected(true);
    // A record without an address gives a peripheral that cannot connect.
    if (!m_peripheral->connected())
        fail(QStringLiteral("No Bluetooth address to connect to"));
}

void BluetoothLESerialDevice::close()
{
    if (m_state != State::Closed && shutDown())
        emit connectedChanged();
}

void BluetoothLESerialDevice::fail(const QString &error)
{
    if (m_state == State::Closed)
        return;
    const bool wasConnected = shutDown();
    setError(error);
    // Counted before connected turns false, so that a handler of the change that connects
    // again makes its attempt at once.
    m_linkKeeper->linkDown();
    if (wasConnected)
        emit connectedChanged();
}

bool BluetoothLESerialDevice::shutDown()
{
    const bool wasConnected = m_state == State::Connected;
    m_state = State::Closed;
    if (m_uart)
        m_uart->disconnect(this);
    if (m_service)
        m_service->disconnect(this);
    m_uart = nullptr;
    m_service = nullptr;
    m_peripheral->setConnected(false);
    return wasConnected;
}

// A connect that fails leaves the peripheral "connected", with Qt's reason in its error, and so
// does a failed discovery of the UART service's details, whose link stays; the end of a link
// that stood is told by its connected turning false.
void BluetoothLESerialDevice::onPeripheralError()
{
    if ((m_state == State::Connecting || (m_state == State::Discovering && m_uart))
        && m_peripheral->connected() && m_peripheral->error() != Messages::LowEnergyDisconnected)
        fail(m_peripheral->error());
}

void BluetoothLESerialDevice::onPeripheralConnectedChanged()
{
    if (m_peripheral->connected())
        return;
    // The peripheral names a cause of its own only where it knows more than that the link went.
    const QString error = m_peripheral->error();
    fail(error.isEmpty() || error == Messages::LowEnergyDisconnected ? Messages::LowEnergyLinkLost
                                                                     : error);
}

void BluetoothLESerialDevice::onServiceFound(BluetoothLEService *service)
{
    if (m_state != State::Discovering || m_uart || QBluetoothUuid(service->uuid()) != UartService)
        return;
    m_uart = service;
    connect(service, &BluetoothLEService::serviceStateChanged, this,
            [this](BluetoothLEService::ServiceState state) {
                if (state == BluetoothLEService::DetailsDiscovered)
                    onDetailsDiscovered();
            });
    service->discoverDetails();
}

void BluetoothLESerialDevice::onServicesCompleted()
{
    if (m_state == State::Discovering && !m_uart)
        fail(Messages::NoUartService);
}

void BluetoothLESerialDevice::onDetailsDiscovered()
{
    if (m_state != State::Discovering || !m_uart)
        return;
    QLowEnergyService *service = m_uart->lowEnergyService();
    if (!service)
        return;
    m_tx = service->characteristic(UartTx);
    m_rx = service->characteristic(UartRx);
    m_txConfiguration = m_tx.descriptor(
            QBluetoothUuid(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration));
    const bool notifies = m_tx.properties() & QLowEnergyCharacteristic::Notify;
    const bool indicates = m_tx.properties() & QLowEnergyCharacteristic::Indicate;
    const bool writable = m_rx.properties()
            & (QLowEnergyCharacteristic::Write | QLowEnergyCharacteristic::WriteNoResponse);
    if (!m_tx.isValid() || !m_rx.isValid() || !m_txConfiguration.isValid()
        || !(notifies || indicates) || !writable) {
        fail(Messages::NoUartService);
        return;
    }
    m_service = service;
    m_state = State::Subscribing;
    const quint64 link = m_link;
    CharacteristicChanges::of(service)->follow(
            this, m_tx, [this, link](const QLowEnergyCharacteristic &, const QByteArray &value) {
                if (link == m_link)
                    onReceived(value);
            });
    connect(service, &QLowEnergyService::descriptorWritten, this,
            &BluetoothLESerialDevice::onSubscribed);
    GattRequests::of(service)->writeDescriptor(m_txConfiguration,
                                               QByteArray::fromHex(notifies ? "0100" : "0200"),
                                               this, [this, link](const QString &) {
                                                   if (link == m_link)
                                                       fail(Messages::UartDataRefused);
                                               });
}

void BluetoothLESerialDevice::onSubscribed(const QLowEnergyDescriptor &descriptor)
{
    if (m_state != State::Subscribing || descriptor != m_txConfiguration)
        return;
    m_state = State::Connected;
    m_linkKeeper->linkUp();
    emit connectedChanged();
}

// Lines end with "\r\n" and may span notifications; the start of one that a link cut short is
// dropped with the link.
void BluetoothLESerialDevice::onReceived(const QByteArray &bytes)
{
    // The peripheral sends only once it is subscribed: its first bytes say so too.
    if (m_state == State::Subscribing)
        onSubscribed(m_txConfiguration);
    if (m_state != State::Connected)
        return;
    if (m_feeding) {
        m_backlog += bytes;
        return;
    }
    m_feeding = true;
    for (QByteArray chunk = bytes; !chunk.isEmpty(); chunk = std::exchange(m_backlog, {})) {
        if (!m_framer || m_framerLink != m_link) {
            m_framer.emplace();
            m_framerLink = m_link;
        }
        const quint64 link = m_link;
        m_framer->feed(chunk.constData(), chunk.size(), [this, link](const char *line, int size) {
            // A handler that closes the line hears no more of it.
            if (link != m_link || m_state != State::Connected)
                return;
            m_readBuffer = QByteArray(line, size);
            emit readDataChanged();
        });
    }
    m_feeding = false;
}

void BluetoothLESerialDevice::setError(const QString &text)
{
    m_error = text;
    emit errorChanged();
}
