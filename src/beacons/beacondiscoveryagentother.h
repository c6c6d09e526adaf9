/*
 * A back end that does no work but keeps the agent usable: callers need no null check and learn of
 * the lack from supported() or the error.
 */
#ifndef BEACONDISCOVERYAGENTOTHER_H
#define BEACONDISCOVERYAGENTOTHER_H

#include "beacondiscoveryagentinterface.h"

// Back end for platforms without beacon support: every request reports that.
class BeaconDiscoveryAgentOther : public BeaconDiscoveryAgentInterface
{
    Q_OBJECT
public:
    explicit BeaconDiscoveryAgentOther(QObject *parent = nullptr);

    bool supported() const override;
    void startMonitoringBeaconsInRegion(BeaconRegion *beaconRegion) override;
    void stopMonitoringBeaconsInRegion(BeaconRegion *beaconRegion) override;
    void startRangingBeaconsInRegion(BeaconRegion *beaconRegion) override;
    void stopRangingBeaconsInRegion(BeaconRegion *beaconRegion) override;
    // Empty until the first request, since only reportUnsupported() sets the text.
    QString error() const override;

private:
    void reportUnsupported();
};

#endif // BEACONDISCOVERYAGENTOTHER_H
