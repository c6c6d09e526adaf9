import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0

Window {
    id: window
    width: 480
    height: 160
    visible: true
    title: "Corvina Devices quick start"

    // The serial port: the first argument after "--" on the qml command line, or ttyUSB0.
    readonly property string port: {
        var args = Qt.application.arguments
        var dashes = args.indexOf("--")
        return dashes >= 0 && dashes + 1 < args.length ? args[dashes + 1] : "ttyUSB0"
    }
    property var receiver: null

    property DeviceDiscoveryAgent agent: DeviceDiscoveryAgent {
        refreshInterval: 2000
        deviceFilter: function (device) { return device.deviceType === Device.DeviceTypeSerialPort }
        sortCompare: function (a, b) { return a.name < b.name }
        onDeviceDiscovered: console.log("serial port found:", device.name)
    }

    property NmeaSource gps: NmeaSource {
        onReceivedNmeaData: {
            var talker = String(receivedFields[0])
            if (talker.endsWith("GGA")) {
                fix.text = "fix " + String(receivedFields[2]) + " " + String(receivedFields[3])
                        + " " + String(receivedFields[4]) + " " + String(receivedFields[5])
                console.log(fix.text)
            }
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
        console.log(receiver.connected ? "reading " + port : "cannot open " + port + ": " + receiver.error)
        agent.start()
    }
}
