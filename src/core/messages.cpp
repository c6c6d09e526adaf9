/*
 * Builds the shared texts as QString constants, each translated once by QObject::tr() during
 * static initialization. Code elsewhere reads the finished strings and triggers no lookup of its
 * own. Within this file they are built from top to bottom, but the order against statics of other
 * source files is not fixed, so a static object elsewhere must not read them in its constructor.
 * The header's extern declarations have to be seen first: a const at namespace scope would
 * otherwise be private to this file and fail to link elsewhere.
 */
#include "messages.h"

#include <QObject>

namespace Messages {
// The English text is also the lookup key, in the context "QObject": changing even its punctuation
// loses the translation until the translation files follow.
const QString BluetoothTurnedOff = QObject::tr("Bluetooth is turned off");
const QString BluetoothNotAvailable = QObject::tr("Bluetooth not available");
// The source text is not empty, so isEmpty() does not tell this one from a failure.
const QString NoError = QObject::tr("No Error");
const QString LocationPermissionNotEnabled
        = QObject::tr("Coarse/Fine location permission is not enabled");
const QString MissingLocationPermission
        = QObject::tr("Missing Location permission. Search is not possible");
const QString BeaconsUnsupported
        = QObject::tr("This platform is currently unsupported for beacon monitoring and ranging");
const QString AdapterPoweredOff
        = QObject::tr("The Bluetooth adaptor is powered off, power it on before doing discovery");
// Joins the two cases that BluetoothTurnedOff and BluetoothNotAvailable keep apart.
const QString BluetoothUnavailableOrOff = QObject::tr("Bluetooth unavailable or powered off");
const QString DiscoveryRunning
        = QObject::tr("Device discovery is currently running. Please try after it completes");
const QString InputOutputError
        = QObject::tr("Writing or reading from the device resulted in an error");
const QString UnknownError = QObject::tr("An unknown error has occurred");
const QString CreatingSessionFailed = QObject::tr("Creating session failed");
const QString CannotStartMonitoring = QObject::tr("Cannot start region monitoring");
const QString CannotStartRanging = QObject::tr("Cannot start region ranging");
const QString CannotStopMonitoring = QObject::tr("Cannot stop region monitoring");
const QString CannotStopRanging = QObject::tr("Cannot stop region ranging");
// The leading space is part of the text and of its key: it reads as the tail of a sentence, after
// the UUID itself.
const QString InvalidUuid = QObject::tr(" is not a valid UUID.");
const QString UnsupportedMajorMinor
        = QObject::tr("Unsupported combination of major and minor parameters");
const QString LowEnergyDisconnected = QObject::tr("LowEnergy controller disconnected");
const QString UnsupportedPlatform = QObject::tr("Unsupported platform");
const QString WriteRefused = QObject::tr("Write refused: the link is down and reconnecting");
const QString HostNotFound = QObject::tr("Host not found");
const QString ConnectionRefused = QObject::tr("Connection refused: nothing listens on the port");
const QString ConnectionClosed = QObject::tr("Connection closed by the peer");
const QString NoAnswer = QObject::tr("No answer: the connection timed out");
const QString ConnectionFailed = QObject::tr("The connection failed");
const QString NotConnected = QObject::tr("Not connected: nothing was sent");
const QString NoHost = QObject::tr("No host to connect to");
// Ports are 16-bit numbers, so 65535 is the highest; 0 counts as out of range here.
const QString PortOutOfRange = QObject::tr("The port is not between 1 and 65535");
const QString GpsdNotRunning = QObject::tr("gpsd is not running at that host and port");
const QString GpsdRefusedRequest = QObject::tr("gpsd refused a request");
const QString NotGpsd = QObject::tr("The peer is not gpsd: it sent a line that is not JSON");
const QString GpsdTakesNoData = QObject::tr("gpsd takes no data for its receivers");
const QString PortInUse = QObject::tr("Port in use");
const QString CannotListen = QObject::tr("Cannot listen on the port");
const QString NotAListenAddress = QObject::tr("Not an address to listen on");
const QString NotASenderAddress = QObject::tr("Not a sender's address");
const QString NotListening = QObject::tr("Not listening: nothing was sent");
const QString NoSenderYet = QObject::tr("No sender heard yet to write to");
// Unlike WriteRefused, this one promises no reconnecting.
const QString WriteRefusedNotConnected = QObject::tr("Write refused: the device is not connected");
const QString NoUartService
        = QObject::tr("The device offers no Bluetooth LE UART service (Nordic UART Service)");
const QString UartDataRefused = QObject::tr("The device refused to send its UART data");
const QString LowEnergyLinkLost
        = QObject::tr("The Bluetooth Low Energy link to the device was lost");
} // namespace Messages
