#ifndef SCRIPTWRAPPERS_P_H
#define SCRIPTWRAPPERS_P_H

#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

// The script values of the objects a list has handed to QML, one per object. Wrapping a
// parentless object gives it to the engine; the kept value stops the engine from collecting it
// while the list still shows it.
class ScriptWrappers
{
public:
    explicit ScriptWrappers(QObject *list) : m_list(list) { }
    ~ScriptWrappers() { clear(); }

    // The engine of the list, or else the one QML reached the list through.
    QJSEngine *engineFor(QQmlEngine *listEngine) const
    {
        if (listEngine)
            return listEngine;
        return qjsEngine(m_list);
    }

    void keep(QObject *object, QJSEngine *engine)
    {
        if (!object || !engine)
            return;
        auto wrapper = m_wrappers.find(object);
        if (wrapper == m_wrappers.end()) {
            // The key must go before the address can be reused.
            const auto forget
                    = QObject::connect(object, &QObject::destroyed, m_list,
                                       [this](QObject *gone) { m_wrappers.remove(gone); });
            wrapper = m_wrappers.insert(object, {forget, {}, {}});
        }
        if (wrapper->engine != engine) {
            wrapper->engine = engine;
            wrapper->value = engine->newQObject(object);
        }
    }

    void clear()
    {
        for (const Wrapper &wrapper : qAsConst(m_wrappers))
            QObject::disconnect(wrapper.forget);
        m_wrappers.clear();
    }

private:
    struct Wrapper
    {
        QMetaObject::Connection forget;
        QPointer<QJSEngine> engine;
        QJSValue value;
    };

    QObject *m_list;
    QHash<QObject *, Wrapper> m_wrappers;
};

// Deletes an object a list drops, unless a script engine owns it: the engine collects those.
inline void releaseUnlessScriptOwned(QObject *object)
{
    if (object && QQmlEngine::objectOwnership(object) == QQmlEngine::CppOwnership)
        object->deleteLater();
}

#endif // SCRIPTWRAPPERS_P_H
