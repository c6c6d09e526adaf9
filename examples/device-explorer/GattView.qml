import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

// A Low Energy device's GATT tree: services, their characteristics, and those's descriptors.
// One column in one flickable, so that the wheel, a drag, the scroll bar and the keys reach
// all of it.
ScrollView {
    id: view

    required property var explorer
    property var session
    readonly property alias flickable: flick
    readonly property alias serviceRepeater: serviceRepeater
    readonly property alias advertising: advertising
    // Full 128-bit UUIDs instead of the short forms.
    property bool fullUuids: false

    clip: true
    activeFocusOnTab: true
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    function scrollBy(amount) {
        flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height,
                                              flick.contentY + amount))
    }

    // Scrolls so that the item shows whole, or its top when it is taller than the view.
    function reveal(item) {
        var top = item.mapToItem(column, 0, 0).y
        if (top < flick.contentY || item.height > flick.height)
            flick.contentY = Math.max(0, top)
        else if (top + item.height > flick.contentY + flick.height)
            flick.contentY = top + item.height - flick.height
    }

    function holds(item) {
        for (var above = item.parent; above !== null; above = above.parent) {
            if (above === column)
                return true
        }
        return false
    }

    // Tab takes the focus from control to control of the cards: the one that has it shows. A
    // click gives focus too, and scrolling then would move the control from under the pointer.
    // A property, not a child: the scroll view takes a lone Flickable child as its own.
    property Connections focusWatch: Connections {
        target: view.Window.window
        function onActiveFocusItemChanged() {
            var item = view.Window.activeFocusItem
            if (item !== null && view.holds(item) && (item.focusReason === Qt.TabFocusReason
                                                      || item.focusReason === Qt.BacktabFocusReason))
                view.reveal(item)
        }
    }

    Keys.onPressed: function (event) {
        switch (event.key) {
        case Qt.Key_Down: scrollBy(40); break
        case Qt.Key_Up: scrollBy(-40); break
        case Qt.Key_PageDown: scrollBy(flick.height - 40); break
        case Qt.Key_PageUp: scrollBy(-(flick.height - 40)); break
        case Qt.Key_End: scrollBy(flick.contentHeight); break
        case Qt.Key_Home: scrollBy(-flick.contentHeight); break
        default: return
        }
        event.accepted = true
    }

    Flickable {
        id: flick
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            spacing: 12

            AdvertisingCard {
                id: advertising
                objectName: "advertisingCard"
                explorer: view.explorer
                width: parent.width
                session: view.session
                fullUuids: view.fullUuids
            }

            Rectangle {
                objectName: "staleNote"
                visible: !view.session.linkUp && view.session.services.length > 0
                width: parent.width
                height: staleText.implicitHeight + 14
                radius: 4
                color: "#ECEFF1"
                Label {
                    id: staleText
                    anchors.fill: parent
                    anchors.margins: 7
                    wrapMode: Text.Wrap
                    text: qsTr("Not connected: the values below are from the last connection. "
                               + "Connect to read, write or get notifications again.")
                }
            }

            RowLayout {
                width: parent.width
                visible: view.session.services.length > 0
                Label {
                    text: Values.count(view.session.services.length, qsTr("%1 service"),
                                       qsTr("%1 services"))
                    opacity: 0.75
                    Layout.fillWidth: true
                }
                CheckBox {
                    text: qsTr("Full UUIDs")
                    checked: view.fullUuids
                    onToggled: view.fullUuids = checked
                    padding: 0
                }
            }

            Label {
                visible: view.session.services.length === 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                topPadding: 40
                opacity: 0.65
                text: view.session.linkUp ? qsTr("Looking for services…")
                                          : view.session.connecting ? qsTr("Connecting…")
                                                                    : qsTr("Connect to see the device's services.")
            }

            Repeater {
                id: serviceRepeater
                model: view.session.services
                delegate: Frame {
                    id: serviceFrame
                    required property var modelData
                    property var service: modelData
                    property bool expanded: true
                    readonly property alias cards: cardRepeater
                    width: column.width
                    Material.elevation: 1
                    padding: 12

                    Column {
                        width: parent.width
                        spacing: 8
                        RowLayout {
                            width: parent.width
                            spacing: 8
                            ToolButton {
                                text: serviceFrame.expanded ? "▾" : "▸"
                                Accessible.name: serviceFrame.expanded ? qsTr("Hide the characteristics")
                                                                       : qsTr("Show the characteristics")
                                onClicked: serviceFrame.expanded = !serviceFrame.expanded
                                Layout.preferredWidth: 32
                                Layout.preferredHeight: 32
                                padding: 0
                                ToolTip.text: serviceFrame.expanded ? qsTr("Hide the characteristics")
                                                                    : qsTr("Show the characteristics")
                                ToolTip.visible: hovered
                                ToolTip.delay: 800
                                FocusRing {}
                            }
                            Label {
                                objectName: "serviceTitle"
                                text: Values.vendorName(serviceFrame.service.uuid) !== ""
                                      ? Values.vendorName(serviceFrame.service.uuid)
                                      : serviceFrame.service.name !== "" ? serviceFrame.service.name
                                                                         : qsTr("Custom service")
                                font.pixelSize: 16
                                font.weight: Font.Medium
                                elide: Text.ElideRight
                                Layout.preferredWidth: Math.ceil(implicitWidth)
                                Layout.minimumWidth: Math.min(implicitWidth, 80)
                            }
                            UuidLabel {
                                explorer: view.explorer
                                uuid: serviceFrame.service.uuid
                                full: view.fullUuids
                                Layout.fillWidth: true
                            }
                            Label {
                                text: view.stateText(serviceFrame.service.serviceState,
                                                     serviceFrame.service.characteristics.count)
                                font.pixelSize: 12
                                color: Material.color(Material.BlueGrey, Material.Shade700)
                            }
                        }
                        Repeater {
                            id: cardRepeater
                            model: serviceFrame.expanded ? serviceFrame.service.characteristics.count : 0
                            delegate: CharacteristicCard {
                                required property int index
                                width: parent.width
                                explorer: view.explorer
                                session: view.session
                                fullUuids: view.fullUuids
                                characteristic: serviceFrame.service.characteristics.get(index)
                            }
                        }
                    }
                }
            }
        }
    }

    function stateText(state, count) {
        switch (state) {
        case BluetoothLEService.DiscoveryRequired: return qsTr("not read yet")
        case BluetoothLEService.DiscoveringDetails: return qsTr("reading…")
        case BluetoothLEService.DetailsDiscovered:
            return Values.count(count, qsTr("%1 characteristic"), qsTr("%1 characteristics"))
        case BluetoothLEService.LocalService: return qsTr("local")
        }
        return qsTr("not available")
    }
}
