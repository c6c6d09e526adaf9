/*
 * Describes a QML module twice in one shape, so that both can be compared: readQmlTypes takes it
 * from a qmltypes file, readDocs from the tables of Markdown pages. Both fill TypeMembers by QML
 * type name and spell types and signatures alike. readQmlTypes parses the file into a tree of
 * blocks, then goes over the components twice, because a C++ type can be named for QML only once
 * all names and enumerations are known, and finally copies members down from anonymous bases.
 * readDocs goes line by line, the headings above a table row deciding what the row means.
 */
#include "docsreference.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QVector>

namespace {

// On failure the message goes to error and the list is empty. On success error is left as it was,
// so a caller has to pass in an empty string to tell the two apart.
QStringList linesOf(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The "key: value" pairs of a qmltypes line, quotes taken off.
QMap<QString, QString> attributesIn(const QString &line)
{
    // A value is a quoted string, a bracketed list or a bare word. The text name: "rssi"; type:
    // "int" yields two pairs, while a list such as ["A", "B"] is kept whole, brackets and inner
    // quotes included.
    static const QRegularExpression attribute(
            QStringLiteral("\\b(\\w+): (\"[^\"]*\"|\\[[^\\]]*\\]|\\w+)"));
    QMap<QString, QString> attributes;
    auto matches = attribute.globalMatch(line);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString value = match.captured(2);
        if (value.startsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        attributes.insert(match.captured(1), value);
    }
    return attributes;
}

// One block of qmltypes: its attributes and the blocks inside it.
struct Block
{
    QString kind;
    QMap<QString, QString> attributes;
    // Children are held by value, so a block has to be complete before it is added to its parent.
    QVector<Block> children;
    // Keys gathered in a values block are handed to the block around it when that block closes;
    // keys written as a list go there directly.
    QStringList enumKeys;
};

// A C++ type of qmltypes as a QML reference names it. owner is the QML type whose member uses
// it, for its own enumerations.
QString qmlTypeName(QString type, const QString &owner, const QmlTypes &module,
                    const QMap<QString, QString> &enumOwners)
{
    static const QMap<QString, QString> basic {
            {QStringLiteral("QString"), QStringLiteral("string")},
            {QStringLiteral("double"), QStringLiteral("real")},
            {QStringLiteral("ushort"), QStringLiteral("int")},
            {QStringLiteral("QVariant"), QStringLiteral("var")},
            {QStringLiteral("QJSValue"), QStringLiteral("var")},
            {QStringLiteral("QDateTime"), QStringLiteral("date")},
            {QStringLiteral("QVariantMap"), QStringLiteral("object")},
            {QStringLiteral("QVariantList"), QStringLiteral("list")},
            {QStringLiteral("QStringList"), QStringLiteral("list<string>")},
    };
    // A pointer is looked up under the name of the type it points to, so one trailing star is
    // dropped first.
    if (type.endsWith(QLatin1Char('*')))
        type.chop(1);
    if (basic.contains(type))
        return basic.value(type);
    // Only the part before the first "::" is translated: with CppDevice exported as Device,
    // CppDevice::State becomes Device.State. A scope the module does not list keeps its own name.
    if (type.contains(QLatin1String("::"))) {
        const QString scope = type.section(QLatin1String("::"), 0, 0);
        return module.qmlNames.value(scope, scope) + QLatin1Char('.')
                + type.section(QLatin1String("::"), 1);
    }
    if (module.qmlNames.contains(type))
        return module.qmlNames.value(type);
    // An enumeration of the type or of one it inherits.
    for (QString level = owner; module.types.contains(level);
         level = module.types.value(level).prototype) {
        // The walk goes from the owner upwards, so the nearest type declaring the enumeration
        // gives the prefix. It looks up each prototype by QML name, which works only after
        // readQmlTypes has translated the prototypes.
        if (module.types.value(level).enums.contains(type))
            return level + QLatin1Char('.') + type;
    }
    // enumOwners holds one owner per bare enumeration name, so it is asked last: if two types
    // declare the same name, the owner's own chain has to decide. A name found nowhere is returned
    // unchanged.
    return enumOwners.value(type, type);
}

// The prototype and the creatable and singleton flags stay the type's own. Fields that only
// readDocs fills, such as handlers and anchors, are not merged, as they are empty in a qmltypes
// result.
void inheritMembers(TypeMembers *type, const TypeMembers &base)
{
    type->properties.unite(base.properties);
    type->signalNames.unite(base.signalNames);
    type->methods.unite(base.methods);
    type->enums.unite(base.enums);
    type->enumKeys.unite(base.enumKeys);
    type->readOnly.unite(base.readOnly);
    for (auto property = base.propertyTypes.cbegin(); property != base.propertyTypes.cend();
         ++property)
        type->propertyTypes.insert(property.key(), property.value());
    // Appending keeps the overloads of both levels: get(int index) of the type and get(string key)
    // of its base end up in one list.
    for (auto member = base.signatures.cbegin(); member != base.signatures.cend(); ++member)
        type->signatures[member.key()].append(member.value());
    for (auto method = base.returns.cbegin(); method != base.returns.cend(); ++method)
        type->returns.insert(method.key(), method.value());
}

} // namespace

QString memberAnchor(const QString &type, const QString &kind, const QString &name)
{
    // Only property is shortened; signal and method go into the anchor as they are.
    const QString suffix = kind == QLatin1String("property") ? QStringLiteral("prop") : kind;
    return type + QLatin1Char('-') + name + QLatin1Char('-') + suffix;
}

QmlTypes readQmlTypes(const QString &path, const QString &sourceDir)
{
    QmlTypes result;
    const QStringList lines = linesOf(path, &result.error);
    if (!result.error.isEmpty())
        return result;

    // Matches Component { as well as values: {, and captures what follows the brace, which is
    // where a block written on one line has its attributes.
    static const QRegularExpression opening(QStringLiteral("^\\s*(\\w+):?\\s*\\{(.*)$"));
    // From "Module/Device 1.0" this takes Device. Only the first match is used, so a type with
    // several exports is named by the first one.
    static const QRegularExpression exports(QStringLiteral("\"[^/\"]+/(\\w+) "));
    static const QRegularExpression enumKey(QStringLiteral("^\\s*\"(\\w+)\": -?\\d+"));
    static const QRegularExpression keyList(QStringLiteral("^\\s*values: \\["));
    static const QRegularExpression quotedKey(QStringLiteral("\"(\\w+)\""));
    bool inKeyList = false;

    // The whole file as a tree first: types name each other in any order.
    QVector<Block> stack {Block {}};
    for (const QString &line : lines) {
        const QRegularExpressionMatch open = opening.match(line);
        if (open.hasMatch()) {
            Block block {open.captured(1), attributesIn(open.captured(2)), {}, {}};
            // A block closed on its own line, such as Parameter { name: "index"; type: "int" }, is
            // not pushed, since no line with a lone brace will follow to take it off the stack.
            if (open.captured(2).trimmed().endsWith(QLatin1Char('}')))
                stack.last().children.append(block);
            else
                stack.append(block);
            continue;
        }
        if (line.trimmed() == QLatin1String("}")) {
            // The root has to stay: the steps below use stack.last(), and the modules are read
            // from stack.first() at the end. A closing brace too many is therefore passed over.
            if (stack.size() < 2)
                continue;
            // Taken off first, so that stack.last() is the parent from here on.
            const Block block = stack.takeLast();
            if (block.kind == QLatin1String("values"))
                stack.last().enumKeys = block.enumKeys;
            else
                stack.last().children.append(block);
            continue;
        }
        Block &top = stack.last();
        if (top.kind == QLatin1String("values")) {
            const QRegularExpressionMatch key = enumKey.match(line);
            if (key.hasMatch())
                top.enumKeys.append(key.captured(1));
            continue;
        }
        // qmltyperegistrar lists the keys alone, values: ["A", "B"], on one line or on several.
        if (inKeyList || keyList.match(line).hasMatch()) {
            // For values: ["A", "B"] this adds A and B to the enclosing block; the word values is
            // not in quotes and so is not taken for a key.
            auto keys = quotedKey.globalMatch(line);
            while (keys.hasNext())
                top.enumKeys.append(keys.next().captured(1));
            // The line with the closing bracket may still carry keys, so it is read before the
            // list is ended.
            inKeyList = !line.contains(QLatin1Char(']'));
            continue;
        }
        const QMap<QString, QString> attributes = attributesIn(line);
        for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute)
            top.attributes.insert(attribute.key(), attribute.value());
    }

