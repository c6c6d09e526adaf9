/*
 * Checks the text form of Bluetooth addresses and how BLUETOOTH_DEVICE_INFO stores names. QtTest
 * runs a test function once for each row of the _data function of the same name, so a new case
 * needs only a new row. The address rows expect 0 for a text that is not six two-digit hexadecimal
 * bytes.
 */
#include "bluetoothdeviceinfo.h"

#include <QtTest>

class tst_BluetoothDeviceInfo : public QObject
{
    Q_OBJECT

private slots:
    void addressText_data();
    void addressText();
    void name_data();
    void name();
};

void tst_BluetoothDeviceInfo::addressText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("address");
    QTest::addColumn<QString>("written");

    // The leftmost pair is the highest byte: 0x001A7DDA7113 is 113780617491.
    QTest::newRow("most significant byte first")
            << "00:1A:7D:DA:71:13" << quint64(113780617491) << "00:1A:7D:DA:71:13";
    QTest::newRow("lower case reads the same")
            << "00:1a:7d:da:71:13" << quint64(113780617491) << "00:1A:7D:DA:71:13";
    QTest::newRow("the largest") << "FF:FF:FF:FF:FF:FF" << quint64(0xffffffffffff)
                                 << "FF:FF:FF:FF:FF:FF";
    QTest::newRow("five bytes are no address")
            << "1A:7D:DA:71:13" << quint64(0) << "00:00:00:00:00:00";
    QTest::newRow("a byte of one digit is no address")
            << "0:1A:7D:DA:71:13" << quint64(0) << "00:00:00:00:00:00";
    QTest::newRow("a byte that is not hexadecimal")
            << "00:1A:7D:DA:71:1G" << quint64(0) << "00:00:00:00:00:00";
}

void tst_BluetoothDeviceInfo::addressText()
{
    QFETCH(QString, text);
    QFETCH(quint64, address);
    QFETCH(QString, written);

    // toString() gets the row's address, not the result of fromString(), so a fault in one
    // direction cannot hide one in the other.
    QCOMPARE(BluetoothAddress::fromString(text), address);
    QCOMPARE(BluetoothAddress::toString(address), written);
}

void tst_BluetoothDeviceInfo::name_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");

    QTest::newRow("non-ASCII kept")
            << QStringLiteral("Récepteur № 7") << QStringLiteral("Récepteur № 7");
    QTest::newRow("247 units fit") << QString(247, 'n') << QString(247, 'n');
    QTest::newRow("longer names are cut to 247 units") << QString(300, 'n') << QString(247, 'n');
    // 246 units plus the pair make 248. A plain cut at 247 would keep half of the pair, so the
    // whole pair has to go.
    QTest::newRow("a surrogate pair is never cut in half")
            << QString(246, 'n') + QStringLiteral("\U0001F6F0") << QString(246, 'n');
    QTest::newRow("a NUL ends the name") << QStringLiteral("GPS") + QChar(0) + "x"
                                         << "GPS";
}

void tst_BluetoothDeviceInfo::name()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);

    BLUETOOTH_DEVICE_INFO info;
    // A long name goes in first, so that anything left of it would show after a shorter one such
    // as "GPS".
    info.setName(QString(250, 'o'));
    info.setName(name);
    QCOMPARE(info.name(), stored);
    QCOMPARE(info.szName[BLUETOOTH_DEVICE_INFO::NameCapacity - 1], u'\0');
}

QTEST_GUILESS_MAIN(tst_BluetoothDeviceInfo)
#include "tst_bluetoothdeviceinfo.moc"
