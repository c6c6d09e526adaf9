import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Reads the position from a paired Bluetooth GPS receiver (Serial Port service).
QtObject {
    id: gps

    // The receiver's name as the Bluetooth settings show it.
    property string receiverName: ""
    property string position: ""
    property var receiver: null
    // The last proprietary sentence ($P...) the receiver sent: its answer to what was sent.
    property string answer: ""

    property DeviceDiscoveryAgent agent: DeviceDiscoveryAgent {
        deviceFilter: function (device) {
            return device.deviceType === Device.DeviceTypeBluetooth
                    && device.name === gps.receiverName
        }
        onDeviceDiscovered: function (device) {
            // Null for a Bluetooth find that is not a Low Energy device.
            if (!device || gps.receiver || device.deviceType !== Device.DeviceTypeBluetooth
                    || device.name !== gps.receiverName)
                return
            gps.receiver = device
            stop()
            // True at once; the link follows in the background, or error tells why not.
            device.connected = true
        }
    }

    property NmeaSource nmea: NmeaSource {
        source: gps.receiver
        // sendSentence() puts this after each sentence; a receiver acts on a line at its end.
        endOfLine: "\r\n"
        onReceivedNmeaData: {
            if (receivedSentence.charAt(1) === "P") {
                gps.answer = receivedSentence
                return
            }
            if (receivedSentence.substring(3, 6) !== "GGA")
                return
            var fields = receivedFields
            if (String(fields[6]) !== "0")
                gps.position = [2, 3, 4, 5].map(function (i) { return String(fields[i]) }).join(" ")
        }
    }

    function start() { agent.start() }

    // Sends one sentence: "$", the text, "*", the checksum and the line end.
    // send("PCRVA,HELLO") sends $PCRVA,HELLO*38 and CR LF.
    function send(text) { nmea.sendSentence(text) }

    // address is the 48-bit address as a decimal number; this gives the usual form.
    function addressText(device) {
        var hex = Number(device.address).toString(16).toUpperCase()
        while (hex.length < 12)
            hex = "0" + hex
        return hex.match(/../g).join(":")
    }
}