    QVector<Block> components;
    for (const Block &module : qAsConst(stack.first().children)) {
        for (const Block &component : module.children) {
            if (component.kind == QLatin1String("Component"))
                components.append(component);
        }
    }
    // Names, prototypes and enumerations before any type is named.
    QMap<QString, QString> enumOwners;
    for (const Block &component : qAsConst(components)) {
        const QString cppName = component.attributes.value(QStringLiteral("name"));
        QString qmlName
                = exports.match(component.attributes.value(QStringLiteral("exports"))).captured(1);
        // Without an export the C++ name doubles as the QML name. The component is then found in
        // types like the others, and only its absence from exported tells it apart.
        if (qmlName.isEmpty())
            qmlName = cppName;
        else
            result.exported.insert(qmlName);
        result.qmlNames.insert(cppName, qmlName);
        TypeMembers &type = result.types[qmlName];
        type.prototype = component.attributes.value(QStringLiteral("prototype"));
        // A missing attribute reads as an empty string, so a type is creatable unless the file
        // says false, and a singleton only if it says true.
        type.creatable = component.attributes.value(QStringLiteral("isCreatable"))
                != QLatin1String("false");
        type.singleton = component.attributes.value(QStringLiteral("isSingleton"))
                == QLatin1String("true");
        for (const Block &member : component.children) {
            if (member.kind != QLatin1String("Enum"))
                continue;
            const QString name = member.attributes.value(QStringLiteral("name"));
            type.enums.insert(name);
            enumOwners.insert(name, qmlName + QLatin1Char('.') + name);
            for (const QString &key : member.enumKeys)
                type.enumKeys.insert(name + QLatin1Char('.') + key);
        }
    }
    // Prototypes by QML name, as docs/ names them.
    for (TypeMembers &type : result.types)
        type.prototype = result.qmlNames.value(type.prototype, type.prototype);

