/*
 * Answers each start or stop request with the same error and never touches the region it is given,
 * so a null region does no harm.
 */
#include "beacondiscoveryagentother.h"

#include "messages.h"

BeaconDiscoveryAgentOther::BeaconDiscoveryAgentOther(QObject *parent)
    : BeaconDiscoveryAgentInterface(parent)
{
}

bool BeaconDiscoveryAgentOther::supported() const
{
    return false;
}

void BeaconDiscoveryAgentOther::startMonitoringBeaconsInRegion(BeaconRegion *)
{
    reportUnsupported();
}

void BeaconDiscoveryAgentOther::stopMonitoringBeaconsInRegion(BeaconRegion *)
{
    reportUnsupported();
}

void BeaconDiscoveryAgentOther::startRangingBeaconsInRegion(BeaconRegion *)
{
    reportUnsupported();
}

void BeaconDiscoveryAgentOther::stopRangingBeaconsInRegion(BeaconRegion *)
{
    reportUnsupported();
}

QString BeaconDiscoveryAgentOther::error() const
{
    return m_error;
}

// The text is set before the signal, so a listener that reads error() in response gets the new
// one. The signal is repeated with each request.
void BeaconDiscoveryAgentOther::reportUnsupported()
{
    setError(Messages::BeaconsUnsupported);
    emit errorChanged();
}
