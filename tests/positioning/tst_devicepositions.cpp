#include "device.h"
#include "fakebluez.h"
#include "ptypair.h"
#include "qtcompat.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QGeoSatelliteInfoSource>
#include <QNmeaPositionInfoSource>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

// The fixes of a stream, each the sentences of one time, with CR LF line ends.
QList<QByteArray> fixesOf(const QByteArray &stream)
{
    QList<QByteArray> fixes;
    for (const QByteArray &line : stream.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith("$GPRMC") || line.startsWith("$GNRMC") || fixes.isEmpty())
            fixes.append(QByteArray());
        fixes.last() += line.trimmed() + "\r\n";
    }
    return fixes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// Every field of a position that Qt's NMEA source fills, as text that a comparison shows.
QString describe(const QGeoPositionInfo &info)
{
    const QGeoCoordinate coordinate = info.coordinate();
    QStringList fields {info.timestamp().toString(Qt::ISODateWithMs),
                        number(coordinate.latitude()), number(coordinate.longitude()),
                        number(coordinate.altitude())};
    const QGeoPositionInfo::Attribute attributes[] = {
        QGeoPositionInfo::Direction,          QGeoPositionInfo::GroundSpeed,
        QGeoPositionInfo::VerticalSpeed,      QGeoPositionInfo::MagneticVariation,
        QGeoPositionInfo::HorizontalAccuracy, QGeoPositionInfo::VerticalAccuracy};
    for (const QGeoPositionInfo::Attribute attribute : attributes)
        fields.append(info.hasAttribute(attribute) ? number(info.attribute(attribute))
                                                   : QStringLiteral("-"));
    return fields.join(QLatin1Char(' '));
}

// Qt's own NMEA plugin on a serial port: serialnmea on Qt 5, nmea on Qt 6.
QGeoPositionInfoSource *qtNmeaSource(const QString &port)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QGeoPositionInfoSource::createSource(
            QStringLiteral("nmea"), {{QStringLiteral("nmea.source"), "serial:" + port}}, nullptr);
#else
    return QGeoPositionInfoSource::createSource(
            QStringLiteral("serialnmea"), {{QStringLiteral("serialnmea.serial_port"), port}},
            nullptr);
#endif
}

QGeoPositionInfoSource *corvinaSource(const QVariantMap &parameters)
{
    return QGeoPositionInfoSource::createSource(QStringLiteral("corvina"), parameters, nullptr);
}

QString recordText(const QVariantMap &record)
{
    return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(record)).toJson(QJsonDocument::Compact));
}

// What a source emits, described.
class Positions : public QObject
{
public:
    explicit Positions(QGeoPositionInfoSource *source)
    {
        connect(source, &QGeoPositionInfoSource::positionUpdated, this,
                [this](const QGeoPositionInfo &info) { described.append(describe(info)); });
    }

    QString lastTime() const
    {
        return described.isEmpty() ? QString() : described.last().section(QLatin1Char(' '), 0, 0);
    }

    QStringList described;
};

// The satellites a source reports, in view and in use, described.
class Satellites : public QObject
{
public:
    explicit Satellites(QGeoSatelliteInfoSource *source)
    {
        connect(source, &QGeoSatelliteInfoSource::satellitesInViewUpdated, this,
                [this](const QList<QGeoSatelliteInfo> &satellites) {
                    described.append("in view " + describe(satellites));
                });
        connect(source, &QGeoSatelliteInfoSource::satellitesInUseUpdated, this,
                [this](const QList<QGeoSatelliteInfo> &satellites) {
                    described.append("in use " + describe(satellites));
                });
    }

    QStringList described;

private:
    static QString describe(const QList<QGeoSatelliteInfo> &satellites)
    {
        QStringList each;
        for (const QGeoSatelliteInfo &satellite : satellites)
            each.append(QStringLiteral("%1/%2 %3 dB %4/%5")
                                .arg(satellite.satelliteSystem())
                                .arg(satellite.satelliteIdentifier())
                                .arg(satellite.signalStrength())
                                .arg(number(satellite.attribute(QGeoSatelliteInfo::Elevation)),
                                     number(satellite.attribute(QGeoSatelliteInfo::Azimuth))));
        return each.join(QLatin1String(", "));
    }
};

// The errors a source emits (Qt 5 registers no meta-type for them, which QSignalSpy needs).
class Errors : public QObject
{
public:
    explicit Errors(QGeoPositionInfoSource *source)
    {
        connect(source, QtCompat::errorOccurred<QGeoPositionInfoSource>(), this,
                [this](QGeoPositionInfoSource::Error error) { errors.append(error); });
    }

    QList<QGeoPositionInfoSource::Error> errors;
};

