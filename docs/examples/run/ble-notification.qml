import QtQuick 2.12
import QtQuick.Window 2.12
import ".."

// BleNotification.qml run against the device simulator's heart-rate monitor.
Window {
    width: 320
    height: 80
    visible: true

    BleNotification {
        id: monitor
        deviceName: "Corvina HR-1"
        onHeartRateChanged: console.log("heart rate", heartRate, "bpm")
        onBatteryLevelChanged: console.log("battery", batteryLevel, "%")
        Component.onCompleted: start()
    }

    Text {
        anchors.centerIn: parent
        text: monitor.heartRate + " bpm, battery " + monitor.batteryLevel + " %"
    }
}
