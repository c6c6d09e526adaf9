/*
 * Collects the fenced code blocks of the Markdown pages once, in initTestCase(), and lets the
 * tests check that one list, m_blocks, from different sides. QML and JavaScript blocks are
 * compared with the file their marker line names, JSON blocks go through Device and back, and the
 * example directory is checked in reverse, from file to page. Qt Test runs initTestCase() before
 * the data functions, so rows can be built from the list; nothing changes it afterwards.
 */
#include "device.h"

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QScopedPointer>

// The code shown in docs/ is the code of the examples the tests run, and the records shown are
// records the module reads and writes back unchanged.
class tst_DocsExcerpts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void codeBlocksComeFromExamples_data();
    void codeBlocksComeFromExamples();
    void everyExampleIsShownAndRun();
    void recordsRoundTrip_data();
    void recordsRoundTrip();

private:
    struct Block
    {
        QString place;
        QString language;
        // Path taken from the marker line above the fence, relative to pageDir; empty when that
        // line is no marker.
        QString marker;
        QString text;
        QString pageDir;
    };
    QVector<Block> m_blocks;
};

namespace {

// A file that cannot be opened reads as empty, so callers test for emptiness. Text mode turns CRLF
// into a plain newline, which lets pages and examples compare alike.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

const QString docsDir = QStringLiteral(CORVINA_DOCS_DIR);

} // namespace

void tst_DocsExcerpts::initTestCase()
{
    QDirIterator pages(docsDir, {QStringLiteral("*.md")}, QDir::Files,
                       QDirIterator::Subdirectories);
    const QRegularExpression marker(QStringLiteral("^<!-- example: (\\S+) -->$"));
    while (pages.hasNext()) {
        const QString path = pages.next();
        const QStringList lines = readText(path).split(QLatin1Char('\n'));
        const QString shown = QStringLiteral("docs/") + QDir(docsDir).relativeFilePath(path);
        for (int number = 0; number < lines.size(); ++number) {
            // Only a fence with a language opens a block: a bare one is exactly three characters
            // long and is passed over.
            if (!lines.at(number).startsWith(QLatin1String("```")) || lines.at(number).size() == 3)
                continue;
            Block block;
            block.place = QStringLiteral("%1:%2").arg(shown).arg(number + 1);
            block.language = lines.at(number).mid(3);
            block.pageDir = QFileInfo(path).absolutePath();
            if (number > 0)
                block.marker = marker.match(lines.at(number - 1)).captured(1);
            // The text keeps a newline after each line. A block with no closing fence runs to the
            // end of the page.
            int end = number + 1;
            while (end < lines.size() && !lines.at(end).startsWith(QLatin1String("```")))
                block.text += lines.at(end++) + QLatin1Char('\n');
            m_blocks.append(block);
            // Leaves the index on the closing fence, so the loop goes on with the line after it.
            number = end;
        }
    }
    QVERIFY(!m_blocks.isEmpty());
}

void tst_DocsExcerpts::codeBlocksComeFromExamples_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pageDir");
    for (const Block &block : qAsConst(m_blocks)) {
        if (block.language == QLatin1String("qml") || block.language == QLatin1String("js"))
            QTest::newRow(qPrintable(block.place)) << block.marker << block.text << block.pageDir;
    }
}

// Every QML or JavaScript block names its example file on the line before it, and is that file
// or a part of it, line for line.
void tst_DocsExcerpts::codeBlocksComeFromExamples()
{
    QFETCH(QString, marker);
    QFETCH(QString, text);
    QFETCH(QString, pageDir);
    QVERIFY2(!marker.isEmpty(), "no <!-- example: file --> line before the block");
    const QString example = readText(QDir(pageDir).filePath(marker));
    QVERIFY2(!example.isEmpty(), qPrintable(marker + QStringLiteral(" cannot be read")));
    // The text ends in a newline, so the block's last line must also end a line in the example; a
    // shortened last line fails.
    QVERIFY2(example.contains(text),
             qPrintable(QStringLiteral("the block differs from ") + marker));
}

void tst_DocsExcerpts::everyExampleIsShownAndRun()
{
    const QString harness = readText(QStringLiteral(CORVINA_EXAMPLES_TEST));
    const QStringList files = QDir(docsDir + QStringLiteral("/examples"))
                                      .entryList({QStringLiteral("*.qml")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        QVERIFY2(harness.contains(QLatin1Char('"') + file + QLatin1Char('"')),
                 qPrintable(file + QStringLiteral(" is not loaded by tst_docexamples.qml")));
        // Markers are relative to their page, so both examples/A.qml and ../examples/A.qml count
        // as showing A.qml.
        const bool shown = std::any_of(m_blocks.cbegin(), m_blocks.cend(), [&](const Block &b) {
            return b.marker.endsWith(QStringLiteral("examples/") + file);
        });
        QVERIFY2(shown, qPrintable(file + QStringLiteral(" is shown on no page of docs/")));
    }
}

void tst_DocsExcerpts::recordsRoundTrip_data()
{
    QTest::addColumn<QString>("record");
    for (const Block &block : qAsConst(m_blocks)) {
        if (block.language != QLatin1String("json"))
            continue;
        // A blank line separates records, so one block can give several rows and a record must not
        // contain a blank line itself. The row's tag adds the record's text up to its first comma.
        const QStringList records = block.text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
        for (const QString &record : records)
            QTest::newRow(qPrintable(block.place + QLatin1Char(' ')
                                     + record.section(QLatin1Char(','), 0, 0).simplified()))
                    << record;
    }
}

// The record gives a device, whose own record is the one shown.
void tst_DocsExcerpts::recordsRoundTrip()
{
    QFETCH(QString, record);
    QJsonParseError error;
    const QJsonObject shown = QJsonDocument::fromJson(record.toUtf8(), &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));

    QScopedPointer<Device> device(Device::fromJson(record));
    QVERIFY(device);
    // Compared as JSON objects: key order and spacing may differ from the page, but a key added,
    // dropped or changed by Device fails.
    QCOMPARE(QJsonObject::fromVariantMap(device->toJson()), shown);
    QCOMPARE(device->name(), shown.value(QLatin1String("deviceName")).toString());
}

QTEST_GUILESS_MAIN(tst_DocsExcerpts)
#include "tst_docsexcerpts.moc"
