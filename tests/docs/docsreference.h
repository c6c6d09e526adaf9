#ifndef DOCSREFERENCE_H
#define DOCSREFERENCE_H

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What one QML type offers, as plugins.qmltypes lists it or as docs/ documents it. Types are QML
// names as a reference page writes them: string, real, var, object, list<string>, Device,
// Device.DeviceType.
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

    // By property: its type; for docs/ the type cell without "read-only".
    QMap<QString, QString> propertyTypes;
    // Read-only properties; for docs/ those whose type cell says "read-only".
    QSet<QString> readOnly;
    // docs/ only: properties whose row names their default ("default" in any case).
    QSet<QString> describesDefault;
    // By signal or method name: one signature per overload, "get(int index)".
    QMap<QString, QStringList> signatures;
    // By method: the type it returns, empty for none; for docs/ the first word of the Returns cell.
    QMap<QString, QString> returns;
    // docs/ only. By signal: the handler cell. By "kind name": the anchor of its row.
    QMap<QString, QString> handlers;
    QMap<QString, QString> anchors;
    // docs/ only: the "- Key: value" lines right under the type's heading, by key.
    QMap<QString, QString> header;

    bool creatable = true;
    bool singleton = false;
};

// The exported types of a plugins.qmltypes file, by QML name. Components without an export
// (Qt's own base classes, the module's anonymous ones) are kept under their C++ name so
// prototypes resolve; an exported type holds the members of the module's anonymous bases too,
// those declared in a header below sourceDir.
struct QmlTypes
{
    QMap<QString, TypeMembers> types;
    QSet<QString> exported;
    // C++ name to QML name.
    QMap<QString, QString> qmlNames;
    QString error;
};
QmlTypes readQmlTypes(const QString &path, const QString &sourceDir);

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

// The anchor of a member's row: "DeviceListModel-get-method", "Device-error-prop".
QString memberAnchor(const QString &type, const QString &kind, const QString &name);

#endif // DOCSREFERENCE_H
