#ifndef DEBUGTEXT_P_H
#define DEBUGTEXT_P_H

#include <QByteArray>
#include <QString>

// Bytes as QDebug quotes a QByteArray: in double quotes, printable ASCII as it is, a quote and a
// backslash escaped, \b \f \n \r \t, any other byte as \xHH, and "" between such an escape and a
// hexadecimal digit after it. For a line written without a QDebug stream.
inline QString debugQuoted(const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes.size() * 4 + 2);
    text += QLatin1Char('"');
    bool afterHexEscape = false;
    for (const char byte : bytes) {
        const uchar c = uchar(byte);
        const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (afterHexEscape && hexDigit)
            text += QLatin1String("\"\"");
        afterHexEscape = false;
        switch (c) {
        case '"':
        case '\\':
            text += QLatin1Char('\\');
            text += QLatin1Char(char(c));
            break;
        case '\b':
            text += QLatin1String("\\b");
            break;
        case '\f':
            text += QLatin1String("\\f");
            break;
        case '\n':
            text += QLatin1String("\\n");
            break;
        case '\r':
            text += QLatin1String("\\r");
            break;
        case '\t':
            text += QLatin1String("\\t");
            break;
        default:
            if (c >= ' ' && c < 0x7f) {
                text += QLatin1Char(char(c));
            } else {
                text += QLatin1String("\\x");
                text += QLatin1Char(hex[c >> 4]);
                text += QLatin1Char(hex[c & 0xf]);
                afterHexEscape = true;
            }
            break;
        }
    }
    text += QLatin1Char('"');
    return text;
}

#endif // DEBUGTEXT_P_H
