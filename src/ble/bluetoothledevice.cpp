#include "bluetoothledevice.h"

#include "batterylevel.h"
#include "bluetoothleservice.h"
#include "messages.h"
#include "qtcompat.h"
#include "servicelistmodel.h"

#include <QBluetoothAddress>
#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QJsonValue>
#include <QThread>

#include <utility>

namespace {

QBluetoothDeviceInfo deviceInfoFromRecord(const QJsonValue &address, const QString &name)
{
    const QJsonObject object = address.toObject();
    const QBluetoothAddress bluetoothAddress = object.contains(QLatin1String("btAddress"))
            ? QBluetoothAddress(object.value(QLatin1String("btAddress")).toString())
            : QBluetoothAddress();
    const quint32 classOfDevice = object.contains(QLatin1String("classOfDevice"))
            ? quint32(object.value(QLatin1String("classOfDevice")).toInt(0))
            : 0;
    QBluetoothDeviceInfo info(bluetoothAddress, name, classOfDevice);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    return info;
}

// Information a controller can reach a peripheral with; a record without an address has none.
bool isUsable(const QBluetoothDeviceInfo &info)
{
    return info.isValid() && !info.address().isNull();
}

} // namespace

BluetoothLEDevice::BluetoothLEDevice(const QBluetoothDeviceInfo &info, const QString &serviceClass,
                                     QObject *parent)
    : Device(static_cast<QIODevice *>(nullptr), parent),
      m_deviceInfo(info),
      m_serviceClass(serviceClass),
      m_serviceUuid(serviceClass)
{
    m_deviceType = DeviceType::DeviceTypeBluetoothLE;
    services();
}

BluetoothLEDevice::BluetoothLEDevice(const QJsonValue &address, const QString &name,
                                     QObject *parent)
    : Device(static_cast<QIODevice *>(nullptr), parent),
      m_deviceInfo(deviceInfoFromRecord(address, name))
{
    m_deviceType = DeviceType::DeviceTypeBluetoothLE;
    services();
}

BluetoothLEDevice::~BluetoothLEDevice()
{
    delete m_services;
}

QVariantMap BluetoothLEDevice::toJson()
{
    if (!isUsable(m_deviceInfo))
        return {};
    const quint32 classOfDevice = quint32(m_deviceInfo.minorDeviceClass()) << 2
            | quint32(m_deviceInfo.majorDeviceClass()) << 8
            | quint32(m_deviceInfo.serviceClasses()) << 13;
    const QVariantMap address {{QStringLiteral("btAddress"), m_deviceInfo.address().toString()},
                               {QStringLiteral("classOfDevice"), classOfDevice}};
    return {{QStringLiteral("deviceType"), QStringLiteral("BluetoothLE")},
            {QStringLiteral("deviceName"), m_deviceInfo.name()},
            {QStringLiteral("address"), address}};
}

bool BluetoothLEDevice::connected() const
{
    return m_connected;
}

QString BluetoothLEDevice::name() const
{
    return m_deviceInfo.name();
}

QString BluetoothLEDevice::address() const
{
    return m_deviceInfo.address().toString();
}

void BluetoothLEDevice::setConnected(bool connected)
{
    if (connected == m_connected)
        return;
    if (connected) {
        connectToDevice();
        return;
    }
    m_connectDeferred = false;
    // What the spent controller reports from now on is not heard: the end of the link is told
    // here, once.
    m_controllerSpent = true;
    reportLinkEnd(Messages::LowEnergyDisconnected);
    m_controller->disconnectFromDevice();
}

ServiceListModel *BluetoothLEDevice::services()
{
    if (!m_services) {
        m_services = new ServiceListModel(this, nullptr);
        m_services->setEngine(qmlEngine(this));
        m_services->moveToThread(QCoreApplication::instance()->thread());
        connect(m_services, &ServiceListModel::countChanged, this,
                &BluetoothLEDevice::servicesChanged);
        connect(m_services, &QAbstractItemModel::modelReset, this,
                &BluetoothLEDevice::servicesChanged);
    }
    return m_services;
}

