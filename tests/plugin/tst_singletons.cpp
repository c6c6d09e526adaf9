/*
 * Checks that DevicesPlugin gives each QML engine singletons of its own and that
 * Device::recordEngine() follows the engines as they ask for Device and are destroyed. Some tests
 * call the provider functions directly; the others load QML in two Application objects, destroy
 * one and look at what the other still has. The recorded engine is static state shared by the
 * tests, so an engine that outlived its test would disturb the next one.
 */
#include "device.h"
#include "devicesplugin.h"
#include "devicessingleton.h"
#include "logcapture.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QtTest>

namespace {

// What an application's QML reaches through the Device singleton.
const QByteArray UsesDevice = "import QtQml 2.2\n"
                              "import Veltro.Corvina.Devices 1.0\n"
                              "QtObject {\n"
                              "    readonly property QtObject device: Device\n"
                              "    function fromJsonType() { return typeof Device.fromJson }\n"
                              "}\n";

// An engine with its own QML object that has asked for the Device singleton.
struct Application
{
    // The engine is declared before root, so root is destroyed first even when destroy() is not
    // called.
    QScopedPointer<QQmlEngine> engine {new QQmlEngine};
    QScopedPointer<QObject> root;

    bool load()
    {
        QQmlComponent component(engine.data());
        component.setData(UsesDevice, QUrl());
        root.reset(component.create());
        if (!root)
            qWarning() << component.errors();
        return bool(root);
    }

    // Needs a successful load() first, as root is not checked here. The result is null if the
    // property holds something other than a Device.
    Device *device() const
    {
        return qobject_cast<Device *>(root->property("device").value<QObject *>());
    }

    QString fromJsonType() const
    {
        QVariant type;
        // A QML function without declared types returns a QVariant, so the return argument has to
        // be of that type and is converted afterwards.
        QMetaObject::invokeMethod(root.data(), "fromJsonType", Q_RETURN_ARG(QVariant, type));
        return type.toString();
    }

    // The QML object goes before the engine it was created in. After this, device() and
    // fromJsonType() must not be called, since root is null.
    void destroy()
    {
        root.reset();
        engine.reset();
    }
};

// Each count includes the base classes, and each offset is the number of inherited members, so the
// difference is what the class itself declares. A class that adds nothing to its base gives 0.
int ownMembers(const QMetaObject *metaObject)
{
    return metaObject->propertyCount() - metaObject->propertyOffset() + metaObject->methodCount()
            - metaObject->methodOffset() + metaObject->enumeratorCount()
            - metaObject->enumeratorOffset();
}

} // namespace

class tst_Singletons : public QObject
{
    Q_OBJECT

private slots:
    void devicesInstance();
    void deviceInstance();
    void oneInstancePerEngine_data();
    void oneInstancePerEngine();
    void fromJsonEngine_data();
    void fromJsonEngine();
};

void tst_Singletons::devicesInstance()
{
    QQmlEngine engine;
    QObject *devices = DevicesPlugin::singletonProvider(&engine, &engine);
    QVERIFY(qobject_cast<DevicesSingleton *>(devices));
    QCOMPARE(devices->parent(), &engine);
    QCOMPARE(ownMembers(devices->metaObject()), 0);
    QCOMPARE(DevicesPlugin::singletonProvider(&engine, &engine), devices);
}

void tst_Singletons::deviceInstance()
{
    QQmlEngine engine;
    QObject *device = DevicesPlugin::deviceSingletonProvider(&engine, &engine);
    QVERIFY(device);
    // This compares the exact class: an object of a class derived from Device would fail, though
    // qobject_cast would accept it.
    QCOMPARE(device->metaObject(), &Device::staticMetaObject);
    QCOMPARE(device->parent(), &engine);
    QCOMPARE(DevicesPlugin::deviceSingletonProvider(&engine, &engine), device);
    QCOMPARE(Device::recordEngine(), &engine);
}

void tst_Singletons::oneInstancePerEngine_data()
{
    QTest::addColumn<bool>("firstGoesFirst");

    QTest::newRow("the engine that asked first is destroyed first") << true;
    QTest::newRow("the engine that asked last is destroyed first") << false;
}

// Each engine destroys its singletons with itself: one shared between engines would go with the
// first of them and leave the others without.
void tst_Singletons::oneInstancePerEngine()
{
    QFETCH(bool, firstGoesFirst);

    LogCapture log;
    Application first;
    Application second;
    QVERIFY(first.load());
    QVERIFY(second.load());
    QPointer<Device> firstDevice = first.device();
    QPointer<Device> secondDevice = second.device();
    QVERIFY(firstDevice && secondDevice);
    QVERIFY(firstDevice != secondDevice);
    QObject *firstDevices = DevicesPlugin::singletonProvider(first.engine.data(), nullptr);
    QObject *secondDevices = DevicesPlugin::singletonProvider(second.engine.data(), nullptr);
    QVERIFY(firstDevices != secondDevices);

    Application &gone = firstGoesFirst ? first : second;
    Application &kept = firstGoesFirst ? second : first;
    // A QPointer turns null when its object is destroyed, which shows whether the kept engine's
    // singletons went along with the other engine.
    QPointer<Device> keptDevice = firstGoesFirst ? secondDevice : firstDevice;
    QPointer<QObject> keptDevices = firstGoesFirst ? secondDevices : firstDevices;
    gone.destroy();

    QVERIFY(keptDevice);
    QVERIFY(keptDevices);
    QCOMPARE(kept.device(), keptDevice.data());
    QCOMPARE(kept.fromJsonType(), QStringLiteral("function"));
    for (const LogCapture::Entry &entry : log.entries())
        QVERIFY2(!entry.text.contains(QLatin1String("QQmlContext")), qPrintable(entry.text));
}

void tst_Singletons::fromJsonEngine_data()
{
    QTest::addColumn<bool>("firstGoesFirst");

    QTest::newRow("the engine of the latest singleton goes on") << true;
    QTest::newRow("the engine of the latest singleton goes: the earlier one takes over") << false;
}

// Loading the second application makes its engine the recorded one. If the first engine then goes,
// the second stays recorded; if the second goes, the record falls back to the first. Once both are
// gone it is null.
void tst_Singletons::fromJsonEngine()
{
    QFETCH(bool, firstGoesFirst);

    Application first;
    Application second;
    QVERIFY(first.load());
    QCOMPARE(Device::recordEngine(), first.engine.data());
    QVERIFY(second.load());
    QCOMPARE(Device::recordEngine(), second.engine.data());

    Application &gone = firstGoesFirst ? first : second;
    Application &kept = firstGoesFirst ? second : first;
    QQmlEngine *keptEngine = kept.engine.data();
    gone.destroy();
    QCOMPARE(Device::recordEngine(), keptEngine);
    kept.destroy();
    QCOMPARE(Device::recordEngine(), nullptr);
}

QTEST_GUILESS_MAIN(tst_Singletons)
#include "tst_singletons.moc"
