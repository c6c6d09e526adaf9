#ifndef DOCSREFERENCE_H
#define DOCSREFERENCE_H

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What one QML type offers, as plugins.qmltypes lists it or as docs/ documents it.
struct TypeMembers
{
    QString prototype;
    QSet<QString> properties;
    QSet<QString> signalNames;
    QSet<QString> methods;
    QSet<QString> enums;
    // "Enum.Key"
    QSet<QString> enumKeys;
    // The change signal a property row names, by property.
    QMap<QString, QString> changeSignals;
    // Where docs/ documents each member ("docs/ble.md:12"), by "kind name".
    QMap<QString, QString> places;
};

// The exported types of a plugins.qmltypes file, by QML name. Components without an export
// (Qt's own base classes) are kept under their C++ name so prototypes resolve.
struct QmlTypes
{
    QMap<QString, TypeMembers> types;
    QSet<QString> exported;
    // C++ name to QML name.
    QMap<QString, QString> qmlNames;
    QString error;
};
QmlTypes readQmlTypes(const QString &path);

// The reference in docs/: in each Markdown file, a "## Type" heading opens a type, "###
// Properties",
// "### Signals", "### Methods" and "### Enumerations" (with "#### Enum" per enumeration) open its
// tables, and each row's first cell names a member in backticks.
struct DocsReference
{
    QMap<QString, TypeMembers> types;
    // Where each type is documented.
    QMap<QString, QString> typePlaces;
    // `Type.member` mentions outside code blocks: "Type.member" -> place.
    QMultiMap<QString, QString> mentions;
    // `"text"` outside code blocks: text -> place.
    QMultiMap<QString, QString> quotedTexts;
    QStringList files;
};
DocsReference readDocs(const QString &docsDir);

#endif // DOCSREFERENCE_H
