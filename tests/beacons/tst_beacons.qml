import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

TestCase {
    id: testCase
    name: "Beacons"

    readonly property string unsupported:
        "This platform is currently unsupported for beacon monitoring and ranging"

    Component {
        id: agentComponent
        BeaconDiscoveryAgent { }
    }
    Component {
        id: regionComponent
        BeaconRegion { }
    }
    Component {
        id: spyComponent
        SignalSpy { }
    }

    function test_newAgent() {
        var agent = createTemporaryObject(agentComponent, testCase)
        compare(agent.supported, false)
        compare(agent.error, "")
    }

    function test_requests_data() {
        return [
            { tag: "start monitoring", request: "startMonitoringBeaconsInRegion" },
            { tag: "stop monitoring", request: "stopMonitoringBeaconsInRegion" },
            { tag: "start ranging", request: "startRangingBeaconsInRegion" },
            { tag: "stop ranging", request: "stopRangingBeaconsInRegion" },
        ]
    }

    // Every request reports the platform as unsupported, each time and with or without a region.
    function test_requests(data) {
        var agent = createTemporaryObject(agentComponent, testCase)
        var region = createTemporaryObject(regionComponent, testCase, { identifier: "shop" })
        var spy = createTemporaryObject(spyComponent, testCase,
                                        { target: agent, signalName: "errorChanged" })
        agent[data.request](region)
        compare(agent.error, unsupported)
        agent[data.request](region)
        agent[data.request](null)
        compare(spy.count, 3)
        compare(agent.error, unsupported)
    }

    function test_regionSettersAlwaysEmit_data() {
        return [
            { tag: "uuid", property: "uuid", value: "f7826da6-4fa2-4e98-8024-bc5b71e0893e" },
            { tag: "majorNumber", property: "majorNumber", value: "not a number" },
            { tag: "minorNumber", property: "minorNumber", value: "70000" },
            { tag: "identifier", property: "identifier", value: "shop" },
        ]
    }

    function test_regionSettersAlwaysEmit(data) {
        var region = createTemporaryObject(regionComponent, testCase)
        compare(region[data.property], "")
        var spy = createTemporaryObject(spyComponent, testCase,
                                        { target: region, signalName: data.property + "Changed" })
        region[data.property] = data.value
        region[data.property] = data.value
        compare(spy.count, 2)
        compare(region[data.property], data.value)
    }

    function test_stateEnum() {
        compare(BeaconDiscoveryAgent.Unknown, -1)
        compare(BeaconDiscoveryAgent.Outside, 0)
        compare(BeaconDiscoveryAgent.Inside, 1)
    }
}
