/*
 * Drives a BluetoothLEDevice against the fake BlueZ and checks what an application can observe:
 * signals and their order, list models, error texts, and the calls that reach BlueZ. One bus and
 * one adapter serve the whole run, while the peripherals belong to a single test and are removed
 * after it. A typical test builds a device from Peripheral::info(), brings it to a listed state
 * with connectAndList(), then ends the link, reconnects or swaps the peripheral, and compares what
 * was recorded. The device hears of its controller through queued reports, so tests that end a
 * link run the event loop with settle() or a few turns by hand before they compare.
 */
#include "bluetoothlecharacteristic.h"
#include "bluetoothledescriptor.h"
#include "bluetoothledevice.h"
#include "bluetoothleservice.h"
#include "characteristiclistmodel.h"
#include "descriptorlistmodel.h"
#include "fakebluez.h"
#include "logcapture.h"
#include "peripheral.h"
#include "servicelistmodel.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLowEnergyController>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The devices under test are locals of the test functions, so each is destroyed before cleanup()
// removes its peripheral from the bed. A new test should keep to that order and add its
// peripherals through addPeripheral(), or they stay on the shared adapter for the tests that
// follow.
class tst_BluetoothLEDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void freshDevice();
    void connectListsServices();
    void setConnectedTwiceConnectsOnce();
    void serviceClassDiscoversItsService_data();
    void serviceClassDiscoversItsService();
    void setServiceClassChangesOnlyTheText();
    void linkLoss_data();
    void linkLoss();
    void connectFailureKeepsConnected();
    void disconnectWhileConnecting();
    void reconnectRebuildsTheLists();
    void serviceTheControllerNoLongerKnows();
    void deviceWithoutControllerStaysDisconnected();
    void setDeviceInfoRaisesRssiChanged();
    void servicesOutliveTheirDevice();
    void recordRoundTrip();
    void recordClassOfDevice();
    void completionComesAfterTheServices();
    void reconnectKeepsTheNewLink_data();
    void reconnectKeepsTheNewLink();
    void serviceObjectsDoNotPileUp();
    void connectReachesTheReplacingPeripheral();
    void connectedDeviceKeepsItsPeripheral();
    void abandonedConnectStaysSilent_data();
    void abandonedConnectStaysSilent();
    void dualModePeerFailsHonestly();
    void mtuFollowsTheLink();
    void resubscribeAfterLinkLoss_data();
    void resubscribeAfterLinkLoss();
    void reconnectFromTheLinkEndHandler();

private:
    Peripheral addPeripheral(const QString &name = QStringLiteral("Thermo"));
    // Connects and waits for the peripheral's two services.
    bool connectAndList(BluetoothLEDevice &device);
    // Records "error <text>" and "connected <value>" as the device signals them.
    static void recordLinkSignals(BluetoothLEDevice &device, QStringList *events);
    // Waits until every controller of the device has closed and their reports are handled.
    static bool settle(BluetoothLEDevice &device);

    FakeBluez m_bed;
    QString m_adapter;
    // Object paths of the peripherals added by the running test, filled by addPeripheral() and
    // emptied by cleanup().
    QStringList m_devices;
};

// When a check fails here, Qt Test runs none of the test functions, so they can take a started bed
// and a valid adapter for granted.
void tst_BluetoothLEDevice::initTestCase()
{
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
}

void tst_BluetoothLEDevice::cleanupTestCase()
{
    m_bed.stop();
}

// Qt Test calls this after every data row and also after a failed check, so one row's peripherals
// never reach the next. The list is emptied as well, because a path that stayed in it would be
// removed a second time after the next test.
void tst_BluetoothLEDevice::cleanup()
{
    for (const QString &device : qAsConst(m_devices))
        m_bed.removeDevice(device);
    m_devices.clear();
}

// Two calls with the default name give two peripherals that share a name but not an address, which
// is what the tests about a replaced peripheral need.
Peripheral tst_BluetoothLEDevice::addPeripheral(const QString &name)
{
    Peripheral p = Peripheral::add(m_bed, m_adapter, name);
    m_devices.append(p.device);
    return p;
}

// Waits for the completion signal and for the rows together. The rows alone would not do on a
// reconnect, because those of the old link stay until the new one is up and already count 2. The
// spy is made before the request and counts from zero, so a completion from an earlier link does
// not satisfy it. The caller must therefore have a service discovery still ahead; on a device that
// is already listed this would run into the timeout.
bool tst_BluetoothLEDevice::connectAndList(BluetoothLEDevice &device)
{
    QSignalSpy completed(&device, &BluetoothLEDevice::serviceDiscoveryCompleted);
    device.setConnected(true);
    // Qt's default of 5 s is too short for a connect under the sanitizers on a loaded machine.
    return QTest::qWaitFor(
            [&] { return !completed.isEmpty() && device.services()->count() == 2; }, 30000);
}

// Writes both signals into one list, so a test can check their order, which two separate spies
// would not show. The text and the flag are read while the signal is being delivered, so an entry
// holds the value a handler would have seen at that moment.
void tst_BluetoothLEDevice::recordLinkSignals(BluetoothLEDevice &device, QStringList *events)
{
    connect(&device, &Device::errorChanged, &device,
            [&device, events] { events->append(QStringLiteral("error ") + device.error()); });
    connect(&device, &Device::connectedChanged, &device, [&device, events] {
        events->append(device.connected() ? QStringLiteral("connected true")
                                          : QStringLiteral("connected false"));
    });
}

// Looks at all the controllers below the device, since one from an abandoned link can still be
// closing beside its replacement. A device without a controller counts as closed, because all_of()
// is true for an empty list. The result is false when a controller is still open after Qt's
// default wait, so callers check it.
bool tst_BluetoothLEDevice::settle(BluetoothLEDevice &device)
{
    const bool closed = QTest::qWaitFor([&] {
        const auto controllers = device.findChildren<QLowEnergyController *>();
        return std::all_of(controllers.begin(), controllers.end(), [](QLowEnergyController *c) {
            return c->state() == QLowEnergyController::UnconnectedState;
        });
    });
    // The reports queued behind the last state change.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    return closed;
}

