#include "logcapture.h"
#include "ptypair.h"
#include "serialportdevice.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using DevicePtr = std::unique_ptr<SerialPortDevice>;

// Debug records are expected under this category, while the warning and critical records are
// looked up under "default".
const QString category = QStringLiteral("Veltro.Corvina.Devices.SerialPort");

// The port a device owns, for looking at it from the outside.
struct TransportAccess : Device
{
    static QSerialPort *of(Device *device)
    {
        // Naming m_transport through the derived class gives access to the member, and the
        // resulting pointer to member can then be applied to a plain Device. The cast is
        // unchecked, so it holds only for a device whose transport really is a QSerialPort.
        return static_cast<QSerialPort *>(device->*(&TransportAccess::m_transport));
    }
};

// Leaving baudRate undefined omits the key altogether, which is a different case from a bad value:
// a string such as "fast" goes into the record as it is.
QString recordText(const QString &port, const QJsonValue &baudRate = QJsonValue::Undefined)
{
    QJsonObject address {{"deviceComPort", port}};
    if (!baudRate.isUndefined())
        address.insert("deviceBaudRate", baudRate);
    const QJsonObject record {
            {"deviceType", "SerialPort"}, {"deviceName", port}, {"address", address}};
    return QString::fromUtf8(QJsonDocument(record).toJson());
}

// Every readData the device announced, in order.
struct LineRecorder
{
    // With context as the receiver, the connection ends together with the recorder. The lambda
    // captures this, and the QObject member keeps the struct from being copied, so the captured
    // pointer stays right. Declare the recorder after its device.
    explicit LineRecorder(SerialPortDevice *device)
    {
        QObject::connect(device, &Device::readDataChanged, &context,
                         [this, device] { lines.append(device->readData()); });
    }
    QObject context;
    QStringList lines;
};

// Keeps the processor busy for the given time: a handler that takes that long per line.
void busyFor(qint64 nanoseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < nanoseconds) { }
}

// Line n of what a fast receiver sends: 70 bytes with its line end.
QByteArray numberedLine(int n)
{
    return "$GPXXX," + QByteArray::number(n).rightJustified(61, '0') + "\r\n";
}

// A receiver behind a stable name, as udev's /dev/serial/by-id link to a USB receiver: unplugged,
// its pseudo-terminal hangs up and the name goes; plugged in, a new one takes the name.
class ReplugPort
{
public:
    ReplugPort() : m_path(m_dir.filePath(QStringLiteral("gps"))) { plugIn(); }

    QString path() const { return m_path; }
    PtyPair &pty() { return *m_pty; }
    bool isPlugged() const { return bool(m_pty); }

    bool plugIn()
    {
        m_pty = std::make_unique<PtyPair>();
        return m_pty->isValid() && QFile::link(m_pty->slavePath(), m_path);
    }
    void unplug()
    {
        m_pty->closeMaster();
        QFile::remove(m_path);
        m_pty.reset();
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<PtyPair> m_pty;
};

} // namespace

class tst_SerialPortDevice : public QObject
{
    Q_OBJECT

private slots:
    void registry();
    void registryAcrossThreads();
    void fromJsonRecord_data();
    void fromJsonRecord();
    void toJson();
    void withoutPort();
    void connectAndDisconnect();
    void reopenAfterInputEnded();
    void openFailure_data();
    void openFailure();
    void writes_data();
    void writes();
    void rawWrite();
    void reads_data();
    void reads();
    void inputBeforeConnectDiscarded();
    void baudRateAppliedAtNextOpen();
    void portInfoOfMissingPort();
    void portErrors_data();
    void portErrors();
    void hangUp_data();
    void hangUp();
    void reopenAfterAHangUpCutALine();
    void keptPortComesBackAfterEachHangUp();
    void hangUpWithoutKeepingEndsTheLink();
    void connectedFalseStopsTheAttempts();
    void keptPortOpensOncePluggedIn();
    void linesGiveWayToTheEventLoop();
    void slowHandlersGetEveryLine();
    void inputFlushedUnderTheReader();
};

void tst_SerialPortDevice::registry()
{
    DevicePtr device(SerialPortDevice::forPort("tst-registry", 9600));
    // The rate counts only when forPort creates the device. Here 115200 is ignored and the
    // existing device comes back, still at 9600.
    QCOMPARE(SerialPortDevice::forPort("tst-registry", 115200), device.get());
    QCOMPARE(device->baudRate(), 9600);
    QCOMPARE(device->name(), QString("tst-registry"));
    QCOMPARE(device->address(), QString("tst-registry"));
    QCOMPARE(device->deviceType(), Device::DeviceType::DeviceTypeSerialPort);
    QCOMPARE(device->connected(), false);
    QCOMPARE(device->readData(), QString());

    // Names are exact: another spelling is another port.
    DevicePtr other(SerialPortDevice::forPort("TST-REGISTRY", 1200));
    QVERIFY(other.get() != device.get());

    // Destruction has to take the name out of the registry too. Otherwise the next forPort would
    // hand out a dangling pointer instead of a new device at 19200.
    device.reset();
    DevicePtr renewed(SerialPortDevice::forPort("tst-registry", 19200));
    QCOMPARE(renewed->baudRate(), 19200);

    // Dropping an unregistered device leaves a registered one of the same name alone.
    DevicePtr unnamed(SerialPortDevice::forPort(QString(), 2400));
    delete new SerialPortDevice;
    QCOMPARE(SerialPortDevice::forPort(QString(), 4800), unnamed.get());
}

