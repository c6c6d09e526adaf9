import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import "values.js" as Values

// The event log under the panes, newest last, with saving and clearing.
Pane {
    id: view

    property var log: null

    padding: 0
    Material.elevation: 4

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
                text: Values.count(view.log.count, qsTr("%1 event"), qsTr("%1 events"))
                opacity: 0.7
                Layout.fillWidth: true
            }
            Label {
                id: savedNote
                opacity: 0.7
                elide: Text.ElideMiddle
                Layout.maximumWidth: 360
            }
            Button {
                text: qsTr("Save")
                flat: true
                enabled: view.log.count > 0
                onClicked: {
                    var path = explorer.saveText("device-explorer-events", view.log.asText())
                    savedNote.text = path !== "" ? qsTr("Saved to %1").arg(path)
                                                 : qsTr("Could not save the events")
                }
                ToolTip.text: qsTr("Save the events as text in your documents folder")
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
        ListView {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: view.log
            activeFocusOnTab: true
            property bool following: true
            onMovementEnded: following = atYEnd
            onCountChanged: if (following) Qt.callLater(positionViewAtEnd)
            delegate: Text {
                width: list.width - 24
                x: 12
                wrapMode: Text.Wrap
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 12
                color: model.isError ? "#B71C1C" : "#263238"
                text: model.time + "  " + model.device + "  " + model.text
            }
            ScrollBar.vertical: ScrollBar {}
        }
    }
}