// The receiver's end of the link a device of the plugin reads.
class FarEnd
{
public:
    virtual ~FarEnd() = default;
    virtual QVariantMap record() const = 0;
    // Once the device's link has come (its connect is the plugin's).
    virtual bool linked() { return true; }
    virtual bool write(const QByteArray &bytes) = 0;
};

class SerialEnd : public FarEnd
{
public:
    QVariantMap record() const override
    {
        return {{"deviceType", "SerialPort"},
                {"address", QVariantMap {{"deviceComPort", m_pty.slavePath()}}}};
    }
    bool write(const QByteArray &bytes) override { return m_pty.write(bytes); }
    void hangUp() { m_pty.closeMaster(); }

private:
    PtyPair m_pty;
};

class BluetoothEnd : public FarEnd
{
public:
    BluetoothEnd(FakeBluez &bed, const QString &device) : m_bed(bed), m_device(device) { }
    ~BluetoothEnd() override
    {
        if (m_remote >= 0)
            ::close(m_remote);
    }

    QVariantMap record() const override
    {
        // 00:1A:7D:DA:71:13, as the device's toJson() writes it.
        return {{"deviceType", "Bluetooth"},
                {"deviceName", "GPS receiver"},
                {"address", QVariantMap {{"sockAddr", 113780617491LL}, {"classOfDevice", 7936}}}};
    }
    bool linked() override
    {
        if (m_remote < 0 && !m_bed.isConnectProfilePending(m_device))
            m_remote = m_bed.takeRemoteEnd(m_device);
        return m_remote >= 0;
    }
    bool write(const QByteArray &bytes) override
    {
        return ::write(m_remote, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

private:
    FakeBluez &m_bed;
    QString m_device;
    int m_remote = -1;
};

class TcpEnd : public FarEnd
{
public:
    TcpEnd() { m_server.listen(QHostAddress::LocalHost); }

    QVariantMap record() const override
    {
        return {{"deviceType", "Tcp"},
                {"address", QVariantMap {{"deviceHost", "127.0.0.1"},
                                         {"devicePort", m_server.serverPort()}}}};
    }
    bool linked() override
    {
        if (!m_client && m_server.hasPendingConnections())
            m_client = m_server.nextPendingConnection();
        return m_client;
    }
    bool write(const QByteArray &bytes) override
    {
        return m_client->write(bytes) == bytes.size() && m_client->flush();
    }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
};

} // namespace

// Positions from the plugin's devices beside those of Qt's own NMEA plugin on a serial port, for
// the same stream: the plugin hands the sentences to Qt's NMEA source, which must see them as
// Qt's plugin does, whatever the kind of the device.
class tst_DevicePositions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsQtsNmeaPlugin_data();
    void sameAsQtsNmeaPlugin();
    void satellitesAsQtsNmeaPlugin();
    void noSourceWithoutADevice_data();
    void noSourceWithoutADevice();
    void unreachedDeviceIsAccessError_data();
    void unreachedDeviceIsAccessError();
    void endedLinkIsClosedError();
    void serialPortDeviceIsShared_data();
    void serialPortDeviceIsShared();
    void requestedUpdateOpensTheLink();

private:
    FakeBluez m_bed;
    QString m_receiver;
    QList<QByteArray> m_fixes;
};

void tst_DevicePositions::initTestCase()
{
    // Qt Positioning hides the plugins it marks untestable, its NMEA plugin among them, from a
    // process that Qt Test runs; it reads this once, at the first look for plugins.
    qunsetenv("QT_QTESTLIB_RUNNING");
    QVERIFY(m_bed.start());
    const QString adapter = m_bed.addAdapter();
    m_receiver = m_bed.addDevice(adapter, {{"Address", QStringLiteral("00:1A:7D:DA:71:13")},
                                           {"Name", QStringLiteral("GPS receiver")},
                                           {"Class", 0x1f00},
                                           {"Paired", true},
                                           {"UUIDs", QStringList {FakeBluez::serialPortUuid()}}});
    QVERIFY(!m_receiver.isEmpty());
    // The start of the recording, a receiver finding its fix, then fixes with every field.
    m_fixes = fixesOf(readFile(QStringLiteral(CORVINA_RECORDING))).mid(0, 40)
            + fixesOf(readFile(QFINDTESTDATA("accuracy.nmea")));
    QCOMPARE(m_fixes.size(), 45);
}

void tst_DevicePositions::sameAsQtsNmeaPlugin_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("serial port") << "serial port";
    QTest::newRow("classic Bluetooth") << "classic Bluetooth";
    QTest::newRow("TCP") << "TCP";
}

