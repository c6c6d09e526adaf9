/*
 * Stateless object behind the QML singleton Devices, one per engine.
 */
#ifndef DEVICESSINGLETON_H
#define DEVICESSINGLETON_H

#include <QObject>

class DevicesSingleton : public QObject
{
    Q_OBJECT
public:
    explicit DevicesSingleton(QObject *parent = nullptr);
};

#endif // DEVICESSINGLETON_H
