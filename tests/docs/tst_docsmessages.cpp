/*
 * Reads the log calls out of the source text with regular expressions and looks each one up in the
 * table of the messages page. initTestCase() fills m_categories and m_rows; the data function
 * scans the .cpp files and makes a test row for each line with a call, and the test searches
 * m_rows for a table row that fits. The scan works on plain text, without parsing C++, so a call
 * is found only if it is written in a form the patterns know. Several calls may share one table
 * row.
 */
#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

// Every message the module's source writes to Qt's log has its row in docs/messages.md: the
// category, the level, the text (or the function whose signature begins it) and the rule that
// silences it.
class tst_DocsMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyMessageHasItsRow_data();
    void everyMessageHasItsRow();

private:
    struct Row
    {
        QString category;
        QString level;
        QString message;
        QString rule;
    };
    QVector<Row> m_rows;
    // From the variable in the source to the category string it is declared with.
    QMap<QString, QString> m_categories;
};

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A table line starts with a pipe, so section 0 is empty and the first cell is column 1. A pipe
// inside a cell would shift the cells after it.
QString cell(const QString &row, int column)
{
    return row.section(QLatin1Char('|'), column, column).trimmed();
}

} // namespace

void tst_DocsMessages::initTestCase()
{
    // The categories by the variable the source names them with.
    const QString logging = readText(QStringLiteral(CORVINA_SOURCE_DIR "/core/logging.cpp"));
    // Matches the two-argument form with one space after the comma.
    const QRegularExpression category(
            QStringLiteral("Q_LOGGING_CATEGORY\\((\\w+), \"([^\"]+)\"\\)"));
    auto categories = category.globalMatch(logging);
    while (categories.hasNext()) {
        const QRegularExpressionMatch match = categories.next();
        m_categories.insert(match.captured(1), match.captured(2));
    }
    QVERIFY(!m_categories.isEmpty());

    const QStringList lines
            = readText(QStringLiteral(CORVINA_DOCS_DIR "/messages.md")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Table rows open with a category in backticks; prose and a separator such as | --- | are
        // passed over.
        if (!line.startsWith(QLatin1String("| `")))
            continue;
        // Backticks are removed from every cell but the level, which must stand in the page as
        // plain lower-case text to match.
        m_rows.append({cell(line, 1).remove(QLatin1Char('`')), cell(line, 2),
                       cell(line, 3).remove(QLatin1Char('`')),
                       cell(line, 4).remove(QLatin1Char('`'))});
    }
    QVERIFY(!m_rows.isEmpty());
}

void tst_DocsMessages::everyMessageHasItsRow_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("text");

    // For qCWarning(lcIo) the captures are C, Warning and lcIo; for qWarning() the first and the
    // last are empty. Only the first call on a line is taken.
    const QRegularExpression call(
            QStringLiteral("\\bq(C?)(Debug|Info|Warning|Critical)\\s*\\(\\s*(\\w*)"));
    // A line such as void Foo::bar(int) makes Foo::bar the current function. The match starts at
    // column 0, so indented calls are not taken for definitions.
    const QRegularExpression definition(QStringLiteral("^[A-Za-z].*?\\b(\\w+::~?\\w+)\\("));
    // Allows escaped quotes inside the literal. A text of "Cannot open %1" is later looked up as
    // Cannot open; a statement with no literal gives an empty text, which every message contains.
    const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QDirIterator files(QStringLiteral(CORVINA_SOURCE_DIR), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int found = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        const QString source = readText(path);
        const QStringList lines = source.split(QLatin1Char('\n'));
        // Stays set until the next definition, so a call belongs to the last one found above it.
        QString function;
        for (int number = 0; number < lines.size(); ++number) {
            const QRegularExpressionMatch defined = definition.match(lines.at(number));
            if (defined.hasMatch())
                function = defined.captured(1);
            const QRegularExpressionMatch match = call.match(lines.at(number));
            if (!match.hasMatch())
                continue;
            // The whole statement, up to its semicolon.
            QString statement = lines.at(number).mid(match.capturedStart());
            for (int next = number + 1;
                 !statement.contains(QLatin1Char(';')) && next < lines.size(); ++next)
                statement += QLatin1Char(' ') + lines.at(next).trimmed();
            // qCDebug() of a function that gives Qt's default category files under "default".
            const QString variable = match.captured(3);
            const bool byDefault = match.captured(1).isEmpty()
                    || source.contains(QRegularExpression(
                            QStringLiteral("\\b%1\\(\\)\\s*\\{\\s*return \\*QLoggingCategory::"
                                           "defaultCategory\\(\\);")
                                    .arg(variable)));
            // A variable missing from the map stands for itself and so appears by name in the
            // failure text.
            const QString category = byDefault ? QStringLiteral("default")
                                               : m_categories.value(variable, variable);

            // The fixed part of the text: its first literal up to a placeholder, if any.
            const QString text = literal.match(statement)
                                         .captured(1)
                                         .section(QLatin1Char('%'), 0, 0)
                                         .trimmed();
            const bool signed_ = statement.contains(QLatin1String("Q_FUNC_INFO"));
            const QString place
                    = QStringLiteral("%1:%2")
                              .arg(QDir(QStringLiteral(CORVINA_SOURCE_DIR)).relativeFilePath(path))
                              .arg(number + 1);
            QTest::newRow(qPrintable(place)) << category << match.captured(2).toLower()
                                             << (signed_ ? function : QString()) << text;
            ++found;
        }
    }
    // Fails when the scan matches nothing at all, for instance in a wrong directory.
    QVERIFY(found > 0);
}

void tst_DocsMessages::everyMessageHasItsRow()
{
    QFETCH(QString, category);
    QFETCH(QString, level);
    QFETCH(QString, function);
    QFETCH(QString, text);
    const auto matches = [&](const Row &row) {
        // The added parenthesis keeps Foo::bar from matching a row about Foo::barBaz. For the
        // category default and the level warning, the rule must be exactly default.warning=false.
        return row.category == category && row.level == level
                && (function.isEmpty() || row.message.contains(function + QLatin1Char('(')))
                && row.message.contains(text)
                && row.rule == category + QLatin1Char('.') + level + QLatin1String("=false");
    };
    QVERIFY2(std::any_of(m_rows.cbegin(), m_rows.cend(), matches),
             qPrintable(QStringLiteral("docs/messages.md has no row with the category %1, the "
                                       "level %2, the text \"%3\"%4 and the rule %1.%2=false")
                                .arg(category, level, text,
                                     function.isEmpty() ? QString()
                                                        : QStringLiteral(" after ") + function
                                                     + QStringLiteral("()"))));
}

QTEST_GUILESS_MAIN(tst_DocsMessages)
#include "tst_docsmessages.moc"
