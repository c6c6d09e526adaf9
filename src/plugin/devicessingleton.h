/*
 * Declares the object behind the QML name Devices, which is a singleton and not creatable in QML.
 */
#ifndef DEVICESSINGLETON_H
#define DEVICESSINGLETON_H

#include <QObject>
#include <QtQml/qqml.h>

class DevicesSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Devices)
    QML_UNCREATABLE("The Veltro type Devices is not creatable")
public:
    explicit DevicesSingleton(QObject *parent = nullptr);
};

#endif // DEVICESSINGLETON_H
