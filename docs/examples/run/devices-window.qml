import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0

// The devices discovery finds, Low Energy devices first, strongest signal first.
Window {
    width: 360
    height: 240
    visible: true
    title: "Devices"

    function isLowEnergy(device) { return device.deviceType === Device.DeviceTypeBluetoothLE }

    DeviceDiscoveryAgent {
        id: agent
        sortCompare: function (a, b) {
            if (isLowEnergy(a) !== isLowEnergy(b))
                return isLowEnergy(a)
            return isLowEnergy(a) && a.rssi > b.rssi
        }
        onDeviceDiscovered: function (device) {
            // Null for a Bluetooth find that is not a Low Energy device.
            if (device)
                console.log("found", device.name + (isLowEnergy(device) ? ", " + device.rssi + " dBm" : ""))
        }
        onErrorChanged: console.log("discovery:", error)
        Component.onCompleted: start()
    }

    ListView {
        anchors.fill: parent
        anchors.margins: 8
        model: agent.devices
        // The roles: name, address, deviceType, connected; anything else through get().
        delegate: Text {
            required property string name
            required property string address
            required property int deviceType
            required property int index
            text: name + (deviceType === Device.DeviceTypeBluetoothLE
                          ? "  " + ListView.view.model.get(index).rssi + " dBm" : "  " + address)
        }
    }
}
