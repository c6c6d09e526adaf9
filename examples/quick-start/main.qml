import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0

Window {
    id: window
    width: 400
    height: 120
    visible: true
    title: "Corvina Devices: " + port

    // The serial port: the argument after "--" on the qml command line, or ttyUSB0.
    readonly property string port: {
        var args = Array.from(Qt.application.arguments)
        var dashes = args.indexOf("--")
        return dashes >= 0 && dashes + 1 < args.length ? args[dashes + 1] : "ttyUSB0"
    }
    // Device.fromJson() hands the device over to the script: this keeps it for the whole run.
    property var receiver: null

    property DeviceDiscoveryAgent agent: DeviceDiscoveryAgent {
        refreshInterval: 2000
        deviceFilter: function (device) { return device.deviceType === Device.DeviceTypeSerialPort }
        sortCompare: function (a, b) { return a.name < b.name }
        // Every find is announced, whatever deviceFilter says, and a Bluetooth find may come
        // without a device.
        onDeviceDiscovered: function (device) {
            if (device && device.deviceType === Device.DeviceTypeSerialPort)
                console.log("serial port found:", device.name)
        }
    }

    property NmeaSource gps: NmeaSource {
        onReceivedNmeaData: {
            // $GPGGA or $GNGGA. Each read of receivedFields splits and converts every field:
            // test the sentence first, then read the fields once.
            if (receivedSentence.substring(3, 6) !== "GGA")
                return
            var fields = receivedFields
            // Each field arrives as the bytes it was sent as; String() makes it text.
            var field = function (i) { return String(fields[i]) }
            fix.text = field(6) === "0" ? "no fix yet"
                                        : "fix " + [2, 3, 4, 5].map(field).join(" ")
            console.log(fix.text)
        }
    }

    Text {
        id: fix
        anchors.centerIn: parent
        text: "waiting for " + window.port
    }

    Component.onCompleted: {
        // A device stored earlier with JSON.stringify(device.toJson())
        receiver = Device.fromJson(JSON.stringify({
            deviceType: "SerialPort", deviceName: port,
            address: { deviceComPort: port, deviceBaudRate: 4800 } }))
        gps.source = receiver
        receiver.connected = true
        console.log(receiver.connected ? "reading " + port
                                       : "cannot open " + port + ": " + receiver.error)
        agent.start()
    }
}
