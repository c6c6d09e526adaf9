#include "bluetoothledevice.h"

#include "batterylevel.h"
#include "bluetoothlecharacteristic.h"
#include "bluetoothleservice.h"
#include "bluezlinkmtu.h"
#include "characteristiclistmodel.h"
#include "messages.h"
#include "qtcompat.h"
#include "scriptbytes_p.h"
#include "servicelistmodel.h"

#include <QBluetoothAddress>
#include <QCoreApplication>
#include <QDebug>
#include <QJsonObject>
#include <QJsonValue>
#include <QThread>

#include <algorithm>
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

// Entries of advertised data for a script, ordered by key and bytes: Qt keeps them in a hash,
// whose order a view could not keep, and Qt 6 may hold several for one key.
template<typename Key, typename Hash, typename KeyForScript>
QVariantList advertisedEntries(const Hash &data, const QString &keyName, KeyForScript keyForScript)
{
    QVector<QPair<Key, QByteArray>> entries;
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        entries.append({it.key(), it.value()});
    std::sort(entries.begin(), entries.end());
    QVariantList list;
    for (const auto &entry : qAsConst(entries)) {
        list.append(QVariantMap {{keyName, keyForScript(entry.first)},
                                 {QStringLiteral("data"), bytesForScript(entry.second)}});
    }
    return list;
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
    // Closed on purpose: the next link starts without the switches of this one.
    m_subscriptions.clear();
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
        m_services->notifyChanges(this, &BluetoothLEDevice::servicesChanged);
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

QVariantList BluetoothLEDevice::manufacturerData() const
{
    return advertisedEntries<quint16>(m_deviceInfo.manufacturerData(), QStringLiteral("id"),
                                      [](quint16 id) { return int(id); });
}

QVariantList BluetoothLEDevice::serviceData() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 3, 0)
    return advertisedEntries<QBluetoothUuid>(m_deviceInfo.serviceData(), QStringLiteral("uuid"),
                                             [](const QBluetoothUuid &uuid) {
                                                 return uuid.toString();
                                             });
#else
    // Qt 5's device information keeps no service data.
    return {};
#endif
}

QStringList BluetoothLEDevice::serviceUuids() const
{
    QStringList texts;
    const auto uuids = m_deviceInfo.serviceUuids();
    for (const QBluetoothUuid &uuid : uuids)
        texts.append(uuid.toString());
    return texts;
}

BluetoothLEDevice::CoreConfiguration BluetoothLEDevice::coreConfigurations() const
{
    return static_cast<CoreConfiguration>(int(m_deviceInfo.coreConfigurations()));
}

int BluetoothLEDevice::mtu() const
{
    return m_mtu;
}

bool BluetoothLEDevice::autoResubscribe() const
{
    return m_autoResubscribe;
}

void BluetoothLEDevice::setAutoResubscribe(bool resubscribe)
{
    if (resubscribe == m_autoResubscribe)
        return;
    m_autoResubscribe = resubscribe;
    emit autoResubscribeChanged();
}

// Another peripheral may stand behind the device now, or the peripheral advertises anew: each
// property that changes says so.
void BluetoothLEDevice::setDeviceInfo(const QBluetoothDeviceInfo &info)
{
    // A device connected or connecting keeps its peripheral: another one of the same name is not
    // the one its link and its services belong to.
    if (m_connected && info.address() != m_deviceInfo.address())
        return;
    const QString oldName = name();
    const QString oldAddress = address();
    const QVariantList oldManufacturerData = manufacturerData();
    const QVariantList oldServiceData = serviceData();
    const QStringList oldServiceUuids = serviceUuids();
    const CoreConfiguration oldCoreConfigurations = coreConfigurations();
    m_deviceInfo = info;
    if (name() != oldName)
        emit nameChanged();
    if (address() != oldAddress) {
        // A controller is bound to the address it was made for.
        m_controllerSpent = m_controller != nullptr;
        emit addressChanged();
    }
    emit rssiChanged();
    if (manufacturerData() != oldManufacturerData)
        emit manufacturerDataChanged();
    if (serviceData() != oldServiceData)
        emit serviceDataChanged();
    if (serviceUuids() != oldServiceUuids)
        emit serviceUuidsChanged();
    if (coreConfigurations() != oldCoreConfigurations)
        emit coreConfigurationsChanged();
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
    const QLowEnergyController::ControllerState state = m_controller->state();
    if (newError == QLowEnergyController::UnknownError
        && (state == QLowEnergyController::ConnectedState
            || state == QLowEnergyController::DiscoveredState)) {
        // Qt could not read a service's characteristics from BlueZ (it timed out): the link
        // stays, and the service never leaves its discovery.
        if (discoveringDetails()) {
            m_error = Messages::InputOutputError;
            emit errorChanged();
            return;
        }
        // BlueZ failing Connect after the link was reported up: it made the link over BR/EDR, as
        // bluetoothd does for a device seen over both bearers, and found no profile to connect
        // there. Qt reports the end of that link next.
        m_linkOverClassic = true;
        return;
    }
    m_error = m_controller->errorString();
    qDebug() << Q_FUNC_INFO << qUtf8Printable(m_error);
    emit errorChanged();
}