// The state before any connect: a usable but empty service list, no link, and no service UUID for
// an empty service class.
void tst_BluetoothLEDevice::freshDevice()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QCOMPARE(device.deviceType(), Device::DeviceType::DeviceTypeBluetoothLE);
    QCOMPARE(device.name(), p.name);
    QCOMPARE(device.address(), p.address);
    QVERIFY(!device.connected());
    QVERIFY(device.serviceUuid().isNull());
    QVERIFY(device.services());
    QCOMPARE(device.services()->count(), 0);
    // Made right before the two get() calls, so the check below shows that a row out of range,
    // negative or past the end, gives null without a log message.
    LogCapture log;
    QVERIFY(!device.services()->get(-1));
    QVERIFY(!device.services()->get(0));
    QVERIFY(log.entries().isEmpty());
    QCOMPARE(device.readData(), QString());
    // This kind of device does not keep the text: writeData() stays empty after the setter.
    device.setWriteData(QStringLiteral("AT"));
    QCOMPARE(device.writeData(), QString());
    QVERIFY(!device.writeInBinary());
}

void tst_BluetoothLEDevice::connectListsServices()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    ServiceListModel *services = device.services();
    QSignalSpy connectedChanged(&device, &Device::connectedChanged);
    QSignalSpy connectCompleted(&device, &BluetoothLEDevice::connectCompleted);
    QSignalSpy discovered(&device, &BluetoothLEDevice::serviceDiscovered);
    QSignalSpy countChanged(services, &ServiceListModel::countChanged);
    QSignalSpy modelReset(services, &QAbstractItemModel::modelReset);
    QSignalSpy servicesChanged(&device, &BluetoothLEDevice::servicesChanged);

    QVERIFY(connectAndList(device));
    QVERIFY(device.connected());
    QCOMPARE(connectedChanged.count(), 1);
    QCOMPARE(connectCompleted.count(), 1);
    QCOMPARE(discovered.count(), 2);
    // The whole list is compared, so a second Connect, or any other call recorded for the device,
    // would fail here too.
    QCOMPARE(m_bed.calls(p.device), QStringList {QStringLiteral("Connect")});

    // Listing a service resets the model without countChanged(); only the clear at link-up
    // emits it. The device relays every reset.
    QCOMPARE(countChanged.count(), 1);
    // One reset from the clear at link-up and one for each of the two services: 1 + 2 = 3.
    QCOMPARE(modelReset.count(), 3);
    // Three of the four are the relayed resets; one more comes on top of them.
    QCOMPARE(servicesChanged.count(), 4);

    const QStringList uuids {
            services->data(services->index(0), ServiceListModel::UuidRole).toString(),
            services->data(services->index(1), ServiceListModel::UuidRole).toString()};
    // The sensor service is row 0 and the information service row 1. Other tests rely on this
    // order when they take get(0) for the sensor service.
    QCOMPARE(uuids,
             (QStringList {p.braced(Peripheral::SensorService),
                           p.braced(Peripheral::InformationService)}));
    QCOMPARE(services->data(services->index(1), ServiceListModel::NameRole).toString(),
             QStringLiteral("Device Information"));
    // The model answers its own roles only, so a view has to name UuidRole or NameRole to show
    // something.
    QVERIFY(!services->data(services->index(0), Qt::DisplayRole).isValid());

    BluetoothLEService *information = services->get(1);
    QVERIFY(information);
    QCOMPARE(information->uuid(), p.braced(Peripheral::InformationService));
    // A wrapper does not read its service's state when it is made.
    QCOMPARE(information->serviceState(), BluetoothLEService::InvalidService);
    QCOMPARE(information->characteristics()->count(), 0);
}

// Asking for the state the device is already in must change nothing: false on a fresh device gives
// no signal. The two calls below and the one inside connectAndList() make three requests for true
// before the event loop runs, and together they give one signal and one Connect.
void tst_BluetoothLEDevice::setConnectedTwiceConnectsOnce()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QSignalSpy connectedChanged(&device, &Device::connectedChanged);
    device.setConnected(false);
    QCOMPARE(connectedChanged.count(), 0);

    device.setConnected(true);
    device.setConnected(true);
    QVERIFY(connectAndList(device));
    QCOMPARE(connectedChanged.count(), 1);
    QCOMPARE(m_bed.calls(p.device), QStringList {QStringLiteral("Connect")});
}

void tst_BluetoothLEDevice::serviceClassDiscoversItsService_data()
{
    // discoveredRow is the row whose details must arrive without anyone asking for them. With -1
    // there is none, and the same value tells the test to expect a null serviceUuid().
    QTest::addColumn<QString>("serviceClass");
    QTest::addColumn<int>("discoveredRow");

    QTest::newRow("the sensor service's UUID text") << Peripheral::SensorService << 0;
    QTest::newRow("the information service, braced")
            << '{' + Peripheral::InformationService + '}' << 1;
    QTest::newRow("empty: no service on its own") << QString() << -1;
    QTest::newRow("not a UUID: no service on its own") << QStringLiteral("sensor") << -1;
}

void tst_BluetoothLEDevice::serviceClassDiscoversItsService()
{
    QFETCH(QString, serviceClass);
    QFETCH(int, discoveredRow);
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), serviceClass);
    QCOMPARE(device.serviceClass(), serviceClass);
    // For "sensor" and for the empty text the row is -1, so both sides are true; for the two UUID
    // texts, plain or in braces, both are false.
    QCOMPARE(device.serviceUuid().isNull(), discoveredRow < 0);
    QVERIFY(connectAndList(device));

    ServiceListModel *services = device.services();
    for (int row = 0; row < 2; ++row) {
        BluetoothLEService *service = services->get(row);
        if (row == discoveredRow)
            QTRY_COMPARE(service->serviceState(), BluetoothLEService::DetailsDiscovered);
    }
    if (discoveredRow >= 0)
        QVERIFY(services->get(discoveredRow)->characteristics()->count() > 0);
    // The other service was not asked: had it been, its details would have come first, over the
    // same connection, before those of the discovered one had finished.
    for (int row = 0; row < 2; ++row) {
        // Runs only after the wait above, so a discovery started for the wrong service has had
        // time to show. With -1 neither row is skipped and both must be untouched.
        if (row != discoveredRow) {
            QCOMPARE(services->get(row)->serviceState(), BluetoothLEService::InvalidService);
            QCOMPARE(services->get(row)->characteristics()->count(), 0);
        }
    }
}

