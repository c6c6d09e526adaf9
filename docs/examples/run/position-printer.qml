import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0
import ".."

// PositionPrinter.qml on what follows "--": a serial port's path (the simulator's is
// $CORVINA_VIRTUAL_GPS_PORT), or the name of a paired Bluetooth GPS that discovery lists, as a
// user would pick it. QT_PLUGIN_PATH names the build's plugins.
Window {
    id: window
    width: 480
    height: 80
    visible: true

    readonly property string device: {
        var args = Array.from(Qt.application.arguments)
        return args[args.indexOf("--") + 1]
    }
    property var printer: null

    function follow(record) {
        console.log("record", record)
        printer = printerComponent.createObject(window, { record: record })
        printer.start()
    }

    Component {
        id: printerComponent
        PositionPrinter { }
    }

    DeviceDiscoveryAgent {
        id: agent
        onDeviceDiscovered: function (device) {
            if (device && device.name === window.device && !window.printer) {
                window.follow(JSON.stringify(device.toJson()))
                Qt.callLater(agent.stop)
            }
        }
    }

    Component.onCompleted: {
        if (device.charAt(0) === "/")
            follow(JSON.stringify({ deviceType: "SerialPort", address: { deviceComPort: device } }))
        else
            agent.start()
    }

    Text {
        anchors.centerIn: parent
        text: window.printer ? window.printer.status + ": " + window.printer.position : "looking for " + window.device
    }
}
