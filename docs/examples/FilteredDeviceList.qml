import QtQuick 2.12
import Veltro.Corvina.Devices 1.0

// The serial ports and paired Bluetooth devices that may be GPS receivers, in natural order:
// COM2 before COM10, ttyUSB2 before ttyUSB10.
ListView {
    id: view
    width: 300
    height: 400

    // The device the user tapped, kept as an object: a new run empties the list, and with it
    // currentIndex.
    property var selected: null

    // Built-in serial ports (ttyS0...) are never GPS receivers.
    function isCandidate(device) {
        if (device.deviceType === Device.DeviceTypeSerialPort)
            return !/^(\/dev\/)?ttyS\d+$/.test(device.name)
        return device.deviceType === Device.DeviceTypeBluetooth
    }

    // A less-than function: true when a comes before b. Numbers in names compare as numbers.
    function comesBefore(a, b) {
        var split = function (name) { return name.match(/(\d+|\D+)/g) || [] }
        var x = split(a.name), y = split(b.name)
        for (var i = 0; i < Math.min(x.length, y.length); ++i) {
            if (x[i] === y[i])
                continue
            var m = Number(x[i]), n = Number(y[i])
            return isNaN(m) || isNaN(n) ? x[i] < y[i] : m < n
        }
        return x.length < y.length
    }

    property DeviceDiscoveryAgent agent: DeviceDiscoveryAgent {
        deviceFilter: function (device) { return view.isCandidate(device) }
        sortCompare: function (a, b) { return view.comesBefore(a, b) }
    }

    model: agent.devices
    delegate: Text {
        id: row
        // The roles: name, address, deviceType, connected. A delegate that declares a role it
        // uses gets only what it declares, its index included.
        required property string name
        required property int deviceType
        required property int index
        text: name + (deviceType === Device.DeviceTypeBluetooth ? " (Bluetooth)" : "")
        MouseArea {
            anchors.fill: parent
            onClicked: row.ListView.view.selected = row.ListView.view.model.get(row.index)
        }
    }

    Component.onCompleted: agent.start()
}
