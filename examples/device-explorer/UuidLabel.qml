import QtQuick 2.12
import QtQuick.Controls 2.12
import "values.js" as Values

// A UUID, short or in full; a click copies the full one.
Label {
    id: label

    required property var explorer
    property string uuid: ""
    property bool full: false

    text: full ? Values.fullUuid(uuid) : Values.shortUuid(uuid)
    font.family: "DejaVu Sans Mono"
    font.pixelSize: 11
    opacity: 0.7
    elide: Text.ElideRight

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            label.explorer.copyText(Values.fullUuid(label.uuid))
            copied.show(qsTr("UUID copied"), 1500)
        }
    }
    ToolTip.visible: area.containsMouse && !copied.visible
    ToolTip.delay: 600
    ToolTip.text: Values.fullUuid(uuid) + "\n" + qsTr("Click to copy")
    ToolTip { id: copied }
}
