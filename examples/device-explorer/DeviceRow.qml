import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

ItemDelegate {
    id: row

    property var entry
    property var session: null
    property bool firstOfOrigin: false
    property bool selected: false
    readonly property var device: entry.device
    readonly property bool lowEnergy: device.deviceType === Device.DeviceTypeBluetoothLE

    highlighted: selected
    topPadding: firstOfOrigin ? heading.height + 14 : 10
    bottomPadding: 10

    Label {
        id: heading
        visible: row.firstOfOrigin
        x: 16
        y: 8
        text: row.entry.origin.toUpperCase()
        font.pixelSize: 11
        font.letterSpacing: 1
        color: Material.color(Material.BlueGrey)
    }

    contentItem: RowLayout {
        spacing: 14
        KindBadge { deviceType: row.device.deviceType }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: row.device.name !== "" ? row.device.name : qsTr("(no name)")
                font.pixelSize: 15
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: Values.displayAddress(row.device.address)
                font.pixelSize: 12
                opacity: 0.65
                elide: Text.ElideMiddle
            }
            Label {
                Layout.fillWidth: true
                visible: row.session !== null && row.session.liveText !== "" && row.device.connected
                text: row.session ? row.session.liveText : ""
                font.pixelSize: 12
                color: Material.color(Material.Teal, Material.Shade700)
                elide: Text.ElideRight
            }
        }
        SignalBars {
            visible: row.lowEnergy
            rssi: row.lowEnergy ? row.device.rssi : 0
        }
        Rectangle {
            width: 10
            height: 10
            radius: 5
            color: row.device.connected ? "#43A047" : "transparent"
            border.color: row.device.connected ? "#43A047" : "#B0BEC5"
        }
    }
}
