/*
 * Checks a Device built directly on an I/O device, then the Devices and Device singletons that a
 * QML engine hands out. The first case follows one buffer from closed to open to destroyed with
 * its Device. The second fetches both singletons through a throwaway QML object and follows their
 * lifetime across two engines in turn.
 */
#include "device.h"
#include "devicesplugin.h"
#include "devicessingleton.h"

#include <QBuffer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

namespace {

// The two singleton instances as one engine gets them. QML names Devices as the uncreatable type
// registered after the singleton, so its provider is asked directly.
struct Singletons
{
    QObject *devices = nullptr;
    QObject *device = nullptr;
};

Singletons singletonsOf(QQmlEngine *engine)
{
    QQmlComponent component(engine);
    component.setData("import QtQml 2.0\nimport Veltro.Corvina.Devices 1.0\n"
                      "QtObject { property QtObject device: Device }",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    // A failed import or type leaves no object; the caller then gets two null pointers and has to
    // check them before use.
    if (!object)
        return {};
    return {DevicesPlugin::singletonProvider(engine, engine),
            object->property("device").value<QObject *>()};
}

} // namespace

class tst_Device : public QObject
{
    Q_OBJECT

private slots:
    void baseTransport();
    void singletonsPerEngine();
};

void tst_Device::baseTransport()
{
    auto *buffer = new QBuffer;
    QPointer<QBuffer> watched(buffer);
    {
        Device device(buffer, nullptr);
        QCOMPARE(device.deviceType(), Device::DeviceType::DeviceTypeUnknown);
        QVERIFY(!device.connected());
        QVERIFY(buffer->open(QIODevice::ReadWrite));
        // The buffer was opened after the Device was built, so the answer must follow the buffer's
        // present state.
        QVERIFY(device.connected());
        QCOMPARE(device.write("x", 1), qint64(-1));
        QCOMPARE(device.toJson(), QVariantMap());
    }
    // The buffer has no parent, so its end shows that the Device owns and deletes it.
    QVERIFY(watched.isNull());
}

void tst_Device::singletonsPerEngine()
{
    auto *first = new QQmlEngine;
    const Singletons a = singletonsOf(first);
    QVERIFY(a.devices && a.device);
    QCOMPARE(a.devices->parent(), first);
    QCOMPARE(a.device->parent(), first);
    QVERIFY(qobject_cast<Device *>(a.device));
    QVERIFY(qobject_cast<DevicesSingleton *>(a.devices));
    // Equal counts mean the type adds no property to those of QObject.
    QCOMPARE(a.devices->metaObject()->propertyCount(), QObject::staticMetaObject.propertyCount());
    QCOMPARE(singletonsOf(first).device, a.device);
    QCOMPARE(singletonsOf(first).devices, a.devices);

    // Guarded pointers must be taken before the delete, since the raw ones in the struct dangle
    // after it.
    QPointer<QObject> oldDevices(a.devices), oldDevice(a.device);
    delete first;
    QVERIFY(oldDevices.isNull());
    QVERIFY(oldDevice.isNull());

    QQmlEngine second;
    const Singletons b = singletonsOf(&second);
    QVERIFY(b.devices && b.device);
    QCOMPARE(b.devices->parent(), &second);
    QCOMPARE(b.device->parent(), &second);
}

QTEST_GUILESS_MAIN(tst_Device)
#include "tst_device.moc"
