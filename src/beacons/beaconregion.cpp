/*
 * Stores the fields that describe a region and announces each write.
 */
#include "beaconregion.h"

BeaconRegion::BeaconRegion(QObject *parent) : QObject(parent) { }

// Like the other setters, it signals even when the value is the same as before.
void BeaconRegion::setUuid(const QString &uuid)
{
    m_uuid = uuid;
    emit uuidChanged();
}

void BeaconRegion::setMajorNumber(const QString &majorNumber)
{
    m_majorNumber = majorNumber;
    emit majorNumberChanged();
}

void BeaconRegion::setMinorNumber(const QString &minorNumber)
{
    m_minorNumber = minorNumber;
    emit minorNumberChanged();
}

void BeaconRegion::setIdentifier(const QString &identifier)
{
    m_identifier = identifier;
    emit identifierChanged();
}