// Four threads ask for the same port at once; they must all get one device, and it must be usable
// from the thread that outlives them.
void tst_SerialPortDevice::registryAcrossThreads()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    const QString name = pty.slavePath();

    // Sized before the threads start, so each thread writes only its own slot and nothing
    // reallocates meanwhile.
    QVector<SerialPortDevice *> found(4);
    QVector<QThread *> threads;
    for (int i = 0; i < found.size(); ++i)
        threads.append(QThread::create(
                [&found, i, name] { found[i] = SerialPortDevice::forPort(name, 4800); }));
    for (QThread *thread : qAsConst(threads))
        thread->start();
    for (QThread *thread : qAsConst(threads)) {
        // Waiting for the thread to end also makes its slot readable here; the results are
        // compared only after all four have finished.
        QVERIFY(thread->wait(10000));
        delete thread;
    }
    DevicePtr device(found.first());
    QVERIFY(device);
    for (SerialPortDevice *each : qAsConst(found))
        QCOMPARE(each, device.get());
    QCOMPARE(SerialPortDevice::forPort(name, 4800), device.get());
    // One of the workers created the device, but Qt delivers an object's events in the thread it
    // belongs to, and the workers are gone. The device and its port must both belong to this
    // thread, or the line written below would never be read.
    QCOMPARE(device->thread(), QThread::currentThread());
    QCOMPARE(TransportAccess::of(device.get())->thread(), QThread::currentThread());

    LineRecorder recorder(device.get());
    device->setConnected(true);
    QVERIFY(device->connected());
    QVERIFY(pty.write("$GPRMC\r\n"));
    QTRY_COMPARE(recorder.lines, QStringList {"$GPRMC\r\n"});
}

void tst_SerialPortDevice::fromJsonRecord_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("built");
    QTest::addColumn<int>("baudRate");

    QTest::newRow("new port at the record's rate")
            << recordText("tst-json-a", 9600) << "tst-json-a" << true << 9600;
    QTest::newRow("no deviceBaudRate gives 4800")
            << recordText("tst-json-b") << "tst-json-b" << true << 4800;
    // The 4800 fallback depends on the key being absent. A value that is present but not a number
    // converts to 0 instead.
    QTest::newRow("deviceBaudRate not a number gives 0")
            << recordText("tst-json-c", "fast") << "tst-json-c" << true << 0;
    QTest::newRow("type with its DeviceType prefix")
            << R"({"deviceType":"DeviceTypeSerialPort","address":{"deviceComPort":"tst-json-d"}})"
            << "tst-json-d" << true << 4800;
    QTest::newRow("no deviceName still builds")
            << R"({"deviceType":"SerialPort","address":{"deviceComPort":"tst-json-e",)"
               R"("deviceBaudRate":38400}})"
            << "tst-json-e" << true << 38400;
    // When built is false, fromJsonRecord returns before it looks at the port and rate, so those
    // two columns are only fillers here.
    QTest::newRow("null address") << R"({"deviceType":"SerialPort","address":null})" << QString()
                                  << false << 0;
    QTest::newRow("no address") << R"({"deviceType":"SerialPort","deviceName":"tst-json-f"})"
                                << QString() << false << 0;
}

void tst_SerialPortDevice::fromJsonRecord()
{
    QFETCH(QString, json);
    QFETCH(QString, port);
    QFETCH(bool, built);
    QFETCH(int, baudRate);

    // qobject_cast passes null through, so a record that builds nothing leaves the pointer empty
    // and bool(device) false.
    DevicePtr device(qobject_cast<SerialPortDevice *>(Device::fromJson(json)));
    QCOMPARE(bool(device), built);
    if (!built)
        return;
    QCOMPARE(device->name(), port);
    QCOMPARE(device->baudRate(), baudRate);
    // Without a parent, the DevicePtr is the only owner, and deleting through it cannot clash with
    // a parent's cleanup.
    QCOMPARE(device->parent(), nullptr);
    // A device built from a record is registered like one from forPort, so it is found again and
    // the rate of 1 is ignored.
    QCOMPARE(SerialPortDevice::forPort(port, 1), device.get());
}

void tst_SerialPortDevice::toJson()
{
    DevicePtr device(SerialPortDevice::forPort("COM3", 9600));
    const QVariantMap record = device->toJson();
    const QVariantMap expected {
            {"deviceType", "SerialPort"},
            {"deviceName", "COM3"},
            {"address", QVariantMap {{"deviceComPort", "COM3"}, {"deviceBaudRate", 9600}}}};
    QCOMPARE(record, expected);
    // QVariant treats an int and a double of equal value as equal, so the map comparison above
    // cannot show which type the rate has.
    QCOMPARE(record.value("address").toMap().value("deviceBaudRate").userType(),
             int(QMetaType::Int));

    // The same record names the same device while it lives...
    const QString json = QString::fromUtf8(QJsonDocument::fromVariant(record).toJson());
    QCOMPARE(Device::fromJson(json), device.get());
    // The live device now differs from the record. Looking it up through the record must not write
    // the stored 9600 back over 4800.
    device->setBaudRate(4800);
    QCOMPARE(Device::fromJson(json), device.get());
    QCOMPARE(device->baudRate(), 4800);

    // ...and builds a new one at the stored rate once it is gone.
    device.reset();
    // The reset() above is what forces a new device. Without it fromJson would return the device
    // already held, and this reset would delete the very object it had just been given.
    device.reset(qobject_cast<SerialPortDevice *>(Device::fromJson(json)));
    QVERIFY(device);
    QCOMPARE(device->baudRate(), 9600);

    QCOMPARE(SerialPortDevice().toJson(), QVariantMap());
}

