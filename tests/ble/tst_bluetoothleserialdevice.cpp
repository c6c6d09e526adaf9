/*
 * Runs a BluetoothLESerialDevice through connecting, reading, writing, losing its link and being
 * saved, with peripherals that a fake BlueZ publishes in place of real hardware. A test adds a
 * peripheral, builds the device from its info(), connects, and then checks both ends: bytes passed
 * to uart.send() come back as lines through readDataChanged, and bytes passed to write() turn up
 * in uart.received(). The fake BlueZ and its adapter are shared by the whole run, so cleanup() has
 * to remove the peripherals and any armed failure between tests. Most results arrive through the
 * event loop, so they are awaited with QTRY macros, while plain compares mark what must already
 * hold at that moment.
 */
#include "bluetoothledevice.h"
#include "bluetoothleserialdevice.h"
#include "fakebluez.h"
#include "nmeasource.h"
#include "nmeatext.h"
#include "peripheral.h"
#include "uartperipheral.h"

#include <QJsonDocument>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The tests compare these texts exactly with device.error(), so a change of wording in the device
// has to be made here too.
const QString NoUart
        = QStringLiteral("The device offers no Bluetooth LE UART service (Nordic UART Service)");
const QString LinkLost = QStringLiteral("The Bluetooth Low Energy link to the device was lost");
const QString WriteRefused = QStringLiteral("Write refused: the link is down and reconnecting");
const QString ReadFailed
        = QStringLiteral("Writing or reading from the device resulted in an error");

// Every line the device handed out, in order.
struct LineRecorder
{
    // The line is read inside the handler, because readData() is asked for the line just signalled
    // and a later one may replace it. Using context as the receiver ends the connection together
    // with the recorder, so the captured this cannot dangle when the device lives longer.
    explicit LineRecorder(Device *device)
    {
        QObject::connect(device, &Device::readDataChanged, &context,
                         [this, device] { lines.append(device->readData()); });
    }
    QObject context;
    QStringList lines;
};

// Connects under the sanitizers on a loaded machine too.
constexpr int ConnectTimeout = 30000;

} // namespace

// The serial line over a peripheral's Nordic UART Service, against UART peripherals on the fake
// BlueZ.
class tst_BluetoothLESerialDevice : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in this order, calls cleanup() after each data row as well as after
    // each plain test, and takes the rows for a test from the slot of the same name ending in
    // _data.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void linesInBinaryOut();
    void writesFitTheMtu_data();
    void writesFitTheMtu();
    void writeWhileNotConnected();
    void badPeripherals_data();
    void badPeripherals();
    void keptLinkTriesAgainWithoutTheService_data();
    void keptLinkTriesAgainWithoutTheService();
    void partialLineAtDropIsDropped();
    void keptLinkComesBackAfterEachDrop_data();
    void keptLinkComesBackAfterEachDrop();
    void disconnectStopsTheLines();
    void recordRoundTrip_data();
    void recordRoundTrip();

private:
    UartPeripheral addUart(const QStringList &rxFlags = {}, const QStringList &txFlags = {});
    bool connectLine(BluetoothLESerialDevice &device);
    void failDetailsDiscovery(BluetoothLESerialDevice &device);

    FakeBluez m_bed;
    QString m_adapter;
    // Object paths of the peripherals the current test added. A test that adds one without
    // addUart() must append its path here, or the peripheral stays on the adapter for the tests
    // that follow.
    QStringList m_devices;
};

void tst_BluetoothLESerialDevice::initTestCase()
{
    // A failure here makes Qt Test skip the tests, so they can count on a running fake BlueZ.
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
}

void tst_BluetoothLESerialDevice::cleanupTestCase()
{
    m_bed.stop();
}

void tst_BluetoothLESerialDevice::cleanup()
{
    // Disarms what failDetailsDiscovery() may have left armed. Qt Test calls cleanup() even when a
    // check has ended the test early, so the next test starts with object lists that answer.
    m_bed.failManagedObjects(0, {}, {});
    for (const QString &device : qAsConst(m_devices))
        m_bed.removeDevice(device);
    m_devices.clear();
}

// Empty flag lists give a usable UART peripheral; a list such as {"read"} replaces the flags of
// that one characteristic. The path is recorded for cleanup() before the peripheral is handed
// back.
UartPeripheral tst_BluetoothLESerialDevice::addUart(const QStringList &rxFlags,
                                                    const QStringList &txFlags)
{
    UartPeripheral uart
            = UartPeripheral::add(m_bed, m_adapter, QStringLiteral("GNSS-UART"), rxFlags, txFlags);
    m_devices.append(uart.device);
    return uart;
}

