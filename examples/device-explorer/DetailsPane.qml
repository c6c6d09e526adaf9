import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

// The selected device: what it is, the connect switch, its errors, and the pane for its kind.
Pane {
    id: pane

    property var device: null
    property var session: null
    property string kind: ""
    readonly property bool lowEnergy: device !== null
                                      && device.deviceType === Device.DeviceTypeBluetoothLE
    signal rememberRequested()

    padding: 20

    Label {
        visible: pane.device === null
        anchors.centerIn: parent
        width: Math.min(parent.width, 460)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        opacity: 0.6
        font.pixelSize: 16
        text: qsTr("Pick a device on the left to see its details. A serial port or a Bluetooth "
                   + "serial device shows its lines and, for a GPS receiver, the decoded fixes; "
                   + "a Bluetooth LE device shows its GATT services.")
    }

    ColumnLayout {
        visible: pane.device !== null
        anchors.fill: parent
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            KindBadge { deviceType: pane.device ? pane.device.deviceType : Device.DeviceTypeUnknown }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    text: pane.device ? pane.device.name : ""
                    font.pixelSize: 22
                    font.weight: Font.Medium
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    opacity: 0.7
                    elide: Text.ElideRight
                    text: pane.device === null ? "" : [pane.kind, Values.displayAddress(pane.device.address)]
                                                      .concat(pane.facts()).join("  ·  ")
                }
            }
            Button {
                text: qsTr("Remember this device")
                flat: true
                enabled: pane.device !== null
                onClicked: pane.rememberRequested()
            }
            Switch {
                id: connectSwitch
                text: checked ? qsTr("Connected") : qsTr("Connect")
                checked: pane.device !== null && pane.device.connected
                onToggled: {
                    pane.device.connected = checked
                    checked = Qt.binding(function () {
                        return pane.device !== null && pane.device.connected
                    })
                }
            }
        }

        Rectangle {
            visible: pane.device !== null && pane.device.error !== ""
            Layout.fillWidth: true
            implicitHeight: errorText.implicitHeight + 16
            radius: 4
            color: "#FFEBEE"
            border.color: "#EF9A9A"
            Label {
                id: errorText
                anchors.fill: parent
                anchors.margins: 8
                wrapMode: Text.Wrap
                color: "#B71C1C"
                text: pane.device ? pane.device.error : ""
            }
        }

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: pane.session !== null
            sourceComponent: pane.lowEnergy ? gattComponent : streamComponent
        }
    }

    Component {
        id: gattComponent
        GattView { session: pane.session }
    }
    Component {
        id: streamComponent
        StreamView { session: pane.session }
    }

    function facts() {
        var d = device
        var result = []
        if (d.deviceType === Device.DeviceTypeBluetoothLE && d.rssi !== 0)
            result.push(qsTr("%1 dBm").arg(d.rssi))
        if (d.deviceType === Device.DeviceTypeBluetooth) {
            result.push(d.pairingStatus === Device.PairingStatusPaired ? qsTr("paired")
                      : d.pairingStatus === Device.PairingStatusAuthorizedPaired ? qsTr("paired, authorised")
                      : d.pairingStatus === Device.PairingStatusUnpaired ? qsTr("not paired")
                      : qsTr("pairing unknown"))
        }
        if (d.deviceType === Device.DeviceTypeSerialPort) {
            result.push(qsTr("%1 baud").arg(d.baudRate))
            if (d.description !== "")
                result.push(d.description)
        }
        return result
    }
}
