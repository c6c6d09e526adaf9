#include "scriptwrappers.h"

#include <QJSEngine>
#include <QQmlEngine>

ScriptWrappers::~ScriptWrappers()
{
    clear();
}

void ScriptWrappers::keep(QObject *object, QJSEngine *engine)
{
    if (!object || !engine)
        return;
    auto wrapper = m_wrappers.find(object);
    if (wrapper == m_wrappers.end()) {
        // The key must go before the address can be reused.
        const auto forget = QObject::connect(object, &QObject::destroyed,
                                             [this](QObject *gone) { m_wrappers.remove(gone); });
        wrapper = m_wrappers.insert(object, {forget, {}, {}});
    }
    if (wrapper->engine != engine) {
        wrapper->engine = engine;
        wrapper->value = engine->newQObject(object);
    }
}

void ScriptWrappers::clear()
{
    for (const Wrapper &wrapper : qAsConst(m_wrappers))
        QObject::disconnect(wrapper.forget);
    m_wrappers.clear();
}

void ScriptWrappers::releaseUnlessScriptOwned(QObject *object)
{
    if (object && QQmlEngine::objectOwnership(object) == QQmlEngine::CppOwnership)
        object->deleteLater();
}
