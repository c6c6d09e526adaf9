import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12

// Asks where a GPS receiver on the network is: a TCP host and port, a UDP port to listen on, or
// a gpsd. Discovery does not find these; the record made here opens one.
Dialog {
    id: dialog

    // The kinds as their records name them, and the port each one usually has.
    readonly property var kinds: ["Tcp", "Udp", "Gpsd"]
    readonly property var usualPorts: [10110, 10110, 2947]
    readonly property alias kindIndex: kindBox.currentIndex
    readonly property alias hostField: hostField
    readonly property alias portField: portField
    readonly property string kind: kinds[kindBox.currentIndex]
    readonly property int port: /^\d{1,5}$/.test(portField.text) ? Number(portField.text) : 0
    readonly property string problem: port < 1 || port > 65535 ? qsTr("The port is a number from 1 to 65535")
                                    : kind === "Tcp" && hostField.text.trim() === ""
                                      ? qsTr("Name the host to connect to") : ""
    // The record of the receiver asked for, as Device.fromJson() reads it.
    signal openRequested(string record)

    title: qsTr("Open a network GPS")
    modal: true
    focus: true

    function pick(index) {
        kindBox.currentIndex = index
        portField.text = String(usualPorts[index])
        if (kinds[index] === "Gpsd" && hostField.text.trim() === "")
            hostField.text = "localhost"
    }

    function record() {
        var address = kind === "Udp" ? { devicePort: port }
                                     : { deviceHost: hostField.text.trim(), devicePort: port }
        return JSON.stringify({ deviceType: kind, address: address })
    }

    function submit() {
        if (problem !== "")
            return
        openRequested(record())
        close()
    }

    onAboutToShow: hostField.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        ComboBox {
            id: kindBox
            objectName: "networkKind"
            model: [qsTr("TCP: a receiver that serves NMEA"), qsTr("UDP: sentences sent to a port"),
                    qsTr("gpsd: the receivers it serves")]
            Layout.fillWidth: true
            onActivated: function (index) { dialog.pick(index) }
        }
        GridLayout {
            columns: 2
            columnSpacing: 12
            Layout.fillWidth: true
            Label {
                text: qsTr("Host")
                visible: dialog.kind !== "Udp"
            }
            TextField {
                id: hostField
                objectName: "networkHost"
                visible: dialog.kind !== "Udp"
                placeholderText: qsTr("e.g. 192.168.4.1 or localhost")
                selectByMouse: true
                Layout.fillWidth: true
                Layout.minimumWidth: 220
                onAccepted: dialog.submit()
            }
            Label { text: dialog.kind === "Udp" ? qsTr("Listen on port") : qsTr("Port") }
            TextField {
                id: portField
                objectName: "networkPort"
                text: "10110"
                inputMethodHints: Qt.ImhDigitsOnly
                selectByMouse: true
                Layout.fillWidth: true
                onAccepted: dialog.submit()
            }
        }
        Label {
            objectName: "networkProblem"
            text: dialog.problem
            visible: text !== ""
            color: "#B71C1C"
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "networkOpen"
            text: qsTr("Open")
            enabled: dialog.problem === ""
            flat: true
            onClicked: dialog.submit()
        }
        Button {
            text: qsTr("Cancel")
            flat: true
            onClicked: dialog.close()
        }
    }
}
