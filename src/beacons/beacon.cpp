/*
 * Holds the values of one measured beacon and writes them as a JSON text.
 */
#include "beacon.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

Beacon::Beacon(QObject *parent) : QObject(parent) { }

Beacon::Beacon(const Data &data, QObject *parent) : QObject(parent), m_data(data) { }

QString Beacon::json() const
{
    // The map sorts by key, so "beaconAddress" comes first whatever the order here. Major and
    // minor are strings and appear quoted, while distance, RSSI and power are numbers.
    const QVariantMap record {
            {QStringLiteral("beaconType"), QStringLiteral("iBeacon")},
            {QStringLiteral("beaconName"), m_data.name},
            {QStringLiteral("beaconAddress"), m_data.address},
            {QStringLiteral("beaconUuid"), m_data.uuid},
            {QStringLiteral("beaconMajor"), m_data.majorNumber},
            {QStringLiteral("beaconMinor"), m_data.minorNumber},
            {QStringLiteral("beaconDistance"), m_data.distance},
            {QStringLiteral("beaconRssi"), m_data.rssi},
            {QStringLiteral("beaconTxPower"), m_data.txPower},
    };
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(record)).toJson());
}
