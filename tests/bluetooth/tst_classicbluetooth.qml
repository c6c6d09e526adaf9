import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

TestCase {
    id: testCase
    name: "ClassicBluetooth"

    Component {
        id: agentComponent
        DeviceDiscoveryAgent { refreshInterval: 20 }
    }

    Component {
        id: sourceComponent
        DataSource { endOfLine: "\r\n" }
    }

    function discoverPairedDevice() {
        var agent = createTemporaryObject(agentComponent, testCase)
        agent.start()
        tryVerify(function () { return agent.devices.count === 1 })
        var device = agent.devices.get(0)
        agent.stop()
        return device
    }

    function test_discoveredDeviceExchangesLines() {
        var device = discoverPairedDevice()
        compare(device.name, remoteDevice.name)
        compare(device.deviceType, Device.DeviceTypeBluetooth)
        compare(device.pairingStatus, Device.PairingStatusPaired)
        compare(device.address, "113780617491")

        var source = createTemporaryObject(sourceComponent, testCase, { source: device })
        device.connected = true
        verify(device.connected)
        tryVerify(function () { return remoteDevice.linked() })

        verify(remoteDevice.send("$GPGGA,1\r\n"))
        tryCompare(source, "receivedData", "$GPGGA,1")
        source.sendData = "$PCOR"
        compare(remoteDevice.receive(7), "2450434f520d0a")
        device.writeInBinary = true
        device.writeData = "48656C6C6F"
        compare(remoteDevice.receive(5), "48656c6c6f")

        remoteDevice.close()
        tryCompare(device, "connected", false)
        compare(device.error, "")
    }

    function test_noLineAfterDisconnecting() {
        var device = discoverPairedDevice()
        var events = []
        // The handler of the second line lets go of the device; the lines after it came in
        // the same batch.
        var onLine = function () {
            events.push("line " + device.readData)
            if (device.readData === "2")
                device.connected = false
        }
        var onConnected = function () {
            events.push(device.connected ? "connected" : "disconnected")
        }
        device.readDataChanged.connect(onLine)
        device.connectedChanged.connect(onConnected)
        device.connected = true
        tryVerify(function () { return remoteDevice.linked() })
        verify(remoteDevice.send("1\r\n2\r\n3\r\n4\r\n"))
        tryVerify(function () { return events.indexOf("disconnected") >= 0 })
        compare(events, ["connected", "line 1", "line 2", "disconnected"])
        compare(device.readData, "2")
        device.readDataChanged.disconnect(onLine)
        device.connectedChanged.disconnect(onConnected)
        remoteDevice.close()
    }

    function test_storedRecordBringsTheDeviceBack() {
        var text = JSON.stringify(discoverPairedDevice().toJson())
        var record = JSON.parse(text)
        compare(record.deviceType, "Bluetooth")
        compare(record.deviceName, remoteDevice.name)
        compare(record.address.sockAddr, 113780617491)
        compare(record.address.classOfDevice, 7936)

        var device = Device.fromJson(text)
        verify(device !== null)
        compare(device.name, remoteDevice.name)
        compare(JSON.stringify(device.toJson()), text)
        device.connected = true
        tryVerify(function () { return remoteDevice.linked() })
        // The far end has its socket before this end does: a line that arrives shows this end
        // has it too, so the write goes out instead of finding no link yet.
        verify(remoteDevice.send("$GPGGA,1\r\n"))
        tryVerify(function () { return device.readData.indexOf("$GPGGA,1") === 0 })
        device.writeData = "hi"
        compare(remoteDevice.receive(2), "6869")
        device.connected = false
        compare(device.connected, false)
        remoteDevice.close()
    }
}
