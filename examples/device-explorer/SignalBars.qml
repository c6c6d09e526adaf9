import QtQuick 2.12
import QtQuick.Controls 2.12

// Four bars for a received signal strength, with the value under them.
Item {
    id: bars
    property int rssi: 0
    readonly property int level: rssi === 0 ? 0 : rssi >= -55 ? 4 : rssi >= -67 ? 3
                                                : rssi >= -80 ? 2 : 1
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    Column {
        id: column
        spacing: 2
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2
            Repeater {
                model: 4
                Rectangle {
                    required property int index
                    anchors.bottom: parent.bottom
                    width: 4
                    height: 5 + index * 4
                    radius: 1
                    color: index < bars.level ? "#00897B" : "#CFD8DC"
                }
            }
        }
        Label {
            text: bars.rssi === 0 ? "" : qsTr("%1 dBm").arg(bars.rssi)
            font.pixelSize: 10
            opacity: 0.75
        }
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
    ToolTip.visible: hover.containsMouse
    ToolTip.text: rssi === 0 ? qsTr("No signal strength known")
                             : qsTr("Signal strength when discovery last saw the device: %1 dBm")
                               .arg(rssi)
}
