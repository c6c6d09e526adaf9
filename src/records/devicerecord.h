#ifndef DEVICERECORD_H
#define DEVICERECORD_H

#include "device.h"

#include <QString>

// Reads the JSON record that each device kind writes with toJson(), and hands the device it builds
// to the script engine that Device.fromJson() registers with.
class DeviceRecord
{
public:
    static Device *read(const QString &json);
    // The device of a record, handed to no script engine: what C++ reads a record for. The caller
    // owns it, except a serial port's, which is the process's one device for that port.
    static Device *build(const QString &json);

private:
    static void handOver(Device *device);
};

#endif // DEVICERECORD_H
