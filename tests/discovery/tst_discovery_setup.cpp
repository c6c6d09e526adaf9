#include "fakeserialports.h"
#include "testbed.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Gives the QML test the ports discovery lists (serialPorts) and the pseudo-terminal type.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { registerTestBedTypes(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("serialPorts"), &m_ports);
    }

private:
    FakeSerialPorts m_ports;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_discovery, Setup)
#include "tst_discovery_setup.moc"
