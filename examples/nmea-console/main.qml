import QtQml 2.12
import Veltro.Corvina.Devices 1.0
import "nmea.js" as Nmea

QtObject {
    id: root

    // From main.cpp: the command line's choices (port, baudRate, duration, virtualGps), the
    // console's output, and what explains a port that does not open.
    required property var options
    required property var terminal
    required property var diagnosis

    // The device keeps no QML parent: holding it here keeps it for the whole run.
    property var receiver: null

    property DeviceDiscoveryAgent discovery: DeviceDiscoveryAgent {
        deviceFilter: function (device) {
            return device.deviceType === Device.DeviceTypeSerialPort
        }
        sortCompare: function (a, b) {
            return a.name < b.name
        }
        onDeviceDiscovered: function (device) {
            if (device.deviceType === Device.DeviceTypeSerialPort)
                root.terminal.print("Serial port found: " + device.name
                               + (device.description ? " (" + device.description + ")" : ""))
        }
    }

    property Timer portSummary: Timer {
        interval: 1500
        running: true
        onTriggered: {
            var names = ""
            for (var i = 0; i < root.discovery.devices.count; ++i)
                names += (i > 0 ? ", " : "") + root.discovery.devices.get(i).name
            root.terminal.print("Serial ports listed by discovery: " + (names || "none"))
        }
    }

    // For the closing line.
    property int decodedSentences: 0

    property NmeaSource nmea: NmeaSource {
        onReceivedNmeaData: {
            var line = Nmea.describe(receivedFields)
            if (line !== "") {
                root.terminal.print(line)
                ++root.decodedSentences
            }
        }
    }

    property Timer timeLimit: Timer {
        interval: root.options.duration * 1000
        running: root.options.duration > 0
        onTriggered: root.terminal.finish()
    }

    function openReceiver() {
        var record = {
            "deviceType": "SerialPort",
            "deviceName": options.port,
            "address": { "deviceComPort": options.port, "deviceBaudRate": options.baudRate }
        }
        receiver = Device.fromJson(JSON.stringify(record))
        if (!receiver) {
            terminal.fail("no device for the record " + JSON.stringify(record))
            return false
        }
        nmea.source = receiver
        receiver.connected = true
        if (!receiver.connected) {
            terminal.fail("cannot open serial port " + options.port + ": "
                          + (diagnosis.openFailure(options.port) || receiver.error
                             || "unknown error"))
            return false
        }
        receiver.connectedChanged.connect(function () {
            // The device sets its error text only after it has closed.
            if (!receiver.connected)
                Qt.callLater(function () {
                    terminal.fail("serial port " + receiver.name + " closed: "
                                  + (receiver.error || "no reason given"))
                })
        })
        terminal.print("Reading " + receiver.name + " at " + receiver.baudRate + " baud"
                       + (options.virtualGps ? " (virtual GPS)" : ""))
        return true
    }

    // A port that does not open ends the run with the ports there are: no discovery after it.
    Component.onCompleted: {
        if (openReceiver())
            discovery.start()
    }
}
