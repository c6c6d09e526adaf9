// qmllint over the QML files of docs/ and examples/ and over two files of its own: one correct,
// one with a misspelt property and handler. On Qt 6 qmllint checks every binding, handler and
// member against plugins.qmltypes; Qt 5.15's checks syntax, and with -U handlers and names.
// On Qt 6 every file but the device explorer's exits 0 without a warning. The explorer is read as
// its components would be with "pragma ComponentBehavior: Bound", which Qt 5.15 cannot parse:
// without it 6.4's qmllint takes every id that a delegate or Component reads from the rest of its
// file for an unqualified name; with it, only warnings about Qt's own types may remain.
// A file that needs a Qt module some Qt versions lack (Qt Location: none in Debian's Qt 6.4) is
// skipped where it is not installed, as qmllint can then judge nothing of it.
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr bool qt6 = QT_VERSION >= QT_VERSION_CHECK(6, 0, 0);

struct Lint
{
    int exitCode = -1;
    QStringList warnings; // the first line of each, without its file and place
    QStringList sources; // the line of QML each one is about, as qmllint quotes it
};

Lint lint(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(QMLLINT), arguments);
    Lint result;
    if (!process.waitForFinished(60000))
        return result;
    result.exitCode = process.exitCode();
    static const QRegularExpression warning(
            QStringLiteral("^Warning: (?:[^ ]+:\\d+:\\d+: )?(.*?)(?: at \\d+:\\d+\\.?)?$"));
    const QStringList lines = QString::fromUtf8(process.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = warning.match(lines.at(i));
        if (match.hasMatch()) {
            result.warnings.append(match.captured(1));
            result.sources.append(i + 1 < lines.size() ? lines.at(i + 1).trimmed() : QString());
        }
    }
    return result;
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The modules a file imports, with those of the components it uses from its own directory and
// from the directories it imports (PositionMap of docs/examples in a program of docs/examples/run).
void collectImports(const QString &file, QStringList *modules, QStringList *seen)
{
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (seen->contains(canonical))
        return;
    seen->append(canonical);
    static const QRegularExpression import(QStringLiteral("^import\\s+(\"[^\"]+\"|[\\w.]+)"),
                                           QRegularExpression::MultilineOption);
    const QString text = readText(file);
    const QDir own = QFileInfo(file).dir();
    QVector<QDir> dirs {own};
    auto imports = import.globalMatch(text);
    while (imports.hasNext()) {
        const QString name = imports.next().captured(1);
        if (name.startsWith(QLatin1Char('"')))
            dirs.append(QDir(own.filePath(name.mid(1, name.size() - 2))));
        else
            modules->append(name);
    }
    for (const QDir &dir : qAsConst(dirs)) {
        const QStringList components = dir.entryList({QStringLiteral("*.qml")}, QDir::Files);
        for (const QString &component : components) {
            const QRegularExpression used(
                    QStringLiteral("\\b%1\\s*\\{").arg(component.chopped(4)));
            if (used.match(text).hasMatch())
                collectImports(dir.filePath(component), modules, seen);
        }
    }
}

QStringList importsOf(const QString &file)
{
    QStringList modules;
    QStringList seen;
    collectImports(file, &modules, &seen);
    return modules;
}

// The first module the file needs that this Qt may lack and does not install, if any.
QString missingOptionalModule(const QString &file)
{
    const QStringList modules = importsOf(file);
    for (const QString &module : {QStringLiteral("QtLocation")}) {
        if (modules.contains(module)
            && !QFile::exists(QStringLiteral(QT_QML_DIR "/") + module + QStringLiteral("/qmldir")))
            return module;
    }
    return {};
}

QStringList importArguments()
{
    return {QStringLiteral("-I"), QStringLiteral(IMPORT_DIR), QStringLiteral("-I"),
            QStringLiteral(QT_QML_DIR)};
}

// Qt 6.4's warnings over the explorer's bound files that say nothing about the module's types,
// each with its cause. Bound components read ids across their boundary, and every other name the
// explorer uses is its own: any other unqualified access is a fault.
bool isQtsOwn(const QString &warning, const QString &source)
{
    // 6.4 exports QKeySequence's enumeration as a value type, StandardKey, that it does not find.
    if (warning == QLatin1String("Unqualified access"))
        return source.contains(QLatin1String("StandardKey."));
    static const QVector<QRegularExpression> patterns {
            // Qt's own types as 6.4 describes them: an array literal as void* without the array
            // methods, an Item's parent without what its control has, Qt.callLater as a
            // QJSValue property instead of a method.
            QRegularExpression(
                    QStringLiteral("^Property \"\\w+\" not found on type \"(Q\\w+|void\\*)\"$")),
            QRegularExpression(QStringLiteral("^Property \"callLater\" is a QJSValue property")),
            // An id inside an item a control creates late (its contentItem): 6.4 notes that the
            // id makes the creation immediate.
            QRegularExpression(QStringLiteral("^Cannot defer property assignment to \"\\w+\"")),
    };
    for (const QRegularExpression &pattern : patterns) {
        if (pattern.match(warning).hasMatch())
            return true;
    }
    return false;
}

} // namespace

