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
        onPositionChanged: console.log(position)
        Component.onCompleted: start()
    }

    Text {
        anchors.centerIn: parent
        text: gps.position
    }
}
