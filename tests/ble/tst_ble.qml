import QtQml 2.2
import QtQml.Models 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

TestCase {
    id: testCase
    name: "BluetoothLE"

    readonly property string sensorUuid: "{0000fff0-0000-1000-8000-00805f9b34fb}"
    readonly property string measurementUuid: "{0000fff1-0000-1000-8000-00805f9b34fb}"
    readonly property string commandUuid: "{0000fff2-0000-1000-8000-00805f9b34fb}"
    readonly property string cccUuid: "{00002902-0000-1000-8000-00805f9b34fb}"
    readonly property string vendorUuid: "{a1b2c3d4-0000-4000-8000-00805f9b34fb}"

    Component {
        id: agentComponent
        DeviceDiscoveryAgent { refreshInterval: 20 }
    }

    Component {
        id: spyComponent
        SignalSpy { }
    }

    Component {
        id: rowsComponent
        Instantiator {
            delegate: QtObject {
                readonly property string uuid: model.uuid
                readonly property var properties: model.properties
            }
        }
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase,
                                     { target: target, signalName: signalName })
    }

    function text(bytes) {
        if (bytes === undefined)
            return undefined
        var octets = new Uint8Array(bytes)
        var result = ""
        for (var i = 0; i < octets.length; ++i)
            result += String.fromCharCode(octets[i])
        return result
    }

    // Discovers the peripheral next to the serial port and returns its device.
    function discoverPeripheral() {
        var agent = createTemporaryObject(agentComponent, testCase)
        agent.start()
        tryCompare(agent.devices, "count", 2)
        for (var row = 0; row < agent.devices.count; ++row) {
            var device = agent.devices.get(row)
            if (device.deviceType === Device.DeviceTypeBluetoothLE) {
                compare(device.name, bed.name)
                return device
            }
        }
        fail("no Low Energy device listed")
    }

    function connectDevice(device) {
        var completed = spy(device, "connectCompleted")
        device.connected = true
        completed.wait()
        tryCompare(device.services, "count", 2)
    }

    function test_walkTheTree() {
        var device = discoverPeripheral()
        compare(device.address, bed.address)
        connectDevice(device)

        var service = device.services.get(0)
        compare(service.uuid, sensorUuid)
        compare(device.services.get(0), service)
        service.discoverDetails()
        tryCompare(service, "serviceState", BluetoothLEService.DetailsDiscovered)

        var characteristics = service.characteristics
        compare(characteristics.count, 4)
        var rows = createTemporaryObject(rowsComponent, testCase, { model: characteristics })
        compare(rows.count, 4)
        compare(rows.objectAt(0).uuid, measurementUuid)
        compare(rows.objectAt(0).properties, ["Notify", "Read", "Write"])
        compare(rows.objectAt(1).properties, ["WriteNoResponse"])

        var measurement = characteristics.getByUuid(measurementUuid.toUpperCase())
        compare(measurement, characteristics.get(0))
        compare(text(characteristics.data(characteristics.index(0, 0), 258)), "ab")
        var descriptors = measurement.descriptors
        compare(descriptors.count, 3)
        compare(descriptors.get(0).uuid, cccUuid)
        compare(descriptors.get(0).type, 0x2902)
        compare(descriptors.getByUuid(cccUuid), descriptors.get(0))
        compare(descriptors.get(2).type, 0)

        bed.setMeasurement("cd")
        var changed = spy(measurement, "valueChanged")
        measurement.read()
        changed.wait()
        compare(text(measurement.value), "cd")

        measurement.write("AT")
        tryCompare(changed, "count", 2)
        compare(text(measurement.value), "AT")
        verify(bed.measurementCalls().indexOf("WriteValue request 4154") >= 0)

        var configured = spy(descriptors.get(0), "valueChanged")
        measurement.enableNotify = true
        compare(measurement.enableNotify, true)
        configured.wait()
        bed.notifyMeasurement("xy")
        tryCompare(changed, "count", 3)
        compare(text(measurement.value), "xy")
        compare(text(characteristics.data(characteristics.index(0, 0), 258)), "xy")

        var connectedChanged = spy(device, "connectedChanged")
        bed.dropLink()
        tryCompare(device, "error", "LowEnergy controller disconnected")
        compare(device.connected, false)
        compare(connectedChanged.count, 1)
    }

    function test_bytesAndFailures() {
        var device = discoverPeripheral()
        connectDevice(device)
        var service = device.services.get(0)
        service.discoverDetails()
        tryCompare(service, "serviceState", BluetoothLEService.DetailsDiscovered)
        var measurement = service.characteristics.getByUuid(measurementUuid)
        var command = service.characteristics.getByUuid(commandUuid)

        // Bytes go as they are, with response and without.
        var changed = spy(measurement, "valueChanged")
        measurement.write(new Uint8Array([0, 255, 13, 10]))
        changed.wait()
        compare(new Uint8Array(measurement.value).length, 4)
        verify(bed.measurementCalls().indexOf("WriteValue request 00ff0d0a") >= 0)
        measurement.write(new Uint8Array([1, 128]).buffer, BluetoothLECharacteristic.WriteWithResponse)
        tryCompare(changed, "count", 2)
        verify(bed.measurementCalls().indexOf("WriteValue request 0180") >= 0)
        command.write(new Uint8Array([128, 0, 7]), BluetoothLECharacteristic.WriteWithoutResponse)
        tryVerify(function() { return bed.commandCalls().indexOf("WriteValue command 800007") >= 0 })
        compare(command.error, "")
        var vendor = measurement.descriptors.getByUuid(vendorUuid)
        var described = spy(vendor, "valueChanged")
        vendor.write(new Uint8Array([0, 1, 254]))
        described.wait()
        compare(bed.vendorDescriptorValue(), "0001fe")

        // Where the characteristic does not allow it, nothing goes out.
        measurement.write("AT", BluetoothLECharacteristic.WriteWithoutResponse)
        compare(measurement.error,
                "Write without response failed: the characteristic does not offer WriteNoResponse")

        // A refused write leaves the value; a refused switch turns back.
        bed.refuseMeasurement("WriteValue", true)
        var errors = spy(measurement, "errorChanged")
        measurement.write("AT")
        tryCompare(measurement, "error", "Write failed: CharacteristicWriteError")
        bed.refuseMeasurement("WriteValue", false)
        compare(new Uint8Array(measurement.value)[1], 128)
        compare(changed.count, 2)

        bed.refuseMeasurement("StartNotify", true)
        var switched = spy(measurement, "enableNotifyChanged")
        measurement.enableNotify = true
        compare(measurement.enableNotify, true)
        tryCompare(measurement, "error", "Switching notifications on failed: DescriptorWriteError")
        bed.refuseMeasurement("StartNotify", false)
        compare(measurement.enableNotify, false)
        compare(switched.count, 2)
        verify(errors.count >= 2)
        device.connected = false
        bed.setMeasurement("ab")
    }

    // The byte count of a value as a script reads it two ways, or what reading it threw.
    function byteCounts(value) {
        try {
            return value.byteLength + "/" + new Uint8Array(value).length
        } catch (e) {
            return String(e)
        }
    }

    // A connected device whose sensor service's details are discovered.
    function detailedSensor() {
        var device = discoverPeripheral()
        connectDevice(device)
        var service = device.services.get(0)
        service.discoverDetails()
        tryCompare(service, "serviceState", BluetoothLEService.DetailsDiscovered)
        return device
    }

    function writesOf(calls) {
        return calls.filter(function (call) { return call.indexOf("WriteValue") === 0 }).length
    }

    // Empty values are empty buffers on Qt 5 and Qt 6 alike, on every way they reach QML.
    function test_emptyValues() {
        var device = detailedSensor()
        var service = device.services.get(0)
        var characteristics = service.characteristics
        // The command offers no read: discovery found no value for its row.
        compare(characteristics.get(1).uuid, commandUuid)
        compare(byteCounts(characteristics.data(characteristics.index(1, 0), 258)), "0/0")

        var measurement = characteristics.getByUuid(measurementUuid)
        var changed = spy(measurement, "valueChanged")
        bed.setMeasurement("")
        measurement.read()
        changed.wait()
        compare(byteCounts(measurement.value), "0/0")
        compare(byteCounts(characteristics.data(characteristics.index(0, 0), 258)), "0/0")

        measurement.write("ab")
        tryCompare(changed, "count", 2)
        var configured = spy(measurement.descriptors.get(0), "valueChanged")
        measurement.enableNotify = true
        configured.wait()
        bed.notifyMeasurement("")
        tryCompare(changed, "count", 3)
        compare(byteCounts(measurement.value), "0/0")
        compare(byteCounts(characteristics.data(characteristics.index(0, 0), 258)), "0/0")

        var descriptors = measurement.descriptors
        var vendor = descriptors.getByUuid(vendorUuid)
        var described = spy(vendor, "valueChanged")
        vendor.write(new Uint8Array(0))
        described.wait()
        compare(byteCounts(vendor.value), "0/0")
        compare(byteCounts(descriptors.data(descriptors.index(2, 0), 258)), "0/0")
        vendor.read()
        tryCompare(described, "count", 2)
        compare(byteCounts(vendor.value), "0/0")

        vendor.write("v1")
        tryCompare(described, "count", 3)
        device.connected = false
        bed.setMeasurement("ab")
    }

    function test_writeRefusesWhatIsNotBytes_data() {
        return [
            { tag: "null", value: null },
            { tag: "undefined", value: undefined },
            { tag: "an object", value: { a: 1 } },
            { tag: "an array", value: [1, 2, 3] },
            { tag: "a boolean", value: true },
            { tag: "a number", value: 5 },
        ]
    }

    function test_writeRefusesWhatIsNotBytes(data) {
        var device = detailedSensor()
        var service = device.services.get(0)
        var measurement = service.characteristics.getByUuid(measurementUuid)
        var command = service.characteristics.getByUuid(commandUuid)
        var vendor = measurement.descriptors.getByUuid(vendorUuid)
        var reason = "the value is neither text nor bytes (an ArrayBuffer or a Uint8Array)"
        var measurementWrites = writesOf(bed.measurementCalls())
        var commandWrites = writesOf(bed.commandCalls())
        var vendorValue = bed.vendorDescriptorValue()

        measurement.write(data.value)
        compare(measurement.error, "Write failed: " + reason)
        command.write(data.value, BluetoothLECharacteristic.WriteWithoutResponse)
        compare(command.error, "Write without response failed: " + reason)
        vendor.write(data.value)
        compare(vendor.error, "Write failed: " + reason)

        // What a script can still send goes out after a refusal.
        var changed = spy(measurement, "valueChanged")
        measurement.write("ok")
        changed.wait()
        compare(measurement.error, "")
        compare(writesOf(bed.measurementCalls()), measurementWrites + 1)
        compare(writesOf(bed.commandCalls()), commandWrites)
        compare(bed.vendorDescriptorValue(), vendorValue)
        device.connected = false
    }

    function test_recordBringsTheDeviceBack() {
        var device = discoverPeripheral()
        var json = JSON.stringify(device.toJson())
        var restored = Device.fromJson(json)
        verify(restored !== null)
        verify(restored !== device)
        compare(restored.deviceType, Device.DeviceTypeBluetoothLE)
        compare(restored.name, device.name)
        compare(restored.address, device.address)
        compare(JSON.stringify(restored.toJson()), json)
        connectDevice(restored)
        compare(restored.services.get(0).uuid, sensorUuid)
        restored.connected = false
    }

    function test_adapterPoweredOff() {
        bed.setAdapterPowered(false)
        var agent = createTemporaryObject(agentComponent, testCase)
        var errors = spy(agent, "errorChanged")
        agent.start()
        errors.wait()
        compare(agent.error,
                "The Bluetooth adaptor is powered off, power it on before doing discovery")
        agent.stop()
        bed.setAdapterPowered(true)
    }

    function test_types_data() {
        return [
            { tag: "BluetoothLEDevice", message: "The Veltro type BluetoothLEDevice is not creatable" },
            { tag: "ServiceListModel", message: "The Veltro type ServiceListModel is not creatable" },
            { tag: "CharacteristicListModel",
              message: "The Veltro type CharacteristicListModel is not creatable" },
            { tag: "DescriptorListModel", message: "The Veltro type DescriptorListModel is not creatable" },
            { tag: "BluetoothLEService", message: "" },
            { tag: "BluetoothLECharacteristic", message: "" },
            { tag: "BluetoothLEDescriptor", message: "" },
        ]
    }

    function test_types(data) {
        var source = "import QtQml 2.0; import Veltro.Corvina.Devices 1.0; " + data.tag + " {}"
        var error = ""
        try {
            var object = Qt.createQmlObject(source, testCase)
            verify(object.valid !== true)
            object.destroy()
        } catch (e) {
            error = e.qmlErrors[0].message
        }
        compare(error, data.message)
    }
}
