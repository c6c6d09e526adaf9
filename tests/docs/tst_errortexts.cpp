/*
 * Brings about error after error in real device objects, against a fake BlueZ, pseudo-terminals
 * and local sockets, and compares the resulting texts with those quoted in docs/. Each data row
 * names a scenario and its expected text; produce() picks a helper by that name, and the helper
 * returns the error it saw. Texts that match gather in m_produced, which the last slot reads to
 * find documented texts nothing accounts for. The slots and rows therefore depend on their order,
 * and the helpers share one fake BlueZ whose state they must restore unless a later row needs it
 * changed.
 */
#include "docsreference.h"
#include "fakebluez.h"
#include "fakeserialports.h"
#include "peripheral.h"
#include "ptypair.h"

#include "beacondiscoveryagent.h"
#include "bluetoothledevice.h"
#include "devicediscoveryagent.h"
#include "gpsddevice.h"
#include "serialportdevice.h"
#include "tcpdevice.h"
#include "udpdevice.h"

#include <QtTest>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QTcpServer>

#include <unistd.h>

// The error texts written in docs/ against the module: each documented text is one the module
// produces here, or one of its catalogue, and the whole catalogue is documented.
class tst_ErrorTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogueIsDocumented();
    void producedTextsAreDocumented_data();
    void producedTextsAreDocumented();
    // Has to stay the last slot, as QTest runs them in the order of declaration and this one reads
    // what the rows before it left in m_produced. Run on its own it would report every documented
    // text outside the catalogue.
    void everyDocumentedTextIsProduced();

private:
    // This and the helpers below return the device's error text or, if the scenario did not come
    // about, a short diagnosis such as "no link". No row expects such a diagnosis, so the
    // comparison fails and shows it.
    QString produce(const QString &scenario);
    QString serialPortError(const QString &scenario);
    QString networkError(const QString &scenario);
    QString lowEnergyError(bool dropLink);
    QString lowEnergyConnectError();
    QString lowEnergySerialError(bool write);
    QString classicConnectError(bool paired);
    QString classicLinkError(bool handOverPipe);
    QString classicProfileHeldError();
    QString classicLinkHeldError();
    Device *sensorFromRecord();
    QString discoveryError(const std::function<void()> &cause, const QString &expected);

    FakeBluez m_bed;
    QString m_adapter;
    // Added to the fake adapter by the first Low Energy row that needs it, then shared by the
    // others.
    Peripheral m_sensor;
    FakeSerialPorts m_ports;
    DocsReference m_docs;
    // Source texts found in the module's message file. These count as legitimate in docs/ even if
    // no row produces them.
    QSet<QString> m_catalogue;
    // Filled by producedTextsAreDocumented and by discoveryError, across all rows.
    QSet<QString> m_produced;
};

void tst_ErrorTexts::initTestCase()
{
    QVERIFY(m_bed.start());
    m_adapter = m_bed.addAdapter();
    m_docs = readDocs(QStringLiteral(CORVINA_DOCS_DIR));
    // With no quoted texts, everyDocumentedTextIsProduced would have nothing to loop over and
    // would pass.
    QVERIFY(!m_docs.quotedTexts.isEmpty());

    // The catalogue as its source writes it, so a text added there is checked too.
    QFile messages(QStringLiteral(CORVINA_MESSAGES_SOURCE));
    QVERIFY(messages.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString source = QString::fromUtf8(messages.readAll());
    // Matches a call holding exactly one string literal with no quote inside, and captures the
    // text between the quotes.
    const QRegularExpression tr(QStringLiteral("tr\\(\"([^\"]*)\"\\)"));
    auto texts = tr.globalMatch(source);
    while (texts.hasNext())
        m_catalogue.insert(texts.next().captured(1));
    // Guards the pattern above. A call it cannot match, such as one with its text split over two
    // literals, is still counted on the right: three calls with one split give 2 against 3. Two
    // calls with the same text fail here as well, since the set keeps it once.
    QCOMPARE(m_catalogue.size(), source.count(QStringLiteral("tr(")));
}

void tst_ErrorTexts::catalogueIsDocumented()
{
    QStringList missing;
    for (const QString &text : qAsConst(m_catalogue)) {
        if (!m_docs.quotedTexts.contains(text))
            missing.append(text);
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("catalogue texts not in docs/: ") + missing.join(" | ")));
}

