/*
 * Checks what a discovery back end offers before and apart from any scan: default values, change
 * signals, the script callbacks for filtering and sorting, and the device list. No discovery is
 * started; the cases emit deviceDiscovered() themselves and deliver the posted calls by hand
 * before reading the list. The filter belongs to one back end, while the comparison function and
 * its engine are static state shared by all of them. A case that compares devices therefore sets
 * the comparison engine first.
 */
#include "devicediscoveryagentwindows.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A device without any I/O behind it. The cast of the null pointer picks the base constructor that
// takes a QIODevice, since a bare nullptr could match other overloads.
class FakeDevice : public Device
{
public:
    explicit FakeDevice(const QString &name, QObject *parent = nullptr)
        : Device(static_cast<QIODevice *>(nullptr), parent)
    {
        m_name = name;
    }

    QString name() const override { return m_name; }
};

} // namespace

class tst_DeviceDiscoveryAgentInterface : public QObject
{
    Q_OBJECT

private slots:
    void freshBackEnd();
    void changeSignals_data();
    void changeSignals();
    void propertyValueOfAbsentKey();
    void callbacksWithoutEngine();
    void scriptValuesOutliveTheirEngine();
    void sortCompareSharedByAllLists();
};

void tst_DeviceDiscoveryAgentInterface::freshBackEnd()
{
    DeviceDiscoveryAgentWindows backEnd;
    QCOMPARE(backEnd.refreshInterval(), 1000);
    QVERIFY(!backEnd.running());
    QCOMPARE(backEnd.properties(), QVariantMap());
    QVERIFY(backEnd.deviceFilter().isUndefined());
    QVERIFY(backEnd.sortCompare().isUndefined());
    QVERIFY(backEnd.error().isEmpty());
    // Two calls must give the same model, so that a caller may keep the pointer.
    QCOMPARE(backEnd.devices(), backEnd.devices());
}

void tst_DeviceDiscoveryAgentInterface::changeSignals_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("emitted");

    QTest::newRow("refreshInterval written twice with the same value emits each time")
            << "refreshInterval" << QByteArray(SIGNAL(refreshIntervalChanged())) << 2;
    QTest::newRow("deviceFilter set twice to one function emits once")
            << "deviceFilter" << QByteArray(SIGNAL(deviceFilterChanged())) << 1;
    QTest::newRow("sortCompare set twice to one function emits once")
            << "sortCompare" << QByteArray(SIGNAL(sortCompareChanged())) << 1;
    QTest::newRow("properties written twice with the same map emits each time")
            << "properties" << QByteArray(SIGNAL(propertiesChanged())) << 2;
    QTest::newRow("setPropertyValue twice with the same key and value emits once")
            << "propertyValue" << QByteArray(SIGNAL(propertiesChanged())) << 1;
}

// Runs one setter twice with an unchanged value and counts the signal. The setters fall into two
// kinds: those that emit on each write and those that compare first. For refreshInterval the value
// 1000 is also the initial one, so even the first write changes nothing and the count is still 2.
void tst_DeviceDiscoveryAgentInterface::changeSignals()
{
    QFETCH(QString, setter);
    QFETCH(QByteArray, signal);
    QFETCH(int, emitted);

    QQmlEngine engine;
    DeviceDiscoveryAgentWindows backEnd;
    const QJSValue function = engine.evaluate("(function () { return true })");
    // The spy takes the signal as the string made by SIGNAL(), which is why the data rows can
    // carry it as a QByteArray.
    QSignalSpy spy(&backEnd, signal.constData());
    for (int i = 0; i < 2; ++i) {
        if (setter == "refreshInterval")
            backEnd.setRefreshInterval(1000);
        else if (setter == "deviceFilter")
            backEnd.setDeviceFilter(function);
        else if (setter == "sortCompare")
            backEnd.setSortCompare(function);
        else if (setter == "properties")
            backEnd.setProperties({{"key", 1}});
        else
            backEnd.setPropertyValue("key", 1);
    }
    QCOMPARE(spy.count(), emitted);
}

void tst_DeviceDiscoveryAgentInterface::propertyValueOfAbsentKey()
{
    DeviceDiscoveryAgentWindows backEnd;
    backEnd.setPropertyValue("present", "yes");
    QCOMPARE(backEnd.propertyValue("present"), QVariant("yes"));
    // An absent key reads as an invalid QVariant, and the read must not add the key to the map.
    QVERIFY(!backEnd.propertyValue("absent").isValid());
    QVERIFY(!backEnd.properties().contains("absent"));
}