// The UUID to discover is fixed when the device is constructed. Setting the class later changes
// the text and leaves serviceUuid() null, even for a valid UUID text. The setter signals on each
// call, also when the text is the same, hence the count of 2.
void tst_BluetoothLEDevice::setServiceClassChangesOnlyTheText()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QSignalSpy changed(&device, &BluetoothLEDevice::serviceClassChanged);
    device.setServiceClass(Peripheral::SensorService);
    device.setServiceClass(Peripheral::SensorService);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(device.serviceClass(), Peripheral::SensorService);
    QVERIFY(device.serviceUuid().isNull());
}

void tst_BluetoothLEDevice::linkLoss_data()
{
    QTest::addColumn<bool>("requested");
    QTest::newRow("the peripheral drops the link") << false;
    QTest::newRow("QML disconnects") << true;
}

void tst_BluetoothLEDevice::linkLoss()
{
    QFETCH(bool, requested);
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QVERIFY(connectAndList(device));
    QStringList events;
    recordLinkSignals(device, &events);

    // Both data rows are compared with this one list, so an application cannot tell from the
    // signals whether it ended the link itself or lost it.
    const QStringList lost {QStringLiteral("error LowEnergy controller disconnected"),
                            QStringLiteral("connected false")};
    if (requested)
        device.setConnected(false);
    else
        m_bed.dropLink(p.device);
    QVERIFY(settle(device));
    // The error first, then one connectedChanged, whoever ended the link; the controller's own
    // report of a requested end adds nothing.
    QCOMPARE(events, lost);
    QCOMPARE(device.error(), QStringLiteral("LowEnergy controller disconnected"));
    QVERIFY(!device.connected());
    // The rows stay until the next connection.
    QCOMPARE(device.services()->count(), 2);
    // The wrappers outlive the link with their rows, but their state must drop to InvalidService,
    // so that the application does not take the old details for live ones. The change may come
    // after connectedChanged(), so it is waited for.
    QTRY_COMPARE(device.services()->get(0)->serviceState(), BluetoothLEService::InvalidService);

    // Once more: the error holds that text already, so only connected changes.
    QVERIFY(connectAndList(device));
    // The recorder is still attached and has noted the "connected true" of the reconnect, which is
    // not part of this comparison.
    events.clear();
    if (requested)
        device.setConnected(false);
    else
        m_bed.dropLink(p.device);
    QVERIFY(settle(device));
    QCOMPARE(events, QStringList {QStringLiteral("connected false")});
}

// A connect that BlueZ refuses raises the error but leaves connected as the application set it.
// The single connectedChanged() is the one from setConnected(true); the failure adds none.
void tst_BluetoothLEDevice::connectFailureKeepsConnected()
{
    const Peripheral p = addPeripheral();
    m_bed.setConnectError(p.device, QStringLiteral("org.bluez.Error.Failed"),
                          QStringLiteral("le-connection-abort-by-local"));
    BluetoothLEDevice device(p.info(), QString());
    QSignalSpy connectedChanged(&device, &Device::connectedChanged);
    QSignalSpy errorChanged(&device, &Device::errorChanged);
    device.setConnected(true);
    QTRY_COMPARE(errorChanged.count(), 1);
    auto *controller = device.findChild<QLowEnergyController *>();
    QVERIFY(controller);
    // The device passes on the controller's own text, so the test compares the two and does not
    // depend on Qt's wording. The check after it rules out that both are simply empty.
    QCOMPARE(device.error(), controller->errorString());
    QVERIFY(!device.error().isEmpty());
    QVERIFY(device.connected());
    QCOMPARE(connectedChanged.count(), 1);

    // QML decides: it disconnects, and can try again once the peripheral lets it.
    device.setConnected(false);
    QVERIFY(!device.connected());
    m_bed.setConnectError(p.device, QString(), QString());
    QVERIFY(connectAndList(device));
}

void tst_BluetoothLEDevice::disconnectWhileConnecting()
{
    const Peripheral p = addPeripheral();
    // Holding the answer keeps the attempt in the middle, so the disconnect below meets a connect
    // that is certainly pending and not one that has just finished.
    m_bed.holdConnect(p.device, true);
    BluetoothLEDevice device(p.info(), QString());
    QSignalSpy connectCompleted(&device, &BluetoothLEDevice::connectCompleted);
    device.setConnected(true);
    QTRY_VERIFY(m_bed.isConnectPending(p.device));

    // Services that never resolve leave the link half made; QML can still give up on it.
    device.setConnected(false);
    QVERIFY(!device.connected());
    // Lifted before the second attempt, which would otherwise hang like the first one.
    m_bed.holdConnect(p.device, false);
    // Asked again while the controller is still closing the abandoned attempt: the new
    // connect goes out once it has closed.
    QCOMPARE(device.findChild<QLowEnergyController *>()->state(),
             QLowEnergyController::ClosingState);
    QVERIFY(connectAndList(device));
    // Only the second attempt came up, so the abandoned one must not have reported a completed
    // connect.
    QCOMPARE(connectCompleted.count(), 1);
    // The order is the point here: the second Connect stands after the Disconnect, so it waited
    // for the old attempt to be closed and did not overtake it.
    QCOMPARE(m_bed.calls(p.device),
             (QStringList {QStringLiteral("Connect"), QStringLiteral("Disconnect"),
                           QStringLiteral("Connect")}));
}

