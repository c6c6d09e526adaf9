#ifndef SCRIPTBYTES_P_H
#define SCRIPTBYTES_P_H

#include <QByteArray>
#include <QJSValue>
#include <QVariant>

// The bytes a script hands over to be written: an ArrayBuffer or a view of one (a Uint8Array)
// as they are, anything else as the UTF-8 bytes of its text.
inline QByteArray bytesFromScript(const QJSValue &data)
{
    if (!data.isString() && data.isObject()) {
        const QVariant whole = data.toVariant();
        if (whole.userType() == QMetaType::QByteArray)
            return whole.toByteArray();
        const QVariant buffer = data.property(QStringLiteral("buffer")).toVariant();
        if (buffer.userType() == QMetaType::QByteArray)
            return buffer.toByteArray().mid(data.property(QStringLiteral("byteOffset")).toInt(),
                                            data.property(QStringLiteral("byteLength")).toInt());
    }
    return data.toString().toUtf8();
}

#endif // SCRIPTBYTES_P_H
