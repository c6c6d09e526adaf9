// Low Energy notifications into QML: a value notification emitted on a real QLowEnergyService
// (connected through the fake BlueZ) reaches a QML handler of the characteristic's valueChanged,
// against a QML handler on the characteristicChanged of a QLowEnergyService that nothing of the
// module watches, and the module's way again with the characteristics' list bound to delegates;
// then the same into a C++ slot, the characteristic one of a service of four. Medians of several
// rounds. The module writes a debug line per notification: a handler of the
// benchmark takes each message as it is made and drops it, so the figure counts making the line
// and not the cost of wherever stderr goes.

#include "bluetoothlecharacteristic.h"
#include "bluetoothledevice.h"
#include "bluetoothleservice.h"
#include "characteristiclistmodel.h"
#include "fakebluez.h"
#include "servicelistmodel.h"

#include <QBluetoothAddress>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QLowEnergyController>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Emits per timed round. It is both the divisor for the time per notification and the exact number
// by which the QML counter must rise.
const int Notifications = 20000;
// An odd number gives the median a true middle value: with 7 rounds, index 7 / 2 = 3 is the fourth
// of the sorted times.
const int Rounds = 7;
const QString HeartRate = QStringLiteral("0000180d-0000-1000-8000-00805f9b34fb");
const QString Measurement = QStringLiteral("00002a37-0000-1000-8000-00805f9b34fb");

// A heart-rate monitor with four characteristics, as the explorer's simulator plays one.
QBluetoothDeviceInfo addMonitor(FakeBluez &bed, const QString &adapter, const QString &address)
{
    // Each add call returns a handle that the next level hangs from: adapter, device, service,
    // characteristic, descriptor.
    const QString device = bed.addDevice(
            adapter, {{"Address", address}, {"Name", "Corvina HR-1"}, {"RSSI", -50}, {"Class", 0}});
    const QString service = bed.addService(device, HeartRate);
    // The two bytes 00 48 are a zero flags byte and a heart rate of 0x48 = 72. The values emitted
    // in the timed rounds have the same two-byte shape.
    const QString measurement
            = bed.addCharacteristic(service, Measurement, {"notify"}, QByteArray::fromHex("0048"));
    bed.addDescriptor(measurement, QStringLiteral("00002902-0000-1000-8000-00805f9b34fb"));
    bed.addCharacteristic(service, QStringLiteral("00002a38-0000-1000-8000-00805f9b34fb"),
                          {"read"}, QByteArray::fromHex("01"));
    bed.addCharacteristic(service, QStringLiteral("00002a39-0000-1000-8000-00805f9b34fb"),
                          {"write"});
    bed.addCharacteristic(service, QStringLiteral("00002a29-0000-1000-8000-00805f9b34fb"),
                          {"read"}, "Corvina");
    QBluetoothDeviceInfo info(QBluetoothAddress(address), QStringLiteral("Corvina HR-1"), 0);
    // An info built by hand, not by discovery, does not say that the device speaks Low Energy
    // until this is set.
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    return info;
}

std::atomic<long> messages {0};

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++messages;
}

double median(std::vector<double> values)
{
    // The vector was passed by value, so sorting leaves the caller's rounds in the order they were
    // measured. It must hold at least one value.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Heart rates of the measurement, made before the clock starts.
const std::vector<QByteArray> &measurements()
{
    static const std::vector<QByteArray> values = [] {
        std::vector<QByteArray> made;
        for (int i = 0; i < 256; ++i)
            made.push_back(QByteArray(1, '\0') + QByteArray(1, char(i)));
        return made;
    }();
    return values;
}

// Microseconds per notification emitted on service for characteristic.
double round(QLowEnergyService *service, const QLowEnergyCharacteristic &characteristic,
             QObject *handlers, const char *counter)
{
    const std::vector<QByteArray> &values = measurements();
    const int before = handlers->property(counter).toInt();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Notifications; ++i)
        emit service->characteristicChanged(characteristic, values[size_t(i) % values.size()]);
    const double us = timer.nsecsElapsed() / 1000.0 / Notifications;
    if (handlers->property(counter).toInt() - before != Notifications)
        qFatal("%s: a notification did not reach QML", counter);
    return us;
}

