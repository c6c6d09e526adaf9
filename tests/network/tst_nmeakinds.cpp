#include "bluetoothleserialdevice.h"
#include "fakebluez.h"
#include "gpsddevice.h"
#include "gpsfake.h"
#include "nmeasource.h"
#include "ptypair.h"
#include "serialportdevice.h"
#include "tcpdevice.h"
#include "uartperipheral.h"
#include "udpdevice.h"

#include <QFile>
#include <QScopedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QUdpSocket>
#include <QtTest>

namespace {

// The first fixes of the recording, a sentence a line, with their line ends.
QList<QByteArray> recordedLines()
{
    QFile file(QStringLiteral(CORVINA_RECORDING));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.append(line + '\n');
    }
    return lines.mid(0, 450);
}

// What an NMEA source decodes: each accepted sentence's fields.
class Decoded : public QObject
{
public:
    explicit Decoded(QObject *device)
    {
        m_source.setSource(QVariant::fromValue(device));
        connect(&m_source, &NmeaSource::receivedNmeaData, this, [this] {
            QStringList fields;
            for (const QVariant &field : m_source.receivedFields())
                fields.append(field.toString());
            sentences.append(fields.join(QLatin1Char(',')));
        });
    }

    QStringList sentences;

private:
    NmeaSource m_source;
};

QStringList decodedFromSerial(const QList<QByteArray> &lines)
{
    PtyPair pty;
    QScopedPointer<SerialPortDevice> device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    device->setConnected(true);
    Decoded decoded(device.data());
    // A line at a time, each taken before the next: the terminal holds only a few.
    for (const QByteArray &line : lines) {
        const int before = decoded.sentences.size();
        if (!pty.write(line) || !QTest::qWaitFor([&] { return decoded.sentences.size() > before; }))
            break;
    }
    return decoded.sentences;
}

} // namespace

// One recorded stream through each kind of device into an NMEA source: every kind decodes what
// the serial port decodes.
class tst_NmeaKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsSerial_data();
    void sameAsSerial();

private:
    QStringList decodedFromTcp();
    QStringList decodedFromUdp();
    QStringList decodedFromGpsd();
    QStringList decodedFromBleSerial();

    FakeBluez m_bed;
    QList<QByteArray> m_lines;
    QStringList m_serial;
};

void tst_NmeaKinds::initTestCase()
{
    // Before anything touches Qt Bluetooth.
    QVERIFY(m_bed.start());
    m_lines = recordedLines();
    QVERIFY(!m_lines.isEmpty());
    m_serial = decodedFromSerial(m_lines);
    QCOMPARE(m_serial.size(), m_lines.size());
}

void tst_NmeaKinds::sameAsSerial_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Tcp") << "Tcp";
    QTest::newRow("Udp") << "Udp";
    QTest::newRow("Gpsd") << "Gpsd";
    QTest::newRow("BluetoothLESerial") << "BluetoothLESerial";
}

void tst_NmeaKinds::sameAsSerial()
{
    QFETCH(QString, kind);
    if (kind == QLatin1String("Tcp")) {
        QCOMPARE(decodedFromTcp(), m_serial);
    } else if (kind == QLatin1String("Udp")) {
        QCOMPARE(decodedFromUdp(), m_serial);
    } else if (kind == QLatin1String("BluetoothLESerial")) {
        QCOMPARE(decodedFromBleSerial(), m_serial);
    } else {
        if (!GpsFake::isInstalled())
            QSKIP("needs gpsfake and gpsd (Debian packages gpsd, gpsd-clients)");
        // gpsd begins wherever the replay is when it has recognised the receiver, and the replay
        // starts over at its end: what it passes on is a run of the recording, cut anywhere.
        const QStringList gpsd = decodedFromGpsd();
        QVERIFY(gpsd.size() >= 100);
        // A sentence may come more than once in the recording: the run starts at one of them.
        const QStringList twice = m_serial + m_serial + m_serial;
        int longest = 0;
        for (int start = twice.indexOf(gpsd.first()); start >= 0 && longest < gpsd.size();
             start = twice.indexOf(gpsd.first(), start + 1)) {
            int same = 0;
            while (same < gpsd.size() && start + same < twice.size()
                   && twice.at(start + same) == gpsd.at(same))
                ++same;
            longest = qMax(longest, same);
        }
        QVERIFY2(longest == gpsd.size(),
                 qPrintable(QStringLiteral("gpsd's sentence %1 of %2 breaks the run: %3")
                                    .arg(longest + 1)
                                    .arg(gpsd.size())
                                    .arg(gpsd.value(longest))));
    }
}

