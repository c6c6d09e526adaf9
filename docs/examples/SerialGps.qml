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
    // The last fix in decimal degrees, south and west negative.
    property real latitude: 0
    property real longitude: 0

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
            if (String(fields[6]) === "0") {
                gps.position = "no fix"
                return
            }
            gps.latitude = gps.degrees(String(fields[2]), String(fields[3]))
            gps.longitude = gps.degrees(String(fields[4]), String(fields[5]))
            gps.position = [2, 3, 4, 5].map(function (i) { return String(fields[i]) }).join(" ")
        }
    }

    // NMEA writes an angle as degrees and minutes, ddmm.mmmm (dddmm.mmmm for a longitude):
    // "4807.038" "N" is 48 degrees 7.038 minutes north, 48.1173.
    function degrees(text, hemisphere) {
        var value = Number(text)
        var whole = Math.floor(value / 100)
        var result = whole + (value - whole * 100) / 60
        return hemisphere === "S" || hemisphere === "W" ? -result : result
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
