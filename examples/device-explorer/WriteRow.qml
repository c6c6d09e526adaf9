import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import "values.js" as Values

// What to write: text, hex bytes or numbers of a format, checked as typed, and the last values
// written, to send again.
ColumnLayout {
    id: row

    property bool usable: false
    // An attribute value holds at most 512 bytes.
    property int maximumBytes: 512
    // Controls of the caller's, placed before the Write button.
    default property alias extras: extraRow.data
    readonly property alias field: writeField
    // The values written, newest first: {format, text}.
    property var history: []
    readonly property int historyLength: 10
    signal submitted(var data, string shown)

    spacing: 2

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ComboBox {
            id: formatBox
            objectName: "writeFormat"
            model: Values.withNumberFormats([qsTr("Text"), qsTr("Hex")])
            Layout.preferredWidth: 100
            enabled: row.usable
            ToolTip.text: qsTr("How the typed value becomes bytes; numbers go little endian")
            ToolTip.visible: hovered
            ToolTip.delay: 800
        }
        TextField {
            id: writeField
            objectName: "writeField"
            Layout.fillWidth: true
            Layout.minimumWidth: 60
            selectByMouse: true
            enabled: row.usable
            readonly property bool asText: formatBox.currentIndex === 0
            readonly property string format: formatBox.currentIndex >= 2
                                             ? Values.numberFormats[formatBox.currentIndex - 2] : ""
            font.family: asText ? formatBox.font.family : "DejaVu Sans Mono"
            placeholderText: asText ? qsTr("Text, sent as UTF-8")
                           : format === "" ? qsTr("Bytes in hex, e.g. 01 FF")
                           : format === "bool" ? qsTr("true or false, e.g. 1 0")
                                               : qsTr("%1 numbers, e.g. 1 -2").arg(format)
            onAccepted: row.write()
            readonly property var bytes: asText ? null : format === "" ? Values.parseHex(text)
                                                                       : Values.parseFormat(format, text)
            readonly property int size: asText ? Values.utf8Length(text)
                                               : bytes === null ? -1 : bytes.length
            readonly property bool valid: text !== "" && size >= 0 && size <= row.maximumBytes
        }
        RowLayout {
            id: extraRow
            spacing: 8
        }
        ToolButton {
            objectName: "writeHistoryButton"
            text: "↺"
            visible: row.history.length > 0
            enabled: row.usable
            Accessible.name: qsTr("Values written before")
            onClicked: historyMenu.open()
            ToolTip.text: qsTr("Values written before: pick one to send it again")
            ToolTip.visible: hovered
            ToolTip.delay: 800
            Menu {
                id: historyMenu
                objectName: "writeHistoryMenu"
                y: parent.height
                Repeater {
                    model: row.history
                    delegate: MenuItem {
                        required property var modelData
                        text: modelData.shown
                        onTriggered: row.resend(modelData)
                    }
                }
            }
        }
        Button {
            objectName: "writeButton"
            text: qsTr("Write")
            enabled: row.usable && writeField.valid
            onClicked: row.write()
        }
    }
    Label {
        objectName: "writeSize"
        visible: writeField.text !== ""
        font.pixelSize: 11
        color: writeField.valid ? "#546E7A" : "#B71C1C"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: writeField.size >= 0 ? qsTr("%1 of at most %2 bytes").arg(writeField.size).arg(row.maximumBytes)
              : writeField.format === "" ? qsTr("Type pairs of hex digits")
              : writeField.format === "bool" ? qsTr("Type true or false, 1 or 0")
              : writeField.format === "float32" ? qsTr("Type numbers")
                                                : qsTr("Type whole numbers that fit %1").arg(writeField.format)
    }

    function write() {
        if (!writeField.valid || !usable)
            return
        var shown = writeField.asText ? "“" + writeField.text + "”"
                  : writeField.format === "" ? Values.hex(writeField.bytes)
                  : writeField.format + " " + writeField.text.trim() + " (" + Values.hex(writeField.bytes) + ")"
        submitted(writeField.asText ? writeField.text : writeField.bytes, shown)
        remember({ format: formatBox.currentIndex, text: writeField.text, shown: shown })
        writeField.text = ""
    }

    function remember(entry) {
        var kept = history.filter(function (old) {
            return old.format !== entry.format || old.text !== entry.text
        })
        history = Values.newestFirst(entry, kept, historyLength)
    }

    function resend(entry) {
        formatBox.currentIndex = entry.format
        writeField.text = entry.text
        write()
    }
}