    for (const Block &component : qAsConst(components)) {
        const QString owner
                = result.qmlNames.value(component.attributes.value(QStringLiteral("name")));
        TypeMembers &type = result.types[owner];
        const auto typeName = [&](const QString &cppType) {
            return qmlTypeName(cppType, owner, result, enumOwners);
        };
        // A property's change signal without arguments, which qmltyperegistrar lists among the
        // signals, belongs to the property's row, as the reference documents it.
        QSet<QString> changeSignals;
        // Gathered in a loop of its own, because a signal may be listed before its property. The
        // property rssi adds rssiChanged; a signal of that name that has parameters is still kept
        // below.
        for (const Block &member : component.children) {
            if (member.kind == QLatin1String("Property"))
                changeSignals.insert(member.attributes.value(QStringLiteral("name"))
                                     + QLatin1String("Changed"));
        }
        for (const Block &member : component.children) {
            const QString name = member.attributes.value(QStringLiteral("name"));
            if (member.kind == QLatin1String("Signal") && changeSignals.contains(name)
                && member.children.isEmpty())
                continue;
            if (member.kind == QLatin1String("Property")) {
                type.properties.insert(name);
                type.propertyTypes.insert(
                        name, typeName(member.attributes.value(QStringLiteral("type"))));
                if (member.attributes.value(QStringLiteral("isReadonly")) == QLatin1String("true"))
                    type.readOnly.insert(name);
                continue;
            }
            if (member.kind != QLatin1String("Signal") && member.kind != QLatin1String("Method"))
                continue;
            // A method get with an int parameter named index gives get(int index), and one without
            // parameters gives get(). readDocs brings the signatures in the tables to the same
            // form.
            QStringList parameters;
            for (const Block &parameter : member.children) {
                if (parameter.kind == QLatin1String("Parameter"))
                    parameters.append(typeName(parameter.attributes.value(QStringLiteral("type")))
                                      + QLatin1Char(' ')
                                      + parameter.attributes.value(QStringLiteral("name")));
            }
            type.signatures[name].append(name + QLatin1Char('(')
                                         + parameters.join(QStringLiteral(", "))
                                         + QLatin1Char(')'));
            if (member.kind == QLatin1String("Signal")) {
                type.signalNames.insert(name);
            } else {
                type.methods.insert(name);
                const QString returned = member.attributes.value(QStringLiteral("type"));
                // Overloads share one entry here, which holds the return type of the last one
                // listed, while signatures has a text for each.
                type.returns.insert(name, returned.isEmpty() ? QString() : typeName(returned));
            }
        }
    }

