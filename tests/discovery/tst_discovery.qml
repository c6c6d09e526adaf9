import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0
import Corvina.TestBed 1.0

TestCase {
    id: testCase
    name: "Discovery"

    Component {
        id: agentComponent
        DeviceDiscoveryAgent { refreshInterval: 20 }
    }

    Component {
        id: freshAgentComponent
        DeviceDiscoveryAgent { }
    }

    Component {
        id: spyComponent
        SignalSpy { }
    }

    function createAgent(properties) {
        var agent = createTemporaryObject(agentComponent, testCase, properties || {})
        verify(agent !== null)
        return agent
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

    // Starts the agent and lets it report the ports one pass at a time, so they arrive in the
    // given order. Returns once the model has listed every arrival.
    function discoverInOrder(agent, ports) {
        var inserted = spy(agent.devices, "rowsInserted")
        serialPorts.ports = [ports[0]]
        agent.start()
        for (var i = 1; i <= ports.length; ++i) {
            tryCompare(inserted, "count", i)
            serialPorts.ports = ports.slice(0, i + 1)
        }
    }

    function init() {
        serialPorts.ports = []
    }

    function test_freshAgent() {
        var agent = createTemporaryObject(freshAgentComponent, testCase)
        verify(agent !== null)
        compare(agent.refreshInterval, 1000)
        compare(agent.running, false)
        compare(agent.error, "")
        compare(JSON.stringify(agent.properties), "{}")
        compare(agent.deviceFilter, undefined)
        compare(agent.sortCompare, undefined)
        var model = agent.devices
        verify(model !== null)
        compare(model.count, 0)
        // One model for the agent's life: a run and a stop keep it.
        agent.start()
        tryCompare(agent, "running", true)
        agent.stop()
        verify(agent.devices === model)
        compare(DeviceDiscoveryAgent.SerialPort, 2)
        compare(DeviceDiscoveryAgent.USB, 4)
    }

    function test_changeSignals() {
        var agent = createAgent()
        var interval = spy(agent, "refreshIntervalChanged")
        var filter = spy(agent, "deviceFilterChanged")
        var sort = spy(agent, "sortCompareChanged")
        var properties = spy(agent, "propertiesChanged")
        var f = function (device) { return true }

        agent.refreshInterval = agent.refreshInterval
        compare(interval.count, 1)
        agent.deviceFilter = f
        agent.deviceFilter = f
        compare(filter.count, 1)
        agent.sortCompare = f
        agent.sortCompare = f
        compare(sort.count, 1)
        agent.setPropertyValue("colour", "blue")
        agent.setPropertyValue("colour", "blue")
        compare(properties.count, 1)
        compare(agent.propertyValue("colour"), "blue")
        compare(agent.propertyValue("size"), undefined)
        verify(!agent.properties.hasOwnProperty("size"))
        agent.properties = agent.properties
        compare(properties.count, 2)
    }

    function test_filter_data() {
        return [
            { tag: "function answering undefined drops", filter: function (d) { return undefined }, listed: [] },
            { tag: "function answering null drops", filter: function (d) { return null }, listed: [] },
            { tag: "function answering false drops", filter: function (d) { return false }, listed: [] },
            { tag: "function answering true keeps", filter: function (d) { return true }, listed: ["A", "B"] },
            { tag: "function answering 2 keeps", filter: function (d) { return 2 }, listed: ["A", "B"] },
            { tag: "function answering the string 0 drops", filter: function (d) { return "0" }, listed: [] },
            { tag: "function answering the string 1 keeps", filter: function (d) { return "1" }, listed: ["A", "B"] },
            { tag: "function answering an object drops", filter: function (d) { return { keep: true } }, listed: [] },
            { tag: "throwing function drops", filter: function (d) { throw new Error("no") }, listed: [] },
            { tag: "function sees the device", filter: function (d) { return d.name === "B" }, listed: ["B"] },
            { tag: "null value drops every device", filter: null, listed: [] },
            { tag: "true value keeps every device", filter: true, listed: ["A", "B"] },
            { tag: "undefined keeps every device", filter: undefined, listed: ["A", "B"] },
        ]
    }

    function test_filter(data) {
        var agent = createAgent({ deviceFilter: data.filter,
                                  sortCompare: function (a, b) { return a.name < b.name } })
        var discovered = spy(agent, "deviceDiscovered")
        var counts = spy(agent.devices, "countChanged")
        serialPorts.ports = ["A", "B"]
        agent.start()
        // The list takes each device right after the agent's handlers.
        tryCompare(discovered, "count", 2)
        compare(names(agent.devices), data.listed)
        // Once for the start's clear, once for each device listed.
        compare(counts.count, 1 + data.listed.length)
    }

    function test_sort_data() {
        return [
            { tag: "less-than on names", compare: function (a, b) { return a.name < b.name }, listed: ["A", "B", "C"] },
            { tag: "greater-than on names", compare: function (a, b) { return a.name > b.name }, listed: ["C", "B", "A"] },
            { tag: "numbers are not booleans", compare: function (a, b) { return a.name < b.name ? -1 : 1 }, listed: ["C", "A", "B"] },
            { tag: "throwing function keeps arrival order", compare: function (a, b) { throw new Error("no") }, listed: ["C", "A", "B"] },
            { tag: "no function keeps arrival order", compare: undefined, listed: ["C", "A", "B"] },
            { tag: "inconsistent: true both ways", compare: function (a, b) { return true }, listed: null },
        ]
    }

    function test_sort(data) {
        // The comparison is shared by every agent: the last one set wins, so set one first.
        createAgent({ sortCompare: function (a, b) { return false } })
        var agent = createAgent({ sortCompare: data.compare })
        discoverInOrder(agent, ["C", "A", "B"])
        var listed = names(agent.devices)
        if (data.listed === null)
            compare(listed.slice().sort(), ["A", "B", "C"])
        else
            compare(listed, data.listed)
    }

    function test_sortCompareSharedByAgents() {
        var first = createAgent({ sortCompare: function (a, b) { return a.name < b.name } })
        discoverInOrder(first, ["C", "A"])
        compare(names(first.devices), ["A", "C"])

        createAgent({ sortCompare: function (a, b) { return a.name > b.name } })
        compare(names(first.devices), ["A", "C"])
        var inserted = spy(first.devices, "rowsInserted")
        serialPorts.ports = ["A", "B", "C"]
        tryCompare(inserted, "count", 1)
        compare(names(first.devices), ["C", "B", "A"])
    }

    function test_modelMethods() {
        var agent = createAgent({ sortCompare: function (a, b) { return a.name < b.name } })
        var model = agent.devices
        discoverInOrder(agent, ["A", "B", "C"])

        compare(model.get(-1), null)
        compare(model.get(model.count), null)
        compare(model.data(model.index(0, 0), 999), undefined)
        compare(model.data(model.index(0, 0), 258), "A")
        compare(model.data(model.index(0, 0), 259), Device.DeviceTypeSerialPort)

        agent.stop()
        model.remove("B")
        compare(names(model), ["A", "C"])
        model.remove(Device.DeviceTypeBluetooth)
        compare(names(model), ["A", "C"])
        model.remove(Device.DeviceTypeSerialPort)
        compare(model.count, 0)
    }

    // Hands out the first device of a run of its own, so the script engine takes it over, and
    // lets that run's list go.
    function handOutAndForget(port) {
        var agent = createAgent()
        discoverInOrder(agent, [port])
        verify(agent.devices.get(0) !== null)
        agent.destroy()
    }

    function test_relistedDeviceSurvivesCollection() {
        handOutAndForget("A")
        wait(0)
        var agent = createAgent()
        discoverInOrder(agent, ["A"])
        gc()
        wait(0)
        compare(agent.devices.count, 1)
        verify(agent.devices.get(0) !== null)
        compare(agent.devices.get(0).name, "A")
    }

    PtyPort { id: pty }

    DataSource { id: reader }

    function test_endToEnd() {
        verify(pty.valid)
        var agent = createAgent()
        serialPorts.ports = [pty.slavePath]
        agent.start()
        tryCompare(agent.devices, "count", 1)

        var device = agent.devices.get(0)
        compare(device.name, pty.slavePath)
        compare(device.deviceType, Device.DeviceTypeSerialPort)
        device.connected = true
        compare(device.connected, true)
        reader.source = device
        var received = spy(reader, "receivedDataChanged")
        verify(pty.write("$GPGGA,123519,4807.038,N*47\r\n"))
        tryCompare(received, "count", 1)
        compare(reader.receivedData, "$GPGGA,123519,4807.038,N*47")
        compare(device.readData, "$GPGGA,123519,4807.038,N*47\r\n")

        reader.source = null
        device.connected = false
        compare(device.connected, false)
    }
}
