/*
 * Defines what a beacon back end must offer to the agent that drives it. Requests arrive through
 * the virtual methods, and the back end answers through signals that match those of the agent.
 */
#ifndef BEACONDISCOVERYAGENTINTERFACE_H
#define BEACONDISCOVERYAGENTINTERFACE_H

#include "beacondiscoveryagent.h"

#include <QObject>
#include <QVariantList>

class BeaconRegion;

class BeaconDiscoveryAgentInterface : public QObject
{
    Q_OBJECT
public:
    explicit BeaconDiscoveryAgentInterface(QObject *parent = nullptr);

    virtual bool supported() const = 0;
    virtual void startMonitoringBeaconsInRegion(BeaconRegion *beaconRegion) = 0;
    virtual void stopMonitoringBeaconsInRegion(BeaconRegion *beaconRegion) = 0;
    virtual void startRangingBeaconsInRegion(BeaconRegion *beaconRegion) = 0;
    virtual void stopRangingBeaconsInRegion(BeaconRegion *beaconRegion) = 0;
    virtual QString error() const = 0;
    // Only stores the text. An implementation emits errorChanged() itself afterwards, or readers
    // of the error property do not notice.
    virtual void setError(const QString &error);

signals:
    void errorChanged();
    void enteredRegion(BeaconRegion *beaconRegion);
    void exitedRegion(BeaconRegion *beaconRegion);
    void stateChangedForRegion(BeaconRegion *beaconRegion, BeaconDiscoveryAgent::State state);
    void beaconsInRegion(BeaconRegion *beaconRegion, QVariantList beacons);

protected:
    // Written by setError(); an implementation returns it from its own error().
    QString m_error;
};

#endif // BEACONDISCOVERYAGENTINTERFACE_H
