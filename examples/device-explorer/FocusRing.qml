import QtQuick 2.12

// A ring round a control that has keyboard focus, which the style leaves hard to see on some
// controls and on the dark toolbar.
Rectangle {
    anchors.fill: parent
    anchors.margins: 2
    radius: 4
    color: "transparent"
    border.width: 2
    border.color: "#4DD0E1"
    visible: parent.visualFocus === true
}
