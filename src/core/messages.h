#ifndef MESSAGES_H
#define MESSAGES_H

#include <QString>

// User-visible error texts, fixed when the library is loaded by the translators installed then;
// a translator installed later, the module's own included, leaves them as they are. Every text
// is listed, used or not: the translation files carry them all.
namespace Messages {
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
extern const QString WriteRefused;
extern const QString HostNotFound;
extern const QString ConnectionRefused;
extern const QString ConnectionClosed;
extern const QString NoAnswer;
extern const QString ConnectionFailed;
extern const QString NotConnected;
extern const QString NoHost;
extern const QString PortOutOfRange;
extern const QString GpsdNotRunning;
extern const QString GpsdRefusedRequest;
extern const QString NotGpsd;
extern const QString GpsdTakesNoData;
extern const QString PortInUse;
extern const QString CannotListen;
extern const QString NotAListenAddress;
extern const QString NotASenderAddress;
extern const QString NotListening;
extern const QString NoSenderYet;
extern const QString WriteRefusedNotConnected;
extern const QString NoUartService;
extern const QString UartDataRefused;
extern const QString LowEnergyLinkLost;
} // namespace Messages

#endif // MESSAGES_H