void tst_ErrorTexts::producedTextsAreDocumented_data()
{
    // The row's name is not just a label: produce() compares it and tests its beginning and end,
    // so renaming a row can send it to another helper.
    QTest::addColumn<QString>("expected");
    // In this order: the Bluetooth rows take the adapter and BlueZ away one after the other.
    QTest::newRow("serial port that does not exist") << QStringLiteral("AccessError");
    QTest::newRow("serial port declared in QML") << QStringLiteral("No source device");
    QTest::newRow("serial port whose far end hangs up") << QStringLiteral("SerialPortError: 8");
    QTest::newRow("serial port written while reconnecting")
            << QStringLiteral("Write refused: the link is down and reconnecting");
    QTest::newRow("network host that does not resolve") << QStringLiteral("Host not found");
    QTest::newRow("network connect refused")
            << QStringLiteral("Connection refused: nothing listens on the port");
    QTest::newRow("network port in use") << QStringLiteral("Port in use");
    QTest::newRow("network gpsd not running")
            << QStringLiteral("gpsd is not running at that host and port");
    QTest::newRow("creating Devices") << QStringLiteral("The Veltro type Devices is not creatable");
    QTest::newRow("beacon monitoring") << QStringLiteral(
            "This platform is currently unsupported for beacon monitoring and ranging");
    // This row and the next expect the same text by different routes: here the remote side drops
    // the link, there the application ends it.
    QTest::newRow("Low Energy link lost") << QStringLiteral("LowEnergy controller disconnected");
    QTest::newRow("Low Energy disconnected by the application")
            << QStringLiteral("LowEnergy controller disconnected");
    QTest::newRow("Low Energy connect refused") << QStringLiteral("Unknown Error");
    QTest::newRow("Low Energy serial line without the UART service") << QStringLiteral(
            "The device offers no Bluetooth LE UART service (Nordic UART Service)");
    QTest::newRow("Low Energy serial line written while not connected")
            << QStringLiteral("Write refused: the device is not connected");
    // First of the classic rows: before this process has registered its profile.
    QTest::newRow("classic profile held by another program")
            << QStringLiteral("Another program holds BlueZ's Serial Port profile (UUID already "
                              "registered): end it to link from this application");
    QTest::newRow("classic device unknown to BlueZ")
            << QStringLiteral("The Bluetooth device 00:1A:7D:DA:71:14 is not known to the system");
    QTest::newRow("classic connect refused")
            << QStringLiteral("Host is down (org.bluez.Error.Failed)");
    QTest::newRow("classic link handed over as a pipe")
            << QStringLiteral("BlueZ handed over no connected stream socket");
    QTest::newRow("classic link held by another object")
            << QStringLiteral("Another object of this application already has a link to the "
                              "Bluetooth device 00:1A:7D:DA:71:15");
    QTest::newRow("classic link write dropped")
            << QStringLiteral("Write dropped: more than 1048576 bytes would wait for the "
                              "Bluetooth device");
    // Needs an adapter without paired devices, which is why the classic helpers above remove the
    // devices they add.
    QTest::newRow("no paired device") << QStringLiteral("No paired Bluetooth device was found");
    // From here on the rows take the fake system apart and nothing puts it back, so a row that
    // needs a working adapter has to come earlier.
    QTest::newRow("adapter powered off") << QStringLiteral(
            "The Bluetooth adaptor is powered off, power it on before doing discovery");
    QTest::newRow("no adapter") << QStringLiteral("No Bluetooth adapter was found");
    QTest::newRow("BlueZ not running")
            << QStringLiteral("The Bluetooth service (BlueZ) is not running");
}

void tst_ErrorTexts::producedTextsAreDocumented()
{
    QFETCH(QString, expected);
    const QString produced = produce(QString::fromLatin1(QTest::currentDataTag()));
    // Returns from the slot on a mismatch, so a diagnosis or a wrong text does not enter
    // m_produced by way of the next line.
    QCOMPARE(produced, expected);
    m_produced.insert(produced);
    QVERIFY2(m_docs.quotedTexts.contains(produced),
             qPrintable(QStringLiteral("\"%1\" is not in docs/").arg(produced)));
}

