#include "testbed.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

// A Qt Quick Test main whose QML files can import Corvina.TestBed.
class TestBedSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *) { registerTestBedTypes(); }
};

QUICK_TEST_MAIN_WITH_SETUP(corvina, TestBedSetup)

#include "quicktestbedmain.moc"
