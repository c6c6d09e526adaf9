#ifndef SERIALDEVICE_H
#define SERIALDEVICE_H

#include "device.h"

#include <QtQml/qqml.h>

// Base of the byte-stream kinds: they must say how they connect, read and write.
class SerialDevice : public Device
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Veltro type SerialDevice is not creatable")
public:
    SerialDevice(QIODevice *transport, QObject *parent);

    QString error() const override = 0;
    QString name() const override = 0;
    QString address() const override = 0;
    void setConnected(bool connected) override = 0;
    QString readData() const override = 0;
    QString writeData() const override = 0;
    void setWriteData(const QString &data) override = 0;
};

#endif // SERIALDEVICE_H
