#include "explorer.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QtQuickTest>

// The explorer's window with no command-line options, and settings of its own that start empty.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Veltro"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_deviceexplorerwindow"));
        QSettings().clear();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("explorer"), &m_explorer);
    }

private:
    Explorer m_explorer {{}, {}, {}};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_deviceexplorerwindow, Setup)
#include "tst_deviceexplorerwindow_setup.moc"