void tst_ErrorTexts::everyDocumentedTextIsProduced()
{
    QStringList unknown;
    for (auto text = m_docs.quotedTexts.cbegin(); text != m_docs.quotedTexts.cend(); ++text) {
        // A text is accepted for either of two reasons: a row produced it, or the catalogue's
        // source contains it.
        if (!m_produced.contains(text.key()) && !m_catalogue.contains(text.key()))
            unknown.append(QStringLiteral("%1: \"%2\"").arg(text.value(), text.key()));
    }
    QVERIFY2(unknown.isEmpty(),
             qPrintable(QStringLiteral("texts in docs/ that the module does not produce:\n  ")
                        + unknown.join(QStringLiteral("\n  "))));
}

QString tst_ErrorTexts::produce(const QString &scenario)
{
    // The tests go from narrow to wide. Where several names share a beginning, the special cases
    // are compared first and the remaining ones fall through to the common prefix.
    if (scenario.startsWith(QLatin1String("serial port")))
        return serialPortError(scenario);
    if (scenario.startsWith(QLatin1String("network")))
        return networkError(scenario);
    if (scenario == QLatin1String("creating Devices")) {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral(CORVINA_IMPORT_DIR));
        QQmlComponent component(&engine);
        // The expected error comes from compiling this text; no object is created from the
        // component.
        component.setData("import Veltro.Corvina.Devices 1.0\nDevices {}\n", QUrl());
        // value(0) gives a default error with an empty description if the text compiled after all,
        // so the row fails on the comparison instead of reading past the list.
        return component.errors().value(0).description();
    }
    if (scenario == QLatin1String("beacon monitoring")) {
        BeaconDiscoveryAgent agent;
        agent.startMonitoringBeaconsInRegion(nullptr);
        return agent.error();
    }
    if (scenario == QLatin1String("Low Energy connect refused"))
        return lowEnergyConnectError();
    // Has to come before the plain "Low Energy" prefix, which would take these rows too. The name
    // ending in "not connected" asks for the write, the other one for the connect.
    if (scenario.startsWith(QLatin1String("Low Energy serial line")))
        return lowEnergySerialError(scenario.endsWith(QLatin1String("not connected")));
    // Two rows are left for this branch: the lost link gives true, the disconnect by the
    // application false.
    if (scenario.startsWith(QLatin1String("Low Energy")))
        return lowEnergyError(scenario == QLatin1String("Low Energy link lost"));
    if (scenario == QLatin1String("classic profile held by another program"))
        return classicProfileHeldError();
    if (scenario == QLatin1String("classic link held by another object"))
        return classicLinkHeldError();
    // "classic link held by another object" has this prefix too and is taken out above. Of the two
    // names left, the one ending in "pipe" gives true and the dropped write false.
    if (scenario.startsWith(QLatin1String("classic link")))
        return classicLinkError(scenario.endsWith(QLatin1String("pipe")));
    if (scenario.startsWith(QLatin1String("classic")))
        return classicConnectError(scenario == QLatin1String("classic connect refused"));
    // Nothing has to be changed for this state, hence the empty cause.
    if (scenario == QLatin1String("no paired device"))
        return discoveryError([] {}, QStringLiteral("No paired Bluetooth device was found"));
    if (scenario == QLatin1String("adapter powered off"))
        return discoveryError([this] { m_bed.setAdapterPowered(m_adapter, false); },
                              QStringLiteral("The Bluetooth adaptor is powered off, power it on "
                                             "before doing discovery"));
    if (scenario == QLatin1String("no adapter"))
        return discoveryError([this] { m_bed.removeAdapter(m_adapter); },
                              QStringLiteral("No Bluetooth adapter was found"));
    if (scenario == QLatin1String("BlueZ not running"))
        return discoveryError([this] { m_bed.stopBluez(); },
                              QStringLiteral("The Bluetooth service (BlueZ) is not running"));
    // Reached when a row was added without a branch for it; the row then fails with this text.
    return QStringLiteral("unknown scenario");
}

