/*
 * Compares two parsed pictures of one QML module, the one in plugins.qmltypes and the one in the
 * Markdown tables, in both directions. initTestCase fills both; the later slots only read them, so
 * they do not depend on one another's order. Each slot walks one side, looks up the same type and
 * member on the other, and collects a message per difference. Only the closing QVERIFY2 fails, so
 * one run lists every problem of that slot instead of the first.
 */
#include "docsreference.h"

#include <QtTest>

// docs/ against the generated plugins.qmltypes: every registered type, property, signal, method
// and enumeration key has its entry, and docs/ names nothing the module lacks.
class tst_DocsCoverage : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before the other slots and runs none of them if it fails, so they can rely
    // on both members being filled.
    void initTestCase();
    void everyMemberIsDocumented();
    void everyDocumentedMemberExists();
    void mentionsNameRealMembers();
    void changeSignalsAreTheProperties();
    void propertyRowsGiveTypeAndAccess();
    void signalAndMethodRowsGiveSignatures();
    void everyRowHasItsAnchor();
    void typeHeadersMatchTheModule();

private:
    QmlTypes m_module;
    DocsReference m_docs;
};

namespace {

// Pairs a label with a pointer to member, so one loop can compare the same set on both sides. The
// label is also the first part of the keys of TypeMembers::places, as in "property name", so
// changing it here alone would lose the file positions in the messages.
const struct
{
    const char *name;
    QSet<QString> TypeMembers::*members;
} Kinds[] = {
        {"property", &TypeMembers::properties},      {"signal", &TypeMembers::signalNames},
        {"method", &TypeMembers::methods},           {"enumeration", &TypeMembers::enums},
        {"enumeration key", &TypeMembers::enumKeys},
};

// Every problem in the log, as QTest cuts long messages short.
QString report(QStringList problems)
{
    // The list is taken by value, so sorting works on a copy. Names gathered from a QSet arrive in
    // no fixed order, and sorting makes two runs comparable.
    problems.sort();
    for (const QString &problem : qAsConst(problems))
        qWarning().noquote() << problem;
    // The leading line break puts the first problem on a line of its own, below the text QTest
    // prints for the failure.
    return QStringLiteral("\n  ") + problems.join(QStringLiteral("\n  "));
}

} // namespace

void tst_DocsCoverage::initTestCase()
{
    m_module = readQmlTypes(QStringLiteral(CORVINA_QMLTYPES_FILE),
                             QStringLiteral(CORVINA_SOURCE_DIR));
    QVERIFY2(m_module.error.isEmpty(), qPrintable(m_module.error));
    // Without this guard an almost empty result would let the loops over exported types pass with
    // nothing compared. At least 11 types are required.
    QVERIFY2(m_module.exported.size() > 10, "plugins.qmltypes lists almost no type: a parse fault");
    m_docs = readDocs(QStringLiteral(CORVINA_DOCS_DIR));
    QVERIFY2(!m_docs.files.isEmpty(), "no Markdown file in docs/");
}