void tst_BluetoothLEDevice::reconnectRebuildsTheLists()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QVERIFY(connectAndList(device));
    // A QPointer turns null when the wrapper is deleted. This lets the test watch for the deletion
    // at the end, and keeps the comparison with the new wrapper valid even if a new object reuses
    // the old address.
    QPointer<BluetoothLEService> oldSensor = device.services()->get(0);
    oldSensor->discoverDetails();
    // The sensor service has four characteristics: measurement, command, alarm and silent.
    QTRY_COMPARE(oldSensor->characteristics()->count(), 4);

    QSignalSpy connectedChanged(&device, &Device::connectedChanged);
    m_bed.dropLink(p.device);
    QTRY_COMPARE(connectedChanged.count(), 1);
    QVERIFY(connectAndList(device));
    QCOMPARE(m_bed.calls(p.device),
             (QStringList {QStringLiteral("Connect"), QStringLiteral("Connect")}));

    BluetoothLEService *sensor = device.services()->get(0);
    QVERIFY(sensor != oldSensor);
    QCOMPARE(sensor->uuid(), p.braced(Peripheral::SensorService));
    // Details are not carried over from the old link. The new wrapper starts empty and has to
    // discover them again, so an application must call discoverDetails() after each reconnect.
    QCOMPARE(sensor->characteristics()->count(), 0);
    sensor->discoverDetails();
    QTRY_COMPARE(sensor->serviceState(), BluetoothLEService::DetailsDiscovered);
    QCOMPARE(sensor->characteristics()->count(), 4);

    // Dropped at the new link-up and owned by no script, the old wrapper is gone.
    QTRY_VERIFY(!oldSensor);
}

void tst_BluetoothLEDevice::serviceTheControllerNoLongerKnows()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QVERIFY(connectAndList(device));
    auto *controller = device.findChild<QLowEnergyController *>();
    QVERIFY(controller);
    // Both spies start after the real services have been listed, so they count only what the
    // report emitted by hand brings about.
    QSignalSpy discovered(&device, &BluetoothLEDevice::serviceDiscovered);
    QSignalSpy modelReset(device.services(), &QAbstractItemModel::modelReset);

    // As if the service had gone between the controller's report and the queued handler.
    emit controller->serviceDiscovered(QBluetoothUuid(quint16(0xabcd)));
    // The test expects nothing to happen, so there is no signal to wait for. The first turn
    // delivers the queued report to the device, and the second runs whatever its handler might
    // have queued in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(discovered.count(), 0);
    QCOMPARE(modelReset.count(), 0);
    QCOMPARE(device.services()->count(), 2);
}

// The address object carries a class of device but no btAddress, so there is nothing to connect
// to. setConnected(true) is turned down on the spot: connected never becomes true, and neither a
// signal nor an error follows. toJson() gives an empty map for such a device.
void tst_BluetoothLEDevice::deviceWithoutControllerStaysDisconnected()
{
    BluetoothLEDevice device(QJsonObject {{"classOfDevice", 7936}}, QStringLiteral("Thermo"));
    QSignalSpy connectedChanged(&device, &Device::connectedChanged);
    QSignalSpy errorChanged(&device, &Device::errorChanged);
    device.setConnected(true);
    QVERIFY(!device.connected());
    device.setConnected(false);
    QCoreApplication::processEvents();
    QCOMPARE(connectedChanged.count(), 0);
    QCOMPARE(errorChanged.count(), 0);
    QVERIFY(!device.findChild<QLowEnergyController *>());
    QCOMPARE(device.toJson(), QVariantMap());
}

// The signal comes with each setDeviceInfo(), not only with a new value: the same info set twice
// gives two signals.
void tst_BluetoothLEDevice::setDeviceInfoRaisesRssiChanged()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QSignalSpy rssiChanged(&device, &BluetoothLEDevice::rssiChanged);
    QBluetoothDeviceInfo info = p.info();
    info.setRssi(-42);
    device.setDeviceInfo(info);
    device.setDeviceInfo(info);
    QCOMPARE(rssiChanged.count(), 2);
    QCOMPARE(device.rssi(), -42);
}

void tst_BluetoothLEDevice::servicesOutliveTheirDevice()
{
    const Peripheral p = addPeripheral();
    auto device = std::make_unique<BluetoothLEDevice>(p.info(), QString());
    QVERIFY(connectAndList(*device));
    BluetoothLEService *sensor = device->services()->get(0);
    sensor->discoverDetails();
    QTRY_COMPARE(sensor->characteristics()->count(), 4);
    // A script that owns the wrapper keeps it past the device.
    QQmlEngine::setObjectOwnership(sensor, QQmlEngine::JavaScriptOwnership);
    // Stands in for the garbage collector. Once the wrapper belongs to a script the device no
    // longer deletes it, so this pointer does, at the end of the test.
    std::unique_ptr<BluetoothLEService> kept(sensor);
    BluetoothLECharacteristic *measurement = sensor->characteristics()->get(0);
    QVERIFY(measurement);
    BluetoothLEDescriptor *ccc = measurement->descriptors()->get(0);
    QVERIFY(ccc);

    // The Qt service objects are children of the device and go with it. From here on the wrappers
    // have nothing behind them: getters must give empty values, and requests must return without
    // touching the deleted objects.
    device.reset();
    QCOMPARE(kept->name(), QString());
    QCOMPARE(kept->uuid(), QString());
    kept->discoverDetails();
    // The rows discovered earlier stay. Without a service behind it, discoverDetails() neither
    // clears nor refills the list.
    QCOMPARE(kept->characteristics()->count(), 4);
    QCOMPARE(measurement->uuid(), QString());
    QVERIFY(!measurement->valid());
    measurement->read();
    measurement->write(QStringLiteral("AT"));
    measurement->setEnableNotify(true);
    // The switch stays off, since no characteristic is left that could take the
    // setEnableNotify(true) above.
    QVERIFY(!measurement->enableNotify());
    QCOMPARE(measurement->properties(), QStringList());
    QCOMPARE(ccc->uuid(), QString());
    QCOMPARE(ccc->name(), QString());
    QVERIFY(!ccc->valid());
    ccc->read();
    ccc->write(QStringLiteral("0100"));
    QVERIFY(!ccc->value().isValid());
}

