#ifndef QTCOMPAT_H
#define QTCOMPAT_H

#include <QMetaType>
#include <QtGlobal>

// The few Qt calls whose spelling differs between Qt 5.15 and Qt 6, under one name for both.
namespace QtCompat {

// The error signal of a Qt Bluetooth class: error(Error) on Qt 5, where it overloads the
// getter, errorOccurred(Error) on Qt 6.
template<typename Emitter, typename Error = typename Emitter::Error>
constexpr auto errorOccurred() -> void (Emitter::*)(Error)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return &Emitter::errorOccurred;
#else
    return &Emitter::error;
#endif
}

// The id of a type registered under this name, or 0.
inline int metaTypeId(const char *name)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QMetaType::fromName(name).id();
#else
    return QMetaType::type(name);
#endif
}

} // namespace QtCompat

#endif // QTCOMPAT_H