void tst_SerialPortDevice::withoutPort()
{
    SerialPortDevice device;
    QSignalSpy errorSpy(&device, &Device::errorChanged);
    QSignalSpy connectedSpy(&device, &Device::connectedChanged);
    LogCapture log;

    QCOMPARE(device.baudRate(), 4800);
    QCOMPARE(device.deviceType(), Device::DeviceType::DeviceTypeSerialPort);
    // With no port behind the device, connecting reports an error once and never announces a
    // change of connected.
    device.setConnected(true);
    QCOMPARE(device.error(), QString("No source device"));
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(device.connected(), false);
    QCOMPARE(connectedSpy.count(), 0);
    QVERIFY(log.contains(QtWarningMsg, "SerialPortDevice: no QIODevice data source", "default"));
    QVERIFY(log.contains(QtDebugMsg, R"(bool SerialPortDevice::connect() Opening serial port:  "")",
                         category));

    // A write with nothing open returns -1 but raises no error of its own, and setWriteData keeps
    // its text even though nothing can be sent. The error count therefore stays at 1.
    QCOMPARE(device.write("abc", 3), qint64(-1));
    device.setWriteData("abc");
    QCOMPARE(device.writeData(), QString("abc"));
    QCOMPARE(errorSpy.count(), 1);
}

void tst_SerialPortDevice::connectAndDisconnect()
{
    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 9600));
    QSerialPort *port = TransportAccess::of(device.get());
    QSignalSpy connectedSpy(device.get(), &Device::connectedChanged);
    LogCapture log;

    device->setConnected(true);
    device->setConnected(true);
    QVERIFY(device->connected());
    QVERIFY(port->isOpen());
    QCOMPARE(port->openMode(), QIODevice::ReadWrite);
    QCOMPARE(connectedSpy.count(), 1);

    const QString opening
            = QStringLiteral(R"(bool SerialPortDevice::connect() Opening serial port:  "%1")")
                      .arg(pty.slavePath());
    QCOMPARE(log.count(QtDebugMsg, opening, category), 2);
    const QString open = QStringLiteral("bool SerialPortDevice::openSourceDevice() ");
    const QStringList configuration {
            open + "Serial port configuration:",
            open + QStringLiteral(R"(portName "%1")").arg(pty.slavePath()),
            open + "baudRate 9600",
            open + "dataBits QSerialPort::Data8",
            open + "stopBits QSerialPort::OneStop",
            open + "parity QSerialPort::NoParity",
            open + "flowControl QSerialPort::NoFlowControl",
            open + "readBufferSize 65536",
    };
    for (const QString &line : configuration)
        QVERIFY2(log.count(QtDebugMsg, line, category) == 1, qPrintable(line));

    device->setConnected(false);
    QVERIFY(!device->connected());
    QVERIFY(!port->isOpen());
    QCOMPARE(connectedSpy.count(), 2);

    device->setConnected(false);
    QCOMPARE(connectedSpy.count(), 2);

    // Closed ports open again.
    device->setConnected(true);
    QVERIFY(port->isOpen());
    QVERIFY(pty.write("again\n"));
    QTRY_COMPARE(device->readData(), QString("again\n"));
}

void tst_SerialPortDevice::reopenAfterInputEnded()
{
    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    QSerialPort *port = TransportAccess::of(device.get());
    device->setConnected(true);
    // Emitted by hand, so the port itself has met no end of input. The device must drop connected
    // on this signal alone, without closing the port.
    emit port->readChannelFinished();
    QVERIFY(!device->connected());
    QVERIFY(port->isOpen());

    // Connecting again counts a second open of the port that stayed open.
    QSignalSpy connectedSpy(device.get(), &Device::connectedChanged);
    device->setConnected(true);
    QVERIFY(device->connected());
    // Two opens are counted by now, one from each connect. The first disconnect brings them down
    // to one and leaves the port open, and the second closes it. The two signals counted below are
    // one change up and one down.
    device->setConnected(false);
    QVERIFY(port->isOpen());
    device->setConnected(false);
    QVERIFY(!port->isOpen());
    QVERIFY(!device->connected());
    QCOMPARE(connectedSpy.count(), 2);
}

void tst_SerialPortDevice::openFailure_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("errorKey");

    QTest::newRow("no such port") << false << "QSerialPort::DeviceNotFoundError";
    QTest::newRow("port held by another") << true << "QSerialPort::PermissionError";
}