QString tst_ErrorTexts::serialPortError(const QString &scenario)
{
    if (scenario == QLatin1String("serial port declared in QML")) {
        SerialPortDevice device;
        device.setConnected(true);
        // Read with no wait in between, so this row and the next rely on setConnected() having set
        // the error by the time it returns.
        return device.error();
    }
    if (scenario == QLatin1String("serial port that does not exist")) {
        QScopedPointer<SerialPortDevice> device(
                SerialPortDevice::forPort(QStringLiteral("/dev/corvina-no-such-port"), 4800));
        device->setConnected(true);
        return device->error();
    }
    // Declared before the device, so the device is destroyed first and the pseudo-terminal
    // outlives it.
    PtyPair pty;
    QScopedPointer<SerialPortDevice> device(SerialPortDevice::forPort(pty.slavePath(), 4800));
    const bool whileReconnecting = scenario.endsWith(QLatin1String("reconnecting"));
    device->setKeepConnected(whileReconnecting);
    device->setConnected(true);
    // If the port could not be opened, the reason is more useful in the failed comparison than a
    // later timeout.
    if (!device->connected())
        return device->error();
    // Created after the connect, so it records only what the hang-up causes.
    QSignalSpy errors(device.data(), &Device::errorChanged);
    pty.closeMaster();
    if (!errors.wait())
        return QStringLiteral("no error after the hang-up");
    // The hang-up has already set an error of its own; the write now has to replace it with the
    // refusal, which is read straight away.
    if (whileReconnecting)
        device->setWriteData(QStringLiteral("$PCOR,1*00"));
    return device->error();
}

QString tst_ErrorTexts::networkError(const QString &scenario)
{
    if (scenario.endsWith(QLatin1String("in use"))) {
        UdpDevice holder(0, QStringLiteral("127.0.0.1"), QString());
        // A TCP server is used to learn a free port number. TCP and UDP ports are separate, so the
        // probe can go on listening while holder binds the same number for UDP. If the system
        // gives 40000, holder takes UDP 40000 and second then fails on it.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        holder.setPort(probe.serverPort());
        holder.setConnected(true);
        UdpDevice second(holder.port(), QStringLiteral("127.0.0.1"), QString());
        second.setConnected(true);
        // The result counts only if holder really has the port; otherwise its own error explains
        // why the scenario failed.
        return holder.connected() ? second.error() : holder.error();
    }
    // A port nothing listens on: taken from the system, then let go.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    // Has to be read before close(), because a server that is not listening reports port 0.
    const int closed = server.serverPort();
    server.close();
    QScopedPointer<TcpDevice> device;
    // The top-level domain "invalid" is reserved for names that do not resolve, so the outcome
    // does not depend on the network the test runs in.
    if (scenario.endsWith(QLatin1String("resolve")))
        device.reset(new TcpDevice(QStringLiteral("no-such-host.invalid"), 10110));
    else if (scenario.contains(QLatin1String("gpsd")))
        device.reset(new GpsdDevice(QStringLiteral("127.0.0.1"), closed));
    else
        device.reset(new TcpDevice(QStringLiteral("127.0.0.1"), closed));
    QSignalSpy errors(device.data(), &Device::errorChanged);
    device->setConnected(true);
    // wait() counts only signals that arrive after it is called, so this relies on the failure
    // being reported from the event loop and not inside setConnected().
    if (!errors.wait(10000))
        return QStringLiteral("no error");
    return device->error();
}

// The caller owns the returned device and has to check it for null, as both callers do.
Device *tst_ErrorTexts::sensorFromRecord()
{
    // An empty device path means the sensor has not been added yet, so it is added once however
    // many rows ask for it.
    if (m_sensor.device.isEmpty())
        m_sensor = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo"));
    const QString record = QStringLiteral("{\"deviceType\": \"BluetoothLE\", \"deviceName\": "
                                          "\"%1\", \"address\": {\"btAddress\": \"%2\"}}")
                                   .arg(m_sensor.name, m_sensor.address);
    return Device::fromJson(record);
}

