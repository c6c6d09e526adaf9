import QtQml 2.12
import Qt.labs.settings 1.0
import Veltro.Corvina.Devices 1.0

// Remembers the receiver the user chose and opens it again at the next start.
QtObject {
    id: app

    property var receiver: null
    property string lastLine: ""

    // Read through its id: the property's type, Settings, lacks the receiverRecord declared here.
    property Settings settings: Settings {
        id: store
        // The record of the last receiver, as JSON text.
        property string receiverRecord: ""
    }

    // The user picked a device, from DeviceDiscoveryAgent.devices for instance.
    function choose(device) {
        store.receiverRecord = JSON.stringify(device.toJson())
        use(device)
    }

    function use(device) {
        receiver = device
        device.connected = true
    }

    Component.onCompleted: {
        if (store.receiverRecord === "")
            return
        // Null when the record is unusable; a record of a receiver that is not plugged in
        // gives a device whose connect fails.
        var device = Device.fromJson(store.receiverRecord)
        if (device)
            use(device)
    }

    property DataSource lines: DataSource {
        source: app.receiver
        onReceivedDataChanged: app.lastLine = receivedData
    }
}
