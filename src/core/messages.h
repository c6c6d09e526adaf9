/*
 * Declares the shared texts, which messages.cpp defines once for the whole program. The extern
 * matters there too: without it a namespace-scope const is private to its own source file and
 * other files would fail to link.
 */
#ifndef MESSAGES_H
#define MESSAGES_H

#include <QString>

// User-visible error texts, translated once when the library is loaded.
namespace Messages {
// Static initialisers in other source files must not read these, as they may run first.
extern const QString BluetoothTurnedOff;
extern const QString BluetoothNotAvailable;
extern const QString NoError;
extern const QString LocationPermissionNotEnabled;
extern const QString MissingLocationPermission;
extern const QString BeaconsUnsupported;
extern const QString AdapterPoweredOff;
extern const QString BluetoothUnavailableOrOff;
extern const QString DiscoveryRunning;
extern const QString InputOutputError;
extern const QString UnknownError;
extern const QString CreatingSessionFailed;
extern const QString CannotStartMonitoring;
extern const QString CannotStartRanging;
extern const QString CannotStopMonitoring;
extern const QString CannotStopRanging;
extern const QString InvalidUuid;
extern const QString UnsupportedMajorMinor;
extern const QString LowEnergyDisconnected;
extern const QString UnsupportedPlatform;
} // namespace Messages

#endif // MESSAGES_H