QString tst_ErrorTexts::lowEnergyConnectError()
{
    QScopedPointer<Device> device(sensorFromRecord());
    if (!device)
        return QStringLiteral("no device from the record");
    // The refusal is set on the fake device, so it applies to whoever connects to it until it is
    // cleared below.
    m_bed.setConnectError(m_sensor.device, QStringLiteral("org.bluez.Error.Failed"),
                          QStringLiteral("Page Timeout"));
    QSignalSpy errors(device.data(), &Device::errorChanged);
    device->setConnected(true);
    const bool failed = errors.wait(10000);
    // Cleared before the result is looked at, so a timeout does not leave the shared sensor
    // refusing connects in the rows that follow.
    m_bed.setConnectError(m_sensor.device, QString(), QString());
    if (!failed)
        return QStringLiteral("no error");
    return device->error();
}

// The sensor as a serial line: it has no UART service.
QString tst_ErrorTexts::lowEnergySerialError(bool write)
{
    if (m_sensor.device.isEmpty())
        m_sensor = Peripheral::add(m_bed, m_adapter, QStringLiteral("Thermo"));
    QScopedPointer<Device> device(Device::fromJson(
            QStringLiteral("{\"deviceType\": \"BluetoothLESerial\", \"address\": "
                           "{\"btAddress\": \"%1\"}}")
                    .arg(m_sensor.address)));
    if (!device)
        return QStringLiteral("no device from the record");
    // No connect is attempted here: the refusal has to come from the write alone, and is read
    // without waiting.
    if (write) {
        device->setWriteData(QStringLiteral("$PCOR,1*00"));
        return device->error();
    }
    QSignalSpy errors(device.data(), &Device::errorChanged);
    device->setConnected(true);
    if (!errors.wait(30000))
        return QStringLiteral("no error");
    // The text alone is not enough; the device must also have given up the link it cannot use as a
    // serial line.
    return device->connected() ? QStringLiteral("still connected") : device->error();
}