void tst_BluetoothLEDevice::recordRoundTrip()
{
    const Peripheral p = addPeripheral(QStringLiteral("Thermo"));
    // Service classes 0x120 (audio, rendering), major 4 (audio/video), minor 1.
    const quint32 classOfDevice = 0x240404;
    QBluetoothDeviceInfo info(QBluetoothAddress(p.address), p.name, classOfDevice);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    BluetoothLEDevice found(info, QString());

    const QVariantMap record = found.toJson();
    QCOMPARE(record.value("deviceType").toString(), QStringLiteral("BluetoothLE"));
    QCOMPARE(record.value("deviceName").toString(), QStringLiteral("Thermo"));
    const QVariantMap address = record.value("address").toMap();
    QCOMPARE(address.value("btAddress").toString(), p.address);
    // The stored types are checked as well, because toString() and toUInt() would quietly convert
    // a value of another type.
    QCOMPARE(address.value("btAddress").userType(), int(QMetaType::QString));
    QCOMPARE(address.value("classOfDevice").userType(), int(QMetaType::UInt));
    QCOMPARE(address.value("classOfDevice").toUInt(), classOfDevice);

    // Goes through real JSON text, as a stored record would. Numbers lose their C++ type there, so
    // the restored device has to rebuild the unsigned class of device by itself.
    const QString json = QString::fromUtf8(QJsonDocument::fromVariant(record).toJson());
    std::unique_ptr<Device> restored(Device::fromJson(json));
    QVERIFY(restored);
    auto *device = qobject_cast<BluetoothLEDevice *>(restored.get());
    QVERIFY(device);
    QCOMPARE(device->deviceType(), Device::DeviceType::DeviceTypeBluetoothLE);
    QCOMPARE(device->name(), QStringLiteral("Thermo"));
    QCOMPARE(device->address(), p.address);
    // The three fields are cut out of 0x240404 again: bits 8 to 12 give 4, bits 2 to 7 give 1, and
    // 0x240404 >> 13 gives 0x120.
    QCOMPARE(device->deviceInfo().majorDeviceClass(), QBluetoothDeviceInfo::AudioVideoDevice);
    QCOMPARE(device->deviceInfo().minorDeviceClass(), quint8(1));
    QCOMPARE(int(device->deviceInfo().serviceClasses()), 0x120);
    QCOMPARE(device->deviceInfo().coreConfigurations(),
             QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    // Saving the restored device yields the same record, types included, so repeated saving and
    // loading does not alter it.
    QCOMPARE(device->toJson(), record);

    QVERIFY(connectAndList(*device));
    QCOMPARE(m_bed.calls(p.device), QStringList {QStringLiteral("Connect")});
}

void tst_BluetoothLEDevice::recordClassOfDevice()
{
    // The type is written here with its DeviceType prefix, while toJson() writes plain
    // "BluetoothLE". fromJson() takes both forms.
    const QString json
            = QStringLiteral(R"({"deviceType":"DeviceTypeBluetoothLE",)"
                             R"("deviceName":"Thermo","address":)"
                             R"({"btAddress":"00:11:22:33:44:55","classOfDevice":7936}})");
    std::unique_ptr<Device> restored(Device::fromJson(json));
    auto *device = qobject_cast<BluetoothLEDevice *>(restored.get());
    QVERIFY(device);
    QCOMPARE(device->deviceInfo().majorDeviceClass(), QBluetoothDeviceInfo::UncategorizedDevice);
    // 7936 is 0x1F00. Bits 8 to 12 are all set, which gives 31, and the number is below 8192, so
    // the service classes from bit 13 up are 0.
    QCOMPARE(int(device->deviceInfo().majorDeviceClass()), 31);
    QCOMPARE(int(device->deviceInfo().serviceClasses()), 0);
    QCOMPARE(device->toJson().value("address").toMap().value("classOfDevice").toUInt(), 7936u);

    // Without a name or an address object there is nothing to restore.
    QVERIFY(!Device::fromJson(QStringLiteral(
            R"({"deviceType":"BluetoothLE","address":{"btAddress":"00:11:22:33:44:55"}})")));
    QVERIFY(!Device::fromJson(QStringLiteral(R"({"deviceType":"BluetoothLE","deviceName":"T"})")));
    QVERIFY(!Device::fromJson(
            QStringLiteral(R"({"deviceType":"bluetoothle","deviceName":"T","address":{}})")));
}

void tst_BluetoothLEDevice::completionComesAfterTheServices()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    // The rows are counted inside the handler, because the promise concerns what an application
    // finds at that moment. Counted afterwards, the list would show 2 even if the signal had come
    // too early.
    QList<int> listed;
    connect(&device, &BluetoothLEDevice::serviceDiscoveryCompleted, this,
            [&] { listed.append(device.services()->count()); });
    device.setConnected(true);
    QTRY_COMPARE(listed.size(), 1);
    QCOMPARE(listed, QList<int> {2});
    QCoreApplication::processEvents();
    QCOMPARE(device.services()->count(), 2);
}

void tst_BluetoothLEDevice::reconnectKeepsTheNewLink_data()
{
    QTest::addColumn<int>("turns");
    QTest::newRow("false then true at once") << 0;
    QTest::newRow("false, one turn of the loop, true") << 1;
}

void tst_BluetoothLEDevice::reconnectKeepsTheNewLink()
{
    // With 0 the new request is made before the loop has run at all. With 1 the loop turns once in
    // between, so the device may already have handled part of the old link's end.
    QFETCH(int, turns);
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QVERIFY(connectAndList(device));
    QSignalSpy connectedChanged(&device, &Device::connectedChanged);
    QSignalSpy linkUp(&device, &BluetoothLEDevice::connectCompleted);

    device.setConnected(false);
    for (int turn = 0; turn < turns; ++turn)
        QCoreApplication::processEvents();
    device.setConnected(true);
    // Returns as soon as the link is up, while the services are still being discovered, so
    // connectAndList() can still catch the completion.
    QVERIFY(linkUp.wait(5000));
    QVERIFY(connectAndList(device));
    // The end of the old link has been handled by now: it was reported before the new one came
    // up, and the device handles the controller's reports in order.
    QCoreApplication::processEvents();
    QVERIFY(device.connected());
    // The controller of the old link is gone once it has closed.
    QTRY_COMPARE(device.findChildren<QLowEnergyController *>().size(), 1);
    // The one controller left must be that of the new link, with its services discovered, and not
    // the old one in a closed state.
    QCOMPARE(device.findChild<QLowEnergyController *>()->state(),
             QLowEnergyController::DiscoveredState);
    // One signal for the false and one for the true. A third would mean that the late end of the
    // old link had been taken for the end of the new one.
    QCOMPARE(connectedChanged.count(), 2);
    QCOMPARE(m_bed.calls(p.device),
             (QStringList {QStringLiteral("Connect"), QStringLiteral("Disconnect"),
                           QStringLiteral("Connect")}));
}