// setConnected() merely starts the attempt, so the event loop is run until connected() turns true.
// A time-out gives false, which lets the caller's QVERIFY report the failing line.
bool tst_BluetoothLESerialDevice::connectLine(BluetoothLESerialDevice &device)
{
    device.setConnected(true);
    return QTest::qWaitFor([&] { return device.connected(); }, ConnectTimeout);
}

// Each link's look at the UART service's characteristics fails, the link itself stands: the
// object list BlueZ gives after the services' (Qt asks once for those, then the device for the
// MTU, then Qt for the service's details) fails, as a bluetoothd that no longer answers makes it
// fail after D-Bus's time-out.
void tst_BluetoothLESerialDevice::failDetailsDiscovery(BluetoothLESerialDevice &device)
{
    // Must be set up before setConnected(). Arming on connectCompleted leaves the object lists
    // fetched while the link is being made unharmed, and repeats for each link, so a second
    // attempt fails in the same way.
    connect(device.lowEnergyDevice(), &BluetoothLEDevice::connectCompleted, &device, [this] {
        m_bed.failManagedObjects(1, QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
                                 QStringLiteral("Did not receive a reply"));
    });
    // Disarmed as soon as the error is out; otherwise a failure still armed could hit the object
    // lists of the next attempt before its link is up.
    connect(&device, &Device::errorChanged, &device,
            [this] { m_bed.failManagedObjects(0, {}, {}); });
}

void tst_BluetoothLESerialDevice::linesInBinaryOut()
{
    const UartPeripheral uart = addUart();
    // The default ATT MTU: lines cross notifications of 20 bytes.
    uart.setMtu(23);
    BluetoothLESerialDevice device(uart.info());
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    QVERIFY(connectLine(device));
    QCOMPARE(connectedSpy.count(), 1);
    // Not awaited: by the time the device says it is connected, notifications must already have
    // been asked for, or the first lines of a peripheral that talks at once would be lost.
    QVERIFY(m_bed.calls(uart.tx).contains(QStringLiteral("StartNotify")));

    LineRecorder recorder(&device);
    // These 88 bytes need five notifications of 20 bytes, and the first sentence alone, 66 bytes
    // with its line end, spreads over four. They hold three complete lines, the third one empty,
    // and the start of a fourth, which must stay back until its line end arrives.
    const QByteArray stream = "$GPGGA,120000.00,2254.1620,S,04310.3020,W,1,08,0.9,10.0,M,,,,*5C\r\n"
                              "$GPTST,1*00\r\n\r\n$GPTST,";
    QCOMPARE(uart.send(stream), stream.size());
    QTRY_COMPARE(recorder.lines.size(), 3);
    QCOMPARE(uart.send("2*00\r\n"), 6);
    QTRY_COMPARE(recorder.lines,
                 QStringList({"$GPGGA,120000.00,2254.1620,S,04310.3020,W,1,08,0.9,10.0,M,,,,*5C",
                              "$GPTST,1*00", "", "$GPTST,2*00"}));

    // Corrections are binary: every byte, zero and line ends included, goes out as it is.
    const QByteArray rtcm("\xd3\x00\x13\x3e\xd0\x00\x03\r\n\x8a\x00", 11);
    // The array was built with its length, 11, because it has a zero at index 1 and a plain C
    // string would end there. The same goes for write(), which takes pointer and size.
    QCOMPARE(device.write(rtcm.constData(), rtcm.size()), qint64(rtcm.size()));
    QTRY_COMPARE(uart.received(), rtcm);
    // Text through writeData, in hexadecimal with writeInBinary.
    uart.clearWrites();
    device.setWriteInBinary(true);
    // The hexadecimal pairs 24 50 43 4f 52 2a 30 30 0d 0a are the ten bytes of $PCOR*00 with CR
    // and LF.
    device.setWriteData(QStringLiteral("2450434f522a30300d0a"));
    QTRY_COMPARE(uart.received(), QByteArray("$PCOR*00\r\n"));
}

