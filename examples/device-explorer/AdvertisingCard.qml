import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

// What a Low Energy device advertises, as discovery saw it, its signal over time, and the MTU
// of its link.
Frame {
    id: card

    required property var explorer
    property var session: null
    readonly property var device: session !== null ? session.device : null
    property bool expanded: true
    property bool fullUuids: false
    // Now, once a second while shown, for the age of the last change.
    property date now: new Date()

    Material.elevation: 1
    padding: 12

    Timer {
        interval: 1000
        repeat: true
        running: card.visible && card.session !== null && card.session.changedOnce
        onTriggered: card.now = new Date()
    }

    Column {
        id: content
        width: parent.width
        spacing: 6

        RowLayout {
            width: content.width
            spacing: 8
            ToolButton {
                objectName: "advertisingToggle"
                text: card.expanded ? "▾" : "▸"
                Accessible.name: card.expanded ? qsTr("Hide the advertising data")
                                               : qsTr("Show the advertising data")
                onClicked: card.expanded = !card.expanded
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                padding: 0
                FocusRing {}
            }
            Label {
                text: qsTr("Advertising")
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            Label {
                objectName: "rssiNow"
                text: card.device !== null && card.device.rssi !== 0
                      ? qsTr("%1 dBm").arg(card.device.rssi) : qsTr("no signal reported")
                font.pixelSize: 12
                color: Material.color(Material.BlueGrey, Material.Shade700)
            }
            Label {
                objectName: "lastChange"
                Layout.fillWidth: true
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Material.color(Material.BlueGrey, Material.Shade700)
                text: card.session !== null && card.session.changedOnce
                      ? qsTr("changed %1 ago, at %2").arg(Values.ago(card.session.lastChange, card.now))
                        .arg(Qt.formatTime(card.session.lastChange, "hh:mm:ss"))
                      : ""
                ToolTip.text: qsTr("Discovery tells a change of the signal or the advertised data only: "
                                   + "a device that goes on advertising the same shows its last change")
                ToolTip.visible: lastChangeArea.containsMouse
                ToolTip.delay: 600
                MouseArea {
                    id: lastChangeArea
                    anchors.fill: parent
                    hoverEnabled: true
                }
            }
        }

        GridLayout {
            objectName: "advertisingFacts"
            visible: card.expanded
            width: content.width
            columns: 2
            columnSpacing: 12
            rowSpacing: 4

            Label { text: qsTr("Signal"); opacity: 0.7; font.pixelSize: 12; Layout.alignment: Qt.AlignTop }
            Sparkline {
                objectName: "rssiPlot"
                values: card.session !== null ? card.session.rssiHistory : []
                Layout.fillWidth: true
                Layout.maximumWidth: 320
                Layout.preferredHeight: 30
            }

            Label { text: qsTr("Services"); opacity: 0.7; font.pixelSize: 12; Layout.alignment: Qt.AlignTop }
            Label {
                objectName: "advertisedServices"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 12
                text: {
                    var uuids = card.device !== null ? card.device.serviceUuids : []
                    if (uuids.length === 0)
                        return qsTr("none")
                    return uuids.map(function (uuid) {
                        var name = Values.serviceName(uuid)
                        var shown = card.fullUuids ? Values.fullUuid(uuid) : Values.shortUuid(uuid)
                        return Values.unbroken(name !== "" ? name + " " + shown : shown)
                    }).join(",  ")
                }
            }

            Label { text: qsTr("Manufacturer"); opacity: 0.7; font.pixelSize: 12; Layout.alignment: Qt.AlignTop }
            Label {
                objectName: "manufacturerData"
                Layout.fillWidth: true
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.pixelSize: 12
                text: {
                    var entries = card.device !== null ? card.device.manufacturerData : []
                    if (entries.length === 0)
                        return qsTr("none")
                    return entries.map(function (entry) {
                        return Values.unbroken(Values.companyName(entry.id)) + ":  "
                                + (Values.hex(entry.data) || qsTr("no bytes"))
                    }).join("\n")
                }
            }

            Label { text: qsTr("Service data"); opacity: 0.7; font.pixelSize: 12; Layout.alignment: Qt.AlignTop }
            Label {
                objectName: "serviceData"
                Layout.fillWidth: true
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.pixelSize: 12
                text: {
                    var entries = card.device !== null ? card.device.serviceData : []
                    if (entries.length === 0)
                        return card.explorer.qtMajor < 6 ? qsTr("not given by Qt 5") : qsTr("none")
                    return entries.map(function (entry) {
                        return Values.shortUuid(entry.uuid) + ":  " + (Values.hex(entry.data) || qsTr("no bytes"))
                    }).join("\n")
                }
            }

            Label { text: qsTr("Link"); opacity: 0.7; font.pixelSize: 12; Layout.alignment: Qt.AlignTop }
            Label {
                objectName: "linkFacts"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 12
                text: {
                    if (card.device === null)
                        return ""
                    var parts = [card.device.coreConfigurations === BluetoothLEDevice.BaseRateAndLowEnergyCoreConfiguration
                                 ? qsTr("dual mode (classic and Low Energy)") : qsTr("Low Energy only")]
                    if (card.device.mtu > 0)
                        parts.push(qsTr("MTU %1 bytes, a write without response carries at most %2")
                                   .arg(card.device.mtu).arg(card.device.mtu - 3))
                    else if (card.session.linkUp)
                        parts.push(qsTr("MTU not known"))
                    return parts.join("  ·  ")
                }
            }
        }
    }
}