    // A base of the module's own that has no export (an anonymous one) is no type in QML: its
    // members are those of each exported type below it, and documented there. Qt's own bases
    // are named with a header too, one of Qt's.
    QSet<QString> headers;
    QDirIterator sources(sourceDir, {QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    // Bare file names are collected from all levels of the tree, because they are compared with
    // the whole file attribute of a component.
    while (sources.hasNext())
        headers.insert(QFileInfo(sources.next()).fileName());
    QSet<QString> anonymousBases;
    for (const Block &component : qAsConst(components)) {
        const QString name = component.attributes.value(QStringLiteral("name"));
        if (headers.contains(component.attributes.value(QStringLiteral("file")))
            && !result.exported.contains(result.qmlNames.value(name)))
            anonymousBases.insert(name);
    }
    for (const QString &name : qAsConst(result.exported)) {
        TypeMembers &type = result.types[name];
        // The walk stops at the first base that is not anonymous. If Gps derives from the
        // anonymous Node and Node from the exported Device, Gps receives the members of Node but
        // not those of Device.
        for (QString level = type.prototype; anonymousBases.contains(level);
             level = result.types.value(level).prototype)
            inheritMembers(&type, result.types.value(level));
    }
    return result;
}

DocsReference readDocs(const QString &docsDir)
{
    DocsReference docs;
    // One capitalised word makes a type heading: "## Device" does, "## Getting started" does not.
    static const QRegularExpression typeHeading(QStringLiteral("^## ([A-Z]\\w*)\\s*$"));
    static const QRegularExpression sectionHeading(QStringLiteral("^### (\\w+)\\s*$"));
    static const QRegularExpression enumHeading(QStringLiteral("^#### (\\w+)\\s*$"));
    // The anchor is optional, but the backticked name has to come first in the cell, so a plain
    // column title or a row of dashes is no member.
    static const QRegularExpression memberRow(
            QStringLiteral("^\\|\\s*(?:<a id=\"([^\"]+)\"></a>\\s*)?`(\\w+)"));
    static const QRegularExpression headerLine(
            QStringLiteral("^- (Import|Inherits|Inherited by|Inherited members|Creatable): (.*)$"));
    static const QRegularExpression signature(QStringLiteral("`(\\w+)\\(([^)`]*)\\)`"));
    // A closing backtick or an opening parenthesis has to follow the member, so Device.name and
    // Device.connect() count, while a longer path such as Device.info.name does not.
    static const QRegularExpression mention(QStringLiteral("`([A-Z]\\w*)\\.(\\w+)[`(]"));
    static const QRegularExpression changeSignalCell(QStringLiteral("^\\s*`(\\w+)`"));
    static const QRegularExpression quoted(QStringLiteral("`\"([^\"`]+)\"`"));

    QDirIterator files(docsDir, {QStringLiteral("*.md")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QStringList paths;
    while (files.hasNext())
        paths.append(files.next());
    // QDirIterator promises no order. Sorting fixes the order of files and also which place is
    // kept for a type documented twice: the later one.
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
            // Fences are handled before headings, because a shell comment starting with "# " in a
            // code block would otherwise close the open type.
            if (line.startsWith(QLatin1String("```"))) {
                inCode = !inCode;
                continue;
            }
            if (inCode)
                continue;
            // Both levels end the open type, so that tables in a later section of prose are not
            // credited to it. A "###" heading passes this test, as its third character is not a
            // space.
            if (line.startsWith(QLatin1String("## ")) || line.startsWith(QLatin1String("# "))) {
                const QRegularExpressionMatch heading = typeHeading.match(line);
                type = heading.hasMatch() ? heading.captured(1) : QString();
                section.clear();
                enumName.clear();
                if (!type.isEmpty()) {
                    // The access alone creates the entry, so a type with a heading but no tables
                    // is listed too.
                    docs.types[type];
                    docs.typePlaces.insert(type, place);
                }
                continue;
            }
            const QRegularExpressionMatch headerMatch = headerLine.match(line);
            // Only lines between the type's heading and its first section count; further down, a
            // list item of this form is ordinary text.
            if (headerMatch.hasMatch() && !type.isEmpty() && section.isEmpty()) {
                docs.types[type].header.insert(headerMatch.captured(1), headerMatch.captured(2));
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
            // Done before the check for a member row and whatever type is open, so that mentions
            // in running text and in table cells are both collected.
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
            const QString name = row.captured(2);
            // The row starts with a bar, so field 0 is the empty text before it and the cells
            // count from 1. With the cells rssi, "int, read-only" and rssiChanged, field 2 gives
            // the type int and the read-only mark, and field 3 the change signal. A bar inside a
            // cell would shift the fields after it.
            const QString second = line.section(QLatin1Char('|'), 2, 2).remove(QLatin1Char('`'));
            QString kind;
            if (section == QLatin1String("Properties")) {
                members.properties.insert(name);
                const QString changeSignal = line.section(QLatin1Char('|'), 3, 3);
                const QRegularExpressionMatch signal = changeSignalCell.match(changeSignal);
                if (signal.hasMatch())
                    members.changeSignals.insert(name, signal.captured(1));
                members.propertyTypes.insert(name,
                                             second.section(QLatin1Char(','), 0, 0).trimmed());
                if (second.contains(QLatin1String("read-only")))
                    members.readOnly.insert(name);
                // The search starts at the fourth cell, so the word default in a property's name,
                // type or change signal does not count.
                if (line.section(QLatin1Char('|'), 4)
                            .contains(QLatin1String("default"), Qt::CaseInsensitive))
                    members.describesDefault.insert(name);
                kind = QStringLiteral("property");
            } else if (section == QLatin1String("Signals")) {
                members.signalNames.insert(name);
                members.handlers.insert(name, second.trimmed());
                kind = QStringLiteral("signal");
            } else if (section == QLatin1String("Methods")) {
                members.methods.insert(name);
                // A cell reading "list<string> of names" gives list<string>. A blank cell gives an
                // empty string, as readQmlTypes stores for a method that returns nothing.
                members.returns.insert(name, second.trimmed().section(QLatin1Char(' '), 0, 0));
                kind = QStringLiteral("method");
            } else if (section == QLatin1String("Enumerations") && !enumName.isEmpty()) {
                members.enumKeys.insert(enumName + QLatin1Char('.') + name);
                members.places.insert(QStringLiteral("enumeration key ") + enumName
                                              + QLatin1Char('.') + name,
                                      place);
                continue;
            }
            if (kind == QLatin1String("signal") || kind == QLatin1String("method")) {
                // One first cell may hold several overloads, and rows repeating a name add to the
                // same list. A cell without parentheses leaves the list as it is, but the entry
                // exists.
                auto written = signature.globalMatch(line.section(QLatin1Char('|'), 1, 1));
                QStringList &signatures = members.signatures[name];
                while (written.hasNext()) {
                    const QRegularExpressionMatch match = written.next();
                    QStringList parameters
                            = match.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
                    for (QString &parameter : parameters)
                        parameter = parameter.simplified();
                    // Spacing is evened out, so set(int  a,int b) becomes set(int a, int b).
                    // Otherwise signatures that differ from those of readQmlTypes in spaces alone
                    // would not compare equal.
                    signatures.append(match.captured(1) + QLatin1Char('(')
                                      + parameters.join(QStringLiteral(", ")) + QLatin1Char(')'));
                }
            }
            // Rows of other sections have no kind and are dropped here. For a row without an
            // anchor an empty string is stored under a key such as "property rssi".
            if (!kind.isEmpty()) {
                members.anchors.insert(kind + QLatin1Char(' ') + name, row.captured(1));
                members.places.insert(kind + QLatin1Char(' ') + name, place);
            }
        }
    }
    return docs;
}
