import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12

// A characteristic's newest values with their times, what the explorer keeps of them, and the
// export of all it keeps as CSV.
ColumnLayout {
    id: panel

    // The newest first: {time, kind, hex, text, reading}.
    property var entries: []
    // How many are kept, and how many at most.
    property int count: 0
    property int kept: 0
    readonly property alias savedText: savedNote.text
    signal exportRequested()

    spacing: 2

    function savedTo(path) {
        savedNote.text = path !== "" ? qsTr("Saved to %1").arg(path) : qsTr("Could not save the values")
    }

    function kindText(kind) {
        switch (kind) {
        case "read": return qsTr("← read")
        case "notified": return qsTr("← notified")
        case "indicated": return qsTr("← indicated")
        case "written": return qsTr("→ written")
        case "written without response": return qsTr("→ written, no response")
        }
        return kind
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label {
            objectName: "historyBound"
            text: qsTr("Newest %1 of %2 values; the last %3 are kept").arg(panel.entries.length)
                  .arg(panel.count).arg(panel.kept)
            font.pixelSize: 11
            opacity: 0.7
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "exportHistory"
            text: qsTr("Export CSV")
            flat: true
            font.pixelSize: 12
            onClicked: panel.exportRequested()
            ToolTip.text: qsTr("Save every kept value with its time as CSV in your documents folder")
            ToolTip.visible: hovered
            ToolTip.delay: 800
        }
    }
    Repeater {
        model: panel.entries
        delegate: Label {
            objectName: "historyRow"
            required property var modelData
            Layout.fillWidth: true
            font.family: "DejaVu Sans Mono"
            font.pixelSize: 12
            color: modelData.kind.indexOf("written") === 0 ? "#8D6E00" : "#263238"
            elide: Text.ElideRight
            text: Qt.formatTime(modelData.time, "hh:mm:ss.zzz") + "  " + panel.kindText(modelData.kind)
                  + "  " + (modelData.reading !== "" ? modelData.reading + "  ·  " + modelData.hex
                            : modelData.text !== "" ? "“" + modelData.text + "”"
                            : modelData.hex !== "" ? modelData.hex : qsTr("empty"))
        }
    }
    Label {
        id: savedNote
        objectName: "historySaved"
        visible: text !== ""
        font.pixelSize: 11
        opacity: 0.7
        elide: Text.ElideMiddle
        Layout.fillWidth: true
    }
}
