import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Reads a GNSS receiver over Bluetooth Low Energy, through its Nordic UART Service (a u-blox
// board, an ESP32 bridge), and keeps the link up while the receiver comes and goes.
QtObject {
    id: gps

    // The receiver's Bluetooth address, as discovery lists it or a record keeps it.
    property string address: ""

    property string status: "closed"
    property string position: ""

    property var receiver: null

    property NmeaSource nmea: NmeaSource {
        source: gps.receiver
        endOfLine: "\r\n"
        onReceivedNmeaData: {
            if (receivedSentence.substring(3, 6) !== "GGA")
                return
            var fields = receivedFields
            gps.position = String(fields[6]) === "0"
                    ? "no fix"
                    : [2, 3, 4, 5].map(function (i) { return String(fields[i]) }).join(" ")
        }
    }

    function open() {
        receiver = Device.fromJson(JSON.stringify({
            deviceType: "BluetoothLESerial", address: { btAddress: address } }))
        // Connect again by itself after a drop, until closed.
        receiver.keepConnected = true
        receiver.connected = true
        status = "opening"
    }

    // A sentence to the receiver, with its checksum: u-blox's $PUBX polls, for instance.
    function send(fields) {
        nmea.sendSentence(fields)
    }

    function update() {
        status = receiver.connected ? "open"
               : receiver.reconnectAttempt > 0 ? "reconnecting: " + receiver.error
               : receiver.error ? "failed: " + receiver.error : "closed"
    }

    property Connections link: Connections {
        target: gps.receiver
        function onConnectedChanged() { gps.update() }
        function onReconnectAttemptChanged() { gps.update() }
        function onErrorChanged() { gps.update() }
    }
}