// A record of a device BlueZ does not know, or of a paired one whose connect BlueZ refuses.
QString tst_ErrorTexts::classicConnectError(bool paired)
{
    // The address given to the fake below, as one 48-bit number with two hexadecimal digits to a
    // byte, so the final pair 14 is the lowest byte. arg() writes it into the record in decimal.
    const quint64 address = Q_UINT64_C(0x001A7DDA7114);
    QString path;
    // For the unknown device nothing is added and path stays empty, which later tells that there
    // is nothing to remove.
    if (paired) {
        path = m_bed.addDevice(m_adapter,
                               {{"Address", QStringLiteral("00:1A:7D:DA:71:14")},
                                {"Name", QStringLiteral("GPS receiver")},
                                {"Paired", true},
                                {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
        m_bed.setConnectProfileError(path, QStringLiteral("org.bluez.Error.Failed"),
                                     QStringLiteral("Host is down"));
    }
    const QString record = QStringLiteral("{\"deviceType\": \"Bluetooth\", \"deviceName\": "
                                          "\"GPS receiver\", \"address\": {\"sockAddr\": %1, "
                                          "\"classOfDevice\": 0}}")
                                   .arg(address);
    QScopedPointer<Device> device(Device::fromJson(record));
    if (!device)
        return QStringLiteral("no device from the record");
    QSignalSpy errors(device.data(), &Device::errorChanged);
    device->setConnected(true);
    const bool failed = errors.wait(10000);
    // Error and state are copied while the device exists, because it is destroyed before they are
    // judged.
    const QString error = device->error();
    const bool connected = device->connected();
    // Destroyed before the fake forgets its counterpart, so the removal cannot raise further
    // errors in a live object.
    device.reset();
    // Comes before the check for a timeout, so a failed row does not leave a paired device behind
    // for "no paired device".
    if (!path.isEmpty())
        m_bed.removeDevice(path);
    if (!failed)
        return QStringLiteral("no error");
    return connected ? QStringLiteral("still connected") : error;
}

QString tst_ErrorTexts::classicLinkError(bool handOverPipe)
{
    const QString path = m_bed.addDevice(m_adapter,
                                         {{"Address", QStringLiteral("00:1A:7D:DA:71:15")},
                                          {"Name", QStringLiteral("GPS receiver")},
                                          {"Paired", true},
                                          {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
    if (handOverPipe)
        m_bed.setHandOver(path, FakeBluez::HandOver::Pipe);
    const QString record = QStringLiteral("{\"deviceType\": \"Bluetooth\", \"deviceName\": "
                                          "\"GPS receiver\", \"address\": {\"sockAddr\": %1, "
                                          "\"classOfDevice\": 0}}")
                                   .arg(Q_UINT64_C(0x001A7DDA7115));
    QScopedPointer<Device> device(Device::fromJson(record));
    if (!device)
        return QStringLiteral("no device from the record");
    QSignalSpy errors(device.data(), &Device::errorChanged);
    device->setConnected(true);
    if (!handOverPipe) {
        // Once the link is up (a remote end waits), one write larger than the queue.
        if (!QTest::qWaitFor(
                    [&] {
                        // Both halves are needed: before the call has been made nothing is pending
                        // either, so only the recorded ConnectProfile call shows that it has been
                        // made and answered.
                        return !m_bed.isConnectProfilePending(path)
                                && m_bed.calls(path).contains("ConnectProfile "
                                                              + FakeBluez::serialPortUuid());
                    },
                    10000))
            return QStringLiteral("no link");
        const int remote = m_bed.takeRemoteEnd(path);
        // 1024 * 1024 + 1 is 1048577 characters, one byte each, and so one more than the 1048576
        // named in the expected text.
        device->setWriteData(QString(1024 * 1024 + 1, QLatin1Char('x')));
        // takeRemoteEnd() hands over a file descriptor, negative if there is none, which has to be
        // closed here.
        if (remote >= 0)
            ::close(remote);
    }
    // The dropped write may already have been reported inside setWriteData(). wait() would not
    // count that signal, so the recorded ones are looked at first.
    const bool failed = !errors.isEmpty() || errors.wait(10000);
    const QString error = device->error();
    device.reset();
    m_bed.removeDevice(path);
    return failed ? error : QStringLiteral("no error");
}

namespace {

const QString ClassicRecord = QStringLiteral(
        "{\"deviceType\": \"Bluetooth\", \"deviceName\": \"GPS receiver\", \"address\": "
        "{\"sockAddr\": %1, \"classOfDevice\": 0}}");

// The error that ends a connect of device, or why none came.
QString connectError(Device *device)
{
    QSignalSpy errors(device, &Device::errorChanged);
    device->setConnected(true);
    // The limit bounds each row that uses this helper; a silent device fails as "no error" instead
    // of blocking the run.
    if (!errors.wait(10000))
        return QStringLiteral("no error");
    return device->connected() ? QStringLiteral("still connected") : device->error();
}

} // namespace

QString tst_ErrorTexts::classicProfileHeldError()
{
    // A second connection from this same process stands in for the other program: on the bus it is
    // a separate peer with its own unique name.
    QDBusConnection other = QDBusConnection::connectToBus(m_bed.busAddress(), "holder");
    const auto profileManager = [](const QString &method) {
        return QDBusMessage::createMethodCall(QStringLiteral("org.bluez"),
                                              QStringLiteral("/org/bluez"),
                                              QStringLiteral("org.bluez.ProfileManager1"), method);
    };
    const QVariant path = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/example/spp")));
    // call() waits for the reply by default, so the profile is taken before the device tries to
    // connect.
    other.call(profileManager(QStringLiteral("RegisterProfile"))
               << path << FakeBluez::serialPortUuid() << QVariantMap());
    QScopedPointer<Device> device(
            Device::fromJson(ClassicRecord.arg(Q_UINT64_C(0x001A7DDA7114))));
    const QString error = device ? connectError(device.data()) : QStringLiteral("no device");
    // Given back whatever the outcome, because the classic rows after this one need the profile
    // for the application itself. The object path must be the one it was registered with.
    other.call(profileManager(QStringLiteral("UnregisterProfile")) << path);
    QDBusConnection::disconnectFromBus(QStringLiteral("holder"));
    return error;
}

// Two objects for one paired device: the second one's connect while the first is linked.
QString tst_ErrorTexts::classicLinkHeldError()
{
    const QString path = m_bed.addDevice(m_adapter,
                                         {{"Address", QStringLiteral("00:1A:7D:DA:71:15")},
                                          {"Name", QStringLiteral("GPS receiver")},
                                          {"Paired", true},
                                          {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
    const QString record = ClassicRecord.arg(Q_UINT64_C(0x001A7DDA7115));
    // Both objects come from the same record and so stand for the same Bluetooth address, which is
    // what makes the second connect collide.
    QScopedPointer<Device> first(Device::fromJson(record));
    QScopedPointer<Device> second(Device::fromJson(record));
    QString error = QStringLiteral("no devices");
    if (first && second) {
        first->setConnected(true);
        // A descriptor for the remote end shows that the first link has been handed over.
        // Connecting the second object earlier would not test a link already held.
        error = QTest::qWaitFor([&] { return m_bed.takeRemoteEnd(path) >= 0; }, 10000)
                ? connectError(second.data())
                : QStringLiteral("no link");
    }
    // Both objects go before the fake device does, on success and on failure alike.
    first.reset();
    second.reset();
    m_bed.removeDevice(path);
    return error;
}

QString tst_ErrorTexts::lowEnergyError(bool dropLink)
{
    QScopedPointer<Device> device(sensorFromRecord());
    if (!device)
        return QStringLiteral("no device from the record");
    // The string form of the signal is looked up in the object's real class at run time, so Device
    // itself need not declare connectCompleted().
    QSignalSpy completed(device.data(), SIGNAL(connectCompleted()));
    device->setConnected(true);
    if (!completed.wait(10000))
        return QStringLiteral("no connection");
    // Created once the link is up, so errors from the connect phase cannot be mistaken for the end
    // of the link.
    QSignalSpy errors(device.data(), &Device::errorChanged);
    if (dropLink)
        m_bed.dropLink(m_sensor.device);
    else
        device->setConnected(false);
    // A disconnect asked for sets the error at once, a lost link when it is reported.
    if (errors.isEmpty() && !errors.wait())
        return QStringLiteral("no error after the link ended");
    // An error while the device still claims to be connected would not be the documented
    // behaviour, so it is reported as a failure.
    if (device->connected())
        return QStringLiteral("still connected");
    return device->error();
}

// Runs discovery until its error is the one expected, or a while has passed; the searches report
// in turn, so other texts may come first.
QString tst_ErrorTexts::discoveryError(const std::function<void()> &cause, const QString &expected)
{
    // Comes before the agent is created, so its first search already meets the changed system.
    cause();
    DeviceDiscoveryAgent agent;
    agent.setRefreshInterval(20);
    QStringList seen;
    // The text is read at every change, because a later search replaces it and the expected one
    // may be visible only briefly.
    connect(&agent, &DeviceDiscoveryAgent::errorChanged, this, [&] { seen.append(agent.error()); });
    // Discovery never deletes what it announces.
    QList<QPointer<Device>> announced;
    connect(&agent, &DeviceDiscoveryAgent::deviceDiscovered, this, [&](Device *device) {
        if (device)
            announced.append(device);
    });
    agent.start();
    const bool found = QTest::qWaitFor([&] { return seen.contains(expected); }, 10000);
    // Discovery is stopped before the announced devices are deleted, so it is no longer searching
    // while they go.
    agent.stop();
    for (const QPointer<Device> &device : qAsConst(announced))
        delete device.data();
    // Every text that appeared counts as produced, including those of the other searches, not just
    // the expected one.
    for (const QString &text : qAsConst(seen))
        m_produced.insert(text);
    // On a timeout the texts that did come are joined, so the failed comparison shows what was
    // reported instead.
    return found ? expected : seen.join(QStringLiteral(" | "));
}

// A QCoreApplication supplies the event loop that the waits and D-Bus need; nothing here opens a
// window.
QTEST_GUILESS_MAIN(tst_ErrorTexts)
#include "tst_errortexts.moc"
