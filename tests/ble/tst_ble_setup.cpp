/*
 * Runs the QML tests against a fake BlueZ and fake serial ports. Setup starts the fake once the
 * application exists and then publishes both fakes to the QML engine as context properties. From
 * there QML uses the invokable methods to provoke errors, notifications and link loss, and to read
 * back the calls that the fake recorded.
 */
#include "fakebluez.h"
#include "fakeserialports.h"
#include "peripheral.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The fake BlueZ with one sensor peripheral, for QML to drive as "bed".
class Bed : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString address READ address CONSTANT)

public:
    // Must succeed before QML reads name or address: they are CONSTANT, and stay empty if the fake
    // does not start.
    bool start()
    {
        if (!m_bed.start())
            return false;
        m_adapter = m_bed.addAdapter();
        m_peripheral = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo"));
        return true;
    }

    QString name() const { return m_peripheral.name; }
    QString address() const { return m_peripheral.address; }

    Q_INVOKABLE QStringList measurementCalls() { return m_bed.calls(m_peripheral.measurement); }
    Q_INVOKABLE QStringList commandCalls() { return m_bed.calls(m_peripheral.command); }
    // The measurement's vendor descriptor, in hexadecimal.
    Q_INVOKABLE QString vendorDescriptorValue()
    {
        // The descriptor's initial value "v1" reads as "7631" here.
        return QString::fromLatin1(m_bed.value(m_peripheral.measurementVendor).toHex());
    }
    // The measurement's method fails as a peripheral that refuses it.
    Q_INVOKABLE void refuseMeasurement(const QString &method, bool refused)
    {
        // With refused false, the error name passed on is empty.
        m_bed.setMethodError(m_peripheral.measurement, method,
                             refused ? QStringLiteral("org.bluez.Error.NotPermitted") : QString(),
                             QStringLiteral("Refused"));
    }
    Q_INVOKABLE void notifyMeasurement(const QString &text)
    {
        m_bed.notify(m_peripheral.measurement, text.toUtf8());
    }
    Q_INVOKABLE void setMeasurement(const QString &text)
    {
        m_bed.setValue(m_peripheral.measurement, text.toUtf8());
    }
    Q_INVOKABLE void dropLink() { m_bed.dropLink(m_peripheral.device); }
    Q_INVOKABLE void setAdapterPowered(bool powered)
    {
        m_bed.setAdapterPowered(m_adapter, powered);
    }

private:
    FakeBluez m_bed;
    QString m_adapter;
    Peripheral m_peripheral;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Before anything in the process touches Qt Bluetooth.
    void applicationAvailable()
    {
        // qFatal() ends the process, so no test runs without the fake.
        if (!m_bed.start())
            qFatal("The fake BlueZ did not start");
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The engine receives plain pointers; both objects remain members of Setup, so state set
        // by one test is still there for the next.
        engine->rootContext()->setContextProperty(QStringLiteral("bed"), &m_bed);
        engine->rootContext()->setContextProperty(QStringLiteral("serialPorts"), &m_ports);
    }

private:
    Bed m_bed;
    FakeSerialPorts m_ports {{QStringLiteral("COM1")}};
};

// The macro creates Setup and finds its slots by name, so renaming one would silently keep it from
// being called.
QUICK_TEST_MAIN_WITH_SETUP(tst_ble, Setup)
#include "tst_ble_setup.moc"
