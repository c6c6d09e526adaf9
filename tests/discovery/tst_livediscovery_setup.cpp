#include "fakebluez.h"
#include "fakeserialports.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The fake BlueZ with three Low Energy peripherals in range, for QML to drive as "bed".
class Bed : public QObject
{
    Q_OBJECT

public:
    bool start()
    {
        if (!m_bed.start())
            return false;
        m_adapter = m_bed.addAdapter();
        const QStringList names {"Thermo", "Scale", "Tag"};
        for (int i = 0; i < names.size(); ++i) {
            const QString address = QStringLiteral("C0:FF:EE:00:07:0%1").arg(i + 1);
            m_devices.insert(names.at(i),
                             m_bed.addDevice(m_adapter,
                                             {{"Address", address},
                                              {"Name", names.at(i)},
                                              {"RSSI", -70},
                                              {"Class", 0}}));
        }
        return true;
    }

    Q_INVOKABLE bool isDiscovering() { return m_bed.isDiscovering(m_adapter); }
    // An advertising report of the named peripheral; true when BlueZ reports the new RSSI.
    Q_INVOKABLE bool advertise(const QString &name, int rssi)
    {
        return m_bed.advertise(m_devices.value(name), rssi);
    }

private:
    FakeBluez m_bed;
    QString m_adapter;
    QMap<QString, QString> m_devices;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Before anything in the process touches Qt Bluetooth.
    void applicationAvailable()
    {
        if (!m_bed.start())
            qFatal("The fake BlueZ did not start");
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("bed"), &m_bed);
    }

private:
    Bed m_bed;
    FakeSerialPorts m_ports;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_livediscovery, Setup)
#include "tst_livediscovery_setup.moc"
