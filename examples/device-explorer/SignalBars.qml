import QtQuick 2.12
import QtQuick.Controls 2.12

// Four bars for a received signal strength, with the value under them.
Column {
    property int rssi: 0
    readonly property int level: rssi === 0 ? 0 : rssi >= -55 ? 4 : rssi >= -67 ? 3
                                                : rssi >= -80 ? 2 : 1
    spacing: 2
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2
        Repeater {
            model: 4
            Rectangle {
                anchors.bottom: parent.bottom
                width: 4
                height: 5 + index * 4
                radius: 1
                color: index < level ? "#00897B" : "#CFD8DC"
            }
        }
    }
    Label {
        text: rssi === 0 ? "" : qsTr("%1 dBm").arg(rssi)
        font.pixelSize: 10
        opacity: 0.7
    }
}