void tst_SerialPortDevice::openFailure()
{
    QFETCH(bool, held);
    QFETCH(QString, errorKey);

    PtyPair pty;
    // QSerialPort opens a port for exclusive access, so an open holder is enough to make the
    // device's own open fail. In the other row the holder stays closed.
    QSerialPort holder(pty.slavePath());
    if (held)
        QVERIFY(holder.open(QIODevice::ReadWrite));
    const QString portName = held ? pty.slavePath() : QStringLiteral("/dev/tst-no-such-port");

    DevicePtr device(SerialPortDevice::forPort(portName, 4800));
    QSignalSpy errorSpy(device.get(), &Device::errorChanged);
    QSignalSpy connectedSpy(device.get(), &Device::connectedChanged);
    LogCapture log;

    device->setConnected(true);
    // Both causes reach the caller as the same "AccessError". Only the log record tells them
    // apart, by the name of the QSerialPort error.
    QCOMPARE(device->error(), QString("AccessError"));
    QCOMPARE(errorSpy.count(), 1);
    QCOMPARE(device->connected(), false);
    QCOMPARE(connectedSpy.count(), 0);
    const QString critical
            = QStringLiteral(
                      R"(bool SerialPortDevice::openSourceDevice() Failed to open "%1" Error:  %2)")
                      .arg(portName, errorKey);
    QVERIFY2(log.contains(QtCriticalMsg, critical, "default"), qPrintable(critical));
}

void tst_SerialPortDevice::writes_data()
{
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("hexadecimal") << true << "48656C6C6F" << QByteArray("\x48\x65\x6C\x6C\x6F");
    // Everything that is not a hexadecimal digit drops out, including the z's and the newline.
    // What remains is 48656C6C6F, the five bytes of "Hello".
    QTest::newRow("hexadecimal skips other characters") << true << "48 65-6c:6C zz 6F\n"
                                                        << QByteArray("Hello");
    // The explicit length of 3 keeps the zero byte and the B; a QByteArray built from the literal
    // alone would end after the A.
    QTest::newRow("hexadecimal zero byte") << true << "410042" << QByteArray("A\0B", 3);
    QTest::newRow("text as is") << false << "48656C6C6F" << QByteArray("48656C6C6F");
    // In Latin-1 ü and ß take one byte each, FC and DF, where UTF-8 takes two. The e after them is
    // written as \x65 because a plain e would be read as one more digit of the \xdf escape.
    QTest::newRow("text in Latin-1")
            << false << QString::fromUtf8("Grüße\r\n") << QByteArray("Gr\xfc\xdf\x65\r\n");
}

void tst_SerialPortDevice::writes()
{
    QFETCH(bool, binary);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    QSignalSpy binarySpy(device.get(), &Device::writeInBinaryChanged);
    QSignalSpy writeSpy(device.get(), &Device::writeDataChanged);
    device->setConnected(true);
    device->setWriteInBinary(binary);
    // Setting the same value again still signals, hence the count of 2.
    device->setWriteInBinary(binary);
    QCOMPARE(binarySpy.count(), 2);
    QCOMPARE(device->writeInBinary(), binary);

    device->setWriteData(text);
    QCOMPARE(device->writeData(), text);
    QCOMPARE(pty.waitForBytes(bytes.size()), bytes);
    // Unchanged text is sent again, since every setWriteData is a request to write and not just a
    // change of value. The empty read at the end shows that nothing beyond the two copies arrived.
    device->setWriteData(text);
    QCOMPARE(pty.waitForBytes(bytes.size()), bytes);
    QCOMPARE(writeSpy.count(), 2);
    QCOMPARE(pty.readAll(0), QByteArray());
}

void tst_SerialPortDevice::rawWrite()
{
    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    LogCapture log;

    // Not open yet: nothing to write to.
    QCOMPARE(device->write("x", 1), qint64(-1));

    device->setConnected(true);
    // Exactly three bytes, without a terminating NUL: nothing past them may be read.
    const std::unique_ptr<char[]> data(new char[3] {'a', 'b', 'c'});
    QCOMPARE(device->write(data.get(), 3), qint64(3));
    QCOMPARE(pty.waitForBytes(3), QByteArray("abc"));
    QVERIFY(log.contains(QtDebugMsg,
                         R"(virtual qint64 SerialPortDevice::write(const char*, qint64) "abc")",
                         category));

    // The log shows the text up to a NUL; the port gets every byte.
    QCOMPARE(device->write("ab\0cd", 5), qint64(5));
    QCOMPARE(pty.waitForBytes(5), QByteArray("ab\0cd", 5));
    QVERIFY(log.contains(QtDebugMsg,
                         R"(virtual qint64 SerialPortDevice::write(const char*, qint64) "ab")",
                         category));
}

void tst_SerialPortDevice::reads_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("leftOver");

    QTest::newRow("one line") << QByteArrayList {"$GPGGA,1*00\r\n"}
                              << QStringList {"$GPGGA,1*00\r\n"} << 0;
    QTest::newRow("two lines in one write")
            << QByteArrayList {"a\nb\n"} << QStringList {"a\n", "b\n"} << 0;
    // The pieces join across writes: "$GP" and "RMC\n" make the first line, "$GPG" and "SA\n" the
    // second.
    QTest::newRow("line split over writes") << QByteArrayList {"$GP", "RMC\n$GPG", "SA\n"}
                                            << QStringList {"$GPRMC\n", "$GPGSA\n"} << 0;
    // The four bytes of "part" have no line end, so they stay in the port's buffer and are not
    // announced.
    QTest::newRow("partial line waits")
            << QByteArrayList {"done\npart"} << QStringList {"done\n"} << 4;
    QTest::newRow("UTF-8 decoded")
            << QByteArrayList {"Grüße\n"} << QStringList {QString::fromUtf8("Grüße\n")} << 0;
    QTest::newRow("empty line") << QByteArrayList {"\n"} << QStringList {"\n"} << 0;
    // A piece holds at most 1023 bytes. Of the 1999 x's the first piece takes 1023, and the second
    // gets the other 976 plus the newline.
    QTest::newRow("2000-byte line in two pieces")
            << QByteArrayList {QByteArray(1999, 'x') + '\n'}
            << QStringList {QString(1023, 'x'), QString(976, 'x') + '\n'} << 0;
    // The y's fill the first piece exactly, so the newline no longer fits and arrives as a piece
    // of its own.
    QTest::newRow("1023 bytes and a line end") << QByteArrayList {QByteArray(1023, 'y') + '\n'}
                                               << QStringList {QString(1023, 'y'), "\n"} << 0;
    // Without a line end, a piece is delivered as soon as 1023 bytes are there. Two pieces use
    // 2046 of the 2100 bytes, and the remaining 54 wait.
    QTest::newRow("no line end goes on in 1023-byte pieces")
            << QByteArrayList {QByteArray(2100, 'z')}
            << QStringList {QString(1023, 'z'), QString(1023, 'z')} << 54;
}