bool BluetoothLEDevice::discoveringDetails() const
{
    const QList<QLowEnergyService *> services
            = findChildren<QLowEnergyService *>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(services.cbegin(), services.cend(), [](const QLowEnergyService *service) {
        return service->state()
                == QLowEnergyService::ServiceState(BluetoothLEService::DiscoveringDetails);
    });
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
    ++m_linkGeneration;
    readMtu();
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
    // Connected before any handler of the application, which then sees the switches restored.
    connect(wrapper, &BluetoothLEService::serviceStateChanged, this,
            [this, wrapper](BluetoothLEService::ServiceState state) {
                if (state == BluetoothLEService::DetailsDiscovered)
                    onDetailsDiscovered(wrapper);
            });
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
}

// The error first, then connected: each signal only for a change.
void BluetoothLEDevice::reportLinkEnd(const QString &error)
{
    ++m_linkGeneration;
    setMtu(0);
    if (m_error != error) {
        m_error = error;
        emit errorChanged();
    }
    if (m_connected) {
        m_connected = false;
        emit connectedChanged();
    }
}

// BlueZ exports the characteristics before Qt reports the link up, so they are there to ask.
void BluetoothLEDevice::readMtu()
{
    auto *question = new BluezLinkMtu(this);
    const quint64 link = m_linkGeneration;
    connect(question, &BluezLinkMtu::finished, this, [this, question, link](int mtu) {
        question->deleteLater();
        if (link == m_linkGeneration)
            setMtu(mtu);
    });
    question->read(m_deviceInfo.address().toUInt64());
}

void BluetoothLEDevice::setMtu(int mtu)
{
    if (mtu == m_mtu)
        return;
    m_mtu = mtu;
    emit mtuChanged();
}

void BluetoothLEDevice::onDetailsDiscovered(BluetoothLEService *service)
{
    const QList<BluetoothLECharacteristic *> characteristics = service->characteristics()->listed();
    for (BluetoothLECharacteristic *characteristic : characteristics) {
        followSwitches(service, characteristic);
        if (!m_autoResubscribe)
            continue;
        if (m_subscriptions.contains({service->uuid(), characteristic->uuid(), false}))
            characteristic->setEnableNotify(true);
        if (m_subscriptions.contains({service->uuid(), characteristic->uuid(), true}))
            characteristic->setEnableIndicate(true);
    }
}

void BluetoothLEDevice::followSwitches(BluetoothLEService *service,
                                       BluetoothLECharacteristic *characteristic)
{
    const Subscription notify {service->uuid(), characteristic->uuid(), false};
    connect(characteristic, &BluetoothLECharacteristic::enableNotifyChanged, this,
            [this, characteristic, notify] {
                remember(notify, characteristic->enableNotify(), characteristic->serviceEnded());
            });
    const Subscription indicate {service->uuid(), characteristic->uuid(), true};
    connect(characteristic, &BluetoothLECharacteristic::enableIndicateChanged, this,
            [this, characteristic, indicate] {
                remember(indicate, characteristic->enableIndicate(),
                         characteristic->serviceEnded());
            });
}

// A switch that turns off because its service ended stays wanted: the application did not ask.
void BluetoothLEDevice::remember(const Subscription &subscription, bool on, bool serviceEnded)
{
    if (serviceEnded)
        return;
    if (!on)
        m_subscriptions.removeAll(subscription);
    else if (!m_subscriptions.contains(subscription))
        m_subscriptions.append(subscription);
}
