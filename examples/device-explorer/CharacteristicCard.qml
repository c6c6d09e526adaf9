import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import "values.js" as Values

// One characteristic: its properties, its value as hex, text and reading, what can be done with
// it, and its descriptors.
Rectangle {
    id: card

    property var characteristic: null
    readonly property var properties: characteristic ? characteristic.properties : []
    readonly property var value: characteristic ? characteristic.value : undefined

    function has(property) { return properties.indexOf(property) >= 0 }

    implicitHeight: content.implicitHeight + 20
    radius: 6
    color: "#F5F7F8"
    border.color: "#E0E6E9"

    ColumnLayout {
        id: content
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                text: card.title
                font.weight: Font.Medium
            }
            Label {
                text: Values.shortUuid(card.characteristic.uuid)
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 11
                opacity: 0.6
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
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

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Label {
                text: Values.decoded(card.characteristic.uuid, card.value)
                visible: text !== ""
                font.pixelSize: 18
                font.weight: Font.Medium
                color: "#00796B"
            }
            Label {
                text: card.value === undefined ? qsTr("no value yet") : Values.hex(card.value)
                font.family: "DejaVu Sans Mono"
                font.pixelSize: 12
                opacity: card.value === undefined ? 0.5 : 1
            }
            Label {
                text: Values.text(card.value) !== "" ? "“" + Values.text(card.value) + "”" : ""
                visible: text !== "" && Values.decoded(card.characteristic.uuid, card.value) === ""
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
            Item { Layout.fillWidth: true }
            Button {
                visible: card.has("Read")
                text: qsTr("Read")
                flat: true
                onClicked: card.characteristic.read()
            }
            Switch {
                visible: card.has("Notify")
                text: qsTr("Notify")
                checked: card.characteristic.enableNotify
                onToggled: card.characteristic.enableNotify = checked
            }
            Switch {
                visible: card.has("Indicate")
                text: qsTr("Indicate")
                checked: card.characteristic.enableIndicate
                onToggled: card.characteristic.enableIndicate = checked
            }
        }

        RowLayout {
            visible: card.has("Write")
            Layout.fillWidth: true
            TextField {
                id: writeField
                Layout.fillWidth: true
                selectByMouse: true
                placeholderText: qsTr("Text to write (sent as UTF-8, with response)")
                onAccepted: write()
                function write() {
                    card.characteristic.write(text)
                    text = ""
                }
            }
            Button {
                text: qsTr("Write")
                enabled: writeField.text !== ""
                onClicked: writeField.write()
            }
        }

        Repeater {
            id: descriptorRows
            model: card.characteristic.descriptors
            delegate: RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    text: "↳ " + (model.name !== "" ? model.name : qsTr("Descriptor"))
                    font.pixelSize: 12
                    opacity: 0.8
                }
                Label {
                    text: Values.shortUuid(model.uuid)
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: 11
                    opacity: 0.5
                }
                Label {
                    text: Values.text(model.value) !== "" ? "“" + Values.text(model.value) + "”"
                                                         : Values.hex(model.value)
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: 12
                    Layout.fillWidth: true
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
        if (userDescriptor !== null)
            userDescriptor.read()
    }
}
