import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0
import ".."

// NmeaLogger.qml logging the serial port given after "--" while the window is open.
Window {
    width: 320
    height: 80
    visible: true

    NmeaLogger {
        id: logger
        logging: true
        onSentencesChanged: if (sentences % 10 === 0) console.log(sentences, "sentences logged")
        Component.onCompleted: {
            var args = Array.from(Qt.application.arguments)
            var port = args[args.indexOf("--") + 1]
            receiver = Device.fromJson(JSON.stringify({
                deviceType: "SerialPort", address: { deviceComPort: port } }))
            receiver.connected = true
        }
    }

    Text {
        anchors.centerIn: parent
        text: logger.sentences + " sentences logged"
    }
}
