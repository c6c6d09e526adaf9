import QtQml 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

// Another program holds the Serial Port UUID before this one starts: bluetoothd refuses a second
// registration of it. Its own process, so that the module has registered nothing yet.
TestCase {
    id: testCase
    name: "RealStackHeldSerialPortUuid"

    DeviceDiscoveryAgent {
        id: agent
    }

    Component {
        id: spyComponent
        SignalSpy { }
    }

    function initTestCase() {
        compare(peers.holdSerialPortUuid(true), "")
        agent.start()
    }

    function cleanupTestCase() {
        agent.stop()
        peers.holdSerialPortUuid(false)
    }

    function gps() {
        var name = peers.info["hci2.name"]
        var found = null
        tryVerify(function () {
            for (var row = 0; row < agent.devices.count; ++row) {
                var device = agent.devices.get(row)
                if (device.name === name && device.deviceType === Device.DeviceTypeBluetooth)
                    found = device
            }
            return found !== null
        }, 30000, name + " is not listed")
        return found
    }

    // Either the link works, or the error names the cause (the Serial Port service is taken by
    // another program) and connected is false.
    function test_fault_heldSerialPortUuidGivesLinkOrClearError() {
        var device = gps()
        var lines = createTemporaryObject(spyComponent, testCase,
                                          { target: device, signalName: "readDataChanged" })
        device.connected = true
        var working = function () { return device.connected && lines.count >= 2 }
        var failed = function () { return !device.connected && device.error !== "" }
        tryVerify(function () { return working() || failed() }, 40000,
                  "neither lines nor an error; connected " + device.connected)
        if (failed()) {
            verify(/serial port/i.test(device.error) && /program|application/i.test(device.error),
                   "the error does not name the cause: \"" + device.error + "\"")
        }
        device.connected = false
    }
}
