import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import "values.js" as Values

// A serial or Bluetooth serial device: its lines, a line to send, and what NMEA they carry.
RowLayout {
    id: view

    property var session

    spacing: 16

    Frame {
        Layout.fillWidth: true
        Layout.fillHeight: true
        padding: 0
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 10
                Label {
                    text: qsTr("Terminal")
                    font.weight: Font.Medium
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTr("%n line(s)", "", view.session.lines.count)
                    opacity: 0.6
                }
                CheckBox {
                    text: qsTr("Hex")
                    checked: view.session.hex
                    onToggled: view.session.hex = checked
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: "#1E272C"
                ListView {
                    id: lineList
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    model: view.session.lines
                    onCountChanged: positionViewAtEnd()
                    delegate: Text {
                        width: lineList.width
                        wrapMode: Text.WrapAnywhere
                        font.family: "DejaVu Sans Mono"
                        font.pixelSize: 12
                        color: model.outgoing ? "#FFD54F" : "#B2DFDB"
                        text: model.time + (model.outgoing ? "  → " : "  ← ")
                              + (view.session.hex ? Values.textAsHex(model.text) : model.text)
                    }
                    ScrollIndicator.vertical: ScrollIndicator {}
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 8
                TextField {
                    id: outgoing
                    Layout.fillWidth: true
                    selectByMouse: true
                    font.family: "DejaVu Sans Mono"
                    placeholderText: view.session.hex ? qsTr("Bytes in hex, e.g. 24 50 0D 0A")
                                                      : qsTr("A line to send (CR LF is added)")
                    onAccepted: send()
                    function send() {
                        view.session.send(text)
                        text = ""
                    }
                }
                Button {
                    text: qsTr("Send")
                    enabled: view.session.device.connected && outgoing.text !== ""
                    onClicked: outgoing.send()
                }
            }
        }
    }

    ColumnLayout {
        Layout.preferredWidth: 320
        Layout.maximumWidth: 320
        Layout.fillHeight: true
        spacing: 12

        Frame {
            Layout.fillWidth: true
            GridLayout {
                anchors.fill: parent
                columns: 2
                columnSpacing: 16
                rowSpacing: 6
                Label {
                    Layout.columnSpan: 2
                    text: qsTr("NMEA position")
                    font.weight: Font.Medium
                }
                Label { text: qsTr("Latitude"); opacity: 0.6 }
                Label {
                    objectName: "latitude"
                    text: Values.degrees(view.session.latitude, "N", "S")
                    font.pixelSize: 16
                }
                Label { text: qsTr("Longitude"); opacity: 0.6 }
                Label {
                    text: Values.degrees(view.session.longitude, "E", "W")
                    font.pixelSize: 16
                }
                Label { text: qsTr("Fix"); opacity: 0.6 }
                Label { text: view.fixText() }
                Label { text: qsTr("Satellites"); opacity: 0.6 }
                Label {
                    text: (view.session.satellitesUsed >= 0 ? qsTr("%1 used").arg(view.session.satellitesUsed) : "–")
                          + (view.session.satellitesInView >= 0 ? qsTr(", %1 in view").arg(view.session.satellitesInView) : "")
                }
                Label { text: qsTr("Altitude"); opacity: 0.6 }
                Label { text: isNaN(view.session.altitude) ? "–" : view.session.altitude.toFixed(1) + " m" }
                Label { text: qsTr("Speed"); opacity: 0.6 }
                Label {
                    text: isNaN(view.session.speedKnots) ? "–"
                          : (view.session.speedKnots * 1.852).toFixed(1) + " km/h"
                }
                Label { text: qsTr("Time"); opacity: 0.6 }
                Label {
                    text: view.session.utc.length >= 6
                          ? view.session.utc.substring(0, 2) + ":" + view.session.utc.substring(2, 4)
                            + ":" + view.session.utc.substring(4, 6) + " UTC" : "–"
                }
                Label { text: qsTr("Sentences"); opacity: 0.6 }
                Label { text: view.session.sentences }
            }
        }

        Frame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 8
            TrackView {
                anchors.fill: parent
                track: view.session.track
            }
        }
    }

    function fixText() {
        var names = [qsTr("no fix"), qsTr("GPS"), qsTr("DGPS"), qsTr("PPS"), qsTr("RTK"),
                     qsTr("float RTK"), qsTr("estimated"), qsTr("manual"), qsTr("simulation")]
        var quality = session.fixQuality
        if (quality < 0)
            return "–"
        return names[quality] !== undefined ? names[quality] : qsTr("quality %1").arg(quality)
    }
}
