#ifndef SCRIPTBYTES_P_H
#define SCRIPTBYTES_P_H

#include <QByteArray>
#include <QJSValue>
#include <QVariant>

// The bytes a script hands over to be written: a text as its UTF-8 bytes, an ArrayBuffer or a
// view of one (a Uint8Array) as they are. False for anything else, which has no bytes of its own
// (null, a number, a plain object or array).
inline bool bytesFromScript(const QJSValue &data, QByteArray *bytes)
{
    if (data.isString()) {
        *bytes = data.toString().toUtf8();
        return true;
    }
    if (!data.isObject())
        return false;
    const QVariant whole = data.toVariant();
    if (whole.userType() == QMetaType::QByteArray) {
        *bytes = whole.toByteArray();
        return true;
    }
    const QVariant buffer = data.property(QStringLiteral("buffer")).toVariant();
    if (buffer.userType() != QMetaType::QByteArray)
        return false;
    *bytes = buffer.toByteArray().mid(data.property(QStringLiteral("byteOffset")).toInt(),
                                      data.property(QStringLiteral("byteLength")).toInt());
    return true;
}

// Bytes for a script: never a null QByteArray, which Qt 6 hands over as an ArrayBuffer whose
// byteLength throws.
inline QVariant bytesForScript(const QByteArray &bytes)
{
    return QVariant(bytes.isNull() ? QByteArray("") : bytes);
}

// The same into a variant that may hold bytes already: it keeps its own storage.
inline void setBytesForScript(QVariant *variant, const QByteArray &bytes)
{
    if (bytes.isNull())
        variant->setValue(QByteArray(""));
    else
        variant->setValue(bytes);
}

// Why a write was refused before anything went out.
inline QString notBytesReason()
{
    return QStringLiteral("the value is neither text nor bytes (an ArrayBuffer or a Uint8Array)");
}

#endif // SCRIPTBYTES_P_H
