/*
 * Puts a serial peripheral on the fake bed and plays its far side. add() creates the device and
 * stores the paths of its service and characteristics; the other methods use those paths, so they
 * need a bed that is still alive. Sending goes through the TX path, while received data is read
 * back from the bed's call log for RX.
 */
#include "uartperipheral.h"

#include <QBluetoothAddress>
#include <QVariant>

UartPeripheral UartPeripheral::add(FakeBluez &bed, const QString &adapter, const QString &name,
                                   const QStringList &rxFlags, const QStringList &txFlags)
{
    // Counts on over all calls in the process, so a later peripheral does not get an earlier one's
    // address.
    static int next = 1;
    UartPeripheral p;
    p.bed = &bed;
    p.address = QStringLiteral("C0:FF:EE:0A:00:%1").arg(next++, 2, 16, QLatin1Char('0')).toUpper();
    p.name = name;
    p.device = bed.addDevice(adapter,
                             {{"Address", p.address}, {"Name", name}, {"RSSI", -60}, {"Class", 0}});
    // The bed takes the TX flags first, the reverse of the order in add().
    const QStringList paths = bed.addUartService(p.device, txFlags, rxFlags);
    // With any other number of paths, the three members stay empty.
    if (paths.size() == 3) {
        p.service = paths.at(0);
        p.tx = paths.at(1);
        p.rx = paths.at(2);
    }
    return p;
}

QBluetoothDeviceInfo UartPeripheral::info() const
{
    QBluetoothDeviceInfo info(QBluetoothAddress(address), name, 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    return info;
}

QString UartPeripheral::record() const
{
    return QStringLiteral("{\"deviceType\": \"BluetoothLESerial\", \"deviceName\": \"%1\", "
                          "\"address\": {\"btAddress\": \"%2\"}}")
            .arg(name, address);
}

int UartPeripheral::send(const QByteArray &bytes) const
{
    return bed->notifyStream(tx, bytes);
}

QStringList UartPeripheral::writes() const
{
    QStringList writes;
    const QString prefix = QStringLiteral("WriteValue ");
    const QStringList calls = bed->calls(rx);
    for (const QString &call : calls) {
        if (call.startsWith(prefix))
            writes.append(call.mid(prefix.size()));
    }
    return writes;
}

QByteArray UartPeripheral::received() const
{
    QByteArray bytes;
    const QStringList all = writes();
    // "request 0102" is cut after its first space, which leaves "0102", the bytes 01 and 02.
    for (const QString &write : all)
        bytes += QByteArray::fromHex(write.section(QLatin1Char(' '), 1).toLatin1());
    return bytes;
}

void UartPeripheral::clearWrites() const
{
    bed->clearCalls(rx);
}

void UartPeripheral::setMtu(int mtu) const
{
    for (const QString &characteristic : {tx, rx})
        bed->setProperty(characteristic, QStringLiteral("MTU"), QVariant::fromValue(quint16(mtu)));
}
