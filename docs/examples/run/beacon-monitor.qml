import QtQuick 2.12
import QtQuick.Window 2.12
import ".."

// BeaconMonitor.qml: says whether beacons can be monitored here.
Window {
    width: 320
    height: 80
    visible: true

    BeaconMonitor {
        id: monitor
        onStatusChanged: console.log(status)
        Component.onCompleted: start()
    }

    Text {
        anchors.centerIn: parent
        text: monitor.status
    }
}
