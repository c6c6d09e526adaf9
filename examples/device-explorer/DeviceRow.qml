import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

ItemDelegate {
    id: row

    property var device
    property string origin: ""
    property string note: ""
    property var session: null
    property bool firstOfOrigin: false
    property bool selected: false
    // The row the arrow keys are on while the list has the keyboard.
    property bool keyboardCurrent: false
    readonly property bool lowEnergy: device !== null && device.deviceType === Device.DeviceTypeBluetoothLE
    readonly property bool linkUp: session !== null && session.linkUp
    readonly property bool connecting: session !== null && session.connecting

    // The device's signal strength changed, which may move it when the list is sorted by it.
    signal signalChanged()
    Connections {
        target: row.lowEnergy ? row.device : null
        function onRssiChanged() { row.signalChanged() }
    }

    highlighted: selected
    // The list takes the keyboard; its rows do not each take a Tab.
    focusPolicy: Qt.NoFocus
    topPadding: firstOfOrigin ? heading.height + 14 : 10
    bottomPadding: 10

    Label {
        id: heading
        visible: row.firstOfOrigin
        x: 16
        y: 8
        text: row.origin.toUpperCase()
        font.pixelSize: 11
        font.letterSpacing: 1
        color: Material.color(Material.BlueGrey, Material.Shade700)
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        color: "transparent"
        border.width: 2
        border.color: "#00897B"
        radius: 3
        visible: row.keyboardCurrent
    }

    contentItem: RowLayout {
        spacing: 12
        KindBadge { deviceType: row.device ? row.device.deviceType : Device.DeviceTypeUnknown }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: row.device && row.device.name !== "" ? row.device.name : qsTr("(no name)")
                font.pixelSize: 15
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: row.device ? Values.displayAddress(row.device.address) : ""
                visible: row.device !== null && text !== row.device.name
                font.pixelSize: 12
                opacity: 0.7
                elide: Text.ElideMiddle
            }
            Label {
                Layout.fillWidth: true
                visible: row.note !== ""
                text: row.note
                font.pixelSize: 12
                opacity: 0.7
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: row.linkUp && row.session.liveText !== ""
                text: row.session ? row.session.liveText : ""
                font.pixelSize: 12
                color: Material.color(Material.Teal, Material.Shade800)
                elide: Text.ElideRight
            }
        }
        SignalBars {
            visible: row.lowEnergy
            rssi: row.lowEnergy ? row.device.rssi : 0
        }
        Rectangle {
            width: 12
            height: 12
            radius: 6
            color: row.linkUp ? "#43A047" : row.connecting ? "#FFB300" : "transparent"
            border.color: row.linkUp ? "#43A047" : row.connecting ? "#FFB300" : "#90A4AE"
            MouseArea {
                id: stateHover
                anchors.fill: parent
                anchors.margins: -6
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
            }
            ToolTip.visible: stateHover.containsMouse
            ToolTip.text: row.session !== null ? row.session.stateText : qsTr("Not connected")
        }
    }
}
