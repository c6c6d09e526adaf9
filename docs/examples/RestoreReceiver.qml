import QtQml 2.12
import Qt.labs.settings 1.0
import Veltro.Corvina.Devices 1.0

// Remembers the receiver the user chose and opens it again at the next start.
QtObject {
    id: app

    property var receiver: null
    property string lastLine: ""

    property Settings settings: Settings {
        // The record of the last receiver, as JSON text.
        property string receiverRecord: ""
    }

    // The user picked a device, from DeviceDiscoveryAgent.devices for instance.
    function choose(device) {
        settings.receiverRecord = JSON.stringify(device.toJson())
        use(device)
    }

    function use(device) {
        receiver = device
        device.connected = true
    }

    Component.onCompleted: {
        if (settings.receiverRecord === "")
            return
        // Null when the record is unusable; a record of a receiver that is not plugged in
        // gives a device whose connect fails.
        var device = Device.fromJson(settings.receiverRecord)
        if (device)
            use(device)
    }

    property DataSource lines: DataSource {
        source: app.receiver
        onReceivedDataChanged: app.lastLine = receivedData
    }
}
