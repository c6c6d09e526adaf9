/*
 * Prepares the QML test run: it registers the fake source type and points TMPDIR at a private
 * directory before the engine's context reads the temporary path.
 */
#include "fakesource.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        qmlRegisterType<FakeSource>("Corvina.TestSupport", 1, 0, "FakeSource");
        // Log files land in a directory of the run's own, which QDir::tempPath() follows.
        qputenv("TMPDIR", QFile::encodeName(m_tempDir.path()));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("tempPath"), QDir::tempPath());
    }

private:
    // Lives as long as the setup object; its destructor removes the directory with the log files.
    QTemporaryDir m_tempDir;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_datasources_qml, Setup)

#include "tst_datasources_setup.moc"
