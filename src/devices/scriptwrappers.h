#ifndef SCRIPTWRAPPERS_H
#define SCRIPTWRAPPERS_H

#include <QHash>
#include <QJSValue>
#include <QMetaObject>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QJSEngine;
class QObject;
QT_END_NAMESPACE

// The script values of the objects handed to QML, one per object and engine. Wrapping a
// parentless object gives it to the engine; the kept value stops the engine from collecting it
// while it is kept.
class ScriptWrappers
{
public:
    ScriptWrappers() = default;
    ~ScriptWrappers();

    // Wraps the object for the engine unless it is wrapped for it already; a null engine or
    // object keeps nothing.
    void keep(QObject *object, QJSEngine *engine);
    // Lets every kept object go to its engine.
    void clear();

    // Deletes an object a list drops, unless a script engine owns it: the engine collects those.
    static void releaseUnlessScriptOwned(QObject *object);

private:
    Q_DISABLE_COPY(ScriptWrappers)

    struct Wrapper
    {
        QMetaObject::Connection forget;
        QPointer<QJSEngine> engine;
        QJSValue value;
    };

    QHash<QObject *, Wrapper> m_wrappers;
};

#endif // SCRIPTWRAPPERS_H