void tst_BluetoothLEDevice::serviceObjectsDoNotPileUp()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QJSEngine engine;
    // The model belongs to the device. Explicit C++ ownership keeps the script engine from
    // deleting it when it collects garbage.
    QQmlEngine::setObjectOwnership(device.services(), QQmlEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("services"),
                                      engine.newQObject(device.services()));
    QPointer<QObject> held;
    // Four links come and go and a fifth stays up. With two services each, ten service objects
    // would remain at the end if none were released.
    for (int cycle = 0; cycle < 4; ++cycle) {
        QVERIFY(connectAndList(device));
        // A script holds one wrapper of this link.
        if (cycle == 1)
            held = engine.evaluate(QStringLiteral("held = services.get(0)")).toQObject();
        // The device has to notice the loss before the next round. Until then it still counts as
        // connected, and setConnected(true) would change nothing.
        QSignalSpy connectedChanged(&device, &Device::connectedChanged);
        m_bed.dropLink(p.device);
        QTRY_COMPARE(connectedChanged.count(), 1);
        // Objects given to deleteLater() go only when their DeferredDelete event is delivered.
        // Sending those events by hand keeps the object counts below from depending on when the
        // loop would have done it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(connectAndList(device));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The two of this link and the one the script still reaches.
    QVERIFY(held);
    QCOMPARE(held->property("uuid").toString(), p.braced(Peripheral::SensorService));
    QCOMPARE(device.findChildren<QLowEnergyService *>().size(), 3);

    // With the last script reference gone, the collector releases the wrapper, and the Qt service
    // it kept alive goes with it: the count falls from 3 to 2.
    engine.evaluate(QStringLiteral("held = null"));
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!held);
    QCOMPARE(device.findChildren<QLowEnergyService *>().size(), 2);
}

void tst_BluetoothLEDevice::connectReachesTheReplacingPeripheral()
{
    const Peripheral first = addPeripheral();
    const Peripheral second = addPeripheral();
    BluetoothLEDevice device(first.info(), QString());
    QVERIFY(connectAndList(device));
    // The link is lost, and discovery then finds another peripheral of the same name: the
    // device now stands for that one.
    m_bed.setProperty(first.device, QStringLiteral("Connected"), false);
    QTRY_VERIFY(!device.connected());
    device.setDeviceInfo(second.info());
    QVERIFY(connectAndList(device));
    QCOMPARE(m_bed.calls(second.device), QStringList {QStringLiteral("Connect")});
    // Still the one Connect of the first link: the reconnect went to the second peripheral alone.
    QCOMPARE(m_bed.calls(first.device).count(QStringLiteral("Connect")), 1);
}

// The counterpart of connectReachesTheReplacingPeripheral(): while the link is up, setDeviceInfo()
// must not move the device to another address, because the link still belongs to the first
// peripheral.
void tst_BluetoothLEDevice::connectedDeviceKeepsItsPeripheral()
{
    const Peripheral first = addPeripheral();
    const Peripheral second = addPeripheral();
    BluetoothLEDevice device(first.info(), QString());
    const QVariantMap record = device.toJson();
    QVERIFY(connectAndList(device));
    QSignalSpy addressChanged(&device, &Device::addressChanged);

    // Discovery finds another peripheral of the same name while the link is up.
    device.setDeviceInfo(second.info());
    QCOMPARE(device.address(), first.address);
    QCOMPARE(device.toJson(), record);
    QCOMPARE(addressChanged.count(), 0);

    // After a loss the device reconnects to its own peripheral.
    m_bed.dropLink(first.device);
    QTRY_VERIFY(!device.connected());
    // The first link left its own Connect in the list. Cleared, the list shows just where the
    // reconnect goes.
    m_bed.clearCalls(first.device);
    QVERIFY(connectAndList(device));
    QCOMPARE(m_bed.calls(first.device), QStringList {QStringLiteral("Connect")});
    QCOMPARE(m_bed.calls(second.device), QStringList());
}

void tst_BluetoothLEDevice::abandonedConnectStaysSilent_data()
{
    // linkUp tells how far the abandoned attempt gets: given up right after the request, or once
    // the controller is connected but the device has not heard of it. turns is the number of event
    // loop turns between giving up and asking again, so that the old attempt's reports arrive at
    // different points of the new one.
    QTest::addColumn<bool>("linkUp");
    QTest::addColumn<int>("turns");
    QTest::newRow("given up as it goes out, asked again at once") << false << 0;
    QTest::newRow("given up as it goes out, asked again a turn later") << false << 1;
    QTest::newRow("given up as it goes out, asked again three turns later") << false << 3;
    QTest::newRow("given up with the link up, unheard, asked again at once") << true << 0;
    QTest::newRow("given up with the link up, unheard, asked again three turns later")
            << true << 3;
}

