import QtQml 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

// The base of the group's test cases: UUIDs of the peers' GATT application, a discovery agent
// that searches for the whole file, and the steps every case takes.
TestCase {
    id: testCase

    readonly property string heartRateUuid: uuid16(0x180d)
    readonly property string measurementUuid: uuid16(0x2a37)
    readonly property string batteryUuid: uuid16(0x180f)
    readonly property string batteryLevelUuid: uuid16(0x2a19)
    readonly property string testServiceUuid: "{c0c0b000-5e71-4a1b-9000-00805f9b34fb}"
    readonly property string writableUuid: "{c0c0b001-5e71-4a1b-9000-00805f9b34fb}"
    readonly property string refusingUuid: "{c0c0b002-5e71-4a1b-9000-00805f9b34fb}"
    readonly property string describedUuid: "{c0c0b003-5e71-4a1b-9000-00805f9b34fb}"
    readonly property string descriptorUuid: "{c0c0b0d1-5e71-4a1b-9000-00805f9b34fb}"

    // Started before the first case: the real stack takes seconds to find a device.
    property DeviceDiscoveryAgent agent: DeviceDiscoveryAgent { }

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

    // The handle the controller gives its next link: the lowest free one from 42.
    function nextHandle(controller) {
        var handles = peers.linkHandles(controller)
        var handle = 42
        while (handles.indexOf(handle) >= 0)
            ++handle
        return handle
    }

    // The peer ("hci2") that plays the device, by its name.
    function peerOf(device) {
        for (var key in peers.info) {
            if (key.endsWith(".name") && peers.info[key] === device.name)
                return key.split(".")[0]
        }
        fail("no peer plays " + device.name)
    }

    // The bed's artefact: btvirt delivers a link's data with the sender's connection handle, so a
    // link works only where both ends know it by the same one. Before the central links to peer,
    // the links of earlier cases go until the central's next handle is the peer's (a link the
    // case keeps to another peer needs holdSpareLink).
    function settle(peer) {
        tryVerify(function () { return nextHandle("hci0") === nextHandle(peer) }, 30000,
                  "the next link to " + peer + " would have two handles: central "
                  + peers.linkHandles("hci0") + ", " + peer + " " + peers.linkHandles(peer))
    }

    // Gives peer a link to the spare controller until the case ends: its next link then takes
    // the central's second handle.
    property var spareLinks: []
    function holdSpareLink(peer) {
        spareLinks.push(peer)
        compare(peers.holdSpareLink(peer, true), "")
    }

    // The devices a case connected: cleanup() disconnects them, also after a failed case.
    property var links: []

    function connectLowEnergy(device) {
        settle(peerOf(device))
        links.push(device)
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

    // Whether the peer got a write of these bytes (hexadecimal); the peer cannot tell a write
    // request from a command, as bluetoothd gives its GATT server no write type.
    function peerGot(uuid, bytes) {
        return peers.writes(uuid).some(function (write) { return write.endsWith(" " + bytes) })
    }

    function heartRateMonitor() {
        return find(peers.info["hci1.name"], Device.DeviceTypeBluetoothLE)
    }

    // The lines a device received since; stopped after each case.
    property var counters: []
    function lineCounter(device) {
        var counter = { count: 0, last: "", lines: [] }
        counter.handler = function () {
            counter.count += 1
            counter.last = device.readData
            counter.lines.push(device.readData)
        }
        counter.stop = function () { device.readDataChanged.disconnect(counter.handler) }
        device.readDataChanged.connect(counter.handler)
        counters.push(counter)
        return counter
    }

    function connectSerial(device) {
        settle(peerOf(device))
        var lines = lineCounter(device)
        links.push(device)
        device.connected = true
        tryVerify(function () { return lines.count >= 2 || !device.connected }, 30000,
                  "no lines, and still connected")
        verify(lines.count >= 2, "no lines; error \"" + device.error + "\"")
        return lines
    }

    function cleanup() {
        while (counters.length > 0)
            counters.pop().stop()
        while (links.length > 0)
            disconnect(links.pop())
        while (spareLinks.length > 0)
            peers.holdSpareLink(spareLinks.pop(), false)
    }

    function initTestCase() {
        agent.start()
    }

    function cleanupTestCase() {
        agent.stop()
    }
}