void tst_SerialPortDevice::reads()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QStringList, lines);
    QFETCH(int, leftOver);

    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    LineRecorder recorder(device.get());
    device->setConnected(true);
    for (const QByteArray &chunk : qAsConst(chunks)) {
        QVERIFY(pty.write(chunk));
        // Goes on once the port holds nothing that can be delivered, neither a line end nor a full
        // 1023 bytes. This can already be true before the chunk arrives, so the lines themselves
        // are polled for after the loop.
        QTRY_VERIFY(TransportAccess::of(device.get())->bytesAvailable() < 1023
                    && !TransportAccess::of(device.get())->canReadLine());
    }
    QTRY_COMPARE(recorder.lines, lines);
    QCOMPARE(device->readData(), lines.last());
    QTRY_COMPARE(TransportAccess::of(device.get())->bytesAvailable(), qint64(leftOver));
}

void tst_SerialPortDevice::inputBeforeConnectDiscarded()
{
    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    LineRecorder recorder(device.get());
    // One whole line and half of another are waiting before the port opens. If the half were kept,
    // it would end up in front of "fresh" and spoil the first real line.
    QVERIFY(pty.write("stale\nhalf a st"));
    device->setConnected(true);
    QVERIFY(pty.write("fresh\n"));
    QTRY_COMPARE(recorder.lines, QStringList {"fresh\n"});
}

void tst_SerialPortDevice::baudRateAppliedAtNextOpen()
{
    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 9600));
    // On Linux, tcgetattr on the master of a pty reports the slave's settings, so this is the
    // speed really set on the line and not just the one the device remembers. B0 stands for a
    // failed query.
    const auto slaveSpeed = [&pty] {
        termios attributes;
        return ::tcgetattr(pty.masterFd(), &attributes) == 0 ? cfgetospeed(&attributes) : B0;
    };
    QSignalSpy baudSpy(device.get(), &SerialPortDevice::baudRateChanged);

    device->setConnected(true);
    QCOMPARE(slaveSpeed(), speed_t(B9600));

    device->setBaudRate(19200);
    // As with writeInBinary, an equal value signals again. The open port meanwhile keeps running
    // at 9600, as the speed check below shows.
    device->setBaudRate(19200);
    QCOMPARE(baudSpy.count(), 2);
    QCOMPARE(device->baudRate(), 19200);
    QCOMPARE(slaveSpeed(), speed_t(B9600));
    QCOMPARE(device->property("baudRate").toInt(), 19200);

    // Closing and opening is what carries the new rate to the port; setBaudRate alone only stores
    // it.
    device->setConnected(false);
    device->setConnected(true);
    QCOMPARE(slaveSpeed(), speed_t(B19200));
    QCOMPARE(TransportAccess::of(device.get())->baudRate(), 19200);
}

void tst_SerialPortDevice::portInfoOfMissingPort()
{
    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    // The device is never connected here, so these properties have to be readable without an open
    // port. A pty gives empty strings and zero identifiers, yet isSupported still reads true.
    for (const char *name : {"description", "manufacturer", "serialNumber", "systemLocation"})
        QCOMPARE(device->property(name), QVariant(QString()));
    for (const char *name : {"productIdentifier", "vendorIdentifier"})
        QCOMPARE(device->property(name).toUInt(), 0u);
    QCOMPARE(device->property("isSupported"), QVariant(true));
}

void tst_SerialPortDevice::portErrors_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<bool>("openedTwice");
    QTest::addColumn<bool>("hungUp");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("text");

    QTest::newRow("adapter unplugged")
            << QSerialPort::ResourceError << false << true << true << "SerialPortError: 9";
    QTest::newRow("adapter unplugged, port opened twice")
            << QSerialPort::ResourceError << true << true << true << "SerialPortError: 9";
    QTest::newRow("read failure") << QSerialPort::ReadError << false << true << true
                                  << "SerialPortError: 8";
    // What a read that finds nothing reports: the terminal is there still.
    QTest::newRow("nothing read, the terminal there")
            << QSerialPort::ReadError << false << false << false << QString();
    QTest::newRow("nothing read as a resource error, the terminal there")
            << QSerialPort::ResourceError << false << false << false << QString();
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 no longer has the parity error.
    QTest::newRow("parity error ignored")
            << QSerialPort::ParityError << false << false << false << QString();
#endif
    QTest::newRow("write failure ignored")
            << QSerialPort::WriteError << false << false << false << QString();
}

