import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0
import ".."

// PositionMap.qml on what follows "--": a serial port's path (the simulator's is
// $CORVINA_VIRTUAL_GPS_PORT), or the name of a paired Bluetooth GPS that discovery lists; then,
// if given, the map's plugin ("osm" for OpenStreetMap's tiles). QT_PLUGIN_PATH names the build's
// plugins.
Window {
    id: window
    width: 640
    height: 480
    visible: true

    readonly property var given: Qt.application.arguments.slice(Qt.application.arguments.indexOf("--") + 1)
    readonly property string device: given[0]
    property var view: null

    function follow(record) {
        console.log("record", record)
        var properties = { record: record }
        if (given.length > 1)
            properties.mapPlugin = given[1]
        view = mapComponent.createObject(window.contentItem, properties)
        view.start()
    }

    Component {
        id: mapComponent
        PositionMap { anchors.fill: parent }
    }

    DeviceDiscoveryAgent {
        id: agent
        onDeviceDiscovered: function (device) {
            if (device && device.name === window.device && !window.view) {
                window.follow(JSON.stringify(device.toJson()))
                Qt.callLater(agent.stop)
            }
        }
    }

    Component.onCompleted: {
        if (device.charAt(0) === "/")
            follow(JSON.stringify({ deviceType: "SerialPort", address: { deviceComPort: device } }))
        else
            agent.start()
    }

    Text {
        z: 1
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: !view ? "looking for " + window.device
                    : view.status + ": " + view.center.latitude.toFixed(5) + " "
                      + view.center.longitude.toFixed(5)
    }
}