// Only the last connect reports: the abandoned one neither completes nor lists services.
void tst_BluetoothLEDevice::abandonedConnectStaysSilent()
{
    QFETCH(bool, linkUp);
    QFETCH(int, turns);
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QSignalSpy connectCompleted(&device, &BluetoothLEDevice::connectCompleted);
    QList<int> listedAtCompletion;
    connect(&device, &BluetoothLEDevice::serviceDiscoveryCompleted, this,
            [&] { listedAtCompletion.append(device.services()->count()); });

    device.setConnected(true);
    if (linkUp) {
        // One turn at a time: the controller's report of the link, queued to the device in the
        // turn that brings the link up, waits for the next.
        const QLowEnergyController *controller = device.findChild<QLowEnergyController *>();
        QVERIFY(controller);
        // Bounds the loop below. If the link never comes up, the state check after it fails and
        // the test does not hang.
        const QDeadlineTimer deadline(10000);
        while (controller->state() != QLowEnergyController::ConnectedState && !deadline.hasExpired())
            QCoreApplication::processEvents();
        QCOMPARE(controller->state(), QLowEnergyController::ConnectedState);
        // Confirms the situation this row is about: the link is up, and the device has not been
        // told yet.
        QCOMPARE(connectCompleted.count(), 0);
    }
    device.setConnected(false);
    for (int turn = 0; turn < turns; ++turn)
        QCoreApplication::processEvents();
    QVERIFY(connectAndList(device));
    QTRY_COMPARE(device.findChildren<QLowEnergyController *>().size(), 1);
    // Gives a late report of the abandoned attempt the chance to arrive before the counts are
    // compared.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    QVERIFY(device.connected());
    QCOMPARE(connectCompleted.count(), 1);
    // Exactly one completion, with both services listed. A second entry, whatever its number,
    // would come from the attempt that was given up.
    QCOMPARE(listedAtCompletion, QList<int> {2});
}

void tst_BluetoothLEDevice::dualModePeerFailsHonestly()
{
    const Peripheral p = addPeripheral();
    m_bed.setDualMode(p.device, true);
    BluetoothLEDevice device(p.info(), QString());
    QStringList events;
    recordLinkSignals(device, &events);
    QSignalSpy connectCompleted(&device, &BluetoothLEDevice::connectCompleted);
    device.setConnected(true);
    // Here connected falls back to false by itself, unlike in connectFailureKeepsConnected(),
    // where it stays true until the application resets it.
    QTRY_VERIFY(!device.connected());
    QVERIFY(settle(device));
    const QString error = QStringLiteral(
            "No Low Energy link: BlueZ connected the device over classic Bluetooth (BR/EDR), as "
            "it does for a device it sees over both, and found nothing to connect there");
    QCOMPARE(events,
             (QStringList {QStringLiteral("connected true"), QStringLiteral("error ") + error,
                           QStringLiteral("connected false")}));
    // Qt reports the link up from ServicesResolved, before BlueZ fails the call, so
    // connectCompleted and a service discovery may come first; what ends it is the failure.
    QVERIFY(connectCompleted.count() <= 1);

    // Where BlueZ picks Low Energy, the same device connects.
    const int before = connectCompleted.count();
    m_bed.setDualMode(p.device, false);
    QVERIFY(connectAndList(device));
    // Counted from the value before, because the failed attempt may or may not have reported a
    // completed connect.
    QCOMPARE(connectCompleted.count(), before + 1);
}

// The link's ATT MTU as BlueZ shows it on the characteristics; none without a link.
void tst_BluetoothLEDevice::mtuFollowsTheLink()
{
    const Peripheral p = addPeripheral();
    // BlueZ shows the MTU on each characteristic and not on the device, so all five get the same
    // value, as they would on one link.
    for (const QString &characteristic :
         {p.measurement, p.command, p.alarm, p.silent, p.manufacturerName})
        m_bed.setProperty(characteristic, QStringLiteral("MTU"), QVariant::fromValue(quint16(185)));
    BluetoothLEDevice device(p.info(), QString());
    QCOMPARE(device.mtu(), 0);
    QSignalSpy mtuChanged(&device, &BluetoothLEDevice::mtuChanged);
    QVERIFY(connectAndList(device));
    QTRY_COMPARE(device.mtu(), 185);
    QCOMPARE(mtuChanged.count(), 1);

    m_bed.dropLink(p.device);
    QTRY_VERIFY(!device.connected());
    QCOMPARE(device.mtu(), 0);
    // One change from 0 to 185 with the link and one back to 0 with its loss.
    QCOMPARE(mtuChanged.count(), 2);

    // A link closed before BlueZ answers takes no answer.
    device.setConnected(true);
    QTRY_COMPARE(device.mtu(), 185);
    device.setConnected(false);
    // The zero comes with setConnected(false) itself. The same check after settle() shows that
    // nothing arriving while the controller closes brings the old value back.
    QCOMPARE(device.mtu(), 0);
    QVERIFY(settle(device));
    QCOMPARE(device.mtu(), 0);
}

void tst_BluetoothLEDevice::resubscribeAfterLinkLoss_data()
{
    QTest::addColumn<bool>("autoResubscribe");
    // Read in two parts: a text that starts with "switch off" turns the switches off first, and
    // one that ends with "drop" loses the link, while any other ending closes it on purpose.
    // "switch off, drop" therefore does both, in that order.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("restored");

    QTest::newRow("on: a lost link's switches come back") << true << "drop" << true;
    QTest::newRow("off, as by default: they stay off") << false << "drop" << false;
    QTest::newRow("on, but closed on purpose: they stay off") << true << "disconnect" << false;
    QTest::newRow("on, but switched off before the loss: it stays off")
            << true << "switch off, drop" << false;
}

