/*
 * Converts a device record's fixed-size name and 48-bit address to and from QString.
 */
#include "bluetoothdeviceinfo.h"

#include <QStringList>

#include <algorithm>

QString BLUETOOTH_DEVICE_INFO_STRUCT::name() const
{
    // Without a NUL, end is the end of the array, so the read stays inside it.
    const char16_t *end = std::find(szName, szName + NameCapacity, u'\0');
    return QString::fromUtf16(szName, int(end - szName));
}

void BLUETOOTH_DEVICE_INFO_STRUCT::setName(const QString &name)
{
    std::fill(szName, szName + NameCapacity, u'\0');
    // One unit is kept for the NUL: of a 300-unit name, 247 are copied.
    int length = int(std::min<qsizetype>(name.size(), NameCapacity - 1));
    // Never cut a surrogate pair in half.
    if (length > 0 && length < name.size() && name.at(length - 1).isHighSurrogate())
        --length;
    std::copy(name.utf16(), name.utf16() + length, szName);
}

quint64 BluetoothAddress::fromString(const QString &text)
{
    const QStringList bytes = text.split(QLatin1Char(':'));
    if (bytes.size() != 6)
        return 0;
    quint64 address = 0;
    for (const QString &byte : bytes) {
        bool ok = false;
        const uint value = byte.toUInt(&ok, 16);
        // toUInt() also accepts a single digit, so the length is checked too.
        if (!ok || byte.size() != 2)
            return 0;
        // Earlier bytes move up: 00, 1A, 7D gives 0x00, 0x1A, then 0x1A7D.
        address = (address << 8) | value;
    }
    return address;
}

QString BluetoothAddress::toString(quint64 address)
{
    QStringList bytes;
    for (int shift = 40; shift >= 0; shift -= 8)
        bytes.append(QStringLiteral("%1").arg((address >> shift) & 0xff, 2, 16, QLatin1Char('0')));
    return bytes.join(QLatin1Char(':')).toUpper();
}
