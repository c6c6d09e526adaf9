import QtQml 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

// The module against bluetoothd 5.66 and the peers of peers.py, as an application uses it.
TestCase {
    id: testCase
    name: "RealStack"

    readonly property string heartRateUuid: uuid16(0x180d)
    readonly property string measurementUuid: uuid16(0x2a37)
    readonly property string batteryUuid: uuid16(0x180f)
    readonly property string batteryLevelUuid: uuid16(0x2a19)
    readonly property string testServiceUuid: "{c0c0b000-5e71-4a1b-9000-00805f9b34fb}"
    readonly property string writableUuid: "{c0c0b001-5e71-4a1b-9000-00805f9b34fb}"
    readonly property string refusingUuid: "{c0c0b002-5e71-4a1b-9000-00805f9b34fb}"
    readonly property string describedUuid: "{c0c0b003-5e71-4a1b-9000-00805f9b34fb}"
    readonly property string descriptorUuid: "{c0c0b0d1-5e71-4a1b-9000-00805f9b34fb}"

    // Searches for the whole file; the real stack takes seconds to find a device.
    DeviceDiscoveryAgent {
        id: agent
    }

    Component {
        id: agentComponent
        DeviceDiscoveryAgent { }
    }

    Component {
        id: spyComponent
        SignalSpy { }
    }

    function uuid16(number) {
        var hex = number.toString(16)
        while (hex.length < 4)
            hex = "0" + hex
        return "{0000" + hex + "-0000-1000-8000-00805f9b34fb}"
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase,
                                     { target: target, signalName: signalName })
    }

    function hex(bytes) {
        var octets = new Uint8Array(bytes)
        var result = ""
        for (var i = 0; i < octets.length; ++i)
            result += (octets[i] < 16 ? "0" : "") + octets[i].toString(16)
        return result
    }

    // The devices of a list with that name and kind.
    function listed(list, name, type) {
        var found = []
        for (var row = 0; row < list.count; ++row) {
            var device = list.get(row)
            if (device.name === name && (type === undefined || device.deviceType === type))
                found.push(device)
        }
        return found
    }

    function find(name, type) {
        tryVerify(function () { return listed(agent.devices, name, type).length > 0 }, 30000,
                  name + " is not listed")
        return listed(agent.devices, name, type)[0]
    }

    // The bed's artefact: a link of the central made while another comes up or goes down drops
    // or stalls. Each link waits until the central's links have been quiet for 3 s.
    function settle() {
        var quiet = peers.quietFor()
        if (quiet < 3)
            wait(Math.ceil((3 - quiet) * 1000) + 100)
    }

    function connectLowEnergy(device) {
        settle()
        var completed = spy(device, "connectCompleted")
        var searched = spy(device, "serviceDiscoveryCompleted")
        device.connected = true
        completed.wait(30000)
        searched.wait(30000)
        return device
    }

    function disconnect(device) {
        if (device.connected) {
            device.connected = false
            tryCompare(device, "connected", false)
        }
    }

    function services(device, uuid) {
        var found = []
        for (var i = 0; i < device.services.count; ++i) {
            if (device.services.get(i).uuid === uuid)
                found.push(device.services.get(i))
        }
        return found
    }

    function detailedService(device, uuid) {
        var service = services(device, uuid)[0]
        verify(service, uuid + " is not listed")
        service.discoverDetails()
        tryCompare(service, "serviceState", BluetoothLEService.DetailsDiscovered, 30000)
        return service
    }

    function heartRateMonitor() {
        return find(peers.info["hci1.name"], Device.DeviceTypeBluetoothLE)
    }

    function initTestCase() {
        agent.start()
    }

    function cleanupTestCase() {
        agent.stop()
    }

    function test_discovery_listsBothKinds() {
        var monitor = heartRateMonitor()
        compare(monitor.address, peers.info["hci1.address"])
        var gps = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        compare(gps.pairingStatus, Device.PairingStatusPaired)
        compare(Number(gps.address).toString(16),
                peers.info["hci2.address"].replace(/:/g, "").replace(/^0+/, "").toLowerCase())
    }

    function test_discovery_classedDeviceListedOnce() {
        var name = peers.info["hci2.name"]
        find(name, Device.DeviceTypeBluetooth)
        // The Low Energy search has had its time to report it too.
        wait(5000)
        compare(listed(agent.devices, name).length, 1)
    }

    // btvirt's controllers have no class of device (0), which no device found by inquiry has on
    // the air; Qt reads a class of 0 as "Low Energy only", so the module lists such a device twice.
    // An artefact of the bed: the other BR/EDR peers carry a class.
    function test_bedArtefact_classZeroDeviceListedTwice() {
        var name = peers.info["hci3.name"]
        find(name, Device.DeviceTypeBluetooth)
        tryVerify(function () {
            return listed(agent.devices, name, Device.DeviceTypeBluetoothLE).length === 1
        }, 20000)
    }

    function test_lowEnergy_connectServicesAndDetails() {
        var monitor = connectLowEnergy(heartRateMonitor())
        compare(monitor.connected, true)
        compare(services(monitor, heartRateUuid).length, 1)
        compare(services(monitor, testServiceUuid).length, 1)
        var service = detailedService(monitor, testServiceUuid)
        compare(service.characteristics.count, 3)
        var writable = service.characteristics.getByUuid(writableUuid)
        compare(writable.properties, ["Read", "Write", "WriteNoResponse"])
        compare(service.characteristics.getByUuid(refusingUuid).properties, ["Read", "Write"])
        var heartRate = detailedService(monitor, heartRateUuid)
        verify(heartRate.characteristics.getByUuid(measurementUuid).properties.indexOf("Notify") >= 0)
        disconnect(monitor)
    }

    function test_lowEnergy_readAndWrite() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var service = detailedService(monitor, testServiceUuid)
        var writable = service.characteristics.getByUuid(writableUuid)
        var changed = spy(writable, "valueChanged")
        writable.read()
        changed.wait(10000)
        compare(hex(writable.value), "6162")

        writable.write("hello")
        tryCompare(changed, "count", 2, 10000)
        compare(hex(writable.value), "68656c6c6f")
        verify(peers.writes(writableUuid).indexOf("request 68656c6c6f") >= 0)

        writable.write(new Uint8Array([0, 255, 13]), BluetoothLECharacteristic.WriteWithoutResponse)
        tryVerify(function () { return peers.writes(writableUuid).indexOf("command 00ff0d") >= 0 },
                  10000)
        compare(writable.error, "")
        writable.read()
        tryCompare(changed, "count", 3, 10000)
        compare(hex(writable.value), "00ff0d")
        disconnect(monitor)
    }

    function test_lowEnergy_refusedWriteReachesError() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var service = detailedService(monitor, testServiceUuid)
        var refusing = service.characteristics.getByUuid(refusingUuid)
        refusing.write("x")
        tryVerify(function () { return refusing.error !== "" }, 10000)
        compare(refusing.error, "Write failed: CharacteristicWriteError")
        verify(peers.writes(refusingUuid).indexOf("request 78") >= 0)
        disconnect(monitor)
    }

    function test_lowEnergy_notificationsOnAndOff() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var service = detailedService(monitor, heartRateUuid)
        var measurement = service.characteristics.getByUuid(measurementUuid)
        var changed = spy(measurement, "valueChanged")
        measurement.enableNotify = true
        tryVerify(function () { return changed.count >= 3 }, 15000)
        verify(peers.notifying("hci1"))
        compare(new Uint8Array(measurement.value).length, 2)
        measurement.enableNotify = false
        tryVerify(function () { return !peers.notifying("hci1") }, 10000)
        var count = changed.count
        wait(1000)
        compare(changed.count, count)
        compare(measurement.error, "")
        disconnect(monitor)
    }

    function test_lowEnergy_descriptor() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var service = detailedService(monitor, testServiceUuid)
        var described = service.characteristics.getByUuid(describedUuid)
        var descriptor = described.descriptors.getByUuid(descriptorUuid)
        verify(descriptor)
        var changed = spy(descriptor, "valueChanged")
        descriptor.read()
        changed.wait(10000)
        compare(hex(descriptor.value), "010203")
        compare(descriptor.error, "")
        disconnect(monitor)
    }

    // The peripheral holds its battery at 90 %.
    function test_fault_batteryLevelReads90() {
        var monitor = connectLowEnergy(heartRateMonitor())
        compare(services(monitor, batteryUuid).length, 1, "the Battery Service is listed once")
        var service = detailedService(monitor, batteryUuid)
        var level = service.characteristics.getByUuid(batteryLevelUuid)
        verify(level)
        var changed = spy(level, "valueChanged")
        level.read()
        changed.wait(10000)
        compare(level.error, "")
        compare(hex(level.value), "5a", "the battery level is 90 %")
        disconnect(monitor)
    }

    function test_lowEnergy_peerDropsTheLinkThenReconnect() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var connectedChanged = spy(monitor, "connectedChanged")
        peers.dropLink("hci1")
        tryCompare(monitor, "connected", false, 30000)
        compare(monitor.error, "LowEnergy controller disconnected")
        compare(connectedChanged.count, 1)

        connectLowEnergy(monitor)
        compare(monitor.connected, true)
        var service = detailedService(monitor, testServiceUuid)
        var writable = service.characteristics.getByUuid(writableUuid)
        var changed = spy(writable, "valueChanged")
        writable.read()
        changed.wait(10000)
        disconnect(monitor)
    }

    // A peer seen over both bearers (paired over BR/EDR, advertising over LE), as the application
    // stored it: either a working LE link, or an honest failure.
    function test_fault_dualModePeerGivesLinkOrHonestFailure() {
        var record = { deviceType: "BluetoothLE", deviceName: peers.info["hci4.name"],
                       address: { btAddress: peers.info["hci4.address"], classOfDevice: 0 } }
        var dual = Device.fromJson(JSON.stringify(record))
        verify(dual)
        settle()
        var completed = spy(dual, "connectCompleted")
        dual.connected = true
        var working = function () {
            return dual.connected && dual.error === "" && services(dual, heartRateUuid).length === 1
        }
        var failed = function () { return !dual.connected && dual.error !== "" }
        tryVerify(function () { return working() || failed() }, 30000,
                  "neither a link nor a failure; error \"" + dual.error + "\"")
        // What is seen holds a while: a link that goes, a failure that turns into "connected".
        wait(3000)
        if (working()) {
            compare(completed.count, 1)
        } else {
            verify(failed(), "connected " + dual.connected + ", error \"" + dual.error + "\"")
            compare(completed.count, 0, "connectCompleted on a link that failed")
            verify(dual.error !== "Unknown Error", "the error says nothing: " + dual.error)
        }
        disconnect(dual)
    }

    // Discovery runs until stopped: a peripheral that starts advertising 26 s into a run is listed.
    function test_fault_lowEnergyDiscoveryKeepsRunning() {
        var late = createTemporaryObject(agentComponent, testCase)
        late.start()
        wait(26000)
        verify(late.running)
        peers.startAdvertising("hci5")
        tryVerify(function () {
            return listed(late.devices, peers.info["hci5.name"]).length === 1
        }, 20000, "a peripheral that began to advertise 26 s into the run is not listed")
        verify(late.running)
        late.stop()
    }

    function connectSerial(device) {
        settle()
        var lines = spy(device, "readDataChanged")
        device.connected = true
        tryVerify(function () { return lines.count >= 2 }, 30000,
                  "no lines; connected " + device.connected + ", error \"" + device.error + "\"")
        return lines
    }

    function test_serial_linesAndEcho() {
        var gps = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        var lines = connectSerial(gps)
        verify(gps.readData.indexOf("$GP") === 0, gps.readData)
        var echoed = false
        gps.readDataChanged.connect(function () { echoed = echoed || gps.readData === "PING 1" })
        gps.writeData = "PING 1\r\n"
        tryVerify(function () { return echoed }, 10000, "no echo")
        verify(peers.serialReceived("hci2").indexOf("PING 1\r\n") >= 0)
        disconnect(gps)
        tryVerify(function () { return !peers.serialLinkUp("hci2") }, 10000)
    }

    function test_serial_peerCloses() {
        var gps = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        connectSerial(gps)
        peers.closeSerialLink("hci2")
        tryCompare(gps, "connected", false, 15000)
    }

    function test_serial_anotherProgramDisconnectsTheProfile() {
        var gps = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        connectSerial(gps)
        peers.disconnectProfile("hci2")
        tryCompare(gps, "connected", false, 30000)
        tryVerify(function () { return !peers.serialLinkUp("hci2") }, 10000)
    }

    function test_serial_twoDevicesAtOnce() {
        var first = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        var second = find(peers.info["hci3.name"], Device.DeviceTypeBluetooth)
        var firstLines = connectSerial(first)
        var secondLines = connectSerial(second)
        var before = firstLines.count
        tryVerify(function () { return firstLines.count > before + 2 }, 10000)
        first.writeData = "ONE\r\n"
        second.writeData = "TWO\r\n"
        tryVerify(function () { return peers.serialReceived("hci2").indexOf("ONE") >= 0 }, 10000)
        tryVerify(function () { return peers.serialReceived("hci3").indexOf("TWO") >= 0 }, 10000)
        verify(peers.serialReceived("hci2").indexOf("TWO") < 0)
        disconnect(first)
        disconnect(second)
    }
}
