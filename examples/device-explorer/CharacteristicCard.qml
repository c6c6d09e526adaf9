import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

// One characteristic: its properties, its value as reading, text and hex, its recent readings,
// what can be done with it, and its descriptors.
Rectangle {
    id: card

    property var session: null
    property var characteristic: null
    property bool fullUuids: false
    readonly property var properties: characteristic ? characteristic.properties : []
    readonly property var value: characteristic ? characteristic.value : undefined
    readonly property bool usable: session !== null && session.linkUp
    readonly property string reading: Values.decoded(characteristic.uuid, value)
    readonly property string valueText: Values.text(value)
    readonly property string valueHex: Values.hex(value)
    // Long values show their first lines until asked for all.
    property bool showAll: false
    // An attribute value holds at most 512 bytes.
    readonly property int maximumBytes: 512
    property var history: session ? session.history(characteristic.uuid) : []

    function has(property) { return properties.indexOf(property) >= 0 }

    implicitHeight: content.height + 20
    radius: 6
    color: "#F5F7F8"
    border.color: "#DCE3E6"

    Connections {
        target: card.session
        function onHistoryChanged(uuid) {
            if (uuid === card.characteristic.uuid)
                card.history = card.session.history(uuid).slice()
        }
    }

    Column {
        id: content
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 6

        RowLayout {
            width: content.width
            spacing: 8
            Label {
                text: card.title
                font.weight: Font.Medium
                elide: Text.ElideRight
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.minimumWidth: Math.min(implicitWidth, 80)
            }
            UuidLabel {
                uuid: card.characteristic.uuid
                full: card.fullUuids
                Layout.fillWidth: true
            }
            Row {
                spacing: 4
                Repeater {
                    model: card.properties
                    delegate: Rectangle {
                        implicitWidth: chip.implicitWidth + 12
                        implicitHeight: chip.implicitHeight + 4
                        radius: height / 2
                        color: "#E0F2F1"
                        Label {
                            id: chip
                            anchors.centerIn: parent
                            text: modelData
                            font.pixelSize: 10
                            color: "#00695C"
                        }
                    }
                }
            }
        }

        RowLayout {
            width: content.width
            spacing: 12
            visible: card.reading !== ""
            Label {
                objectName: "reading"
                text: card.reading
                font.pixelSize: 18
                font.weight: Font.Medium
                color: "#00796B"
            }
            // Always there, so that the card does not grow under the pointer when the second
            // reading comes.
            Sparkline {
                values: card.history
                Layout.fillWidth: true
                Layout.maximumWidth: 240
                Layout.preferredHeight: 30
            }
            Item { Layout.fillWidth: true }
        }

        Label {
            objectName: "valueText"
            visible: card.valueText !== "" && card.reading === ""
            text: "“" + card.valueText + "”"
            width: content.width
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: card.showAll ? 1000 : 2
            elide: Text.ElideRight
        }

        RowLayout {
            width: content.width
            spacing: 8
            // Rows of whole bytes, as many a row as the width holds: wrapping would break a
            // byte's two digits apart.
            Label {
                id: hexLabel
                objectName: "valueHex"
                readonly property int bytesPerRow: Math.max(1, Math.floor(
                        (width + byteMetrics.advanceWidth / 3) / byteMetrics.advanceWidth))
                text: card.value === undefined ? qsTr("no value yet")
                      : card.valueHex !== "" ? Values.hexRows(card.value, bytesPerRow, card.showAll ? 0 : 2)
                                             : qsTr("empty")
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 12
                opacity: card.value === undefined ? 0.6 : 0.9
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                TextMetrics {
                    id: byteMetrics
                    font: hexLabel.font
                    text: "00 "
                }
            }
            Label {
                visible: card.value !== undefined
                text: card.value === undefined ? ""
                      : Values.count(Values.bytes(card.value).length, qsTr("%1 byte"), qsTr("%1 bytes"))
                font.pixelSize: 11
                opacity: 0.7
            }
        }

        RowLayout {
            width: content.width
            spacing: 4
            Button {
                visible: card.has("Read")
                text: qsTr("Read")
                flat: true
                enabled: card.usable
                onClicked: card.characteristic.read()
            }
            Switch {
                visible: card.has("Notify")
                text: qsTr("Notify")
                enabled: card.usable
                checked: card.usable && card.characteristic.enableNotify
                onToggled: card.characteristic.enableNotify = checked
            }
            Switch {
                visible: card.has("Indicate")
                text: qsTr("Indicate")
                enabled: card.usable
                checked: card.usable && card.characteristic.enableIndicate
                onToggled: card.characteristic.enableIndicate = checked
            }
            Button {
                visible: card.value !== undefined && card.valueHex !== ""
                text: qsTr("Copy")
                flat: true
                onClicked: {
                    explorer.copyText(card.valueText !== "" ? card.valueText : card.valueHex)
                    copiedTip.show(qsTr("Value copied"), 1500)
                }
                ToolTip { id: copiedTip }
            }
            Button {
                visible: card.valueHex.length > 140 || card.valueText.length > 120
                text: card.showAll ? qsTr("Less") : qsTr("All of it")
                flat: true
                onClicked: card.showAll = !card.showAll
            }
            Item { Layout.fillWidth: true }
        }

        Label {
            objectName: "characteristicError"
            visible: text !== ""
            text: card.characteristic.error
            color: "#B71C1C"
            wrapMode: Text.Wrap
            width: content.width
        }

        RowLayout {
            visible: card.has("Write") || card.has("WriteNoResponse")
            width: content.width
            spacing: 8
            ComboBox {
                id: formatBox
                objectName: "writeFormat"
                model: [qsTr("Text"), qsTr("Hex")]
                Layout.preferredWidth: 90
                enabled: card.usable
            }
            TextField {
                id: writeField
                objectName: "writeField"
                Layout.fillWidth: true
                Layout.minimumWidth: 60
                selectByMouse: true
                enabled: card.usable
                font.family: formatBox.currentIndex === 1 ? "DejaVu Sans Mono" : formatBox.font.family
                placeholderText: formatBox.currentIndex === 1 ? qsTr("Bytes in hex, e.g. 01 FF")
                                                              : qsTr("Text, sent as UTF-8")
                onAccepted: write()
                readonly property var bytes: formatBox.currentIndex === 1 ? Values.parseHex(text) : null
                readonly property int size: formatBox.currentIndex === 1
                                            ? (bytes === null ? -1 : bytes.length)
                                            : Values.utf8Length(text)
                readonly property bool valid: text !== "" && size >= 0 && size <= card.maximumBytes
                function write() {
                    if (!valid || !card.usable)
                        return
                    var mode = withResponse.checked ? BluetoothLECharacteristic.WriteWithResponse
                                                    : BluetoothLECharacteristic.WriteWithoutResponse
                    if (formatBox.currentIndex === 1)
                        card.session.write(card.characteristic, bytes, mode, Values.hex(bytes))
                    else
                        card.session.write(card.characteristic, text, mode, "“" + text + "”")
                    text = ""
                }
            }
            CheckBox {
                id: withResponse
                objectName: "withResponse"
                text: qsTr("Response")
                visible: card.has("Write") && card.has("WriteNoResponse")
                checked: card.has("Write")
                enabled: card.usable
                ToolTip.text: qsTr("Write with response: the device confirms the write")
                ToolTip.visible: hovered
                ToolTip.delay: 800
            }
            Button {
                objectName: "writeButton"
                text: qsTr("Write")
                enabled: card.usable && writeField.valid
                onClicked: writeField.write()
            }
        }
        Label {
            objectName: "writeSize"
            visible: writeField.text !== ""
            font.pixelSize: 11
            color: writeField.valid ? "#546E7A" : "#B71C1C"
            width: content.width
            wrapMode: Text.Wrap
            text: writeField.size < 0 ? qsTr("Type pairs of hex digits")
                  : qsTr("%1 of at most %2 bytes").arg(writeField.size).arg(card.maximumBytes)
        }

        Repeater {
            id: descriptorRows
            model: card.characteristic.descriptors.count
            delegate: RowLayout {
                readonly property var descriptor: card.characteristic.descriptors.get(index)
                width: content.width
                spacing: 8
                Label {
                    text: "↳ " + (descriptor.name !== "" ? descriptor.name : qsTr("Descriptor"))
                    font.pixelSize: 12
                    opacity: 0.85
                    elide: Text.ElideRight
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.fillWidth: true
                }
                UuidLabel {
                    uuid: descriptor.uuid
                    full: card.fullUuids
                }
                Label {
                    objectName: "descriptorValue"
                    text: Values.descriptorText(descriptor.type, descriptor.value)
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: 12
                    Layout.fillWidth: true
                    Layout.minimumWidth: 100
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
        }
    }

    // A vendor's characteristic has no standard name; its user description says what it is.
    readonly property var userDescriptor: characteristic
            ? characteristic.descriptors.getByUuid("{00002901-0000-1000-8000-00805f9b34fb}") : null
    readonly property string title: characteristic && characteristic.name !== ""
            ? characteristic.name
            : userDescriptor && userDescriptor.value !== undefined
              ? Values.text(userDescriptor.value) : qsTr("Custom characteristic")

    // The descriptors are listed after the card is made.
    onUserDescriptorChanged: {
        if (userDescriptor !== null && usable)
            userDescriptor.read()
    }
}