// Microseconds per notification emitted on service for characteristic, counted by a C++ slot.
double slotRound(QLowEnergyService *service, const QLowEnergyCharacteristic &characteristic,
                 const int &count)
{
    const std::vector<QByteArray> &values = measurements();
    const int before = count;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Notifications; ++i)
        emit service->characteristicChanged(characteristic, values[size_t(i) % values.size()]);
    const double us = timer.nsecsElapsed() / 1000.0 / Notifications;
    if (count - before != Notifications)
        qFatal("a notification did not reach the C++ slot");
    return us;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    FakeBluez bed;
    if (!bed.start())
        qFatal("The fake BlueZ did not start");
    const QString adapter = bed.addAdapter();

    // The module's side: a device, its service and the characteristics' list, as QML gets them.
    BluetoothLEDevice device(addMonitor(bed, adapter, QStringLiteral("C0:FF:EE:00:01:01")),
                             QString());
    device.setConnected(true);
    if (!QTest::qWaitFor([&] { return device.services()->count() == 1; }, 10000))
        qFatal("The module's device lists no service");
    BluetoothLEService *wrapper = device.services()->get(0);
    wrapper->discoverDetails();
    if (!QTest::qWaitFor(
                [&] { return wrapper->serviceState() == BluetoothLEService::DetailsDiscovered; },
                10000))
        qFatal("The module's service has no details");
    BluetoothLECharacteristic *characteristic
            = wrapper->characteristics()->getByUuid('{' + Measurement + '}');
    QLowEnergyService *moduleService = device.findChild<QLowEnergyService *>();

    // Qt's side: a controller and service of its own that the module does not know.
    std::unique_ptr<QLowEnergyController> controller(QLowEnergyController::createCentral(
            addMonitor(bed, adapter, QStringLiteral("C0:FF:EE:00:01:02"))));
    bool discovered = false;
    QObject::connect(controller.get(), &QLowEnergyController::connected, controller.get(),
                     [&] { controller->discoverServices(); });
    QObject::connect(controller.get(), &QLowEnergyController::discoveryFinished, controller.get(),
                     [&] { discovered = true; });
    controller->connectToDevice();
    if (!QTest::qWaitFor([&] { return discovered; }, 10000))
        qFatal("Qt's controller found no service");
    std::unique_ptr<QLowEnergyService> qtService(
            controller->createServiceObject(QBluetoothUuid(HeartRate)));
    qtService->discoverDetails();
    if (!QTest::qWaitFor(
                [&] {
                    return qtService->state()
                            == QLowEnergyService::ServiceState(BluetoothLEService::DetailsDiscovered);
                },
                10000))
        qFatal("Qt's service has no details");

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        QtObject {
            property QtObject characteristic
            property QtObject service
            property int moduleCount: 0
            property int qtCount: 0
            property var last
            property Connections module: Connections {
                target: characteristic
                function onValueChanged() { ++moduleCount; last = characteristic.value }
            }
            property Connections qt: Connections {
                target: service
                function onCharacteristicChanged(characteristic, value) { ++qtCount; last = value }
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> handlers(component.create());
    if (!handlers)
        qFatal("%s", qPrintable(component.errorString()));
    handlers->setProperty("characteristic", QVariant::fromValue<QObject *>(characteristic));
    handlers->setProperty("service", QVariant::fromValue<QObject *>(qtService.get()));

    const QLowEnergyCharacteristic moduleMeasurement
            = moduleService->characteristic(QBluetoothUuid(Measurement));
    const QLowEnergyCharacteristic qtMeasurement
            = qtService->characteristic(QBluetoothUuid(Measurement));
    const QtMessageHandler previousHandler = qInstallMessageHandler(dropMessage);
    std::vector<double> module;
    std::vector<double> qt;
    for (int r = 0; r < Rounds; ++r) {
        module.push_back(round(moduleService, moduleMeasurement, handlers.get(), "moduleCount"));
        qt.push_back(round(qtService.get(), qtMeasurement, handlers.get(), "qtCount"));
        std::printf("round %d: module %.3f us, qt service %.3f us\n", r + 1, module.back(),
                    qt.back());
    }
    // An application that turns qDebug() off pays only for asking whether it is on.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    std::vector<double> filtered;
    for (int r = 0; r < Rounds; ++r)
        filtered.push_back(round(moduleService, moduleMeasurement, handlers.get(), "moduleCount"));
    QLoggingCategory::setFilterRules(QString());
    // The same with the characteristics' list bound: delegates read the value role.
    QQmlComponent listComponent(&engine);
    listComponent.setData(R"(
        import QtQml 2.15
        import QtQml.Models 2.15
        Instantiator {
            property QtObject characteristic
            property int moduleCount: 0
            property Connections module: Connections {
                target: characteristic
                function onValueChanged() { ++moduleCount }
            }
            delegate: QtObject { property var value: model.value }
        })",
                          QUrl());
    std::unique_ptr<QObject> view(listComponent.create());
    if (!view)
        qFatal("%s", qPrintable(listComponent.errorString()));
    view->setProperty("characteristic", QVariant::fromValue<QObject *>(characteristic));
    view->setProperty("model", QVariant::fromValue<QObject *>(wrapper->characteristics()));
    std::vector<double> listed;
    for (int r = 0; r < Rounds; ++r)
        listed.push_back(round(moduleService, moduleMeasurement, view.get(), "moduleCount"));
    std::printf("with the characteristic list bound to an Instantiator: %.3f us per notification\n",
                median(listed));

    const long debugLines = messages;
    view.reset();

    // C++ slots, without QML: the measurement's object against Qt's service, with the debug line
    // made and dropped, and filtered out.
    handlers->setProperty("characteristic", QVariant());
    handlers->setProperty("service", QVariant());
    int moduleSlots = 0;
    int qtSlots = 0;
    QVariant moduleValue;
    QByteArray qtValue;
    QObject::connect(characteristic, &BluetoothLECharacteristic::valueChanged, characteristic, [&] {
        ++moduleSlots;
        moduleValue = characteristic->value();
    });
    QObject::connect(qtService.get(), &QLowEnergyService::characteristicChanged, qtService.get(),
                     [&](const QLowEnergyCharacteristic &, const QByteArray &value) {
                         ++qtSlots;
                         qtValue = value;
                     });
    std::vector<double> moduleSlot;
    std::vector<double> qtSlot;
    std::vector<double> filteredSlot;
    for (int r = 0; r < Rounds; ++r) {
        moduleSlot.push_back(slotRound(moduleService, moduleMeasurement, moduleSlots));
        qtSlot.push_back(slotRound(qtService.get(), qtMeasurement, qtSlots));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    for (int r = 0; r < Rounds; ++r)
        filteredSlot.push_back(slotRound(moduleService, moduleMeasurement, moduleSlots));
    QLoggingCategory::setFilterRules(QString());
    const double qtSlotUs = median(qtSlot);
    std::printf("into a C++ slot, %d characteristics in the service: module %.3f us, %.3f us with "
                "the debug line filtered out, qt service %.3f us, ratio %.2f, filtered %.2f\n",
                int(moduleService->characteristics().size()), median(moduleSlot),
                median(filteredSlot), qtSlotUs, median(moduleSlot) / qtSlotUs,
                median(filteredSlot) / qtSlotUs);

    const double moduleUs = median(module);
    const double qtUs = median(qt);
    std::printf("debug lines made and dropped: %.2f per notification of the module\n",
                double(debugLines) / (Notifications * Rounds * 2));
    qInstallMessageHandler(previousHandler);
    std::printf("with the debug line filtered out: %.3f us per notification, ratio %.2f\n",
                median(filtered), median(filtered) / qtUs);

    std::printf("le notify: %.3f us per notification into QML, qt service %.3f us, ratio %.2f\n",
                moduleUs, qtUs, moduleUs / qtUs);
    device.setConnected(false);
    controller->disconnectFromDevice();
    return 0;
}