void tst_BluetoothLESerialDevice::writesFitTheMtu_data()
{
    QTest::addColumn<int>("mtu");
    QTest::addColumn<QStringList>("rxFlags");
    QTest::addColumn<QString>("type");

    // With both flags offered the rows expect commands, that is, writes without response; requests
    // are expected where RX offers nothing else.
    const QStringList both {"write", "write-without-response"};
    QTest::newRow("default MTU, without response") << 23 << both << "command";
    QTest::newRow("247, without response") << 247 << both << "command";
    // The row where the cap counts: 517 - 3 would allow 514 bytes, but a piece may have no more
    // than 510.
    QTest::newRow("517, without response") << 517 << both << "command";
    QTest::newRow("RX takes requests only") << 23 << QStringList {"write"} << "request";
    QTest::newRow("517, requests only") << 517 << QStringList {"write"} << "request";
    QTest::newRow("RX takes commands only")
            << 185 << QStringList {"write-without-response"} << "command";
}

// bluetoothd refuses a write without response longer than the MTU less 3 bytes, and a peripheral
// any write longer than 512 bytes (ATT's longest value): each piece fits both, and 510 bytes.
void tst_BluetoothLESerialDevice::writesFitTheMtu()
{
    QFETCH(int, mtu);
    QFETCH(QStringList, rxFlags);
    QFETCH(QString, type);

    const UartPeripheral uart = addUart(rxFlags);
    uart.setMtu(mtu);
    BluetoothLESerialDevice device(uart.info());
    QVERIFY(connectLine(device));
    // The number of pieces checked below follows from the MTU, so the write waits until the device
    // knows the value the peripheral was given.
    QTRY_COMPARE(device.lowEnergyDevice()->mtu(), mtu);

    QByteArray bytes;
    // The values repeat only after 256 bytes, so a piece that is lost, doubled or out of place
    // shows in the comparison.
    for (int i = 0; i < 1200; ++i)
        bytes += char(i * 7);
    QSignalSpy errors(&device, &Device::errorChanged);
    QCOMPARE(device.write(bytes.constData(), bytes.size()), qint64(bytes.size()));
    QTRY_COMPARE(uart.received().size(), bytes.size());
    QCOMPARE(uart.received(), bytes);
    const QStringList writes = uart.writes();
    // No attribute value is longer than 512 bytes, whatever the MTU, and bluetoothd as a
    // peripheral takes no write without response longer than 510 (real stack).
    const int piece = qMin(mtu - 3, 510);
    // Rounds up: 1200 bytes make 60 pieces of 20 at MTU 23, 5 of up to 244 at MTU 247, and 3 of up
    // to 510 at MTU 517. Together with the size check below, this also rules out needlessly small
    // pieces.
    QCOMPARE(writes.size(), (bytes.size() + piece - 1) / piece);
    for (const QString &write : writes) {
        // A recorded write is its type, a space and the bytes in hexadecimal, so half the length
        // of the second part is the number of bytes.
        QCOMPARE(write.section(QLatin1Char(' '), 0, 0), type);
        QVERIFY(write.section(QLatin1Char(' '), 1).size() / 2 <= piece);
    }
    QVERIFY2(errors.isEmpty(), qPrintable(device.error()));
}

void tst_BluetoothLESerialDevice::writeWhileNotConnected()
{
    const UartPeripheral uart = addUart();
    BluetoothLESerialDevice device(uart.info());
    QSignalSpy errors(&device, &Device::errorChanged);
    // The refusal is immediate: -1 and one error without the event loop running, and nothing kept
    // for a later link.
    QCOMPARE(device.write("x", 1), qint64(-1));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(device.error(), QStringLiteral("Write refused: the device is not connected"));
    QVERIFY(uart.writes().isEmpty());
}

void tst_BluetoothLESerialDevice::badPeripherals_data()
{
    // The first column picks the fault by its exact text in badPeripherals(). A text that matches
    // no branch there gives a healthy UART peripheral, and the row then fails waiting for an error
    // that does not come.
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<QString>("error");

    QTest::newRow("a sensor without the UART service") << "sensor" << NoUart;
    QTest::newRow("TX that does not notify") << "tx read only" << NoUart;
    QTest::newRow("RX that takes no write") << "rx read only" << NoUart;
    QTest::newRow("notifications refused") << "StartNotify refused"
                                           << "The device refused to send its UART data";
    QTest::newRow("connect refused") << "Connect refused"
                                     << "Unknown Error";
    QTest::newRow("the service's details not read, the link up")
            << "details discovery fails" << ReadFailed;
}

