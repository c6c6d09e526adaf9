import QtQuick 2.12
import QtQuick.Window 2.12
import ".."

// BluetoothGps.qml against the device simulator's paired Bluetooth GPS.
Window {
    width: 320
    height: 80
    visible: true

    BluetoothGps {
        id: gps
        receiverName: "Corvina BT-GPS"
        property bool greeted: false
        onPositionChanged: {
            console.log(position)
            // Once the link is up, a sentence of our own, which the simulator's GPS echoes.
            if (!greeted) {
                greeted = true
                send("PCRVA,HELLO")
            }
        }
        onAnswerChanged: console.log("answer:", answer)
        Component.onCompleted: start()
    }

    Text {
        anchors.centerIn: parent
        text: gps.position
    }
}