void tst_DevicePositions::sameAsQtsNmeaPlugin()
{
    QFETCH(QString, kind);
    PtyPair qtPort;
    std::unique_ptr<QGeoPositionInfoSource> qt(qtNmeaSource(qtPort.slavePath()));
    QVERIFY(qt);
    // Accuracy comes from the dilutions of precision and the receiver's range error.
    const double rangeError = 4.5;
    qobject_cast<QNmeaPositionInfoSource *>(qt.get())->setUserEquivalentRangeError(rangeError);
    std::unique_ptr<FarEnd> end;
    if (kind == QLatin1String("serial port"))
        end = std::make_unique<SerialEnd>();
    else if (kind == QLatin1String("classic Bluetooth"))
        end = std::make_unique<BluetoothEnd>(m_bed, m_receiver);
    else
        end = std::make_unique<TcpEnd>();
    std::unique_ptr<QGeoPositionInfoSource> ours(
            corvinaSource({{"corvina.record", recordText(end->record())},
                           {"corvina.userEquivalentRangeError", rangeError}}));
    QVERIFY(ours);
    QCOMPARE(ours->sourceName(), QStringLiteral("corvina"));

    Positions fromQt(qt.get());
    Positions fromOurs(ours.get());
    Errors errors(ours.get());
    qt->startUpdates();
    ours->startUpdates();
    QTRY_VERIFY(end->linked());
    // A fix at a time to both, each taken before the next: a terminal holds only a few.
    for (const QByteArray &fix : qAsConst(m_fixes)) {
        QVERIFY(qtPort.write(fix));
        QVERIFY(end->write(fix));
        QCoreApplication::processEvents();
    }
    // The last fix goes out once nothing more came for Qt's push delay.
    const QString last = QStringLiteral("2027-01-05T08:00:04.000Z");
    QTRY_COMPARE_WITH_TIMEOUT(fromQt.lastTime(), last, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(fromOurs.lastTime(), last, 20000);

    QCOMPARE(fromOurs.described, fromQt.described);
    // A link made in the background (TCP) is no error while it is made.
    QCOMPARE(errors.errors, QList<QGeoPositionInfoSource::Error>());
    QCOMPARE(describe(ours->lastKnownPosition()), describe(qt->lastKnownPosition()));
    // The fixes with a position, from the recording's first with one; the accuracies were
    // among what was compared.
    QCOMPARE(fromQt.described.size(), 38 + 5);
    QVERIFY2(!fromQt.described.last().contains(QLatin1String("nan")),
             qPrintable(fromQt.described.last()));
}

void tst_DevicePositions::satellitesAsQtsNmeaPlugin()
{
    SerialEnd end;
    std::unique_ptr<QGeoSatelliteInfoSource> ours(QGeoSatelliteInfoSource::createSource(
            QStringLiteral("corvina"), {{"corvina.record", recordText(end.record())}}, nullptr));
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 has no NMEA satellite source outside its own plugin.
    QVERIFY(!ours);
#else
    QVERIFY(ours);
    PtyPair qtPort;
    std::unique_ptr<QGeoSatelliteInfoSource> qt(QGeoSatelliteInfoSource::createSource(
            QStringLiteral("nmea"), {{QStringLiteral("nmea.source"), "serial:" + qtPort.slavePath()}},
            nullptr));
    QVERIFY(qt);
    Satellites fromQt(qt.get());
    Satellites fromOurs(ours.get());
    qt->startUpdates();
    ours->startUpdates();
    for (const QByteArray &fix : qAsConst(m_fixes)) {
        QVERIFY(qtPort.write(fix));
        QVERIFY(end.write(fix));
        QCoreApplication::processEvents();
    }
    // Each fix of the recording has its satellites in view, and all but the first two (before
    // the fix) those in use.
    QTRY_COMPARE_WITH_TIMEOUT(fromQt.described.size(), 40 + 38, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(fromOurs.described, fromQt.described, 20000);
#endif
}

void tst_DevicePositions::noSourceWithoutADevice_data()
{
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QString>("warning");

    QTest::newRow("no record")
            << QVariantMap()
            << "DeviceFeed: no device: give its record, JSON.stringify(device.toJson()), as the "
               "parameter corvina.record";
    QTest::newRow("not JSON") << QVariantMap {{"corvina.record", "{deviceType"}}
                              << "DeviceFeed: corvina.record is no device record: {deviceType";
    const QString modem = R"({"deviceType":"Modem","address":{}})";
    QTest::newRow("unknown kind") << QVariantMap {{"corvina.record", modem}}
                                  << "DeviceFeed: corvina.record is no device record: " + modem;
    // A record the application passed as the object toJson() returns, not as its text.
    const QVariantMap nameless {{"deviceType", "Bluetooth"},
                                {"address", QVariantMap {{"sockAddr", 1}}}};
    QTest::newRow("Bluetooth record without a name, as an object")
            << QVariantMap {{"corvina.record", nameless}}
            << "DeviceFeed: corvina.record is no device record: " + recordText(nameless);
}

void tst_DevicePositions::noSourceWithoutADevice()
{
    QFETCH(QVariantMap, parameters);
    QFETCH(QString, warning);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    std::unique_ptr<QGeoPositionInfoSource> source(corvinaSource(parameters));
    QVERIFY(!source);
}

void tst_DevicePositions::unreachedDeviceIsAccessError_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QString>("critical");
    // Fails as the connect is asked for.
    QTest::newRow("serial port that does not open")
            << QVariantMap {{"deviceType", "SerialPort"},
                            {"address", QVariantMap {{"deviceComPort", "/dev/corvina-no-port"}}}}
            << "Failed to open";
    // Connects in the background, and fails there.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    QTest::newRow("TCP port nothing listens on")
            << QVariantMap {{"deviceType", "Tcp"},
                            {"address", QVariantMap {{"deviceHost", "127.0.0.1"},
                                                     {"devicePort", port}}}}
            << QString();
}

void tst_DevicePositions::unreachedDeviceIsAccessError()
{
    QFETCH(QVariantMap, record);
    QFETCH(QString, critical);
    std::unique_ptr<QGeoPositionInfoSource> source(corvinaSource(
            {{"corvina.record", recordText(record)}, {"corvina.keepConnected", false}}));
    QVERIFY(source);
    QCOMPARE(source->error(), QGeoPositionInfoSource::NoError);
    Errors errors(source.get());
    if (!critical.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(critical));
    source->startUpdates();
    using Errors = QList<QGeoPositionInfoSource::Error>;
    QTRY_COMPARE(errors.errors, Errors {QGeoPositionInfoSource::AccessError});
    QCOMPARE(source->error(), QGeoPositionInfoSource::AccessError);

    // Asked again, the device is tried again, and fails again.
    source->stopUpdates();
    if (!critical.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(critical));
    source->startUpdates();
    QTRY_COMPARE(errors.errors.size(), 2);
    QCOMPARE(errors.errors.last(), QGeoPositionInfoSource::AccessError);
}

void tst_DevicePositions::endedLinkIsClosedError()
{
    SerialEnd end;
    std::unique_ptr<QGeoPositionInfoSource> source(
            corvinaSource({{"corvina.record", recordText(end.record())}}));
    QVERIFY(source);
    Positions positions(source.get());
    Errors errors(source.get());
    source->startUpdates();
    for (const QByteArray &fix : m_fixes.mid(2, 3))
        QVERIFY(end.write(fix));
    QTRY_COMPARE(positions.described.size(), 2);
    QVERIFY(errors.errors.isEmpty());

    end.hangUp();
    using Errors = QList<QGeoPositionInfoSource::Error>;
    QTRY_COMPARE(errors.errors, Errors {QGeoPositionInfoSource::ClosedError});
    QCOMPARE(source->error(), QGeoPositionInfoSource::ClosedError);
}

void tst_DevicePositions::serialPortDeviceIsShared_data()
{
    QTest::addColumn<bool>("openedByApplication");
    QTest::newRow("connected by the application") << true;
    QTest::newRow("connected by the plugin") << false;
}

// A serial port has one device in the process: the plugin reads the application's, and leaves it
// as it found it.
void tst_DevicePositions::serialPortDeviceIsShared()
{
    QFETCH(bool, openedByApplication);
    SerialEnd end;
    const QString record = recordText(end.record());
    Device *application = Device::fromJson(record);
    QVERIFY(application);
    if (openedByApplication)
        application->setConnected(true);

    std::unique_ptr<QGeoPositionInfoSource> source(corvinaSource({{"corvina.record", record}}));
    QVERIFY(source);
    Positions positions(source.get());
    source->startUpdates();
    QVERIFY(application->connected());
    for (const QByteArray &fix : m_fixes.mid(2, 3))
        QVERIFY(end.write(fix));
    QTRY_COMPARE(positions.described.size(), 2);
    source.reset();
    QCOMPARE(application->connected(), openedByApplication);
    application->setConnected(false);
}

void tst_DevicePositions::requestedUpdateOpensTheLink()
{
    SerialEnd end;
    std::unique_ptr<QGeoPositionInfoSource> source(
            corvinaSource({{"corvina.record", recordText(end.record())}}));
    QVERIFY(source);
    Positions positions(source.get());
    source->requestUpdate(30000);
    for (const QByteArray &fix : m_fixes.mid(2, 3))
        QVERIFY(end.write(fix));
    QTRY_VERIFY(!positions.described.isEmpty());
    QCOMPARE(positions.described.first().section(QLatin1Char(' '), 0, 0),
             QStringLiteral("2024-03-14T12:00:02.000Z"));
}

QTEST_GUILESS_MAIN(tst_DevicePositions)
#include "tst_devicepositions.moc"