// Each ends the attempt with its error, never with connected true; the device stays usable.
void tst_BluetoothLESerialDevice::badPeripherals()
{
    QFETCH(QString, peripheral);
    QFETCH(QString, error);

    QBluetoothDeviceInfo info;
    if (peripheral == QLatin1String("sensor")) {
        const Peripheral sensor = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo"));
        m_devices.append(sensor.device);
        info = sensor.info();
    } else {
        const QStringList readOnly {"read"};
        const UartPeripheral uart
                = addUart(peripheral == QLatin1String("rx read only") ? readOnly : QStringList(),
                          peripheral == QLatin1String("tx read only") ? readOnly : QStringList());
        info = uart.info();
        // StartNotify is refused on the TX characteristic, after the link is made; Connect is
        // refused on the device itself, so no link comes about.
        if (peripheral == QLatin1String("StartNotify refused"))
            m_bed.setMethodError(uart.tx, "StartNotify", "org.bluez.Error.NotPermitted",
                                 "Not paired");
        else if (peripheral == QLatin1String("Connect refused"))
            m_bed.setConnectError(uart.device, "org.bluez.Error.Failed", "Page Timeout");
    }

    BluetoothLESerialDevice device(info);
    if (peripheral == QLatin1String("details discovery fails"))
        failDetailsDiscovery(device);
    // Both spies are in place before setConnected(), so an error or a brief connected signalled
    // during the call itself is counted too.
    QSignalSpy errors(&device, &Device::errorChanged);
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    device.setConnected(true);
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, ConnectTimeout);
    QCOMPARE(device.error(), error);
    QVERIFY(!device.connected());
    QCOMPARE(connectedSpy.count(), 0);
    // Without setKeepConnected() a failed attempt is final, and no retry is counted.
    QCOMPARE(device.reconnectAttempt(), 0);
    // A second try reports again.
    device.setConnected(true);
    // The count must reach 2 although the text is the same as before: errorChanged reports each
    // failure, not just a different message.
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 2, ConnectTimeout);
    QCOMPARE(device.error(), error);
    QCOMPARE(connectedSpy.count(), 0);
}

void tst_BluetoothLESerialDevice::keptLinkTriesAgainWithoutTheService_data()
{
    QTest::addColumn<bool>("uart");
    QTest::addColumn<QString>("error");
    QTest::newRow("a sensor without the UART service") << false << NoUart;
    QTest::newRow("the service's details not read, the link up") << true << ReadFailed;
}

// Kept, a peripheral without a usable service counts as a connect that failed: it is tried again.
void tst_BluetoothLESerialDevice::keptLinkTriesAgainWithoutTheService()
{
    QFETCH(bool, uart);
    QFETCH(QString, error);

    QString peripheral;
    QBluetoothDeviceInfo info;
    if (uart) {
        const UartPeripheral line = addUart();
        peripheral = line.device;
        info = line.info();
    } else {
        const Peripheral sensor = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo"));
        m_devices.append(sensor.device);
        peripheral = sensor.device;
        info = sensor.info();
    }
    BluetoothLESerialDevice device(info);
    if (uart)
        failDetailsDiscovery(device);
    // A short interval lets several attempts fit into the time-out. It and the keeping are set
    // before connecting, so that the very first failure already leads to a retry.
    device.setReconnectInterval(10);
    device.setKeepConnected(true);
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    device.setConnected(true);
    // At least 2 rather than exactly 2, since the attempts go on while the test looks. The Connect
    // calls counted below show that the peripheral was really asked again.
    QTRY_VERIFY_WITH_TIMEOUT(device.reconnectAttempt() >= 2, ConnectTimeout);
    QCOMPARE(device.error(), error);
    QCOMPARE(connectedSpy.count(), 0);
    QCOMPARE(m_bed.calls(peripheral).count(QStringLiteral("Connect")) >= 2, true);
    // Giving up takes effect within the call: the count is back at 0 and no next attempt is
    // planned when it returns.
    device.setConnected(false);
    QCOMPARE(device.reconnectAttempt(), 0);
    QVERIFY(!device.nextAttemptTime().isValid());
}

