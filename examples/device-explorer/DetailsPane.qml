import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

// The selected device: what it is, the connect switch, the error of the last attempt, and the
// pane for its kind.
Pane {
    id: pane

    required property var explorer
    property var device: null
    property var session: null
    property string kind: ""
    property string note: ""
    // This device is the one the next start offers to restore.
    property bool remembered: false
    readonly property bool lowEnergy: device !== null
                                      && device.deviceType === Device.DeviceTypeBluetoothLE
    readonly property bool serialPort: device !== null
                                       && device.deviceType === Device.DeviceTypeSerialPort
    signal rememberRequested()

    padding: width < 600 ? 12 : 20

    Label {
        visible: pane.device === null
        anchors.centerIn: parent
        width: Math.min(parent.width, 460)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        opacity: 0.65
        font.pixelSize: 16
        text: qsTr("Pick a device on the left to see its details. A serial port or a Bluetooth "
                   + "serial device shows its lines and, for a GPS receiver, the decoded fixes; "
                   + "a Bluetooth LE device shows its GATT services.")
    }

    ColumnLayout {
        visible: pane.device !== null
        anchors.fill: parent
        spacing: 10

        RowLayout {
            objectName: "detailsHeader"
            Layout.fillWidth: true
            spacing: 12
            KindBadge { deviceType: pane.device ? pane.device.deviceType : Device.DeviceTypeUnknown }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumWidth: 80
                spacing: 2
                Label {
                    objectName: "deviceName"
                    text: pane.device ? pane.device.name : ""
                    font.pixelSize: 22
                    font.weight: Font.Medium
                    Layout.fillWidth: true
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "deviceFacts"
                    Layout.fillWidth: true
                    opacity: 0.75
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: pane.device === null ? ""
                          : [Values.unbroken(pane.kind)].concat(pane.device.address !== pane.device.name
                                ? [Values.unbroken(Values.displayAddress(pane.device.address))] : [])
                            .concat(pane.facts()).join("  ·  ")
                    MouseArea {
                        id: factsArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            pane.explorer.copyText(Values.displayAddress(pane.device.address))
                            copiedTip.show(qsTr("Address copied"), 1500)
                        }
                    }
                    ToolTip.visible: factsArea.containsMouse && !copiedTip.visible
                    ToolTip.delay: 600
                    ToolTip.text: text + "\n" + qsTr("Click to copy the address")
                    ToolTip { id: copiedTip }
                }
            }
            ToolButton {
                objectName: "rememberButton"
                text: pane.remembered ? "★" : "☆"
                Accessible.name: qsTr("Remember this device")
                font.pixelSize: 20
                enabled: pane.device !== null
                onClicked: pane.rememberRequested()
                ToolTip.text: pane.remembered ? qsTr("Remembered: the next start offers to restore it")
                                              : qsTr("Remember this device: the next start offers to restore it")
                ToolTip.visible: hovered || visualFocus
                ToolTip.delay: 500
                FocusRing {}
            }
            // As wide as its widest text, so that the header does not shift with the state.
            TextMetrics {
                id: widestState
                font: connectSwitch.font
                text: qsTr("Not connected").length > qsTr("Connecting…").length
                      ? qsTr("Not connected") : qsTr("Connecting…")
            }
            Switch {
                id: connectSwitch
                objectName: "connectSwitch"
                Layout.preferredWidth: Math.ceil(Math.max(implicitWidth,
                                                          implicitWidth - implicitContentWidth
                                                          + widestState.advanceWidth + indicator.width
                                                          + spacing))
                text: pane.session !== null ? pane.session.stateText : qsTr("Not connected")
                checked: pane.session !== null && pane.session.asked
                onToggled: {
                    if (checked)
                        pane.session.connectDevice()
                    else
                        pane.session.disconnectDevice()
                    checked = Qt.binding(function () {
                        return pane.session !== null && pane.session.asked
                    })
                }
                FocusRing {}
            }
        }

        RowLayout {
            objectName: "portSettings"
            visible: pane.serialPort
            Layout.fillWidth: true
            spacing: 12
            Label {
                text: qsTr("Speed")
                opacity: 0.75
            }
            ComboBox {
                id: baudBox
                objectName: "baudBox"
                model: [1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200]
                displayText: qsTr("%1 baud").arg(currentText)
                // Room for the longest speed.
                TextMetrics {
                    id: widestSpeed
                    font: baudBox.font
                    text: qsTr("%1 baud").arg(115200)
                }
                Layout.preferredWidth: Math.ceil(widestSpeed.advanceWidth + baudBox.leftPadding
                                                 + baudBox.rightPadding + baudBox.indicator.width
                                                 + baudBox.spacing)
                // The speed applies at the next open.
                enabled: pane.session !== null && !pane.session.asked
                currentIndex: pane.serialPort ? model.indexOf(pane.device.baudRate) : -1
                onActivated: function (index) { pane.device.baudRate = baudBox.model[index] }
                ToolTip.text: qsTr("The speed the port opens at")
                ToolTip.visible: hovered
                ToolTip.delay: 800
                FocusRing {}
            }
            Label {
                text: qsTr("A new speed applies when the port opens again")
                opacity: 0.75
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                visible: pane.session !== null && pane.session.asked
            }
        }

        Rectangle {
            objectName: "errorBanner"
            visible: pane.session !== null && pane.session.error !== ""
            Layout.fillWidth: true
            radius: 4
            color: "#FFEBEE"
            border.color: "#EF9A9A"
            implicitHeight: Math.max(errorText.implicitHeight, againButton.implicitHeight) + 8
            Label {
                id: errorText
                objectName: "errorText"
                anchors.left: parent.left
                anchors.right: againButton.left
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 10
                wrapMode: Text.Wrap
                color: "#B71C1C"
                text: pane.session ? pane.session.error : ""
            }
            Button {
                id: againButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.rightMargin: 4
                flat: true
                text: qsTr("Try again")
                onClicked: pane.session.connectDevice()
            }
        }

        Loader {
            id: kindPane
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: pane.session !== null
            sourceComponent: pane.lowEnergy ? gattComponent : streamComponent
            // The GATT tree scrolls by the keys once Tab reaches it.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                color: "transparent"
                border.width: 2
                border.color: "#4DD0E1"
                radius: 4
                visible: kindPane.item !== null && kindPane.item.visualFocus === true
            }
        }
    }

    Component {
        id: gattComponent
        GattView { objectName: "gattView"; explorer: pane.explorer; session: pane.session }
    }
    Component {
        id: streamComponent
        StreamView { objectName: "streamView"; explorer: pane.explorer; session: pane.session }
    }

    function facts() {
        var d = device
        var result = []
        if (note !== "")
            result.push(note)
        if (d.deviceType === Device.DeviceTypeBluetoothLE && d.rssi !== 0)
            result.push(Values.unbroken(qsTr("%1 dBm").arg(d.rssi)))
        if (d.deviceType === Device.DeviceTypeBluetooth) {
            result.push(d.pairingStatus === Device.PairingStatusPaired ? qsTr("paired")
                      : d.pairingStatus === Device.PairingStatusAuthorizedPaired ? qsTr("paired, authorised")
                      : d.pairingStatus === Device.PairingStatusUnpaired ? qsTr("not paired")
                      : qsTr("pairing unknown"))
        }
        if (d.deviceType === Device.DeviceTypeBluetoothLESerial)
            result.push(qsTr("Nordic UART Service"))
        if (d.deviceType === Device.DeviceTypeSerialPort && d.description !== "")
            result.push(d.description)
        return result
    }
}
