/*
 * Passes the transport on to Device, whose destructor deletes it.
 */
#include "serialdevice.h"

SerialDevice::SerialDevice(QIODevice *transport, QObject *parent) : Device(transport, parent) { }