void tst_SerialPortDevice::portErrors()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(bool, openedTwice);
    QFETCH(bool, hungUp);
    QFETCH(bool, closes);
    QFETCH(QString, text);

    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    QSerialPort *port = TransportAccess::of(device.get());
    device->setConnected(true);
    if (openedTwice) {
        emit port->readChannelFinished();
        device->setConnected(true);
    }
    QSignalSpy errorSpy(device.get(), &Device::errorChanged);
    QSignalSpy connectedSpy(device.get(), &Device::connectedChanged);
    if (hungUp)
        pty.closeMaster();

    emit port->errorOccurred(error);
    QCOMPARE(device->connected(), !closes);
    QCOMPARE(port->isOpen(), !closes);
    QCOMPARE(connectedSpy.count(), closes ? 1 : 0);
    QCOMPARE(device->error(), text);
    QCOMPARE(errorSpy.count(), closes ? 1 : 0);
}

void tst_SerialPortDevice::hangUp_data()
{
    QTest::addColumn<bool>("openedTwice");
    QTest::addColumn<bool>("linesBuffered");

    QTest::newRow("after a line") << false << false;
    QTest::newRow("complete lines still buffered are delivered at close") << false << true;
    QTest::newRow("port opened twice") << true << false;
}

void tst_SerialPortDevice::hangUp()
{
    QFETCH(bool, openedTwice);
    QFETCH(bool, linesBuffered);

    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    QSerialPort *port = TransportAccess::of(device.get());
    device->setConnected(true);
    if (openedTwice) {
        // The port says its input ended but stays open; the next connect counts a second open.
        emit port->readChannelFinished();
        QVERIFY(!device->connected());
        QVERIFY(port->isOpen());
        device->setConnected(true);
        QVERIFY(device->connected());
    }

    QSignalSpy errorSpy(device.get(), &Device::errorChanged);
    QSignalSpy connectedSpy(device.get(), &Device::connectedChanged);
    // Each line, marked when it came while the port closed on the hang-up: then the port still
    // holds its error.
    QStringList lines;
    // Declared after everything the lambdas capture, so it is destroyed first and ends the
    // connections while those locals still exist.
    QObject context;
    QObject::connect(device.get(), &Device::readDataChanged, &context, [&] {
        const bool atClose = port->error() != QSerialPort::NoError;
        lines.append((atClose ? "at close: " : "") + device->readData());
    });
    QStringList expected {"one\n"};
    if (linesBuffered) {
        // While the first line is being handled, two more arrive and wait in the port; then the
        // far end hangs up.
        QObject::connect(device.get(), &Device::readDataChanged, &context, [&] {
            // Direct connections run in the order they were made, so the recording lambda has
            // already added "one\n" and the size is 1. For the later lines it is larger, which
            // keeps this step from running again.
            if (lines.size() != 1)
                return;
            QVERIFY(pty.write("two\nthree\npart"));
            // Pulls the new bytes into the port's buffer while the device is still busy announcing
            // the first line, so both complete lines wait there.
            QVERIFY(port->waitForReadyRead(5000));
            pty.closeMaster();
            // With the master closed, this wait lets the port run into the hang-up while the two
            // lines are still unread. "part" has no line end, so it is not among the expected
            // lines.
            port->waitForReadyRead(100);
        });
        expected << "at close: two\n"
                 << "at close: three\n";
    }
    QVERIFY(pty.write("one\n"));
    // The first line must be handled before the hang-up below; otherwise it could be marked as
    // arriving at close.
    QTRY_VERIFY(!lines.isEmpty());
    // In the buffered row the handler has already closed the master, so this is a second
    // closeMaster on the same pair.
    pty.closeMaster();

    QTRY_VERIFY(!device->connected());
    QCOMPARE(lines, expected);
    QVERIFY(!port->isOpen());
    QCOMPARE(connectedSpy.count(), 1);
    // Qt reports the end of input as ReadError (8), or as ResourceError (9) when the errno it
    // looks at is left over from an earlier EAGAIN or EIO.
    QVERIFY2(device->error() == "SerialPortError: 8" || device->error() == "SerialPortError: 9",
             qPrintable(device->error()));
    // One report: the port closed at the first error instead of spinning on it.
    QCOMPARE(errorSpy.count(), 1);

    // Nothing is left counted: one disconnect is not needed, and nothing happens.
    device->setConnected(false);
    QCOMPARE(connectedSpy.count(), 1);
}

// The piece of a line left in the port as it closes on a hang-up must not leave it deaf when it
// opens again.
void tst_SerialPortDevice::reopenAfterAHangUpCutALine()
{
    ReplugPort port;
    DevicePtr device(SerialPortDevice::forPort(port.path(), 4800));
    LineRecorder recorder(device.get());
    device->setConnected(true);
    QVERIFY(port.pty().write("one\r\n$GPXXX,cut"));
    QTRY_COMPARE(recorder.lines, QStringList {"one\r\n"});
    port.unplug();
    QTRY_VERIFY(!device->connected());
    QVERIFY(port.plugIn());
    device->setConnected(true);
    QVERIFY(device->connected());
    QVERIFY(port.pty().write("two\r\n"));
    QTRY_COMPARE(recorder.lines, (QStringList {"one\r\n", "two\r\n"}));
}

