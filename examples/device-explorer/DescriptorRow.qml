import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import "values.js" as Values

// One descriptor of a characteristic's card: its value, read again or written on request.
ColumnLayout {
    id: row

    required property var explorer
    property var cardItem: null
    property var descriptor: null
    // The value Qt read with the service's details, then what the switches wrote; the
    // descriptor object's own value comes with a read or a write of it.
    property var discovered
    property var shown: discovered
    readonly property int type: descriptor !== null ? descriptor.type : 0
    readonly property bool usable: cardItem !== null && cardItem.usable
    // The configuration descriptor is set by the Notify and Indicate switches (BlueZ refuses
    // writes to it); the others here are read-only by their definition.
    readonly property bool writable: [0x2900, 0x2902, 0x2904, 0x2905, 0x2906, 0x2907, 0x2908,
                                      0x2909, 0x290C].indexOf(type) < 0
    property bool editing: false

    spacing: 2

    onDiscoveredChanged: shown = discovered
    onShownChanged: {
        if (type === 0x2904)
            cardItem.presentation = Values.presentationFormat(shown)
    }
    Component.onCompleted: {
        if (type === 0x2904)
            cardItem.presentation = Values.presentationFormat(shown)
    }

    Connections {
        target: row.descriptor
        function onValueChanged() { row.shown = row.descriptor.value }
    }

    RowLayout {
        objectName: "descriptorRow"
        Layout.fillWidth: true
        spacing: 8
        Label {
            text: "↳ " + (row.descriptor !== null && row.descriptor.name !== "" ? row.descriptor.name
                                                                                : qsTr("Descriptor"))
            font.pixelSize: 12
            opacity: 0.85
            elide: Text.ElideRight
            Layout.maximumWidth: Math.ceil(implicitWidth)
            Layout.fillWidth: true
        }
        UuidLabel {
            explorer: row.explorer
            uuid: row.descriptor !== null ? row.descriptor.uuid : ""
            full: row.cardItem.fullUuids
        }
        Label {
            objectName: "descriptorValue"
            text: Values.descriptorText(row.type, row.shown)
            font.family: "DejaVu Sans Mono"
            font.pixelSize: 12
            Layout.fillWidth: true
            Layout.minimumWidth: 100
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        ToolButton {
            objectName: "descriptorRead"
            text: qsTr("Read")
            font.pixelSize: 12
            enabled: row.usable
            Layout.preferredHeight: 32
            onClicked: row.cardItem.session.readDescriptor(row.cardItem.characteristic, row.descriptor)
            FocusRing {}
        }
        ToolButton {
            objectName: "descriptorEdit"
            visible: row.writable
            text: "✎"
            checkable: true
            checked: row.editing
            enabled: row.usable
            Layout.preferredHeight: 32
            Accessible.name: qsTr("Write this descriptor")
            onToggled: row.editing = checked
            ToolTip.text: qsTr("Write this descriptor")
            ToolTip.visible: hovered
            ToolTip.delay: 800
            FocusRing {}
        }
    }
    WriteRow {
        objectName: "descriptorWriteRow"
        visible: row.editing && row.writable
        Layout.fillWidth: true
        Layout.leftMargin: 16
        usable: row.usable
        onSubmitted: function (data, shown) {
            row.cardItem.session.writeDescriptor(row.cardItem.characteristic, row.descriptor, data, shown)
        }
    }
    Label {
        objectName: "descriptorError"
        visible: text !== ""
        text: row.descriptor !== null ? row.descriptor.error : ""
        color: "#B71C1C"
        font.pixelSize: 11
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.leftMargin: 16
    }
}
