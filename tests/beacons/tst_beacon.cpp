/*
 * Checks the JSON that a Beacon produces, once from filled-in data and once from a
 * default-constructed object. The filled case looks at the raw text for key order and number
 * format, which parsing would lose, and then at the parsed object for types and values.
 */
#include "beacon.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class tst_Beacon : public QObject
{
    Q_OBJECT

private slots:
    void json();
    void defaultBeacon();
};

void tst_Beacon::json()
{
    Beacon::Data data;
    data.uuid = QStringLiteral("f7826da6-4fa2-4e98-8024-bc5b71e0893e");
    data.majorNumber = QStringLiteral("1");
    data.minorNumber = QStringLiteral("2");
    data.distance = 1.5;
    data.rssi = -60;
    data.txPower = -59;
    data.name = QStringLiteral("Kontakt");
    data.address = QStringLiteral("C4:7C:8D:6A:12:34");
    const Beacon beacon(data);

    const QString text = beacon.json();
    // A line break and four spaces after the brace are the indented form of QJsonDocument; the
    // compact form would begin with the key at once.
    QVERIFY2(text.startsWith(QLatin1String("{\n    \"")), qPrintable(text));
    const QStringList keys
            = {"beaconAddress", "beaconDistance", "beaconMajor", "beaconMinor", "beaconName",
               "beaconRssi",    "beaconTxPower",  "beaconType",  "beaconUuid"};
    // Starting at -1 allows the first key at any index. A missing key also fails, since indexOf()
    // then returns -1, which is never greater than position.
    int position = -1;
    for (const QString &key : keys) {
        const int at = text.indexOf(QLatin1Char('"') + key + QLatin1Char('"'));
        QVERIFY2(at > position, qPrintable(key));
        position = at;
    }

    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(object.keys(), keys);
    QCOMPARE(object.value("beaconType").toString(), QStringLiteral("iBeacon"));
    QCOMPARE(object.value("beaconName").toString(), data.name);
    QCOMPARE(object.value("beaconAddress").toString(), data.address);
    QCOMPARE(object.value("beaconUuid").toString(), data.uuid);
    // The numbers must be written as JSON strings, so the type is checked apart from the value.
    QVERIFY(object.value("beaconMajor").isString());
    QCOMPARE(object.value("beaconMajor").toString(), QStringLiteral("1"));
    QVERIFY(object.value("beaconMinor").isString());
    QCOMPARE(object.value("beaconMinor").toString(), QStringLiteral("2"));
    QCOMPARE(object.value("beaconDistance").toDouble(), 1.5);
    QVERIFY(text.contains(QLatin1String("\"beaconRssi\": -60,")));
    QVERIFY(text.contains(QLatin1String("\"beaconTxPower\": -59,")));

    QCOMPARE(beacon.uuid(), data.uuid);
    QCOMPARE(beacon.distance(), 1.5);
    QCOMPARE(beacon.rssi(), -60);
    QCOMPARE(beacon.txPower(), -59);
}

void tst_Beacon::defaultBeacon()
{
    const Beacon beacon;
    const QJsonObject object = QJsonDocument::fromJson(beacon.json().toUtf8()).object();
    QCOMPARE(object.size(), 9);
    QCOMPARE(object.value("beaconType").toString(), QStringLiteral("iBeacon"));
    QCOMPARE(object.value("beaconMajor").toString(), QString());
    // The fallback of -1 would show up if the key were missing or not a number, so 0 must really
    // be in the JSON.
    QCOMPARE(object.value("beaconRssi").toInt(-1), 0);
}

QTEST_GUILESS_MAIN(tst_Beacon)
#include "tst_beacon.moc"
