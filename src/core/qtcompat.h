#ifndef QTCOMPAT_H
#define QTCOMPAT_H

#include <QMetaType>
#include <QStringList>
#include <QVariant>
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

// Whether the value converts to a text as on Qt 5, where a string list does only with one string:
// Qt 6 says yes for every string list and converts those to an empty text.
inline bool canConvertToString(const QVariant &value)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().size() == 1;
#endif
    return value.canConvert<QString>();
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