void tst_DeviceDiscoveryAgentInterface::callbacksWithoutEngine()
{
    QQmlEngine engine;
    DeviceDiscoveryAgentWindows backEnd;
    FakeDevice a("A");
    FakeDevice b("B");
    DeviceDiscoveryAgentInterface::setComparisonEngine(nullptr);
    backEnd.setSortCompare(engine.evaluate("(function (a, b) { return true })"));
    // The function would answer true, so false shows that it was not called: without a comparison
    // engine no device sorts before another.
    QVERIFY(!DeviceDiscoveryAgentInterface::compareDevices(&a, &b));

    backEnd.setDeviceFilter(engine.evaluate("(function (device) { return true })"));
    QVERIFY(!backEnd.filterDevice(&a).isValid());
    // A value that is not a function needs no engine: it applies to every device.
    backEnd.setDeviceFilter(true);
    QCOMPARE(backEnd.filterDevice(&a), QVariant(true));
    // A null filter gives an invalid result, the same as a function that cannot be called, and not
    // a false that would reject the device.
    backEnd.setDeviceFilter(QJSValue::NullValue);
    QVERIFY(!backEnd.filterDevice(&a).isValid());
}

void tst_DeviceDiscoveryAgentInterface::scriptValuesOutliveTheirEngine()
{
    DeviceDiscoveryAgentWindows backEnd;
    FakeDevice a("A");
    FakeDevice b("B");
    // A separate engine that stays alive through the case. The false from compareDevices() below
    // then comes from the lost function, not from a lost comparison engine.
    QQmlEngine comparisonEngine;
    DeviceDiscoveryAgentInterface::setComparisonEngine(&comparisonEngine);
    {
        QQmlEngine engine;
        backEnd.setEngine(&engine);
        backEnd.setDeviceFilter(engine.evaluate("(function (device) { return true })"));
        backEnd.setSortCompare(engine.evaluate("(function (a, b) { return true })"));
        QCOMPARE(backEnd.filterDevice(&a), QVariant(true));
    }
    // The engine has gone at the end of the block, and both callbacks now read as undefined
    // instead of as values tied to a dead engine.
    QVERIFY(backEnd.deviceFilter().isUndefined());
    QVERIFY(backEnd.sortCompare().isUndefined());
    QVERIFY(!backEnd.filterDevice(&a).isValid());
    QVERIFY(!DeviceDiscoveryAgentInterface::compareDevices(&a, &b));

    // With the filter gone every device is listed, in arrival order.
    DeviceListModel *model = backEnd.devices();
    emit backEnd.deviceDiscovered(&b);
    emit backEnd.deviceDiscovered(&a);
    // Delivers the calls posted to this thread without an event loop, so the list is up to date
    // when it is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // B was announced first and stays first; sorting by name would have put A on top.
    QCOMPARE(model->get(0), &b);
    QCOMPARE(model->get(1), &a);
}

void tst_DeviceDiscoveryAgentInterface::sortCompareSharedByAllLists()
{
    // Declared before the back ends and so destroyed after them, which keeps the functions they
    // hold valid for the whole case.
    QQmlEngine engine;
    DeviceDiscoveryAgentInterface::setComparisonEngine(&engine);
    DeviceDiscoveryAgentWindows first;
    DeviceDiscoveryAgentWindows second;
    FakeDevice a("A");
    FakeDevice b("B");
    FakeDevice c("C");
    DeviceListModel *model = first.devices();

    first.setSortCompare(engine.evaluate("(function (a, b) { return a.name < b.name })"));
    emit first.deviceDiscovered(&c);
    emit first.deviceDiscovered(&a);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(model->get(0), &a);

    // Set on the second back end, yet it governs the list of the first. That list holds A, C in
    // ascending order; when B arrives, the whole list is ordered anew to C, B, A, and B is not
    // merely slotted in.
    second.setSortCompare(engine.evaluate("(function (a, b) { return a.name > b.name })"));
    emit first.deviceDiscovered(&b);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(model->get(0), &c);
    QCOMPARE(model->get(1), &b);
    QCOMPARE(model->get(2), &a);
}

QTEST_GUILESS_MAIN(tst_DeviceDiscoveryAgentInterface)
#include "tst_devicediscoveryagentinterface.moc"