QString BluetoothLEDevice::serviceClass() const
{
    return m_serviceClass;
}

void BluetoothLEDevice::setServiceClass(const QString &serviceClass)
{
    m_serviceClass = serviceClass;
    emit serviceClassChanged();
}

int BluetoothLEDevice::rssi() const
{
    return m_deviceInfo.rssi();
}

// Another peripheral may stand behind the device now: each property that changes says so.
void BluetoothLEDevice::setDeviceInfo(const QBluetoothDeviceInfo &info)
{
    // A device connected or connecting keeps its peripheral: another one of the same name is not
    // the one its link and its services belong to.
    if (m_connected && info.address() != m_deviceInfo.address())
        return;
    const QString oldName = name();
    const QString oldAddress = address();
    m_deviceInfo = info;
    if (name() != oldName)
        emit nameChanged();
    if (address() != oldAddress) {
        // A controller is bound to the address it was made for.
        m_controllerSpent = m_controller != nullptr;
        emit addressChanged();
    }
    emit rssiChanged();
}

QBluetoothDeviceInfo BluetoothLEDevice::deviceInfo() const
{
    return m_deviceInfo;
}

QBluetoothUuid BluetoothLEDevice::serviceUuid() const
{
    return m_serviceUuid;
}

QQmlEngine *BluetoothLEDevice::engine() const
{
    return m_engine;
}

void BluetoothLEDevice::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
    if (!m_services->engine())
        m_services->setEngine(engine);
}

void BluetoothLEDevice::reportRequestError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

void BluetoothLEDevice::onControllerError(QLowEnergyController::Error newError)
{
    // BlueZ failing Connect after the link was reported up: it made the link over BR/EDR, as
    // bluetoothd does for a device seen over both bearers, and found no profile to connect there.
    // Qt reports the end of that link next.
    const QLowEnergyController::ControllerState state = m_controller->state();
    if (newError == QLowEnergyController::UnknownError
        && (state == QLowEnergyController::ConnectedState
            || state == QLowEnergyController::DiscoveredState)) {
        m_linkOverClassic = true;
        return;
    }
    m_error = m_controller->errorString();
    qDebug() << Q_FUNC_INFO << qUtf8Printable(m_error);
    emit errorChanged();
}

// The controller, made on first need; null for a device without usable information.
QLowEnergyController *BluetoothLEDevice::controller()
{
    if (m_controller || !isUsable(m_deviceInfo))
        return m_controller;
    m_controller = QLowEnergyController::createCentral(m_deviceInfo, this);
    m_linkOverClassic = false;
    qRegisterMetaType<QBluetoothUuid>("QBluetoothUuid");
    qRegisterMetaType<QLowEnergyController::Error>("QLowEnergyController::Error");
    // Reports of a controller given up on may still be queued, or come late: only the current
    // one is heard.
    const quint64 generation = ++m_controllerGeneration;
    const auto current = [this, generation] {
        return generation == m_controllerGeneration && !m_controllerSpent;
    };
    connect(m_controller, &QLowEnergyController::serviceDiscovered, this,
            [this, current](const QBluetoothUuid &uuid) {
                if (current())
                    onServiceFound(uuid);
            },
            Qt::QueuedConnection);
    connect(m_controller, &QLowEnergyController::discoveryFinished, this,
            [this, current] {
                if (current())
                    onDiscoveryFinished();
            },
            Qt::QueuedConnection);
    connect(m_controller, QtCompat::errorOccurred<QLowEnergyController>(), this,
            [this, current](QLowEnergyController::Error error) {
                if (current())
                    onControllerError(error);
            });
    connect(m_controller, &QLowEnergyController::connected, this,
            [this, current] {
                if (current())
                    onConnected();
            },
            Qt::QueuedConnection);
    connect(m_controller, &QLowEnergyController::disconnected, this,
            [this, current] {
                if (current())
                    onDisconnected();
            },
            Qt::QueuedConnection);
    // Queued: the controller finishes closing after it reports the state.
    connect(m_controller, &QLowEnergyController::stateChanged, this,
            &BluetoothLEDevice::onControllerStateChanged, Qt::QueuedConnection);
    return m_controller;
}