// Five times the receiver goes and comes back: the device reopens it by itself, and every line
// sent while it is open arrives once; the piece of a line cut by the hang-up does not.
void tst_SerialPortDevice::keptPortComesBackAfterEachHangUp()
{
    ReplugPort port;
    DevicePtr device(SerialPortDevice::forPort(port.path(), 4800));
    device->setReconnectInterval(10);
    device->setKeepConnected(true);
    LineRecorder recorder(device.get());
    device->setConnected(true);
    QVERIFY(device->connected());

    QStringList expected;
    int next = 1;
    for (int round = 0; round < 6; ++round) {
        QByteArray lines;
        for (int n = 0; n < 3; ++n, ++next) {
            lines += numberedLine(next);
            expected << QString::fromLatin1(numberedLine(next));
        }
        QVERIFY(port.pty().write(lines + "$GPXXX,cut"));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.lines, expected, 10000);
        if (round == 5)
            break;

        port.unplug();
        QTRY_VERIFY(!device->connected());
        QVERIFY(device->reconnectAttempt() >= 1);
        QVERIFY(device->nextAttemptTime().isValid());
        // The name is gone: attempts fail and wait longer each time.
        QTRY_VERIFY_WITH_TIMEOUT(device->reconnectAttempt() >= 3, 10000);
        QCOMPARE(device->error(), QStringLiteral("AccessError"));
        QVERIFY(port.plugIn());
        QTRY_VERIFY_WITH_TIMEOUT(device->connected(), 10000);
        QCOMPARE(device->reconnectAttempt(), 0);
        QVERIFY(!device->nextAttemptTime().isValid());
    }
    QCOMPARE(recorder.lines, expected);
    // What the device sends goes out on the port it reopened.
    device->setWriteData(QStringLiteral("$PCOR,1*00\r\n"));
    QCOMPARE(port.pty().waitForBytes(14), QByteArray("$PCOR,1*00\r\n"));
}

void tst_SerialPortDevice::hangUpWithoutKeepingEndsTheLink()
{
    ReplugPort port;
    DevicePtr device(SerialPortDevice::forPort(port.path(), 4800));
    QVERIFY(!device->keepConnected());
    QSignalSpy attempts(device.get(), &SerialDevice::reconnectAttemptChanged);
    device->setConnected(true);
    QVERIFY(device->connected());
    port.unplug();
    QTRY_VERIFY(!device->connected());
    QCOMPARE(device->reconnectAttempt(), 0);
    QVERIFY(!device->nextAttemptTime().isValid());
    QCOMPARE(attempts.count(), 0);
    // A write goes to the closed port as before: refused by the port, no error of the device.
    QSignalSpy errors(device.get(), &Device::errorChanged);
    QCOMPARE(device->write("x", 1), qint64(-1));
    QCOMPARE(errors.count(), 0);
}

