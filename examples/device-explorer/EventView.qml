import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import "values.js" as Values

// The event log under the panes, newest last: a filter, lines to select and copy, saving and
// clearing.
Pane {
    id: view

    required property var explorer
    property var log: null
    readonly property alias filterText: filterField.text
    readonly property alias list: list
    // How many events the filter lets through; counted again as events come.
    readonly property int shown: filterText.trim() === "" ? log.count : shownCount
    property int shownCount: 0

    padding: 0
    Material.elevation: 4

    function recount() {
        shownCount = log.shownCount(filterField.text)
    }

    Connections {
        target: view.log
        function onCountChanged() {
            if (view.filterText.trim() !== "")
                view.recount()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 8
            Label {
                text: qsTr("Events")
                font.weight: Font.Medium
            }
            Label {
                objectName: "eventCount"
                text: view.filterText.trim() === ""
                      ? Values.count(view.log.count, qsTr("%1 event"), qsTr("%1 events"))
                      : qsTr("%1 of %2").arg(view.shown).arg(view.log.count)
                opacity: 0.7
            }
            TextField {
                id: filterField
                objectName: "eventFilter"
                placeholderText: qsTr("Filter events")
                selectByMouse: true
                Layout.fillWidth: true
                Layout.maximumWidth: 260
                Layout.minimumWidth: 90
                onTextChanged: view.recount()
                Keys.onEscapePressed: text = ""
                ToolTip.text: qsTr("Shows only the events whose line holds this text (Esc clears)")
                ToolTip.visible: hovered
                ToolTip.delay: 800
            }
            Label {
                id: savedNote
                opacity: 0.7
                elide: Text.ElideMiddle
                Layout.fillWidth: true
                Layout.maximumWidth: 360
            }
            Button {
                objectName: "copyEvents"
                text: qsTr("Copy")
                flat: true
                enabled: view.shown > 0
                onClicked: {
                    view.explorer.copyText(view.log.asText(view.filterText))
                    savedNote.text = Values.count(view.shown, qsTr("%1 line copied"), qsTr("%1 lines copied"))
                }
                ToolTip.text: qsTr("Copy the lines shown; select a part of a line with the mouse to copy it alone (Ctrl+C)")
                ToolTip.visible: hovered
                ToolTip.delay: 800
            }
            Button {
                text: qsTr("Save")
                flat: true
                enabled: view.shown > 0
                onClicked: {
                    var path = view.explorer.saveText("device-explorer-events", view.log.asText(view.filterText))
                    savedNote.text = path !== "" ? qsTr("Saved to %1").arg(path)
                                                 : qsTr("Could not save the events")
                }
                ToolTip.text: qsTr("Save the lines shown as text in your documents folder")
                ToolTip.visible: hovered
                ToolTip.delay: 800
            }
            Button {
                text: qsTr("Clear")
                flat: true
                enabled: view.log.count > 0
                onClicked: { view.log.clear(); savedNote.text = "" }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ListView {
                id: list
                objectName: "eventList"
                anchors.fill: parent
                clip: true
                model: view.log
                activeFocusOnTab: true
                // A drag selects text in a line; the wheel and the scroll bar scroll.
                interactive: false
                property bool following: true
                onContentYChanged: following = atYEnd || contentHeight <= height
                onCountChanged: if (following) Qt.callLater(positionViewAtEnd)
                delegate: TextEdit {
                    required property var model
                    objectName: "eventLine"
                    readonly property bool matches: view.log.matches(model, view.filterText)
                    visible: matches
                    height: matches ? implicitHeight : 0
                    width: list.width - 24
                    x: 12
                    readOnly: true
                    selectByMouse: true
                    selectByKeyboard: true
                    wrapMode: Text.Wrap
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: 12
                    color: model.isError ? "#B71C1C" : "#263238"
                    selectionColor: "#80CBC4"
                    selectedTextColor: "#102027"
                    text: model.time + "  " + model.device + "  " + model.text
                }
                ScrollBar.vertical: ScrollBar {}
            }
            // Takes the wheel only: presses go through to the lines.
            MouseArea {
                anchors.fill: parent
                anchors.rightMargin: 12
                acceptedButtons: Qt.NoButton
                onWheel: function (wheel) {
                    var top = list.originY
                    var bottom = Math.max(top, list.originY + list.contentHeight - list.height)
                    list.contentY = Math.max(top, Math.min(bottom, list.contentY - wheel.angleDelta.y / 120 * 48))
                }
            }
        }
    }
}
