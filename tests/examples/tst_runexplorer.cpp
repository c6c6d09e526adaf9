#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stand-ins for the tools run-explorer would run first: each notes its call and fails.
const char *const standIns[] = {"apt-get", "dpkg-query", "cmake"};

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class tst_RunExplorer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void helpAnswersWithoutBuilding();
    void noDisplayStopsBeforeInstallingAnything();

private:
    Run runExplorer(const QStringList &arguments, const QStringList &unset = {});
    QString calls() const;

    QTemporaryDir m_dir;
};

void tst_RunExplorer::init()
{
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
    QFile::remove(m_dir.filePath(QStringLiteral("calls")));
    for (const char *name : standIns) {
        QFile file(m_dir.filePath(QStringLiteral("bin/") + QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"$0 $*\" >> \""
                   + m_dir.filePath(QStringLiteral("calls")).toUtf8() + "\"\nexit 1\n");
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }
}

Run tst_RunExplorer::runExplorer(const QStringList &arguments, const QStringList &unset)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       m_dir.filePath(QStringLiteral("bin")) + QLatin1Char(':')
                               + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("CORVINA_BUILD_DIR"),
                       m_dir.filePath(QStringLiteral("build")));
    for (const QString &name : unset)
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SOURCE_DIR "/tools/run-explorer"), arguments);
    Run run;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QString tst_RunExplorer::calls() const
{
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

void tst_RunExplorer::helpAnswersWithoutBuilding()
{
    const Run help = runExplorer(
            {QStringLiteral("--connect"), QStringLiteral("Corvina HR-1"), QStringLiteral("-h")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(QLatin1String("Usage: tools/run-explorer [options]\n")),
             qPrintable(help.out));
    QVERIFY(help.err.isEmpty());
    QCOMPARE(calls(), QString());
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("build"))));

    // It passes the explorer's options on and lists them itself, all but --help-all and --port,
    // which the simulator's virtual GPS answers.
    // The explorer answers --help without a display.
    QProcess explorer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    explorer.setProcessEnvironment(environment);
    explorer.start(QStringLiteral(DEVICE_EXPLORER), {QStringLiteral("--help")});
    QVERIFY(explorer.waitForFinished(30000));
    QCOMPARE(explorer.exitCode(), 0);
    const QRegularExpression option(QStringLiteral("^  (-\\w, )?(--[\\w-]+)"),
                                    QRegularExpression::MultilineOption);
    auto options = option.globalMatch(QString::fromLocal8Bit(explorer.readAllStandardOutput()));
    int count = 0;
    while (options.hasNext()) {
        const QRegularExpressionMatch match = options.next();
        if (match.captured(2) == QLatin1String("--help-all")
            || match.captured(2) == QLatin1String("--port"))
            continue;
        QVERIFY2(help.out.contains(match.captured(0).trimmed()), qPrintable(match.captured(0)));
        ++count;
    }
    QCOMPARE(count, 4);
}

void tst_RunExplorer::noDisplayStopsBeforeInstallingAnything()
{
    const Run run = runExplorer({},
                                {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                 QStringLiteral("QT_QPA_PLATFORM")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(QLatin1String("run-explorer: no display")), qPrintable(run.err));
    QVERIFY(run.err.contains(QLatin1String("QT_QPA_PLATFORM=offscreen and --screenshot")));
    QCOMPARE(calls(), QString());
}

QTEST_GUILESS_MAIN(tst_RunExplorer)
#include "tst_runexplorer.moc"