void BluetoothLEDevice::connectToDevice()
{
    // Without a controller the device cannot connect: it stays disconnected.
    QLowEnergyController *link = controller();
    if (!link)
        return;
    m_connected = true;
    emit connectedChanged();
    qDebug() << Q_FUNC_INFO << "Connecting to device...";
    // The controller ignores a connect until an abandoned attempt has closed.
    if (link->state() == QLowEnergyController::ClosingState)
        m_connectDeferred = true;
    else
        connectController();
}

void BluetoothLEDevice::connectController()
{
    // Qt's controller ends a disconnect when BlueZ answers it, which can be after a new connect
    // has gone out, and then drops that new link: a spent controller is replaced.
    if (m_controllerSpent) {
        m_controllerSpent = false;
        m_controller->disconnect(this);
        m_controller->deleteLater();
        m_controller = nullptr;
    }
    controller()->connectToDevice();
}

void BluetoothLEDevice::onControllerStateChanged(QLowEnergyController::ControllerState state)
{
    if (state != QLowEnergyController::UnconnectedState || !m_connectDeferred
        || m_controller->state() != QLowEnergyController::UnconnectedState)
        return;
    m_connectDeferred = false;
    if (m_connected)
        connectController();
}

void BluetoothLEDevice::onConnected()
{
    // The link ended before this queued report was handled; its end follows.
    if (m_controller->state() != QLowEnergyController::ConnectedState)
        return;
    qDebug() << Q_FUNC_INFO << "Controller connected. Search services...";
    emit connectCompleted();
    if (!m_serviceUuid.isNull())
        m_services->setServiceFilter(m_serviceUuid);
    m_services->clear();
    m_found.clear();
    m_controller->discoverServices();
}

void BluetoothLEDevice::onServiceFound(const QBluetoothUuid &uuid)
{
    // Qt keeps one service per UUID, and Qt 5.15 announces the Battery Service twice when
    // BlueZ shows it both over GATT and as the device's Battery1.
    if (m_found.contains(uuid))
        return;
    m_found.insert(uuid);
    qDebug() << Q_FUNC_INFO << "Service discovered..." << qUtf8Printable(uuid.toString());
    // The controller may have dropped the service since it reported it.
    QLowEnergyService *service = m_controller->createServiceObject(uuid, this);
    if (!service)
        return;
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    if (uuid == QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::BatteryService))
        new BatteryLevel(service, m_deviceInfo.address().toUInt64());
#endif
    auto *wrapper = new BluetoothLEService(service, nullptr);
    wrapper->setEngine(m_engine);
    wrapper->moveToThread(QCoreApplication::instance()->thread());
    emit serviceDiscovered(wrapper);
}

// Each found service reaches the list one turn after its handler; the completion goes one turn
// behind the last of them, so that its handlers see every service listed.
void BluetoothLEDevice::onDiscoveryFinished()
{
    QMetaObject::invokeMethod(this, &BluetoothLEDevice::serviceDiscoveryCompleted,
                              Qt::QueuedConnection);
}

void BluetoothLEDevice::onDisconnected()
{
    // The end of a link given up on reports late: a connect asked for since has gone out, and
    // this report must not end the new link.
    if (m_connected && m_controller->state() != QLowEnergyController::UnconnectedState)
        return;
    const bool overClassic = std::exchange(m_linkOverClassic, false);
    reportLinkEnd(overClassic ? QStringLiteral("No Low Energy link: BlueZ connected the device "
                                               "over classic Bluetooth (BR/EDR), as it does for "
                                               "a device it sees over both, and found nothing "
                                               "to connect there")
                              : Messages::LowEnergyDisconnected);
    m_controller->disconnectFromDevice();
}

// The error first, then connected: each signal only for a change.
void BluetoothLEDevice::reportLinkEnd(const QString &error)
{
    if (m_error != error) {
        m_error = error;
        emit errorChanged();
    }
    if (m_connected) {
        m_connected = false;
        emit connectedChanged();
    }
}