// The start of a sentence the drop cut short is not delivered, nor joined to what the next link
// brings.
void tst_BluetoothLESerialDevice::partialLineAtDropIsDropped()
{
    const UartPeripheral uart = addUart();
    uart.setMtu(23);
    BluetoothLESerialDevice device(uart.info());
    QVERIFY(connectLine(device));
    NmeaSource source;
    source.setSource(QVariant::fromValue(&device));
    QStringList sentences;
    connect(&source, &NmeaSource::receivedNmeaData, this,
            [&] { sentences.append(source.receivedSentence()); });

    const QString whole = nmeaSentence(QStringLiteral("GPTST,1,2"));
    const QString cut = nmeaSentence(QStringLiteral("GPTST,3,4"));
    // One whole sentence, then the first 8 characters of another without a line end. The drop
    // below comes while that piece is still waiting in the device.
    uart.send((whole + QStringLiteral("\r\n") + cut.left(8)).toLatin1());
    QTRY_COMPARE(sentences, QStringList {whole});
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    m_bed.dropLink(uart.device);
    QTRY_VERIFY(!device.connected());
    QCOMPARE(connectedSpy.count(), 1);
    QCOMPARE(device.error(), LinkLost);
    QCOMPARE(sentences, QStringList {whole});

    // The link is not kept in this test, so it stays down until it is asked for again.
    QVERIFY(connectLine(device));
    // The rest of the cut sentence goes first. Had the old piece survived the drop, the two would
    // join into a valid sentence and be received before the last one. The 4 in the expected size
    // stands for the two line ends.
    QCOMPARE(uart.send((cut.mid(8) + QStringLiteral("\r\n") + whole + QStringLiteral("\r\n"))
                               .toLatin1()),
             cut.size() - 8 + whole.size() + 4);
    QTRY_COMPARE(sentences.size(), 2);
    QCOMPARE(sentences.last(), whole);
}

void tst_BluetoothLESerialDevice::keptLinkComesBackAfterEachDrop_data()
{
    QTest::addColumn<bool>("outOfReach");
    QTest::newRow("the link is lost") << false;
    QTest::newRow("the link is lost, the peripheral out of reach a while") << true;
}

// Five times the link goes and comes back: the device makes it again by itself, and every line
// sent over a link arrives once; the piece of a line cut by the drop does not.
void tst_BluetoothLESerialDevice::keptLinkComesBackAfterEachDrop()
{
    QFETCH(bool, outOfReach);

    const UartPeripheral uart = addUart();
    uart.setMtu(23);
    BluetoothLESerialDevice device(uart.info());
    device.setReconnectInterval(10);
    device.setKeepConnected(true);
    LineRecorder recorder(&device);
    QVERIFY(connectLine(device));
    QSignalSpy changes(&device, &Device::connectedChanged);

    // Collects the lines of all rounds. The number in them runs on, 1 to 3 in the first round and
    // 16 to 18 in the last, so a line lost or delivered twice shows in any later comparison.
    QStringList expected;
    int next = 1;
    for (int round = 0; round < 6; ++round) {
        QByteArray lines;
        for (int n = 0; n < 3; ++n, ++next) {
            const QByteArray line = "$GPXXX," + QByteArray::number(next);
            lines += line + "\r\n";
            expected << QString::fromLatin1(line);
        }
        // Has no line end, so it must vanish with the link. If it were kept, the next round would
        // begin with $GPXXX,cut$GPXXX,4 instead of $GPXXX,4.
        lines += "$GPXXX,cut";
        QCOMPARE(uart.send(lines), lines.size());
        QTRY_COMPARE(recorder.lines, expected);
        QCOMPARE(device.reconnectAttempt(), 0);
        // The sixth round only checks the link made after the fifth drop.
        if (round == 5)
            break;

        changes.clear();
        // Connecting has to fail before the link is dropped; with the short interval the device
        // could otherwise be linked again before the checks below.
        if (outOfReach)
            m_bed.setConnectError(uart.device, "org.bluez.Error.Failed", "Page Timeout");
        m_bed.dropLink(uart.device);
        // Seen by its signal: a peripheral in reach may be linked again before a look at
        // connected would find it down.
        QTRY_VERIFY(!changes.isEmpty());
        if (outOfReach) {
            QVERIFY(!device.connected());
            QVERIFY(device.reconnectAttempt() >= 1);
            QCOMPARE(device.write("x", 1), qint64(-1));
            QCOMPARE(device.error(), WriteRefused);
            // Waiting for further attempts lets one of them fail after the refused write, so that
            // its error takes the place of WriteRefused.
            QTRY_VERIFY_WITH_TIMEOUT(device.reconnectAttempt() >= 3, ConnectTimeout);
            QCOMPARE(device.error(), QStringLiteral("Unknown Error"));
            // Empty names clear the failure, and one of the device's own next attempts succeeds
            // without another setConnected(true).
            m_bed.setConnectError(uart.device, {}, {});
        }
        QTRY_VERIFY_WITH_TIMEOUT(device.connected(), ConnectTimeout);
        QCOMPARE(device.reconnectAttempt(), 0);
        QVERIFY(!device.nextAttemptTime().isValid());
    }
    QCOMPARE(recorder.lines, expected);
    // What the device sends goes out over the link it made again.
    QCOMPARE(device.write("$PCOR*00\r\n", 10), qint64(10));
    QTRY_COMPARE(uart.received(), QByteArray("$PCOR*00\r\n"));

    // The application letting go ends the attempts.
    m_bed.setConnectError(uart.device, "org.bluez.Error.Failed", "Page Timeout");
    m_bed.dropLink(uart.device);
    // Both conditions are awaited together, so that setConnected(false) comes while a retry is
    // pending and has something to cancel.
    QTRY_VERIFY(!device.connected() && device.reconnectAttempt() >= 1);
    device.setConnected(false);
    QCOMPARE(device.reconnectAttempt(), 0);
    QVERIFY(!device.nextAttemptTime().isValid());
    m_bed.setConnectError(uart.device, {}, {});
}

