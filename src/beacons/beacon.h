/*
 * Offers one beacon measurement to QML as a read-only object. The values come in together as a
 * Data struct, and the getters read them from there. Each property is constant and without a
 * change signal, so a newer measurement needs a new object rather than an update of this one.
 */
#ifndef BEACON_H
#define BEACON_H

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

// One ranged iBeacon, as a ranging back end measured it.
class Beacon : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type Beacon is not creatable")
    Q_PROPERTY(QString uuid READ uuid CONSTANT)
    Q_PROPERTY(QString majorNumber READ majorNumber CONSTANT)
    Q_PROPERTY(QString minorNumber READ minorNumber CONSTANT)
    Q_PROPERTY(double distance READ distance CONSTANT)
    Q_PROPERTY(int rssi READ rssi CONSTANT)
    Q_PROPERTY(int txPower READ txPower CONSTANT)
    Q_PROPERTY(QString json READ json CONSTANT)

public:
    // Plain values without QObject, so a measurement can be filled in and passed around before a
    // Beacon exists.
    struct Data
    {
        QString uuid;
        // Text rather than a number, so a value that was not set is empty and differs from "0".
        QString majorNumber;
        QString minorNumber;
        double distance = 0;
        int rssi = 0;
        int txPower = 0;
        // The name and address have no property or getter of their own, unlike the fields above.
        QString name;
        QString address;
    };

    explicit Beacon(QObject *parent = nullptr);
    explicit Beacon(const Data &data, QObject *parent = nullptr);

    QString uuid() const { return m_data.uuid; }
    QString majorNumber() const { return m_data.majorNumber; }
    QString minorNumber() const { return m_data.minorNumber; }
    double distance() const { return m_data.distance; }
    int rssi() const { return m_data.rssi; }
    int txPower() const { return m_data.txPower; }
    QString json() const;

private:
    Data m_data;
};

#endif // BEACON_H
