import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Finds a Low Energy peripheral by name and follows one characteristic's notifications.
QtObject {
    id: sensor

    property string deviceName: ""
    // Braced and lower case, as the module writes them.
    property string serviceUuid: "{0000180d-0000-1000-8000-00805f9b34fb}"
    property string characteristicUuid: "{00002a37-0000-1000-8000-00805f9b34fb}"

    property string reading: ""
    property var device: null
    // Fetched with get() and getByUuid(), so they stay alive while kept here.
    property var service: null
    property var characteristic: null

    property DeviceDiscoveryAgent agent: DeviceDiscoveryAgent {
        onDeviceDiscovered: function (device) {
            // Null for a Bluetooth find that is not a Low Energy device.
            if (!device || sensor.device || device.deviceType !== Device.DeviceTypeBluetoothLE
                    || device.name !== sensor.deviceName)
                return
            sensor.device = device
            stop()
            device.connected = true
        }
    }

    property Connections link: Connections {
        target: sensor.device
        // The list fills on later turns of the event loop, after serviceDiscovered and
        // possibly after serviceDiscoveryCompleted: watch the list itself.
        function onServicesChanged() {
            if (sensor.service)
                return
            var services = sensor.device.services
            for (var i = 0; i < services.count; ++i) {
                if (services.get(i).uuid === sensor.serviceUuid) {
                    sensor.service = services.get(i)
                    sensor.service.discoverDetails()
                    return
                }
            }
        }
        function onConnectedChanged() {
            if (!sensor.device.connected) {
                sensor.service = null
                sensor.characteristic = null
            }
        }
    }

    property Connections details: Connections {
        target: sensor.service
        function onServiceStateChanged(state) {
            if (state !== BluetoothLEService.DetailsDiscovered)
                return
            sensor.characteristic = sensor.service.characteristics.getByUuid(sensor.characteristicUuid)
            if (sensor.characteristic && sensor.characteristic.properties.indexOf("Notify") >= 0)
                sensor.characteristic.enableNotify = true
        }
    }

    property Connections values: Connections {
        target: sensor.characteristic
        function onValueChanged() {
            // The value is an ArrayBuffer; String() decodes it as UTF-8. For the bytes
            // themselves: new Uint8Array(sensor.characteristic.value).
            sensor.reading = String(sensor.characteristic.value)
        }
    }

    function start() { agent.start() }
}
