/*
 * Checks that BeaconDiscoveryAgent passes on what its back end reports. The test emits a signal on
 * a stub back end, and a spy on the agent must see the same arguments while the log receives a
 * matching debug message. Both relays run with a real region and with a null one, because a back
 * end may report either.
 */
#include "beacondiscoveryagent.h"
#include "beacondiscoveryagentinterface.h"
#include "beaconregion.h"
#include "logcapture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A back end of a platform with beacon support, driven by the test.
class ReportingBackEnd : public BeaconDiscoveryAgentInterface
{
public:
    bool supported() const override { return true; }
    // Starting and stopping do nothing, because the tests emit the back end's signals themselves.
    void startMonitoringBeaconsInRegion(BeaconRegion *) override { }
    void stopMonitoringBeaconsInRegion(BeaconRegion *) override { }
    void startRangingBeaconsInRegion(BeaconRegion *) override { }
    void stopRangingBeaconsInRegion(BeaconRegion *) override { }
    QString error() const override { return m_error; }
};

const QString Category = QStringLiteral("Veltro.Corvina.Devices.BeaconDiscoveryAgent");

} // namespace

class tst_BeaconDiscoveryAgent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void relaysStateChange_data();
    void relaysStateChange();
    void relaysBeacons_data();
    void relaysBeacons();
};

void tst_BeaconDiscoveryAgent::initTestCase()
{
    // As the plugin registers them, so the spies can hold the signals' arguments.
    qRegisterMetaType<BeaconRegion *>();
    // Registered under its qualified name too, since a signal's argument types are looked up by
    // the text in its declaration.
    qRegisterMetaType<BeaconDiscoveryAgent::State>("BeaconDiscoveryAgent::State");
}

void tst_BeaconDiscoveryAgent::relaysStateChange_data()
{
    QTest::addColumn<bool>("withRegion");
    QTest::addColumn<QString>("logged");

    // The double space after the colon and the quotes around the identifier are part of the text
    // that is compared.
    QTest::newRow("a region is logged by its identifier")
            << true << QStringLiteral("state changed for region:  \"north gate\"");
    QTest::newRow("a null region from the back end is logged as such")
            << false << QStringLiteral("state changed for region:  null region");
}

void tst_BeaconDiscoveryAgent::relaysStateChange()
{
    QFETCH(bool, withRegion);
    QFETCH(QString, logged);

    // The raw pointer is kept so that the test can still emit through the back end after handing
    // it to the agent.
    auto *backEnd = new ReportingBackEnd;
    BeaconDiscoveryAgent agent(backEnd);
    BeaconRegion region;
    region.setIdentifier(QStringLiteral("north gate"));
    BeaconRegion *reported = withRegion ? &region : nullptr;
    QSignalSpy spy(&agent, &BeaconDiscoveryAgent::stateChangedForRegion);
    LogCapture log;

    // The spy is read right after this line without running the event loop, so the agent has to
    // relay synchronously.
    emit backEnd->stateChangedForRegion(reported, BeaconDiscoveryAgent::Inside);

    QCOMPARE(spy.count(), 1);
    // The first index picks the emission, the second the argument.
    QCOMPARE(spy.at(0).at(0).value<BeaconRegion *>(), reported);
    QCOMPARE(spy.at(0).at(1).value<BeaconDiscoveryAgent::State>(), BeaconDiscoveryAgent::Inside);
    // The message starts with the slot's full signature, so renaming the slot or changing its
    // parameters breaks this check.
    QVERIFY(log.contains(QtDebugMsg,
                         QStringLiteral("void BeaconDiscoveryAgent::onStateChangedForRegion("
                                        "BeaconRegion*, State) ")
                                 + logged,
                         Category));
}

void tst_BeaconDiscoveryAgent::relaysBeacons_data()
{
    QTest::addColumn<bool>("withRegion");

    QTest::newRow("a region") << true;
    QTest::newRow("a null region from the back end") << false;
}

void tst_BeaconDiscoveryAgent::relaysBeacons()
{
    QFETCH(bool, withRegion);

    auto *backEnd = new ReportingBackEnd;
    BeaconDiscoveryAgent agent(backEnd);
    BeaconRegion region;
    BeaconRegion *reported = withRegion ? &region : nullptr;
    QSignalSpy spy(&agent, &BeaconDiscoveryAgent::beaconsInRegion);
    LogCapture log;

    // Only the number of entries is checked, so two empty JSON objects will do.
    emit backEnd->beaconsInRegion(reported, {QStringLiteral("{}"), QStringLiteral("{}")});

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<BeaconRegion *>(), reported);
    QCOMPARE(spy.at(0).at(1).toList().size(), 2);
    // The message carries the count and not the region, so both rows expect the same text.
    QVERIFY(log.contains(QtDebugMsg,
                         QStringLiteral("void BeaconDiscoveryAgent::onBeaconsInRegion("
                                        "BeaconRegion*, const QVariantList&) beacons in region "
                                        "count:  2"),
                         Category));
}

QTEST_GUILESS_MAIN(tst_BeaconDiscoveryAgent)
#include "tst_beacondiscoveryagent.moc"
