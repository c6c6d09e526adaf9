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

private:
    static Device *build(const QString &json);
    static void handOver(Device *device);
};

#endif // DEVICERECORD_H
