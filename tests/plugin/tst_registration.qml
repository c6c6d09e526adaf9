import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

TestCase {
    id: testCase
    name: "Registration"

    function create(typeName) {
        return Qt.createQmlObject("import Veltro.Corvina.Devices 1.0; " + typeName + " {}",
                                  testCase, typeName)
    }

    function test_creatable_data() {
        return [
            { tag: "DeviceDiscoveryAgent", type: "DeviceDiscoveryAgent" },
            { tag: "DataSource", type: "DataSource" },
            { tag: "NmeaSource", type: "NmeaSource" },
            { tag: "BeaconDiscoveryAgent", type: "BeaconDiscoveryAgent" },
            { tag: "BeaconRegion", type: "BeaconRegion" },
            { tag: "SerialPortDevice", type: "SerialPortDevice" },
            { tag: "TcpDevice", type: "TcpDevice" },
            { tag: "UdpDevice", type: "UdpDevice" },
            { tag: "GpsdDevice", type: "GpsdDevice" },
        ]
    }

    function test_creatable(data) {
        var object = create(data.type)
        verify(object !== null)
        object.destroy()
    }

    function test_uncreatable_data() {
        return [
            { tag: "Devices", type: "Devices" },
            { tag: "SerialDevice", type: "SerialDevice" },
            { tag: "SerialBluetoothDevice", type: "SerialBluetoothDevice" },
            { tag: "DeviceListModel", type: "DeviceListModel" },
            { tag: "Beacon", type: "Beacon" },
            { tag: "BluetoothLESerialDevice", type: "BluetoothLESerialDevice" },
        ]
    }

    function test_uncreatable(data) {
        var message = ""
        try {
            create(data.type)
        } catch (e) {
            message = e.qmlErrors[0].message
        }
        compare(message, "The Veltro type " + data.type + " is not creatable")
    }

    // The Devices singleton itself is out of QML's reach: its name resolves to the uncreatable
    // registration, whose text test_uncreatable checks. tst_singletons checks the instance.

    function test_deviceSingleton() {
        compare(Device.DeviceTypeUnknown, -1)
        compare(Device.DeviceTypeBluetooth, 0)
        compare(Device.DeviceTypeSerialPort, 1)
        compare(Device.DeviceTypeBluetoothLE, 2)
        compare(Device.DeviceTypeTcp, 3)
        compare(Device.DeviceTypeUdp, 4)
        compare(Device.DeviceTypeGpsd, 5)
        compare(Device.DeviceTypeBluetoothLESerial, 6)
        compare(Device.PairingStatusUnknown, -1)
        compare(Device.PairingStatusUnpaired, 0)
        compare(Device.PairingStatusPaired, 1)
        compare(Device.PairingStatusAuthorizedPaired, 2)
        compare(typeof Device.fromJson, "function")
        compare(typeof Device.toJson, "function")
    }

    SignalSpy { id: connectedSpy; target: Device; signalName: "connectedChanged" }
    SignalSpy { id: writeDataSpy; target: Device; signalName: "writeDataChanged" }
    SignalSpy { id: binarySpy; target: Device; signalName: "writeInBinaryChanged" }

    function test_deviceSingletonProperties() {
        compare(Device.connected, false)
        compare(Device.error, "")
        compare(Device.name, "")
        compare(Device.address, "")
        compare(Device.readData, "")
        compare(Device.writeData, "")
        compare(Device.writeInBinary, false)
        compare(Device.deviceType, Device.DeviceTypeUnknown)
        compare(JSON.stringify(Device.toJson()), "{}")

        Device.connected = true
        Device.writeData = "hello"
        Device.writeInBinary = true
        compare(Device.connected, false)
        compare(Device.writeData, "")
        compare(Device.writeInBinary, false)
        compare(connectedSpy.count, 0)
        compare(writeDataSpy.count, 0)
        compare(binarySpy.count, 0)
    }
}