void tst_BluetoothLEDevice::resubscribeAfterLinkLoss()
{
    QFETCH(bool, autoResubscribe);
    QFETCH(QString, how);
    QFETCH(bool, restored);

    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    QCOMPARE(device.autoResubscribe(), false);
    QSignalSpy autoResubscribeChanged(&device, &BluetoothLEDevice::autoResubscribeChanged);
    device.setAutoResubscribe(autoResubscribe);
    device.setAutoResubscribe(autoResubscribe);
    // The property starts as false and signals only real changes: setting true twice gives one
    // signal, setting false twice gives none.
    QCOMPARE(autoResubscribeChanged.count(), autoResubscribe ? 1 : 0);

    QVERIFY(connectAndList(device));
    BluetoothLEService *sensor = device.services()->get(0);
    sensor->discoverDetails();
    QTRY_COMPARE(sensor->serviceState(), BluetoothLEService::DetailsDiscovered);
    BluetoothLECharacteristic *measurement
            = sensor->characteristics()->getByUuid(p.braced(Peripheral::Measurement));
    BluetoothLECharacteristic *alarm
            = sensor->characteristics()->getByUuid(p.braced(Peripheral::Alarm));
    measurement->setEnableNotify(true);
    alarm->setEnableIndicate(true);
    // Waits until BlueZ has the subscription, so that the link is not ended before the switch has
    // taken effect there.
    QTRY_COMPARE(m_bed.calls(p.alarm), QStringList {QStringLiteral("StartNotify")});
    if (how.startsWith(QLatin1String("switch off"))) {
        measurement->setEnableNotify(false);
        alarm->setEnableIndicate(false);
        // Two calls by now: StartNotify and the one that ends the subscription.
        QTRY_COMPARE(m_bed.calls(p.alarm).count(), 2);
    }
    // From here on the lists hold only what happens after the link ends, so a StartNotify found
    // later belongs to the new link.
    m_bed.clearCalls(p.measurement);
    m_bed.clearCalls(p.alarm);

    if (how.endsWith(QLatin1String("drop"))) {
        m_bed.dropLink(p.device);
        QTRY_VERIFY(!device.connected());
    } else {
        device.setConnected(false);
        QVERIFY(settle(device));
    }
    QVERIFY(connectAndList(device));
    // The pointer has to be fetched again, because the reconnect replaced the wrappers and the old
    // one goes away with its link.
    sensor = device.services()->get(0);
    // What the application sees once the details are there.
    bool notifyAtDetails = false;
    bool indicateAtDetails = false;
    connect(sensor, &BluetoothLEService::serviceStateChanged, this,
            [&](BluetoothLEService::ServiceState state) {
                // The switches are read at the very moment the state becomes DetailsDiscovered.
                // Read after the wait below, a switch restored too late would pass unnoticed.
                if (state != BluetoothLEService::DetailsDiscovered)
                    return;
                auto *characteristics = sensor->characteristics();
                notifyAtDetails = characteristics->getByUuid(p.braced(Peripheral::Measurement))
                                          ->enableNotify();
                indicateAtDetails
                        = characteristics->getByUuid(p.braced(Peripheral::Alarm))->enableIndicate();
            });
    sensor->discoverDetails();
    QTRY_COMPARE(sensor->serviceState(), BluetoothLEService::DetailsDiscovered);
    QCOMPARE(notifyAtDetails, restored);
    QCOMPARE(indicateAtDetails, restored);
    // The filter for "Notify" used below matches StartNotify and StopNotify alike, so a stray stop
    // on the new link would fail the comparison too.
    const QStringList started = restored ? QStringList {QStringLiteral("StartNotify")} : QStringList();
    // Details discovery reads the readable values too.
    QTRY_COMPARE(m_bed.calls(p.measurement).filter(QStringLiteral("Notify")), started);
    QTRY_COMPARE(m_bed.calls(p.alarm).filter(QStringLiteral("Notify")), started);
    // Notifications flow again to the new object.
    if (restored) {
        BluetoothLECharacteristic *fresh
                = sensor->characteristics()->getByUuid(p.braced(Peripheral::Measurement));
        QSignalSpy valueChanged(fresh, &BluetoothLECharacteristic::valueChanged);
        m_bed.notify(p.measurement, QByteArray("\x2a", 1));
        QTRY_COMPARE(valueChanged.count(), 1);
        QCOMPARE(fresh->value().toByteArray(), QByteArray("\x2a", 1));
    }
    device.setConnected(false);
    QVERIFY(settle(device));
}


// An application that connects again as soon as it hears of the loss, from its handler: the new
// link is the one asked for, and the switches of the lost one come back on it.
void tst_BluetoothLEDevice::reconnectFromTheLinkEndHandler()
{
    const Peripheral p = addPeripheral();
    BluetoothLEDevice device(p.info(), QString());
    device.setAutoResubscribe(true);
    QVERIFY(connectAndList(device));
    BluetoothLEService *sensor = device.services()->get(0);
    sensor->discoverDetails();
    QTRY_COMPARE(sensor->serviceState(), BluetoothLEService::DetailsDiscovered);
    sensor->characteristics()->getByUuid(p.braced(Peripheral::Alarm))->setEnableIndicate(true);
    QTRY_COMPARE(m_bed.calls(p.alarm), QStringList {QStringLiteral("StartNotify")});
    m_bed.clearCalls(p.device);

    QSignalSpy completed(&device, &BluetoothLEDevice::serviceDiscoveryCompleted);
    // Declared before the connect() call, so that the lambda can capture it by reference and cut
    // its own connection.
    QMetaObject::Connection again;
    again = connect(&device, &Device::connectedChanged, this, [&] {
        if (device.connected())
            return;
        // Cut before the new request, since setConnected(true) emits connectedChanged() again from
        // inside this handler. It also keeps the setConnected(false) at the end of the test from
        // starting yet another connect.
        disconnect(again);
        device.setConnected(true);
    });
    m_bed.dropLink(p.device);
    QVERIFY(QTest::qWaitFor([&] { return !completed.isEmpty(); }, 30000));
    QVERIFY(device.connected());
    // The device's calls were cleared before the loss, so this one Connect is the handler's.
    QCOMPARE(m_bed.calls(p.device), QStringList {QStringLiteral("Connect")});
    sensor = device.services()->get(0);
    sensor->discoverDetails();
    QTRY_COMPARE(sensor->serviceState(), BluetoothLEService::DetailsDiscovered);
    QVERIFY(sensor->characteristics()->getByUuid(p.braced(Peripheral::Alarm))->enableIndicate());
    // The alarm's calls were not cleared: one StartNotify from the lost link and one from the
    // restored switch make two.
    QTRY_COMPARE(m_bed.calls(p.alarm).filter(QStringLiteral("Notify")).count(), 2);
    QVERIFY(device.connected());
    // Checked once more after the details discovery: the rest of the old link's end has neither
    // closed the new link nor caused another Connect.
    QCOMPARE(m_bed.calls(p.device), QStringList {QStringLiteral("Connect")});
    device.setConnected(false);
    QVERIFY(settle(device));
}

// Nothing here needs a window, so a QCoreApplication is enough; the queued reports and the waits
// do need its event loop.
QTEST_GUILESS_MAIN(tst_BluetoothLEDevice)
#include "tst_bluetoothledevice.moc"
