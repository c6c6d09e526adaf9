import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0
import ".."

// RestoreReceiver.qml. The first run stores the serial port given after "--" as if the user had
// picked it, and ends at its first line; the next run restores the receiver from that record.
Window {
    width: 320
    height: 80
    visible: true

    RestoreReceiver {
        id: app
        property bool firstRun: false
        onLastLineChanged: {
            console.log("line:", lastLine)
            if (firstRun)
                Qt.quit()
        }
        Component.onCompleted: {
            if (receiver) {
                console.log("restored", receiver.name)
                return
            }
            var args = Array.from(Qt.application.arguments)
            var port = args[args.indexOf("--") + 1]
            firstRun = true
            choose(Device.fromJson(JSON.stringify({
                deviceType: "SerialPort", address: { deviceComPort: port } })))
            console.log("stored", settings.receiverRecord)
        }
    }

    Text {
        anchors.centerIn: parent
        text: app.lastLine
    }
}
