import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0
import ".."

// BleUartGps.qml on the Low Energy receiver named after "--" (the simulator's is
// "Corvina LE-GPS"), as discovery lists its serial line.
Window {
    id: window
    width: 320
    height: 80
    visible: true

    readonly property string receiverName: {
        var args = Array.from(Qt.application.arguments)
        return args[args.indexOf("--") + 1]
    }

    BleUartGps {
        id: gps
        property bool greeted: false
        onStatusChanged: {
            console.log(status)
            // A sentence of our own once the line is up, which the simulator's receiver echoes.
            if (status === "open" && !greeted) {
                greeted = true
                send("PCRVA,HELLO")
            }
        }
        onPositionChanged: console.log(position)
    }

    Connections {
        target: gps.nmea
        function onReceivedNmeaData() {
            if (gps.nmea.receivedSentence.indexOf("$PCRVA,") === 0)
                console.log("answer:", gps.nmea.receivedSentence.trim())
        }
    }

    DeviceDiscoveryAgent {
        id: agent
        onDeviceDiscovered: function (device) {
            if (device && device.deviceType === Device.DeviceTypeBluetoothLESerial
                    && device.name === window.receiverName && !gps.address) {
                console.log("found", device.name, device.address)
                gps.address = device.address
                gps.open()
                Qt.callLater(agent.stop)
            }
        }
        Component.onCompleted: start()
    }

    Text {
        anchors.centerIn: parent
        text: gps.address ? gps.status + ": " + gps.position : "looking for " + window.receiverName
    }
}
