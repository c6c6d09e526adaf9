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

    required property var explorer
    property var session: null
    property var characteristic: null
    property bool fullUuids: false
    readonly property var properties: characteristic ? characteristic.properties : []
    readonly property var value: characteristic ? characteristic.value : undefined
    readonly property bool usable: session !== null && session.linkUp
    // The value as its Characteristic Presentation Format (0x2904) reads it, if it has one,
    // else as the few well-known characteristics are read.
    property var presentation: null
    readonly property string presented: Values.presented(presentation, value)
    readonly property string reading: presented !== "" ? presented
                                                       : Values.decoded(characteristic.uuid, value)
    // A number format picked to read the bytes as, or "".
    readonly property string shownFormat: showAsBox.currentIndex > 0
                                          ? Values.numberFormats[showAsBox.currentIndex - 1] : ""
    readonly property string valueText: Values.text(value)
    readonly property string valueHex: Values.hex(value)
    // Long values show their first lines until asked for all.
    property bool showAll: false
    // An attribute value holds at most 512 bytes.
    readonly property int maximumBytes: 512
    readonly property alias descriptorRepeater: descriptorRows
    property var history: session ? session.history(characteristic.uuid) : []
    // The values kept with their times, newest first as many as the open history shows.
    readonly property int shownValues: 8
    property int valueCount: 0
    property var newestValues: []
    property bool historyShown: false
    readonly property alias historyPanel: historyPanel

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
        function onValueRecorded(uuid) {
            if (uuid === card.characteristic.uuid)
                card.takeValues()
        }
    }

    function takeValues() {
        var entries = session !== null && characteristic !== null
                ? session.valueHistory(characteristic.uuid) : []
        valueCount = entries.length
        newestValues = entries.slice(-shownValues).reverse()
    }
    Component.onCompleted: takeValues()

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
                explorer: card.explorer
                uuid: card.characteristic.uuid
                full: card.fullUuids
                Layout.fillWidth: true
            }
            Row {
                spacing: 4
                Repeater {
                    model: card.properties
                    delegate: Rectangle {
                        id: chipFrame
                        required property var modelData
                        implicitWidth: chip.implicitWidth + 12
                        implicitHeight: chip.implicitHeight + 4
                        radius: height / 2
                        color: "#E0F2F1"
                        Label {
                            id: chip
                            anchors.centerIn: parent
                            text: chipFrame.modelData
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
                objectName: "byteCount"
                visible: card.value !== undefined
                text: card.value === undefined ? ""
                      : Values.count(Values.bytes(card.value).length, qsTr("%1 byte"), qsTr("%1 bytes"))
                font.pixelSize: 11
                opacity: 0.7
            }
        }

        Label {
            objectName: "formatted"
            visible: card.shownFormat !== ""
            text: card.shownFormat === "" ? ""
                  : card.value === undefined ? qsTr("no value yet")
                  : Values.asFormat(card.shownFormat, card.value) !== ""
                    ? card.shownFormat + ":  " + Values.asFormat(card.shownFormat, card.value)
                    : qsTr("too short for %1").arg(card.shownFormat)
            font.family: "DejaVu Sans Mono"
            font.pixelSize: 12
            width: content.width
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: card.showAll ? 1000 : 2
            elide: Text.ElideRight
        }

        RowLayout {
            width: content.width
            spacing: 4
            Button {
                visible: card.has("Read")
                text: qsTr("Read")
                flat: true
                enabled: card.usable
                onClicked: card.session.read(card.characteristic)
            }
            Switch {
                objectName: "notifySwitch"
                visible: card.has("Notify")
                text: qsTr("Notify")
                enabled: card.usable
                checked: card.usable && card.characteristic.enableNotify
                onToggled: card.session.setNotify(card.characteristic, checked)
            }
            Switch {
                objectName: "indicateSwitch"
                visible: card.has("Indicate")
                text: qsTr("Indicate")
                enabled: card.usable
                checked: card.usable && card.characteristic.enableIndicate
                onToggled: card.session.setIndicate(card.characteristic, checked)
            }
            Button {
                visible: card.value !== undefined && card.valueHex !== ""
                text: qsTr("Copy")
                flat: true
                onClicked: {
                    card.explorer.copyText(card.valueText !== "" ? card.valueText : card.valueHex)
                    copiedTip.show(qsTr("Value copied"), 1500)
                }
                ToolTip { id: copiedTip }
            }
            Button {
                objectName: "historyButton"
                visible: card.valueCount > 0
                text: card.historyShown ? qsTr("Hide history") : qsTr("History (%1)").arg(card.valueCount)
                flat: true
                onClicked: card.historyShown = !card.historyShown
                ToolTip.text: qsTr("The values read, notified and written, with their times")
                ToolTip.visible: hovered
                ToolTip.delay: 800
            }
            Button {
                visible: card.valueHex.length > 140 || card.valueText.length > 120
                text: card.showAll ? qsTr("Less") : qsTr("All of it")
                flat: true
                onClicked: card.showAll = !card.showAll
            }
            Item { Layout.fillWidth: true }
            ComboBox {
                id: showAsBox
                objectName: "showAs"
                visible: card.value !== undefined
                model: Values.withNumberFormats([qsTr("Bytes")])
                font.pixelSize: 12
                Layout.preferredWidth: 100
                Layout.preferredHeight: 36
                ToolTip.text: qsTr("Read the bytes as numbers of a format, little endian")
                ToolTip.visible: hovered
                ToolTip.delay: 800
            }
        }

        ValueHistory {
            id: historyPanel
            objectName: "historyPanel"
            visible: card.historyShown && card.valueCount > 0
            width: content.width
            entries: card.newestValues
            count: card.valueCount
            kept: card.session !== null ? card.session.valueHistoryLength : 0
            onExportRequested: {
                var path = card.explorer.saveText("device-explorer-history-"
                                             + Values.fileStem(card.session.nameOf(card.characteristic)),
                                             card.session.valueHistoryCsv(card.characteristic.uuid),
                                             "csv")
                historyPanel.savedTo(path)
            }
        }

        Label {
            objectName: "characteristicError"
            visible: text !== ""
            text: card.characteristic.error
            color: "#B71C1C"
            wrapMode: Text.Wrap
            width: content.width
        }

        WriteRow {
            id: writeRow
            objectName: "writeRow"
            visible: card.has("Write") || card.has("WriteNoResponse")
            width: content.width
            usable: card.usable
            maximumBytes: card.maximumBytes
            onSubmitted: function (data, shown) {
                var mode = withResponse.checked ? BluetoothLECharacteristic.WriteWithResponse
                                                : BluetoothLECharacteristic.WriteWithoutResponse
                card.session.write(card.characteristic, data, mode, shown)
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
        }
        Label {
            objectName: "mtuNote"
            visible: card.has("WriteNoResponse") && card.session !== null && card.session.device.mtu > 0
                     && card.usable
            text: visible ? qsTr("Without response at most %1 bytes (MTU %2 − 3)")
                            .arg(card.session.device.mtu - 3).arg(card.session.device.mtu) : ""
            font.pixelSize: 11
            opacity: 0.7
            width: content.width
            wrapMode: Text.Wrap
        }

        Repeater {
            id: descriptorRows
            model: card.characteristic.descriptors
            delegate: DescriptorRow {
                required property int index
                required property var model
                width: content.width
                explorer: card.explorer
                cardItem: card
                descriptor: card.characteristic.descriptors.get(index)
                discovered: model.value
            }
        }
    }

    // A vendor's characteristic has no standard name; its user description says what it is.
    readonly property string title: session !== null && characteristic !== null
                                    ? session.titleOf(characteristic) : ""
}
