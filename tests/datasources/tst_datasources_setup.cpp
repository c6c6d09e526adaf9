/*
 * Runs the Qt Quick tests, with FakeSource registered as a QML type before any test file loads.
 */
#include "fakesource.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        qmlRegisterType<FakeSource>("Corvina.TestSupport", 1, 0, "FakeSource");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_datasources_qml, Setup)

#include "tst_datasources_setup.moc"
