/*
 * Gives QML one object for monitoring and ranging beacon regions. Requests go in through the start
 * and stop calls, each with a BeaconRegion, and results come out as signals that carry the region,
 * so a handler can tell which one is meant. The platform's part sits behind the back end pointer.
 */
#ifndef BEACONDISCOVERYAGENT_H
#define BEACONDISCOVERYAGENT_H

#include "beaconregion.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>

// A forward declaration is enough for the pointer below and keeps the back end's definition out of
// this header.
class BeaconDiscoveryAgentInterface;

class BeaconDiscoveryAgent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool supported READ supported CONSTANT)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    // Unknown is -1, which counts as true in a QML condition, so compare with Inside rather than
    // testing the bare value.
    enum State { Unknown = -1, Outside = 0, Inside = 1 };
    Q_ENUM(State)

    explicit BeaconDiscoveryAgent(QObject *parent = nullptr);
    // Over the given back end, which it takes over; the default is the unsupported one.
    explicit BeaconDiscoveryAgent(BeaconDiscoveryAgentInterface *backEnd,
                                  QObject *parent = nullptr);
    ~BeaconDiscoveryAgent() override;

    bool supported() const;
    QString error() const;

    Q_INVOKABLE void startMonitoringBeaconsInRegion(BeaconRegion *beaconRegion);
    Q_INVOKABLE void stopMonitoringBeaconsInRegion(BeaconRegion *beaconRegion);
    Q_INVOKABLE void startRangingBeaconsInRegion(BeaconRegion *beaconRegion);
    Q_INVOKABLE void stopRangingBeaconsInRegion(BeaconRegion *beaconRegion);

signals:
    void errorChanged();
    void enteredRegion(BeaconRegion *beaconRegion);
    void exitedRegion(BeaconRegion *beaconRegion);
    // The state type is written with its class because moc records signal parameters as text, and
    // string-based lookups need the qualified name.
    void stateChangedForRegion(BeaconRegion *beaconRegion, BeaconDiscoveryAgent::State state);
    void beaconsInRegion(BeaconRegion *beaconRegion, QVariantList beacons);

private:
    void onBeaconsInRegion(BeaconRegion *beaconRegion, const QVariantList &beacons);
    void onStateChangedForRegion(BeaconRegion *beaconRegion, BeaconDiscoveryAgent::State state);

    BeaconDiscoveryAgentInterface *m_backEnd = nullptr;
};

#endif // BEACONDISCOVERYAGENT_H
