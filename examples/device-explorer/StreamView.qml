import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import "values.js" as Values

// A serial or Bluetooth serial device: its lines, a line to send, and what NMEA they carry.
// Narrow, the terminal and the position take turns.
ColumnLayout {
    id: view

    required property var explorer
    property var session
    readonly property bool hasNmea: session.sentences > 0
    readonly property bool narrow: width < 720
    readonly property alias lineList: lineList
    readonly property alias following: lineList.following

    spacing: 8

    TabBar {
        id: tabs
        objectName: "streamTabs"
        visible: view.narrow && view.hasNmea
        Layout.fillWidth: true
        TabButton { text: qsTr("Terminal") }
        TabButton { text: qsTr("Position and track") }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 16

        Frame {
            objectName: "terminal"
            visible: !view.narrow || !view.hasNmea || tabs.currentIndex === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 0
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                RowLayout {
                    objectName: "terminalHeader"
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 4
                    spacing: 4
                    Label {
                        visible: !tabs.visible
                        text: qsTr("Terminal")
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "lineCount"
                        // Lines that scrolled out of the terminal's reach are still saved.
                        readonly property bool cut: view.session.lineTotal
                                                    > view.session.lines.count + view.session.held.length
                        text: view.session.paused && view.session.held.length > 0
                              ? qsTr("paused, %1 waiting").arg(view.session.held.length)
                              : cut ? qsTr("last %1 of %2 lines").arg(view.session.lines.count)
                                                                 .arg(view.session.lineTotal)
                                    : Values.count(view.session.lines.count, qsTr("%1 line"), qsTr("%1 lines"))
                        opacity: 0.7
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        Layout.leftMargin: 6
                        ToolTip.text: qsTr("The terminal shows the last %1 lines; Save writes all %2 received since the last Clear")
                                      .arg(view.session.maximumLines).arg(view.session.lineTotal)
                        ToolTip.visible: cut && lineCountHover.hovered
                        ToolTip.delay: 800
                        HoverHandler { id: lineCountHover }
                    }
                    ToolButton {
                        objectName: "pauseButton"
                        text: view.session.paused ? qsTr("Go on") : qsTr("Pause")
                        onClicked: view.session.paused = !view.session.paused
                        ToolTip.text: view.session.paused ? qsTr("Show the lines again, those that waited first")
                                                          : qsTr("Hold new lines back while you read")
                        ToolTip.visible: hovered
                        ToolTip.delay: 800
                        FocusRing {}
                    }
                    ToolButton {
                        objectName: "clearButton"
                        text: qsTr("Clear")
                        enabled: view.session.lines.count > 0
                        // Nothing is left to read back: the next lines are followed.
                        onClicked: {
                            view.session.clearLines()
                            lineList.follow()
                        }
                        FocusRing {}
                    }
                    ToolButton {
                        text: qsTr("Save")
                        enabled: view.session.lineTotal > 0
                        onClicked: {
                            var path = view.explorer.saveText("device-explorer-terminal",
                                                         view.session.linesAsText())
                            savedTip.show(path !== "" ? qsTr("Saved to %1").arg(path)
                                                      : qsTr("Could not save the lines"), 4000)
                        }
                        ToolTip { id: savedTip }
                        FocusRing {}
                    }
                    CheckBox {
                        text: qsTr("Hex")
                        checked: view.session.hex
                        onToggled: view.session.hex = checked
                        ToolTip.text: qsTr("Show and send the lines as hexadecimal bytes")
                        ToolTip.visible: hovered
                        ToolTip.delay: 800
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    color: "#1E272C"
                    ListView {
                        id: lineList
                        objectName: "lineList"
                        // True while the newest line is in view: new lines keep it there. A
                        // user who scrolls back keeps the place until back at the end.
                        property bool following: true
                        anchors.fill: parent
                        anchors.margins: 8
                        clip: true
                        model: view.session.lines
                        activeFocusOnTab: true
                        boundsBehavior: Flickable.StopAtBounds
                        function toEnd() {
                            if (following)
                                positionViewAtEnd()
                        }
                        function follow() {
                            following = true
                            positionViewAtEnd()
                        }
                        onMovementEnded: following = atYEnd
                        Keys.onPressed: function (event) {
                            var step = event.key === Qt.Key_PageUp ? -height
                                     : event.key === Qt.Key_PageDown ? height
                                     : event.key === Qt.Key_Up ? -20
                                     : event.key === Qt.Key_Down ? 20 : 0
                            if (event.key === Qt.Key_End) {
                                follow()
                            } else if (event.key === Qt.Key_Home) {
                                following = false
                                positionViewAtBeginning()
                            } else if (step !== 0) {
                                contentY = Math.max(originY, Math.min(contentY + step,
                                                                      originY + contentHeight - height))
                                following = atYEnd
                            } else {
                                return
                            }
                            event.accepted = true
                        }
                        delegate: Text {
                            required property var model
                            width: lineList.width
                            wrapMode: Text.Wrap
                            font.family: "DejaVu Sans Mono"
                            font.pixelSize: 12
                            color: model.marker ? "#90A4AE" : model.outgoing ? "#FFD54F" : "#B2DFDB"
                            // Zero-width spaces after the commas let a long sentence wrap
                            // between its fields instead of inside one; the hex view shows the
                            // bytes as they went over the link, the end of line too.
                            text: model.time + (model.marker ? "  ── " + model.text + " ──"
                                  : (model.outgoing ? "  → " : "  ← ")
                                    + (view.session.hex ? Values.textAsHex(model.text + model.ending)
                                                        : model.text.replace(/,/g, ",\u200b")))
                        }
                        ScrollBar.vertical: ScrollBar {
                            id: lineBar
                            onPressedChanged: {
                                if (pressed)
                                    lineList.following = false
                                else
                                    lineList.following = lineList.atYEnd
                            }
                        }
                        // The wheel scrolls the list as always; scrolling up leaves the end.
                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.NoButton
                            onWheel: function (wheel) {
                                wheel.accepted = false
                                if (wheel.angleDelta.y > 0)
                                    lineList.following = false
                                else
                                    Qt.callLater(function () {
                                        if (!lineList.moving)
                                            lineList.following = lineList.atYEnd
                                    })
                            }
                        }
                        Connections {
                            target: view.session
                            function onLinesAdded() { Qt.callLater(lineList.toEnd) }
                        }
                    }
                    Label {
                        visible: view.session.lines.count === 0
                        anchors.centerIn: parent
                        width: parent.width - 32
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: "#90A4AE"
                        text: view.session.linkUp ? qsTr("Waiting for the first line…")
                              : view.session.connecting ? qsTr("Connecting…")
                                                        : qsTr("Connect to see the lines the device sends.")
                    }
                    // The line cut at the top fades into the edge.
                    Rectangle {
                        anchors.top: parent.top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        height: 14
                        gradient: Gradient {
                            GradientStop { position: 0; color: "#1E272C" }
                            GradientStop { position: 1; color: "#001E272C" }
                        }
                    }
                    Button {
                        objectName: "newestButton"
                        visible: !lineList.following
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 12
                        text: qsTr("Newest ↓")
                        highlighted: true
                        onClicked: lineList.follow()
                    }
                }
                RowLayout {
                    objectName: "sendRow"
                    Layout.fillWidth: true
                    Layout.margins: 8
                    CheckBox {
                        objectName: "sentenceBox"
                        text: qsTr("NMEA")
                        visible: !view.session.hex
                        checked: view.session.asSentence
                        onToggled: view.session.asSentence = checked
                        ToolTip.text: qsTr("Send each line as an NMEA sentence: $, the line, * and its checksum")
                        ToolTip.visible: hovered
                        ToolTip.delay: 800
                    }
                    TextField {
                        id: outgoing
                        objectName: "outgoingField"
                        Layout.fillWidth: true
                        selectByMouse: true
                        enabled: view.session.asked
                        font.family: "DejaVu Sans Mono"
                        placeholderText: view.session.hex ? qsTr("Bytes in hex, e.g. 24 50 0D 0A")
                                         : view.session.asSentence ? qsTr("A sentence, e.g. PCORV,HELLO")
                                                                   : qsTr("A line to send (CR LF is added)")
                        readonly property string problem: view.session.sendProblem(text)
                        color: problem === "" ? Material.foreground : "#B71C1C"
                        onAccepted: send()
                        function send() {
                            if (view.session.send(text))
                                text = ""
                        }
                        ToolTip.visible: problem !== "" && activeFocus
                        ToolTip.text: problem
                    }
                    Button {
                        text: qsTr("Send")
                        enabled: view.session.asked && outgoing.text !== "" && outgoing.problem === ""
                        onClicked: outgoing.send()
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "positionPanel"
            visible: view.hasNmea && (!view.narrow || tabs.currentIndex === 1)
            Layout.preferredWidth: view.narrow ? -1 : 320
            Layout.maximumWidth: view.narrow ? 100000 : 320
            Layout.fillWidth: view.narrow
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
                    Label { text: qsTr("Latitude"); opacity: 0.7 }
                    Label {
                        objectName: "latitude"
                        text: Values.degrees(view.session.latitude, "N", "S")
                        font.pixelSize: 16
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                    }
                    Label { text: qsTr("Longitude"); opacity: 0.7 }
                    Label {
                        text: Values.degrees(view.session.longitude, "E", "W")
                        font.pixelSize: 16
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                    }
                    Label { text: qsTr("Fix"); opacity: 0.7 }
                    Label { text: view.fixText() }
                    Label { text: qsTr("Satellites"); opacity: 0.7 }
                    Label {
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        text: (view.session.satellitesUsed >= 0 ? qsTr("%1 used").arg(view.session.satellitesUsed) : "–")
                              + (view.session.satellitesInView >= 0 ? qsTr(", %1 in view").arg(view.session.satellitesInView) : "")
                    }
                    Label { text: qsTr("Altitude"); opacity: 0.7 }
                    Label { text: isNaN(view.session.altitude) ? "–" : view.session.altitude.toFixed(1) + " m" }
                    Label { text: qsTr("Speed"); opacity: 0.7 }
                    Label {
                        text: isNaN(view.session.speedKnots) ? "–"
                              : (view.session.speedKnots * 1.852).toFixed(1) + " km/h"
                    }
                    Label { text: qsTr("Time"); opacity: 0.7 }
                    Label {
                        objectName: "utc"
                        text: view.session.utc.length >= 6
                              ? view.session.utc.substring(0, 2) + ":" + view.session.utc.substring(2, 4)
                                + ":" + view.session.utc.substring(4, 6) + " UTC" : "–"
                    }
                    Label { text: qsTr("Sentences"); opacity: 0.7 }
                    Label { text: view.session.sentences }
                }
            }

            Frame {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 120
                padding: 8
                TrackView {
                    anchors.fill: parent
                    track: view.session.track
                }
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
