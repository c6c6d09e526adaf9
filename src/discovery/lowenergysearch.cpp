#include "lowenergysearch.h"

#include "bluetoothledevice.h"
#include "bluetoothleserialdevice.h"
#include "bluezping.h"
#include "devicediscoveryagentinterface.h"
#include "logging.h"
#include "messages.h"
#include "qtcompat.h"

LowEnergySearch::LowEnergySearch(const DeviceDiscoveryAgentInterface *backEnd, QObject *parent)
    : QObject(parent), m_backEnd(backEnd)
{
}

// Each posted by name and queued even from this thread, so they keep their order behind the
// run's clearList(), and no functor made in the discovery thread is read in this one.
void LowEnergySearch::forgetFinds()
{
    QMetaObject::invokeMethod(this, "forget", Qt::QueuedConnection);
}

void LowEnergySearch::beginRun()
{
    const int run = ++m_runs;
    QMetaObject::invokeMethod(this, "begin", Qt::QueuedConnection, Q_ARG(int, run));
}

void LowEnergySearch::endRun()
{
    QMetaObject::invokeMethod(this, "stop", Qt::QueuedConnection);
}

void LowEnergySearch::stop()
{
    if (m_agent && m_agent->isActive())
        m_agent->stop();
}

void LowEnergySearch::forget()
{
    m_seen.clear();
    m_devices.clear();
    m_serialLines.clear();
}

void LowEnergySearch::begin(int run)
{
    if (m_backEnd->running() && run == m_runs)
        ask();
}

// Made and started, Qt's agent asks BlueZ with blocking calls in this thread: BlueZ is asked
// first, without blocking, whether it answers at all, so a daemon already stalled at the start
// costs this thread nothing.
void LowEnergySearch::ask()
{
    // A question still out starts the search once answered.
    if (m_bluezPing)
        return;
    m_bluezPing = new BluezPing(this);
    connect(m_bluezPing, &BluezPing::finished, this, [this](bool stalled) {
        m_bluezPing->deleteLater();
        m_bluezPing = nullptr;
        if (!m_backEnd->running())
            return;
        if (stalled)
            ask();
        else
            startAgent();
    });
    m_bluezPing->send();
}

// Made at the first start that BlueZ answers, started afresh at each.
void LowEnergySearch::startAgent()
{
    if (!m_agent) {
        m_agent = new QBluetoothDeviceDiscoveryAgent(this);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                &LowEnergySearch::onDeviceDiscovered);
        connect(m_agent, QtCompat::errorOccurred<QBluetoothDeviceDiscoveryAgent>(), this,
                &LowEnergySearch::onError);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                &LowEnergySearch::onDeviceUpdated);
        // One search for the whole run: at its time-out Qt stops BlueZ's discovery, and nothing
        // is found and no signal strength changes after it.
        m_agent->setLowEnergyDiscoveryTimeout(0);
    }
    // A search still active from an earlier run would not report the devices it knows again.
    if (m_agent->isActive())
        m_agent->stop();
    // Low Energy only: an inquiry would find BR/EDR devices for Qt to take for Low Energy ones,
    // and share the radio with the scan.
    m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void LowEnergySearch::onDeviceDiscovered(const QBluetoothDeviceInfo &deviceInfo)
{
    if (!deviceInfo.isValid())
        return;
    // Qt takes a device for a Low Energy one when BlueZ gives it no class of device, or a class
    // and a GATT service: a BR/EDR device of class 0, or one that offers GATT over SDP as every
    // bluetoothd does, too. The search scans Low Energy only, so such a device counts once it
    // has been seen in it, which gives it a signal strength; until then it is not reported.
    if ((deviceInfo.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)
        && deviceInfo.rssi() == 0)
        return;
    const QString name = deviceInfo.name();
    const quint64 address = deviceInfo.address().toUInt64();
    const bool seen = m_seen.contains(address);
    m_seen.insert(address);
    const auto entry = m_devices.constFind(name);
    if (entry != m_devices.cend()) {
        const QPointer<Device> listed = entry.value();
        if (!listed || listed->deviceType() != Device::DeviceType::DeviceTypeBluetoothLE)
            return;
        // Qt reports a peripheral again at each change of its signal strength, which reaches
        // onDeviceUpdated() too: a peripheral seen before takes over no device, and refreshes
        // its own only when more than its signal strength changed.
        auto *device = static_cast<BluetoothLEDevice *>(listed.data());
        const QBluetoothDeviceInfo current = device->deviceInfo();
        if (!seen || (current.address() == deviceInfo.address() && current != deviceInfo))
            device->setDeviceInfo(deviceInfo);
        // The service's UUID may come in a later report than the first, as in a scan response.
        announceSerialLine(deviceInfo);
        return;
    }

    BluetoothLEDevice *device = nullptr;
    if (deviceInfo.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration) {
        device = new BluetoothLEDevice(deviceInfo, QString(), nullptr);
        device->setEngine(m_backEnd->engine());
    }
    m_devices.insert(name, device);
    emit deviceDiscovered(device);
    announceSerialLine(deviceInfo);
}

// A device seen before, with a new signal strength: the listed device that stands for that
// peripheral follows it. One that stands for another peripheral of the same name is left alone.
void LowEnergySearch::onDeviceUpdated(const QBluetoothDeviceInfo &deviceInfo,
                                      QBluetoothDeviceInfo::Fields fields)
{
    if (!(fields & QBluetoothDeviceInfo::Field::RSSI) || !deviceInfo.isValid())
        return;
    const QPointer<Device> listed = m_devices.value(deviceInfo.name());
    if (!listed || listed->deviceType() != Device::DeviceType::DeviceTypeBluetoothLE)
        return;
    auto *device = static_cast<BluetoothLEDevice *>(listed.data());
    // BlueZ passes on every advertising report in Qt's filtered discovery, also of the same
    // strength.
    if (device->deviceInfo().address() == deviceInfo.address()
        && device->deviceInfo().rssi() != deviceInfo.rssi())
        device->setDeviceInfo(deviceInfo);
}

// A peripheral that advertises the UART service is a serial line too, listed beside its Low
// Energy device (which an application may still walk as GATT): one per address.
void LowEnergySearch::announceSerialLine(const QBluetoothDeviceInfo &deviceInfo)
{
    if (!(deviceInfo.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)
        || !deviceInfo.serviceUuids().contains(BluetoothLESerialDevice::UartService))
        return;
    const quint64 address = deviceInfo.address().toUInt64();
    if (m_serialLines.value(address))
        return;
    auto *line = new BluetoothLESerialDevice(deviceInfo);
    m_serialLines.insert(address, line);
    emit deviceDiscovered(line);
}

// The search goes on after an error; only the text is reported.
void LowEnergySearch::onError(QBluetoothDeviceDiscoveryAgent::Error error)
{
    QString text;
    switch (error) {
    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
        text = Messages::AdapterPoweredOff;
        break;
    case QBluetoothDeviceDiscoveryAgent::InputOutputError:
        text = Messages::InputOutputError;
        break;
    default:
        text = Messages::UnknownError;
        break;
    }
    qCDebug(lcDiscoveryAgent) << Q_FUNC_INFO << qUtf8Printable(text);
    emit failed(text);
}