class TestQmlLint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void examples_data();
    void examples();
    void ownFiles_data();
    void ownFiles();

private:
    // The explorer's directory with its components bound.
    QTemporaryDir m_boundExplorer;
};

void TestQmlLint::initTestCase()
{
    QVERIFY(m_boundExplorer.isValid());
    const QDir explorer(QStringLiteral(SOURCE_DIR "/examples/device-explorer"));
    const QStringList files = explorer.entryList({QStringLiteral("*.qml"), QStringLiteral("*.js")},
                                                 QDir::Files);
    QVERIFY(files.contains(QStringLiteral("main.qml")));
    for (const QString &name : files) {
        QFile source(explorer.filePath(name));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray text = source.readAll();
        if (name.endsWith(QLatin1String(".qml")))
            text.prepend("pragma ComponentBehavior: Bound\n");
        QFile copy(QDir(m_boundExplorer.path()).filePath(name));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(text);
    }
}

void TestQmlLint::examples_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("explorer");
    const QDir source(QStringLiteral(SOURCE_DIR));
    QStringList files;
    for (const QString &folder : {QStringLiteral("docs"), QStringLiteral("examples")}) {
        QDirIterator it(source.filePath(folder), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(source.relativeFilePath(it.next()));
    }
    files.sort();
    QVERIFY(files.contains(QStringLiteral("examples/device-explorer/main.qml")));
    QVERIFY(files.contains(QStringLiteral("docs/examples/run/serial-gps.qml")));
    // The map's program needs Qt Location through the component it imports.
    QVERIFY(importsOf(source.filePath(QStringLiteral("docs/examples/run/position-map.qml")))
                    .contains(QStringLiteral("QtLocation")));
    for (const QString &file : qAsConst(files)) {
        QTest::newRow(qPrintable(file))
                << source.filePath(file)
                << file.startsWith(QLatin1String("examples/device-explorer/"));
    }
}

void TestQmlLint::examples()
{
    QFETCH(QString, file);
    QFETCH(bool, explorer);
    const QString missing = missingOptionalModule(file);
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs %1, which this Qt does not install").arg(missing)));
    QStringList left;
    if (qt6) {
        const Lint result = lint(
                importArguments()
                << (explorer ? QDir(m_boundExplorer.path()).filePath(QFileInfo(file).fileName())
                             : file));
        QVERIFY2(result.exitCode >= 0, "qmllint did not finish");
        for (int i = 0; i < result.warnings.size(); ++i) {
            if (!explorer || !isQtsOwn(result.warnings.at(i), result.sources.at(i)))
                left.append(result.warnings.at(i) + QLatin1String(": ") + result.sources.at(i));
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        if (result.warnings.isEmpty())
            QCOMPARE(result.exitCode, 0);
    } else {
        const Lint syntax = lint({file});
        QCOMPARE(syntax.exitCode, 0);
        QVERIFY2(syntax.warnings.isEmpty(), qPrintable(syntax.warnings.join(QLatin1Char('\n'))));
        // -U's other warnings are about the names it cannot resolve without Qt 5's own type
        // information (Connections, ListModel, properties of type var): handlers it can judge.
        const Lint names = lint(importArguments() << QStringLiteral("-U") << file);
        for (const QString &warning : names.warnings) {
            if (warning.startsWith(QLatin1String("no matching signal found for handler")))
                left.append(warning);
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    }
}

void TestQmlLint::ownFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("exitCode");

    const QDir dir(QStringLiteral(LINT_DIR));
    QTest::newRow("correct") << dir.filePath(QStringLiteral("Correct.qml")) << QStringList()
                             << 0;
    QStringList misspelt {
            QStringLiteral("no matching signal found for handler \"onReceivedNmeaDta\"")};
    // Qt 5.15's qmllint does not check bindings against the type's properties.
    if (qt6)
        misspelt.prepend(QStringLiteral("Binding assigned to \"logSentence\", but no property "
                                        "\"logSentence\" exists in the current element."));
    QTest::newRow("misspelt") << dir.filePath(QStringLiteral("Misspelt.qml")) << misspelt
                              << (qt6 ? 255 : 0);
}

void TestQmlLint::ownFiles()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    QFETCH(int, exitCode);
    QStringList arguments = importArguments();
    if (!qt6)
        arguments << QStringLiteral("-U");
    const Lint result = lint(arguments << file);
    QCOMPARE(result.warnings, expected);
    QCOMPARE(result.exitCode, exitCode);
}

QTEST_GUILESS_MAIN(TestQmlLint)
#include "tst_qmllint.moc"
