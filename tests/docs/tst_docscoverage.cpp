#include "docsreference.h"

#include <QtTest>

// docs/ against the generated plugins.qmltypes: every registered type, property, signal, method
// and enumeration key has its entry, and docs/ names nothing the module lacks.
class tst_DocsCoverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyMemberIsDocumented();
    void everyDocumentedMemberExists();
    void mentionsNameRealMembers();
    void changeSignalsAreTheProperties();

private:
    QmlTypes m_module;
    DocsReference m_docs;
};

namespace {

const struct
{
    const char *name;
    QSet<QString> TypeMembers::*members;
} Kinds[] = {
        {"property", &TypeMembers::properties},      {"signal", &TypeMembers::signalNames},
        {"method", &TypeMembers::methods},           {"enumeration", &TypeMembers::enums},
        {"enumeration key", &TypeMembers::enumKeys},
};

QString report(QStringList problems)
{
    problems.sort();
    return QStringLiteral("\n  ") + problems.join(QStringLiteral("\n  "));
}

} // namespace

void tst_DocsCoverage::initTestCase()
{
    m_module = readQmlTypes(QStringLiteral(CORVINA_QMLTYPES_FILE));
    QVERIFY2(m_module.error.isEmpty(), qPrintable(m_module.error));
    QVERIFY2(m_module.exported.size() > 10, "plugins.qmltypes lists almost no type: a parse fault");
    m_docs = readDocs(QStringLiteral(CORVINA_DOCS_DIR));
    QVERIFY2(!m_docs.files.isEmpty(), "no Markdown file in docs/");
}

void tst_DocsCoverage::everyMemberIsDocumented()
{
    QStringList missing;
    for (const QString &type : qAsConst(m_module.exported)) {
        if (!m_docs.types.contains(type)) {
            missing.append(QStringLiteral("type %1 has no \"## %1\" section in docs/").arg(type));
            continue;
        }
        const TypeMembers &module = m_module.types.value(type);
        const TypeMembers &docs = m_docs.types.value(type);
        for (const auto &kind : Kinds) {
            for (const QString &name : module.*kind.members) {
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

// `Type.member` in the prose: a member of the type or of a type it inherits, an enumeration key,
// or the change signal of a property.
void tst_DocsCoverage::mentionsNameRealMembers()
{
    QStringList unknown;
    for (auto mention = m_docs.mentions.cbegin(); mention != m_docs.mentions.cend(); ++mention) {
        const QString type = mention.key().section(QLatin1Char('.'), 0, 0);
        const QString member = mention.key().section(QLatin1Char('.'), 1);
        if (!m_module.exported.contains(type))
            continue;
        bool found = false;
        for (QString level = type; !found && m_module.types.contains(level);
             level = m_module.types.value(level).prototype) {
            const TypeMembers &members = m_module.types.value(level);
            found = members.properties.contains(member) || members.signalNames.contains(member)
                    || members.methods.contains(member) || members.enums.contains(member)
                    || (member.endsWith(QLatin1String("Changed"))
                        && members.properties.contains(member.chopped(7)));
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
        for (auto row = docs.changeSignals.cbegin(); row != docs.changeSignals.cend(); ++row) {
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

QTEST_GUILESS_MAIN(tst_DocsCoverage)
#include "tst_docscoverage.moc"