void tst_SerialPortDevice::connectedFalseStopsTheAttempts()
{
    ReplugPort port;
    DevicePtr device(SerialPortDevice::forPort(port.path(), 4800));
    device->setReconnectInterval(10);
    device->setKeepConnected(true);
    device->setConnected(true);
    port.unplug();
    QTRY_VERIFY(device->reconnectAttempt() >= 2);

    // Refused while down: nothing waits for a port that may never come back.
    QSignalSpy errors(device.get(), &Device::errorChanged);
    device->setWriteData(QStringLiteral("$PCOR,1*00"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(device->error(), QStringLiteral("Write refused: the link is down and reconnecting"));

    QSignalSpy connectedSpy(device.get(), &Device::connectedChanged);
    device->setConnected(false);
    QCOMPARE(device->reconnectAttempt(), 0);
    QVERIFY(!device->nextAttemptTime().isValid());
    QVERIFY(device->keepConnected());
    QVERIFY(port.plugIn());
    // The port is back but nobody asked for it: the next connect of the application opens it.
    QCoreApplication::processEvents();
    QVERIFY(!device->connected());
    QCOMPARE(connectedSpy.count(), 0);
    device->setConnected(true);
    QVERIFY(device->connected());
}

// A receiver not plugged in when the application starts: the kept device opens it when it comes.
void tst_SerialPortDevice::keptPortOpensOncePluggedIn()
{
    ReplugPort port;
    port.unplug();
    DevicePtr device(SerialPortDevice::forPort(port.path(), 4800));
    device->setReconnectInterval(10);
    device->setKeepConnected(true);
    QSignalSpy errors(device.get(), &Device::errorChanged);
    device->setConnected(true);
    QVERIFY(!device->connected());
    QCOMPARE(device->error(), QStringLiteral("AccessError"));
    QCOMPARE(device->reconnectAttempt(), 1);
    QVERIFY(port.plugIn());
    QTRY_VERIFY_WITH_TIMEOUT(device->connected(), 10000);
    QCOMPARE(device->reconnectAttempt(), 0);
}

void tst_SerialPortDevice::linesGiveWayToTheEventLoop()
{
    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    device->setConnected(true);
    QVERIFY(device->connected());

    // 50 lines, all in the system's buffer before the port reads them: one read takes them all.
    const int total = 50;
    QByteArray lines;
    for (int n = 0; n < total; ++n)
        lines += numberedLine(n);
    QVERIFY(pty.write(lines));
    const int slave = ::open(QFile::encodeName(pty.slavePath()).constData(),
                             O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(slave >= 0);
    const QDeadlineTimer deadline(5000);
    int waiting = 0;
    while (::ioctl(slave, FIONREAD, &waiting) == 0 && waiting < lines.size()
           && !deadline.hasExpired())
        sched_yield();
    ::close(slave);
    QCOMPARE(waiting, lines.size());

    // Each line takes its handler 0.2 ms: 10 ms for all of them.
    int delivered = 0;
    int turnedAt = -1;
    QObject context;
    QObject::connect(device.get(), &Device::readDataChanged, &context, [&] {
        if (delivered++ == 0) {
            QMetaObject::invokeMethod(
                    &context, [&] { turnedAt = delivered; }, Qt::QueuedConnection);
        }
        busyFor(200000);
    });
    QTRY_COMPARE(delivered, total);
    // The event loop turned while lines still waited.
    QVERIFY2(turnedAt > 0 && turnedAt < total, "the event loop did not turn while lines waited");
}

void tst_SerialPortDevice::slowHandlersGetEveryLine()
{
    PtyPair pty;
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    QSerialPort *port = TransportAccess::of(device.get());
    device->setConnected(true);
    QVERIFY(device->connected());

    // The receiver sends flat out. The first line's handler runs an event loop of its own (a
    // dialog, say) until the port's buffer is full; the others take 0.2 ms a line.
    const int total = 3000;
    QByteArray lines;
    for (int n = 0; n < total; ++n)
        lines += numberedLine(n);
    // Its own descriptor and a stop flag: the sender ends whatever the test's outcome.
    const int master = ::dup(pty.masterFd());
    std::atomic<bool> stop {false};
    std::thread sender([&] {
        for (qint64 at = 0; at < lines.size() && !stop;) {
            pollfd writable {master, POLLOUT, 0};
            if (::poll(&writable, 1, 10) <= 0)
                continue;
            const ssize_t count = ::write(master, lines.constData() + at, size_t(lines.size() - at));
            if (count > 0)
                at += count;
            else if (errno != EAGAIN)
                return;
        }
    });
    const auto finish = qScopeGuard([&] {
        stop = true;
        sender.join();
        ::close(master);
    });
    int delivered = 0;
    bool inOrder = true;
    bool filled = false;
    qint64 mostBuffered = 0;
    QObject::connect(device.get(), &Device::readDataChanged, port, [&] {
        inOrder = inOrder && device->readData() == QString::fromLatin1(numberedLine(delivered));
        mostBuffered = qMax(mostBuffered, port->bytesAvailable());
        if (delivered++ == 0) {
            // Full at two looks: the port has found no room at least once in between.
            int fullLooks = 0;
            filled = QTest::qWaitFor([&] {
                mostBuffered = qMax(mostBuffered, port->bytesAvailable());
                if (port->bytesAvailable() >= SerialPortDevice::MaxBufferedBytes)
                    ++fullLooks;
                return fullLooks == 2;
            });
        } else {
            busyFor(200000);
        }
    });
    // The port holds a bounded share, and reads on once the handlers have taken lines from it,
    // also when the start of a line waits at the end of its full buffer.
    QTRY_COMPARE_WITH_TIMEOUT(delivered, total, 60000);
    QVERIFY(filled);
    QVERIFY(inOrder);
    QVERIFY2(mostBuffered <= SerialPortDevice::MaxBufferedBytes,
             qPrintable(QStringLiteral("%1 bytes waited in the port").arg(mostBuffered)));
}

// Drops the terminal's input when told that some waits, once, through a descriptor of its own.
class InputFlusher
{
public:
    explicit InputFlusher(const QString &path)
        : m_descriptor(::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)),
          m_notifier(m_descriptor, QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier, [this] {
            ::tcflush(m_descriptor, TCIFLUSH);
            m_notifier.setEnabled(false);
            flushed = true;
        });
    }
    ~InputFlusher() { ::close(m_descriptor); }
    bool isValid() const { return m_descriptor >= 0; }
    void arm()
    {
        flushed = false;
        m_notifier.setEnabled(true);
    }

    bool flushed = false;

private:
    const int m_descriptor;
    QSocketNotifier m_notifier;
};

void tst_SerialPortDevice::inputFlushedUnderTheReader()
{
    // Another holder of the terminal drops its input, as the virtual GPS drops what nobody read
    // for a while: between the poll that says input waits and the port's read of it. The event
    // loop tells the watches of one poll in the order they were set or the other way round, so
    // one of the two is told before the port.
    PtyPair pty;
    InputFlusher before(pty.slavePath());
    QVERIFY(before.isValid());
    DevicePtr device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    device->setConnected(true);
    QVERIFY(device->connected());
    InputFlusher after(pty.slavePath());
    QVERIFY(after.isValid());
    LineRecorder recorder(device.get());
    QSignalSpy errorSpy(device.get(), &Device::errorChanged);

    // Whether the port is told first depends on when the input lands: some rounds of it.
    for (int round = 0; round < 20 && device->connected(); ++round) {
        before.arm();
        after.arm();
        QVERIFY(pty.write(numberedLine(round)));
        QTRY_VERIFY(before.flushed || after.flushed
                    || recorder.lines.contains(QString::fromLatin1(numberedLine(round))));
    }
    // The port found nothing to read at times, and is open and reading still.
    QVERIFY(pty.write(numberedLine(99)));
    QTRY_VERIFY2(recorder.lines.contains(QString::fromLatin1(numberedLine(99))),
                 qPrintable(device->error()));
    QVERIFY(device->connected());
    QCOMPARE(device->error(), QString());
    QCOMPARE(errorSpy.count(), 0);
}

QTEST_GUILESS_MAIN(tst_SerialPortDevice)
#include "tst_serialportdevice.moc"