QStringList tst_NmeaKinds::decodedFromTcp()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return {};
    TcpDevice device(QStringLiteral("127.0.0.1"), server.serverPort());
    Decoded decoded(&device);
    device.setConnected(true);
    if (!server.waitForNewConnection(5000))
        return {};
    QScopedPointer<QTcpSocket> peer(server.nextPendingConnection());
    // Cut anywhere, as a network cuts a stream.
    QByteArray stream;
    for (const QByteArray &line : qAsConst(m_lines))
        stream += line;
    for (int at = 0; at < stream.size(); at += 173)
        peer->write(stream.mid(at, 173));
    if (!QTest::qWaitFor([&] { return decoded.sentences.size() >= m_lines.size(); }, 20000))
        qWarning("tcp: %d sentences decoded", int(decoded.sentences.size()));
    return decoded.sentences;
}

QStringList tst_NmeaKinds::decodedFromUdp()
{
    UdpDevice device(0, QStringLiteral("127.0.0.1"), QString());
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 port = probe.localPort();
    probe.close();
    device.setPort(port);
    device.setConnected(true);
    if (!device.connected())
        return {};
    Decoded decoded(&device);
    // A multiplexer sends a fix's sentences together: a datagram from each RMC to the next.
    QUdpSocket sender;
    QByteArray datagram;
    int sent = 0;
    for (int i = 0; i <= m_lines.size(); ++i) {
        if (i == m_lines.size() || (m_lines.at(i).startsWith("$GPRMC") && !datagram.isEmpty())) {
            sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
            sent += datagram.count('\n');
            datagram.clear();
            // The system's buffer for the port is not endless: the source keeps up.
            if (!QTest::qWaitFor([&] { return decoded.sentences.size() >= sent; }, 5000))
                break;
        }
        if (i < m_lines.size())
            datagram += m_lines.at(i);
    }
    return decoded.sentences;
}

QStringList tst_NmeaKinds::decodedFromGpsd()
{
    // The same lines as the other kinds, replayed over and over.
    QTemporaryFile replay;
    if (!replay.open())
        return {};
    for (const QByteArray &line : qAsConst(m_lines))
        replay.write(line);
    replay.flush();
    GpsFake gpsd(replay.fileName());
    if (!gpsd.waitForStarted())
        return {};
    GpsdDevice device(QStringLiteral("127.0.0.1"), gpsd.port());
    Decoded decoded(&device);
    device.setConnected(true);
    if (!QTest::qWaitFor([&] { return decoded.sentences.size() >= 300; }, 20000))
        qWarning("gpsd: %d sentences decoded: %s", int(decoded.sentences.size()),
                 qPrintable(gpsd.log()));
    return decoded.sentences;
}

QStringList tst_NmeaKinds::decodedFromBleSerial()
{
    const UartPeripheral uart
            = UartPeripheral::add(m_bed, m_bed.addAdapter(), QStringLiteral("GNSS-UART"));
    // The default ATT MTU: most sentences span two or more notifications.
    uart.setMtu(23);
    BluetoothLESerialDevice device(uart.info());
    Decoded decoded(&device);
    device.setConnected(true);
    if (!QTest::qWaitFor([&] { return device.connected(); }, 30000))
        return {};
    // A fix's worth at a time, as a receiver sends them: the source keeps up.
    for (int at = 0; at < m_lines.size(); at += 10) {
        QByteArray stream;
        for (const QByteArray &line : m_lines.mid(at, 10))
            stream += line;
        if (uart.send(stream) != stream.size()
            || !QTest::qWaitFor([&] { return decoded.sentences.size() >= at + 10
                                             || decoded.sentences.size() == m_lines.size(); },
                                10000))
            break;
    }
    return decoded.sentences;
}

QTEST_GUILESS_MAIN(tst_NmeaKinds)
#include "tst_nmeakinds.moc"