void tst_DocsCoverage::everyMemberIsDocumented()
{
    // Goes from the module to docs/; everyDocumentedMemberExists goes the other way. Both are
    // needed, since neither notices what only the side it looks up has.
    QStringList missing;
    for (const QString &type : qAsConst(m_module.exported)) {
        if (!m_docs.types.contains(type)) {
            missing.append(QStringLiteral("type %1 has no \"## %1\" section in docs/").arg(type));
            // A type without a section gives one problem rather than one for each of its members.
            continue;
        }
        // value() returns a temporary, which the const reference keeps alive to the end of this
        // iteration.
        const TypeMembers &module = m_module.types.value(type);
        const TypeMembers &docs = m_docs.types.value(type);
        for (const auto &kind : Kinds) {
            for (const QString &name : module.*kind.members) {
                // The parentheses are needed because the call to contains would otherwise bind
                // before the pointer-to-member access.
                if (!(docs.*kind.members).contains(name))
                    missing.append(QStringLiteral("%1 %2.%3 has no entry in docs/ (a row in the "
                                                  "tables under \"## %2\")")
                                           .arg(QLatin1String(kind.name), type, name));
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(report(missing)));
}

void tst_DocsCoverage::everyDocumentedMemberExists()
{
    QStringList unknown;
    for (auto type = m_docs.types.cbegin(); type != m_docs.types.cend(); ++type) {
        // Tests against the exported names and not against the keys of m_module.types, so a type
        // that is parsed but not registered is reported as well.
        if (!m_module.exported.contains(type.key())) {
            unknown.append(QStringLiteral("%1: type %2 is not registered by the module")
                                   .arg(m_docs.typePlaces.value(type.key()), type.key()));
            continue;
        }
        const TypeMembers &module = m_module.types.value(type.key());
        const TypeMembers &docs = type.value();
        for (const auto &kind : Kinds) {
            const QString kindName = QLatin1String(kind.name);
            for (const QString &name : docs.*kind.members) {
                // An entry is looked up in its own type only. A row for an inherited member,
                // placed under the derived type's heading, is therefore reported.
                if (!(module.*kind.members).contains(name))
                    unknown.append(
                            QStringLiteral("%1: %2 %3.%4 is not in plugins.qmltypes")
                                    .arg(docs.places.value(kindName + QLatin1Char(' ') + name),
                                         kindName, type.key(), name));
            }
        }
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(report(unknown)));
}

// The exported types a type inherits, nearest first.
QStringList ancestors(const QmlTypes &module, const QString &type)
{
    QStringList result;
    // Climbs by prototype and stops at the first one that is not exported, such as a base class
    // outside the module. For exported types C on B on A, asking for C gives B, then A. The type
    // itself is not in the result.
    for (QString level = module.types.value(type).prototype; module.exported.contains(level);
         level = module.types.value(level).prototype)
        result.append(level);
    return result;
}

// `Type.member` in the prose: a member of the type or of a type it inherits, an enumeration key,
// or the change signal of a property.
void tst_DocsCoverage::mentionsNameRealMembers()
{
    QStringList unknown;
    for (auto mention = m_docs.mentions.cbegin(); mention != m_docs.mentions.cend(); ++mention) {
        const QString type = mention.key().section(QLatin1Char('.'), 0, 0);
        // Takes everything after the first dot, so "Type.member" splits into "Type" and "member",
        // while a second dot would stay inside the member part.
        const QString member = mention.key().section(QLatin1Char('.'), 1);
        // Dotted words in prose need not be about the module, so a mention whose first part is no
        // exported type is passed over without a message.
        if (!m_module.exported.contains(type))
            continue;
        bool found = false;
        // Climbs through every parsed type, exported or not, so a member declared in an
        // unregistered base counts as well. This is wider than ancestors(), which stops at such a
        // base.
        for (QString level = type; !found && m_module.types.contains(level);
             level = m_module.types.value(level).prototype) {
            const TypeMembers &members = m_module.types.value(level);
            // The suffix "Changed" has 7 letters, so "connectedChanged" is cut to "connected" and
            // accepted if that is a property, even where the signal itself is not listed.
            found = members.properties.contains(member) || members.signalNames.contains(member)
                    || members.methods.contains(member) || members.enums.contains(member)
                    || (member.endsWith(QLatin1String("Changed"))
                        && members.properties.contains(member.chopped(7)));
            // Keys are compared without the part before their first dot: one stored as
            // "State.Ready" matches the mention "Type.Ready", but not "Type.State.Ready".
            for (const QString &key : members.enumKeys)
                found = found || key.section(QLatin1Char('.'), 1) == member;
        }
        if (!found)
            unknown.append(QStringLiteral("%1: %2 names no member of %3")
                                   .arg(mention.value(), mention.key(), type));
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(report(unknown)));
}

// The change signal in a property's row: the property's own name with "Changed", or a signal the
// type has.
void tst_DocsCoverage::changeSignalsAreTheProperties()
{
    QStringList wrong;
    for (auto type = m_docs.types.cbegin(); type != m_docs.types.cend(); ++type) {
        const TypeMembers &docs = type.value();
        // Each entry maps a property name to the signal its row names. Properties whose row names
        // no signal have nothing to check here.
        for (auto row = docs.changeSignals.cbegin(); row != docs.changeSignals.cend(); ++row) {
            // The conventional name passes without a look at the module; any other name has to be
            // a signal of the type or of one of its bases.
            bool found = row.value() == row.key() + QLatin1String("Changed");
            for (QString level = type.key(); !found && m_module.types.contains(level);
                 level = m_module.types.value(level).prototype)
                found = m_module.types.value(level).signalNames.contains(row.value());
            if (!found)
                wrong.append(
                        QStringLiteral("%1: %2.%3 names %4, which is not its change signal")
                                .arg(docs.places.value(QStringLiteral("property ") + row.key()),
                                     type.key(), row.key(), row.value()));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(report(wrong)));
}

// The type cell of a property row is its QML type, followed by ", read-only" where QML cannot
// write it; the row of a writable property says what it holds by default.
void tst_DocsCoverage::propertyRowsGiveTypeAndAccess()
{
    QStringList wrong;
    for (const QString &type : qAsConst(m_module.exported)) {
        const TypeMembers &module = m_module.types.value(type);
        const TypeMembers &docs = m_docs.types.value(type);
        // Starts from the documented properties, so a property without a row is left to
        // everyMemberIsDocumented.
        for (const QString &name : docs.properties) {
            // Already reported by everyDocumentedMemberExists; going on would compare the row with
            // empty values and add misleading messages.
            if (!module.properties.contains(name))
                continue;
            const QString place = docs.places.value(QStringLiteral("property ") + name);
            const QString documented = docs.propertyTypes.value(name);
            const QString actual = module.propertyTypes.value(name);
            // The comparison is on the exact text, so another spelling of the same type is a
            // difference too.
            if (documented != actual)
                wrong.append(
                        QStringLiteral("%1: %2.%3 is documented as %4, plugins.qmltypes has %5")
                                .arg(place, type, name, documented, actual));
            const bool readOnly = module.readOnly.contains(name);
            if (!readOnly && !docs.describesDefault.contains(name))
                wrong.append(QStringLiteral("%1: %2.%3 is writable, but its row gives no default")
                                     .arg(place, type, name));
            // Catches both directions: a read-only property whose row is silent, and a writable
            // one whose row claims read-only.
            if (readOnly != docs.readOnly.contains(name))
                wrong.append(readOnly ? QStringLiteral("%1: %2.%3 is read-only, but its row does "
                                                       "not say \"read-only\"")
                                                .arg(place, type, name)
                                      : QStringLiteral("%1: %2.%3 is writable, but its row says "
                                                       "\"read-only\"")
                                                .arg(place, type, name));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(report(wrong)));
}

// A signal row is its signature with the parameters' types and names, and its handler; a method
// row is each overload's signature and the type it returns.
void tst_DocsCoverage::signalAndMethodRowsGiveSignatures()
{
    QStringList wrong;
    for (const QString &type : qAsConst(m_module.exported)) {
        const TypeMembers &module = m_module.types.value(type);
        const TypeMembers &docs = m_docs.types.value(type);
        for (const QString &kind :
             QStringList {QStringLiteral("signal"), QStringLiteral("method")}) {
            const bool isSignal = kind == QLatin1String("signal");
            // Both operands are lvalues of the same type, so the reference binds to the chosen set
            // without a copy.
            const QSet<QString> &names = isSignal ? docs.signalNames : docs.methods;
            for (const QString &name : names) {
                if (!(isSignal ? module.signalNames : module.methods).contains(name))
                    continue;
                const QString place = docs.places.value(kind + QLatin1Char(' ') + name);
                // A name can have several signatures, one for each overload. Both lists are sorted
                // before comparing, so the order in which a row gives the overloads is free, but
                // their number is not.
                QStringList documented = docs.signatures.value(name);
                QStringList actual = module.signatures.value(name);
                documented.sort();
                actual.sort();
                if (documented != actual)
                    wrong.append(
                            QStringLiteral("%1: %2 %3.%4 is documented as %5, plugins.qmltypes "
                                           "has %6 (write each parameter as \"type name\")")
                                    .arg(place, kind, type, name,
                                         documented.isEmpty()
                                                 ? QStringLiteral("no signature in backticks")
                                                 : documented.join(QStringLiteral(" / ")),
                                         actual.join(QStringLiteral(" / "))));
                if (isSignal) {
                    // QML's handler name is "on" plus the signal name with a capital first letter:
                    // "errorChanged" gives "onErrorChanged".
                    const QString handler
                            = QStringLiteral("on") + name.at(0).toUpper() + name.mid(1);
                    if (docs.handlers.value(name) != handler)
                        wrong.append(QStringLiteral("%1: signal %2.%3 has the handler %4, its row "
                                                    "says \"%5\"")
                                             .arg(place, type, name, handler,
                                                  docs.handlers.value(name)));
                } else if (docs.returns.value(name) != module.returns.value(name)) {
                    // An empty return type in the module means the method returns nothing, which
                    // the message spells out. A row that gives no type then agrees with it.
                    wrong.append(QStringLiteral("%1: method %2.%3 returns %4, its row says \"%5\"")
                                         .arg(place, type, name,
                                              module.returns.value(name).isEmpty()
                                                      ? QStringLiteral("nothing")
                                                      : module.returns.value(name),
                                              docs.returns.value(name)));
                }
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(report(wrong)));
}

// Each property, signal and method row starts with an anchor that links can name.
void tst_DocsCoverage::everyRowHasItsAnchor()
{
    QStringList wrong;
    // Anchors met so far, with the place of the row they belong to. It spans all types, so a clash
    // between two types is found as well.
    QMap<QString, QString> seen;
    for (auto type = m_docs.types.cbegin(); type != m_docs.types.cend(); ++type) {
        const TypeMembers &docs = type.value();
        for (auto row = docs.anchors.cbegin(); row != docs.anchors.cend(); ++row) {
            // Keys have the form "kind name" with a one-word kind: "property connected" splits
            // into "property" and "connected", the parts memberAnchor needs.
            const QString kind = row.key().section(QLatin1Char(' '), 0, 0);
            const QString name = row.key().section(QLatin1Char(' '), 1);
            const QString expected = memberAnchor(type.key(), kind, name);
            const QString place = docs.places.value(row.key());
            if (row.value() != expected)
                wrong.append(QStringLiteral("%1: the row of %2 %3.%4 does not start with "
                                            "<a id=\"%5\"></a>")
                                     .arg(place, kind, type.key(), name, expected));
            else if (seen.contains(expected))
                wrong.append(QStringLiteral("%1: the anchor %2 is also at %3")
                                     .arg(place, expected, seen.value(expected)));
            // Recorded under the expected anchor, also when the row just checked had a wrong one.
            seen.insert(expected, place);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(report(wrong)));
}

// Under each type's heading, as Qt's reference pages give them: the import, what it inherits,
// what inherits it, whether QML can create it, and the members it inherits.
void tst_DocsCoverage::typeHeadersMatchTheModule()
{
    QStringList wrong;
    const QString import = QStringLiteral("`import Veltro.Corvina.Devices 1.0`");
    for (const QString &type : qAsConst(m_module.exported)) {
        const TypeMembers &module = m_module.types.value(type);
        const QMap<QString, QString> header = m_docs.types.value(type).header;
        const QString place = m_docs.typePlaces.value(type);
        // Captures by reference, which is fine because it is called only within this iteration,
        // while type and place still exist.
        const auto lacks = [&](const QString &key, const QString &what) {
            wrong.append(QStringLiteral("%1: the header of %2 lacks %3 in its \"- %4:\" line")
                                 .arg(place, type, what, key));
        };
        if (header.value(QStringLiteral("Import")) != import)
            lacks(QStringLiteral("Import"), import);

        const QStringList bases = ancestors(m_module, type);
        const QString inherits = header.value(QStringLiteral("Inherits"));
        for (const QString &base : bases) {
            // The backticks are part of the search, so `Device` is not taken as present because
            // `TcpDevice` is.
            if (!inherits.contains(QLatin1Char('`') + base + QLatin1Char('`')))
                lacks(QStringLiteral("Inherits"), QLatin1Char('`') + base + QLatin1Char('`'));
        }
        // The only check here for a superfluous line: for a type that has exported bases, extra
        // names in its line are not looked for.
        if (bases.isEmpty() && header.contains(QStringLiteral("Inherits")))
            wrong.append(QStringLiteral("%1: %2 inherits no type of the module, but has an "
                                        "\"- Inherits:\" line")
                                 .arg(place, type));
        const QString inheritedMembers = header.value(QStringLiteral("Inherited members"));
        for (const QString &base : bases) {
            const TypeMembers &members = m_module.types.value(base);
            // Pointers avoid copying the three sets. Enumerations and their keys are not demanded
            // in this line.
            for (const QSet<QString> *names :
                 {&members.properties, &members.signalNames, &members.methods}) {
                for (const QString &name : *names) {
                    if (!inheritedMembers.contains(QLatin1Char('`') + name + QLatin1Char('`')))
                        lacks(QStringLiteral("Inherited members"),
                              QStringLiteral("`%1` of %2").arg(name, base));
                }
            }
        }

        const QString inheritedBy = header.value(QStringLiteral("Inherited by"));
        for (const QString &other : qAsConst(m_module.exported)) {
            // Only direct children are required, whereas the "Inherits" line must name the whole
            // chain of exported bases.
            if (m_module.types.value(other).prototype == type
                && !inheritedBy.contains(QLatin1Char('`') + other + QLatin1Char('`')))
                lacks(QStringLiteral("Inherited by"), QLatin1Char('`') + other + QLatin1Char('`'));
        }

        const QString creatable = header.value(QStringLiteral("Creatable"));
        // Only the start of the text is fixed, so an explanation may follow the "yes" or "no".
        if (!creatable.startsWith(module.creatable ? QLatin1String("yes") : QLatin1String("no")))
            lacks(QStringLiteral("Creatable"),
                  module.creatable ? QStringLiteral("\"yes\"") : QStringLiteral("\"no\""));
        if (module.singleton && !creatable.contains(QLatin1String("singleton")))
            lacks(QStringLiteral("Creatable"), QStringLiteral("\"singleton\""));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(report(wrong)));
}

// The tests only read and compare files, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_DocsCoverage)
#include "tst_docscoverage.moc"
