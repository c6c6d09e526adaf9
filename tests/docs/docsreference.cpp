#include "docsreference.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QVector>

namespace {

QStringList linesOf(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

QString nameIn(const QString &line)
{
    static const QRegularExpression name(QStringLiteral("\\bname: \"([^\"]+)\""));
    return name.match(line).captured(1);
}

} // namespace

QmlTypes readQmlTypes(const QString &path)
{
    QmlTypes result;
    const QStringList lines = linesOf(path, &result.error);
    if (!result.error.isEmpty())
        return result;

    static const QRegularExpression opening(QStringLiteral("^\\s*(\\w+):?\\s*\\{(.*)$"));
    static const QRegularExpression exports(QStringLiteral("exports: \\[\"[^/\"]+/(\\w+) "));
    static const QRegularExpression prototype(QStringLiteral("prototype: \"(\\w+)\""));
    static const QRegularExpression enumKey(QStringLiteral("^\\s*\"(\\w+)\": -?\\d+"));

    struct Block
    {
        QString kind;
        QString name;
    };
    QVector<Block> stack;
    QString cppName;
    TypeMembers current;
    QString exportName;

    const auto finishComponent = [&] {
        const QString qmlName = exportName.isEmpty() ? cppName : exportName;
        result.types.insert(qmlName, current);
        result.qmlNames.insert(cppName, qmlName);
        if (!exportName.isEmpty())
            result.exported.insert(qmlName);
        current = TypeMembers();
        exportName.clear();
        cppName.clear();
    };
    const auto addMember = [&](const Block &block) {
        if (block.kind == QLatin1String("Property"))
            current.properties.insert(block.name);
        else if (block.kind == QLatin1String("Signal"))
            current.signalNames.insert(block.name);
        else if (block.kind == QLatin1String("Method"))
            current.methods.insert(block.name);
        else if (block.kind == QLatin1String("Enum"))
            current.enums.insert(block.name);
    };

    for (const QString &line : lines) {
        const QRegularExpressionMatch open = opening.match(line);
        if (open.hasMatch()) {
            Block block {open.captured(1), nameIn(open.captured(2))};
            const bool closesToo = open.captured(2).trimmed().endsWith(QLatin1Char('}'));
            if (closesToo) {
                if (stack.size() == 2 && stack.last().kind == QLatin1String("Component"))
                    addMember(block);
            } else {
                stack.append(block);
            }
            continue;
        }
        if (line.trimmed() == QLatin1String("}")) {
            if (stack.isEmpty())
                continue;
            const Block block = stack.takeLast();
            if (block.kind == QLatin1String("Component"))
                finishComponent();
            else if (stack.size() == 2 && stack.last().kind == QLatin1String("Component"))
                addMember(block);
            continue;
        }
        if (stack.isEmpty())
            continue;
        Block &top = stack.last();
        if (top.name.isEmpty()) {
            top.name = nameIn(line);
            if (top.kind == QLatin1String("Component") && !top.name.isEmpty())
                cppName = top.name;
        }
        if (top.kind == QLatin1String("Component")) {
            const QRegularExpressionMatch exported = exports.match(line);
            if (exported.hasMatch())
                exportName = exported.captured(1);
            const QRegularExpressionMatch base = prototype.match(line);
            if (base.hasMatch())
                current.prototype = base.captured(1);
        }
        if (top.kind == QLatin1String("values") && stack.size() >= 2) {
            const QRegularExpressionMatch key = enumKey.match(line);
            if (key.hasMatch())
                current.enumKeys.insert(stack.at(stack.size() - 2).name + QLatin1Char('.')
                                        + key.captured(1));
        }
    }
    // Prototypes by QML name, as docs/ names them.
    for (TypeMembers &type : result.types)
        type.prototype = result.qmlNames.value(type.prototype, type.prototype);
    return result;
}

DocsReference readDocs(const QString &docsDir)
{
    DocsReference docs;
    static const QRegularExpression typeHeading(QStringLiteral("^## ([A-Z]\\w*)\\s*$"));
    static const QRegularExpression sectionHeading(QStringLiteral("^### (\\w+)\\s*$"));
    static const QRegularExpression enumHeading(QStringLiteral("^#### (\\w+)\\s*$"));
    static const QRegularExpression memberRow(QStringLiteral("^\\|\\s*`(\\w+)"));
    static const QRegularExpression mention(QStringLiteral("`([A-Z]\\w*)\\.(\\w+)[`(]"));
    static const QRegularExpression changeSignalCell(QStringLiteral("^\\s*`(\\w+)`"));
    static const QRegularExpression quoted(QStringLiteral("`\"([^\"`]+)\"`"));

    QDirIterator files(docsDir, {QStringLiteral("*.md")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QStringList paths;
    while (files.hasNext())
        paths.append(files.next());
    paths.sort();

    for (const QString &path : qAsConst(paths)) {
        const QString shown = QStringLiteral("docs/") + QDir(docsDir).relativeFilePath(path);
        docs.files.append(shown);
        QString error;
        const QStringList lines = linesOf(path, &error);
        QString type;
        QString section;
        QString enumName;
        bool inCode = false;
        for (int number = 0; number < lines.size(); ++number) {
            const QString &line = lines.at(number);
            const QString place = QStringLiteral("%1:%2").arg(shown).arg(number + 1);
            if (line.startsWith(QLatin1String("```"))) {
                inCode = !inCode;
                continue;
            }
            if (inCode)
                continue;
            if (line.startsWith(QLatin1String("## ")) || line.startsWith(QLatin1String("# "))) {
                const QRegularExpressionMatch heading = typeHeading.match(line);
                type = heading.hasMatch() ? heading.captured(1) : QString();
                section.clear();
                enumName.clear();
                if (!type.isEmpty()) {
                    docs.types[type];
                    docs.typePlaces.insert(type, place);
                }
                continue;
            }
            const QRegularExpressionMatch sectionMatch = sectionHeading.match(line);
            if (sectionMatch.hasMatch()) {
                section = sectionMatch.captured(1);
                enumName.clear();
                continue;
            }
            const QRegularExpressionMatch enumMatch = enumHeading.match(line);
            if (enumMatch.hasMatch() && !type.isEmpty()
                && section == QLatin1String("Enumerations")) {
                enumName = enumMatch.captured(1);
                docs.types[type].enums.insert(enumName);
                docs.types[type].places.insert(QStringLiteral("enumeration ") + enumName, place);
                continue;
            }
            auto mentions = mention.globalMatch(line);
            while (mentions.hasNext()) {
                const QRegularExpressionMatch match = mentions.next();
                docs.mentions.insert(match.captured(1) + QLatin1Char('.') + match.captured(2),
                                     place);
            }
            auto texts = quoted.globalMatch(line);
            while (texts.hasNext())
                docs.quotedTexts.insert(texts.next().captured(1), place);

            const QRegularExpressionMatch row = memberRow.match(line);
            if (type.isEmpty() || !row.hasMatch())
                continue;
            TypeMembers &members = docs.types[type];
            const QString name = row.captured(1);
            QString kind;
            if (section == QLatin1String("Properties")) {
                members.properties.insert(name);
                const QString changeSignal = line.section(QLatin1Char('|'), 3, 3);
                const QRegularExpressionMatch signal = changeSignalCell.match(changeSignal);
                if (signal.hasMatch())
                    members.changeSignals.insert(name, signal.captured(1));
                kind = QStringLiteral("property");
            } else if (section == QLatin1String("Signals")) {
                members.signalNames.insert(name);
                kind = QStringLiteral("signal");
            } else if (section == QLatin1String("Methods")) {
                members.methods.insert(name);
                kind = QStringLiteral("method");
            } else if (section == QLatin1String("Enumerations") && !enumName.isEmpty()) {
                members.enumKeys.insert(enumName + QLatin1Char('.') + name);
                kind = QStringLiteral("enumeration key");
                members.places.insert(kind + QLatin1Char(' ') + enumName + QLatin1Char('.') + name,
                                      place);
                continue;
            }
            if (!kind.isEmpty())
                members.places.insert(kind + QLatin1Char(' ') + name, place);
        }
    }
    return docs;
}
