/*
 * Describes a beacon region to QML as four writable texts. Unlike the read-only Beacon, it has a
 * setter and a change signal for each property, so a region can be declared in QML with bindings.
 * BeaconDiscoveryAgent takes it by pointer in its start and stop calls and names it in its
 * signals.
 */
#ifndef BEACONREGION_H
#define BEACONREGION_H

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class BeaconRegion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString uuid READ uuid WRITE setUuid NOTIFY uuidChanged)
    Q_PROPERTY(QString majorNumber READ majorNumber WRITE setMajorNumber NOTIFY majorNumberChanged)
    Q_PROPERTY(QString minorNumber READ minorNumber WRITE setMinorNumber NOTIFY minorNumberChanged)
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier NOTIFY identifierChanged)

public:
    explicit BeaconRegion(QObject *parent = nullptr);

    QString uuid() const { return m_uuid; }
    void setUuid(const QString &uuid);
    QString majorNumber() const { return m_majorNumber; }
    void setMajorNumber(const QString &majorNumber);
    QString minorNumber() const { return m_minorNumber; }
    void setMinorNumber(const QString &minorNumber);
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier);

signals:
    // These signals carry no value, so a listener reads the property again.
    void uuidChanged();
    void majorNumberChanged();
    void minorNumberChanged();
    void identifierChanged();

private:
    // All four start empty, so a number that was not given reads as "" and not as "0".
    QString m_uuid;
    QString m_majorNumber;
    QString m_minorNumber;
    QString m_identifier;
};

#endif // BEACONREGION_H
