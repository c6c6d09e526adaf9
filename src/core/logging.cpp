/*
 * Defines the logging categories that qCDebug and its kin take; a filter rule on
 * "Veltro.Corvina.Devices.*" reaches the longer names, but not lcDevices itself.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcDevices, "Veltro.Corvina.Devices")
Q_LOGGING_CATEGORY(lcSerialPort, "Veltro.Corvina.Devices.SerialPort")
Q_LOGGING_CATEGORY(lcSerialBluetooth, "Veltro.Corvina.Devices.SerialBluetooth")
Q_LOGGING_CATEGORY(lcDiscoveryAgent, "Veltro.Corvina.Devices.DiscoveryAgent")
Q_LOGGING_CATEGORY(lcNmeaSource, "Veltro.Corvina.Devices.NmeaSource")
Q_LOGGING_CATEGORY(lcBeaconDiscoveryAgent, "Veltro.Corvina.Devices.BeaconDiscoveryAgent")
Q_LOGGING_CATEGORY(lcNetwork, "Veltro.Corvina.Devices.Network")
