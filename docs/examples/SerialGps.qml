import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Reads the position from a GPS receiver on a serial port.
QtObject {
    id: gps

    // The port, as discovery names it: "ttyUSB0", or a path such as "/dev/ttyACM0".
    property string portName: "ttyUSB0"
    property int baudRate: 4800

    // What the application shows.
    property string position: ""
    property string status: "closed"

    // Kept in a property: the device lives as long as the engine, and so does the binding.
    property var receiver: null

    property NmeaSource nmea: NmeaSource {
        source: gps.receiver
        onReceivedNmeaData: {
            // $GPGGA or $GNGGA: the fix. The sentence is cheap to test; the fields are split and
            // converted at each read of receivedFields, so read them once, and only when needed.
            if (receivedSentence.substring(3, 6) !== "GGA")
                return
            var fields = receivedFields
            // Field 6 is the fix quality, 0 when there is none.
            gps.position = String(fields[6]) === "0"
                    ? "no fix"
                    : [2, 3, 4, 5].map(function (i) { return String(fields[i]) }).join(" ")
        }
    }

    function open() {
        receiver = Device.fromJson(JSON.stringify({
            deviceType: "SerialPort",
            address: { deviceComPort: portName, deviceBaudRate: baudRate } }))
        receiver.connected = true
        status = receiver.connected ? "open" : "cannot open: " + receiver.error
    }

    property Connections failures: Connections {
        target: gps.receiver
        function onErrorChanged() { gps.status = "failed: " + gps.receiver.error }
    }
}
