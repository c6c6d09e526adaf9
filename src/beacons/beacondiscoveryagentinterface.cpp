/*
 * Stores the error text; setError() emits nothing, so its caller must signal the change.
 */
#include "beacondiscoveryagentinterface.h"

BeaconDiscoveryAgentInterface::BeaconDiscoveryAgentInterface(QObject *parent) : QObject(parent) { }

void BeaconDiscoveryAgentInterface::setError(const QString &error)
{
    m_error = error;
}
