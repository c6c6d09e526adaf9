/*
 * Gives the Qt Quick test an Explorer under the context name "explorer", built with the port the
 * simulator passes in the environment.
 */
#include "explorer.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The explorer's window as the device simulator runs it: its virtual GPS port listed.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Veltro"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_deviceexplorerlayout"));
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        const QString port = qEnvironmentVariable("CORVINA_VIRTUAL_GPS_PORT");
        // An unset variable must give an empty list, not a list holding one empty name.
        m_explorer.reset(new Explorer(port.isEmpty() ? QStringList() : QStringList {port}, {}, {}));
        m_explorer->setVirtualGpsPort(port);
        engine->rootContext()->setContextProperty(QStringLiteral("explorer"), m_explorer.get());
    }

private:
    // The context property takes no ownership, so the object is kept alive here.
    std::unique_ptr<Explorer> m_explorer;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_deviceexplorerlayout, Setup)
#include "tst_deviceexplorerlayout_setup.moc"
