import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Finds a heart-rate monitor by name, follows its measurements by notification and reads its
// battery level once.
QtObject {
    id: monitor

    property string deviceName: ""

    // Beats per minute, 0 until the first measurement; percent, -1 until read.
    property int heartRate: 0
    property int batteryLevel: -1

    property var device: null
    // Fetched with get() and getByUuid(), so they stay alive while kept here.
    property var heartRateService: null
    property var batteryService: null
    property var measurement: null
    property var battery: null

    // The braced 128-bit text of a UUID that Bluetooth assigns, from its 16-bit number.
    function uuid16(number) {
        var hex = number.toString(16)
        while (hex.length < 4)
            hex = "0" + hex
        return "{0000" + hex + "-0000-1000-8000-00805f9b34fb}"
    }

    // Heart Rate Measurement (0x2a37): a flags byte, then the rate as one byte, or as two bytes
    // (least significant first) when bit 0 of the flags is set. 00 47 is 71 bpm.
    function decodeHeartRate(value) {
        var bytes = new Uint8Array(value)
        if (bytes.length < 2)
            return 0
        if ((bytes[0] & 0x01) === 0)
            return bytes[1]
        return bytes.length < 3 ? 0 : bytes[1] | (bytes[2] << 8)
    }

    property DeviceDiscoveryAgent agent: DeviceDiscoveryAgent {
        onDeviceDiscovered: function (device) {
            // Null for a Bluetooth find that is not a Low Energy device.
            if (!device || monitor.device || device.deviceType !== Device.DeviceTypeBluetoothLE
                    || device.name !== monitor.deviceName)
                return
            monitor.device = device
            stop()
            device.connected = true
        }
    }

    property Connections link: Connections {
        target: monitor.device
        // The list fills one service at a time: look at it whenever it changes.
        function onServicesChanged() {
            var services = monitor.device.services
            for (var i = 0; i < services.count; ++i) {
                var service = services.get(i)
                if (!monitor.heartRateService && service.uuid === monitor.uuid16(0x180d)) {
                    monitor.heartRateService = service
                    service.discoverDetails()
                } else if (!monitor.batteryService && service.uuid === monitor.uuid16(0x180f)) {
                    monitor.batteryService = service
                    service.discoverDetails()
                }
            }
        }
        function onConnectedChanged() {
            // Each connect builds the tree anew: drop what belonged to the link that is gone.
            if (!monitor.device.connected) {
                monitor.heartRateService = null
                monitor.batteryService = null
                monitor.measurement = null
                monitor.battery = null
            }
        }
    }

    property Connections heartRateDetails: Connections {
        target: monitor.heartRateService
        function onServiceStateChanged(state) {
            if (state !== BluetoothLEService.DetailsDiscovered)
                return
            var characteristics = monitor.heartRateService.characteristics
            monitor.measurement = characteristics.getByUuid(monitor.uuid16(0x2a37))
            if (monitor.measurement && monitor.measurement.properties.indexOf("Notify") >= 0)
                monitor.measurement.enableNotify = true
        }
    }

    property Connections batteryDetails: Connections {
        target: monitor.batteryService
        function onServiceStateChanged(state) {
            if (state !== BluetoothLEService.DetailsDiscovered)
                return
            monitor.battery = monitor.batteryService.characteristics.getByUuid(monitor.uuid16(0x2a19))
            if (monitor.battery)
                monitor.battery.read()
        }
    }

    property Connections measurements: Connections {
        target: monitor.measurement
        function onValueChanged() { monitor.heartRate = monitor.decodeHeartRate(monitor.measurement.value) }
    }

    property Connections batteryLevels: Connections {
        target: monitor.battery
        // Battery Level (0x2a19): one byte, the percentage.
        function onValueChanged() { monitor.batteryLevel = new Uint8Array(monitor.battery.value)[0] }
    }

    function start() { agent.start() }
}
