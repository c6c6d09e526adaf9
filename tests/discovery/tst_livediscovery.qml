import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

// A running discovery among Low Energy peripherals: the list follows a new filter and the
// peripherals' signal strength without a restart.
TestCase {
    id: testCase
    name: "LiveDiscovery"

    Component {
        id: agentComponent
        DeviceDiscoveryAgent {
            refreshInterval: 20
            sortCompare: function (a, b) { return a.name < b.name }
        }
    }

    Component {
        id: spyComponent
        SignalSpy { }
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase,
                                     { target: target, signalName: signalName })
    }

    function names(model) {
        var result = []
        for (var row = 0; row < model.count; ++row)
            result.push(model.get(row).name)
        return result
    }

    function deviceNamed(model, name) {
        for (var row = 0; row < model.count; ++row) {
            if (model.get(row).name === name)
                return model.get(row)
        }
        return null
    }

    function startAgent() {
        var agent = createTemporaryObject(agentComponent, testCase)
        verify(agent !== null)
        agent.start()
        tryCompare(agent.devices, "count", 3)
        tryVerify(function () { return bed.isDiscovering() })
        return agent
    }

    function test_filterAssignedWhileRunning() {
        var agent = startAgent()
        var model = agent.devices
        var resets = spy(model, "modelReset")
        var running = spy(agent, "runningChanged")

        agent.deviceFilter = function (device) { return device.name.indexOf("a") >= 0 }
        compare(names(model), ["Scale", "Tag"])
        agent.deviceFilter = function (device) { return device.name !== "Scale" }
        compare(names(model), ["Tag", "Thermo"])
        agent.deviceFilter = undefined
        compare(names(model), ["Scale", "Tag", "Thermo"])
        compare(resets.count, 0)
        compare(running.count, 0)
        verify(agent.running)
        agent.stop()
    }

    function test_rssiDuringTheSearch() {
        var agent = startAgent()
        var thermo = deviceNamed(agent.devices, "Thermo")
        verify(thermo !== null)
        var changes = spy(thermo, "rssiChanged")
        var rssi = thermo.rssi
        var next = rssi > -60 ? -85 : -40
        verify(bed.advertise("Thermo", next))
        tryCompare(thermo, "rssi", next)
        compare(changes.count, 1)

        // A filter on the signal strength follows it.
        agent.deviceFilter = function (device) { return device.rssi > -50 }
        compare(names(agent.devices), next > -50 ? ["Thermo"] : [])
        verify(bed.advertise("Thermo", next > -50 ? -85 : -40))
        tryCompare(agent.devices, "count", next > -50 ? 0 : 1)
        agent.stop()
    }
}
