import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

// A Low Energy device's GATT tree: services, their characteristics, and those's descriptors.
ScrollView {
    id: view

    property var session

    clip: true
    contentWidth: availableWidth

    Label {
        visible: view.session.services.length === 0
        width: view.availableWidth
        horizontalAlignment: Text.AlignHCenter
        topPadding: 40
        opacity: 0.6
        text: view.session.device.connected ? qsTr("Looking for services…")
                                            : qsTr("Connect to see the device's services.")
    }

    Column {
        width: view.availableWidth
        spacing: 14

        Repeater {
            model: view.session.services
            delegate: Frame {
                id: serviceFrame
                property var service: modelData
                width: parent.width
                Material.elevation: 1
                padding: 14

                Column {
                    width: parent.width
                    spacing: 10
                    RowLayout {
                        width: parent.width
                        Label {
                            text: serviceFrame.service.name !== "" ? serviceFrame.service.name
                                                                  : qsTr("Custom service")
                            font.pixelSize: 16
                            font.weight: Font.Medium
                        }
                        Label {
                            text: Values.shortUuid(serviceFrame.service.uuid)
                            font.family: "DejaVu Sans Mono"
                            font.pixelSize: 11
                            opacity: 0.6
                            Layout.fillWidth: true
                        }
                        Label {
                            text: view.stateText(serviceFrame.service.serviceState)
                            font.pixelSize: 12
                            color: Material.color(Material.BlueGrey)
                        }
                    }
                    Repeater {
                        model: serviceFrame.service.characteristics.count
                        delegate: CharacteristicCard {
                            width: parent.width
                            characteristic: serviceFrame.service.characteristics.get(index)
                        }
                    }
                }
            }
        }
    }

    function stateText(state) {
        switch (state) {
        case BluetoothLEService.DiscoveryRequired: return qsTr("details not read")
        case BluetoothLEService.DiscoveringDetails: return qsTr("reading details…")
        case BluetoothLEService.DetailsDiscovered: return qsTr("details known")
        case BluetoothLEService.LocalService: return qsTr("local")
        }
        return qsTr("not available")
    }
}
