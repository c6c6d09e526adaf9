/*
 * Passes requests for beacon regions on to a back end and the back end's signals on to its own
 * listeners. The start and stop calls, the support flag and the error text go straight through, so
 * the agent keeps no state besides the back end pointer. Two of the signals take a detour through
 * a method that logs them first.
 */
#include "beacondiscoveryagent.h"

#include "beacondiscoveryagentother.h"
#include "beaconregion.h"
#include "logging.h"

// The back end gets no parent, because the destructor below disposes of it.
BeaconDiscoveryAgent::BeaconDiscoveryAgent(QObject *parent)
    : BeaconDiscoveryAgent(new BeaconDiscoveryAgentOther, parent)
{
}

// The back end must not be null, as the calls below use it unchecked.
BeaconDiscoveryAgent::BeaconDiscoveryAgent(BeaconDiscoveryAgentInterface *backEnd, QObject *parent)
    : QObject(parent), m_backEnd(backEnd)
{
    // Signals connected to signals: the agent emits its own as soon as the back end does.
    connect(m_backEnd, &BeaconDiscoveryAgentInterface::enteredRegion, this,
            &BeaconDiscoveryAgent::enteredRegion);
    connect(m_backEnd, &BeaconDiscoveryAgentInterface::exitedRegion, this,
            &BeaconDiscoveryAgent::exitedRegion);
    connect(m_backEnd, &BeaconDiscoveryAgentInterface::beaconsInRegion, this,
            &BeaconDiscoveryAgent::onBeaconsInRegion);
    connect(m_backEnd, &BeaconDiscoveryAgentInterface::stateChangedForRegion, this,
            &BeaconDiscoveryAgent::onStateChangedForRegion);
    connect(m_backEnd, &BeaconDiscoveryAgentInterface::errorChanged, this,
            &BeaconDiscoveryAgent::errorChanged);
}

BeaconDiscoveryAgent::~BeaconDiscoveryAgent()
{
    // Deletion waits for the event loop, so a back end that is still in the middle of a call or a
    // signal can finish it.
    if (m_backEnd)
        m_backEnd->deleteLater();
}

bool BeaconDiscoveryAgent::supported() const
{
    return m_backEnd->supported();
}

QString BeaconDiscoveryAgent::error() const
{
    return m_backEnd->error();
}

void BeaconDiscoveryAgent::startMonitoringBeaconsInRegion(BeaconRegion *beaconRegion)
{
    m_backEnd->startMonitoringBeaconsInRegion(beaconRegion);
}

void BeaconDiscoveryAgent::stopMonitoringBeaconsInRegion(BeaconRegion *beaconRegion)
{
    m_backEnd->stopMonitoringBeaconsInRegion(beaconRegion);
}

void BeaconDiscoveryAgent::startRangingBeaconsInRegion(BeaconRegion *beaconRegion)
{
    m_backEnd->startRangingBeaconsInRegion(beaconRegion);
}

void BeaconDiscoveryAgent::stopRangingBeaconsInRegion(BeaconRegion *beaconRegion)
{
    m_backEnd->stopRangingBeaconsInRegion(beaconRegion);
}

void BeaconDiscoveryAgent::onBeaconsInRegion(BeaconRegion *beaconRegion,
                                             const QVariantList &beacons)
{
    qCDebug(lcBeaconDiscoveryAgent)
            << Q_FUNC_INFO << "beacons in region count: " << beacons.count();
    emit beaconsInRegion(beaconRegion, beacons);
}

void BeaconDiscoveryAgent::onStateChangedForRegion(BeaconRegion *beaconRegion,
                                                   BeaconDiscoveryAgent::State state)
{
    // A back end may report a region it no longer has.
    if (beaconRegion)
        qCDebug(lcBeaconDiscoveryAgent)
                << Q_FUNC_INFO << "state changed for region: " << beaconRegion->identifier();
    else
        qCDebug(lcBeaconDiscoveryAgent) << Q_FUNC_INFO << "state changed for region: "
                                        << "null region";
    // A null region is passed on as it is, so listeners have to check for it too.
    emit stateChangedForRegion(beaconRegion, state);
}