// connected set false in a line's handler: no further line, not even of the same notification.
void tst_BluetoothLESerialDevice::disconnectStopsTheLines()
{
    const UartPeripheral uart = addUart();
    BluetoothLESerialDevice device(uart.info());
    QVERIFY(connectLine(device));
    QStringList lines;
    // Disconnects from inside the device's own signal, while it still has the second line of the
    // data to hand out. The device therefore has to look at its state again after each line it
    // signals.
    connect(&device, &Device::readDataChanged, this, [&] {
        lines.append(device.readData());
        device.setConnected(false);
    });
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    uart.send("$GPTST,1*00\r\n$GPTST,2*00\r\n");
    QTRY_VERIFY(!lines.isEmpty());
    // Already counted when the line is seen, because connected changes within setConnected(false)
    // and does not wait for BlueZ.
    QCOMPARE(connectedSpy.count(), 1);
    // Waiting for the Disconnect call keeps the event loop running, which gives a wrongly
    // delivered second line the time to show up before the comparison.
    QTRY_VERIFY(!m_bed.calls(uart.device).filter(QStringLiteral("Disconnect")).isEmpty());
    QCOMPARE(lines, QStringList {"$GPTST,1*00"});
    // Asked for: no error.
    QVERIFY(device.error().isEmpty());
}

void tst_BluetoothLESerialDevice::recordRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("named") << "GNSS-UART";
    QTest::newRow("a bridge without a name") << "";
}

void tst_BluetoothLESerialDevice::recordRoundTrip()
{
    QFETCH(QString, name);

    // Built by hand, since saving and restoring needs no peripheral and no link. The empty name of
    // the second row must come back empty, not replaced by the address or some default.
    QBluetoothDeviceInfo info(QBluetoothAddress(QStringLiteral("C0:FF:EE:0A:01:01")), name, 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    BluetoothLESerialDevice device(info);
    QCOMPARE(device.deviceType(), Device::DeviceType::DeviceTypeBluetoothLESerial);
    const QVariantMap record = device.toJson();
    QCOMPARE(record.value("deviceType").toString(), QStringLiteral("BluetoothLESerial"));
    QCOMPARE(record.value("address").toMap().value("btAddress").toString(),
             QStringLiteral("C0:FF:EE:0A:01:01"));

    // Goes through real JSON text rather than the map alone, so a value that JSON cannot carry
    // unchanged would show when the two records are compared.
    const QString text = QString::fromUtf8(QJsonDocument::fromVariant(record).toJson());
    // The test owns the restored device, and the scoped pointer deletes it even when a check
    // returns early.
    QScopedPointer<Device> again(Device::fromJson(text));
    QVERIFY(again);
    QVERIFY(qobject_cast<BluetoothLESerialDevice *>(again.data()));
    QCOMPARE(again->deviceType(), Device::DeviceType::DeviceTypeBluetoothLESerial);
    QCOMPARE(again->address(), device.address());
    QCOMPARE(again->name(), name);
    QCOMPARE(again->toJson(), record);
}

// Gives the tests a QCoreApplication, whose event loop the waits need, without requiring a
// display. The moc output is included after it because the Q_OBJECT class is defined in a source
// file, not in a header.
QTEST_GUILESS_MAIN(tst_BluetoothLESerialDevice)
#include "tst_bluetoothleserialdevice.moc"
