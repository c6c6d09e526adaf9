/*
 * Checks which signals of a watched device make DevicePropertyWatcher emit propertyChanged, and
 * that a watched device's destruction comes out as deviceDestroyed instead. Each test builds its
 * own watcher, watches its devices, then attaches the spies and fires device signals by name. The
 * spies are read straight afterwards with no event loop in between, so the reports have to arrive
 * synchronously.
 */
#include "devicelistmodel_p.h"

#include "device.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

class WatchedDevice : public Device
{
    Q_OBJECT
    Q_PROPERTY(int rssi READ rssi NOTIFY rssiChanged)

public:
    WatchedDevice() : Device(static_cast<QIODevice *>(nullptr), nullptr) { }

    int rssi() const { return 0; }
    // Looks the signal up by name in the meta-object, so the name must match a signal without
    // parameters exactly; otherwise nothing is emitted. The device lives in the calling thread, so
    // the signal has fired by the time this returns.
    void change(const QByteArray &signal) { QMetaObject::invokeMethod(this, signal.constData()); }

signals:
    void rssiChanged();
    // No property tells of it: not a change a filter can read.
    void somethingElse();
};

// Enough that every group hears many devices at once.
constexpr int Many = 500;

} // namespace

class tst_DevicePropertyWatcher : public QObject
{
    Q_OBJECT

private slots:
    // The spies store the Device pointer as a QVariant, which needs the type registered before the
    // first spy is made.
    void initTestCase() { qRegisterMetaType<Device *>(); }
    void reportsTheDeviceThatChanged_data();
    void reportsTheDeviceThatChanged();
    void watchedTwiceReportsOnce();
    void unwatchedDeviceIsNotHeard();
    void destroyedDeviceReported();
};

void tst_DevicePropertyWatcher::reportsTheDeviceThatChanged_data()
{
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<bool>("reported");
    QTest::newRow("a property of the base") << QByteArray("nameChanged") << true;
    QTest::newRow("a property of the kind") << QByteArray("rssiChanged") << true;
    QTest::newRow("the object name") << QByteArray("objectNameChanged") << true;
    QTest::newRow("received data") << QByteArray("readDataChanged") << false;
    QTest::newRow("data to send") << QByteArray("writeDataChanged") << false;
    QTest::newRow("a signal of no property") << QByteArray("somethingElse") << false;
}

void tst_DevicePropertyWatcher::reportsTheDeviceThatChanged()
{
    QFETCH(QByteArray, signal);
    QFETCH(bool, reported);
    DevicePropertyWatcher watcher;
    std::vector<std::unique_ptr<WatchedDevice>> devices;
    for (int i = 0; i < Many; ++i) {
        devices.emplace_back(new WatchedDevice);
        watcher.watch(devices.back().get());
    }
    QSignalSpy changed(&watcher, &DevicePropertyWatcher::propertyChanged);
    for (const auto &device : devices) {
        // QObject's own signal carries arguments, so change() cannot invoke it by name; a real
        // rename emits it.
        if (signal == "objectNameChanged")
            device->setObjectName(QStringLiteral("renamed"));
        else
            device->change(signal);
    }
    QCOMPARE(changed.count(), reported ? Many : 0);
    // Devices change in the order they were watched, so report i must name device i. With no
    // reports expected, the loop does nothing.
    for (int i = 0; i < changed.count(); ++i)
        QCOMPARE(changed.at(i).at(0).value<Device *>(), devices.at(size_t(i)).get());
}

void tst_DevicePropertyWatcher::watchedTwiceReportsOnce()
{
    DevicePropertyWatcher watcher;
    WatchedDevice device;
    watcher.watch(&device);
    watcher.watch(&device);
    QSignalSpy changed(&watcher, &DevicePropertyWatcher::propertyChanged);
    device.change("nameChanged");
    QCOMPARE(changed.count(), 1);
}

// Only the device let go is no longer heard, whichever share of the devices it was heard with.
void tst_DevicePropertyWatcher::unwatchedDeviceIsNotHeard()
{
    DevicePropertyWatcher watcher;
    std::vector<std::unique_ptr<WatchedDevice>> devices;
    for (int i = 0; i < Many; ++i) {
        devices.emplace_back(new WatchedDevice);
        watcher.watch(devices.back().get());
    }
    // Lets go of devices 0, 2, up to 498, which leaves the 250 odd ones watched.
    for (int i = 0; i < Many; i += 2)
        watcher.unwatch(devices.at(size_t(i)).get());
    QSignalSpy changed(&watcher, &DevicePropertyWatcher::propertyChanged);
    QSignalSpy destroyed(&watcher, &DevicePropertyWatcher::deviceDestroyed);
    for (const auto &device : devices)
        device->change("addressChanged");
    QCOMPARE(changed.count(), Many / 2);
    // Report 0 must name device 1, and report 249 device 499.
    for (int i = 0; i < changed.count(); ++i)
        QCOMPARE(changed.at(i).at(0).value<Device *>(), devices.at(size_t(2 * i + 1)).get());
    // All 500 devices die here while the watcher still lives, but only the 250 still watched may
    // be reported.
    devices.clear();
    QCOMPARE(destroyed.count(), Many / 2);
}

void tst_DevicePropertyWatcher::destroyedDeviceReported()
{
    DevicePropertyWatcher watcher;
    auto device = std::make_unique<WatchedDevice>();
    watcher.watch(device.get());
    QSignalSpy changed(&watcher, &DevicePropertyWatcher::propertyChanged);
    QSignalSpy destroyed(&watcher, &DevicePropertyWatcher::deviceDestroyed);
    device.reset();
    QCOMPARE(destroyed.count(), 1);
    // Destruction must not also count as a property change.
    QCOMPARE(changed.count(), 0);
}

QTEST_GUILESS_MAIN(tst_DevicePropertyWatcher)
#include "tst_devicepropertywatcher.moc"
