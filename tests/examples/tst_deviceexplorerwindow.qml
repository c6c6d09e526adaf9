import QtQuick 2.12
import QtTest 1.2
import Veltro.Corvina.Devices 1.0
import "qrc:/values.js" as Values

// The explorer's window from its own resources, in a real engine.
TestCase {
    id: test
    name: "DeviceExplorerWindow"
    width: 700
    height: 480
    when: windowShown

    readonly property string record: JSON.stringify({
        deviceType: "SerialPort", deviceName: "/dev/pts/990",
        address: { deviceComPort: "/dev/pts/990", deviceBaudRate: 9600 } })

    function openWindow() {
        var component = Qt.createComponent("qrc:/main.qml")
        verify(component.status === Component.Ready, component.errorString())
        var window = component.createObject(null, { explorer: explorer })
        verify(window !== null)
        return window
    }

    // Forgetting ends the offer for the next start too.
    function cleanup() {
        var window = openWindow()
        window.forget()
        window.destroy()
        wait(0)
        window = openWindow()
        verify(!window.restoreOffered)
        window.destroy()
        wait(0)
    }

    function test_aRememberedDeviceIsOfferedAndRestoredAtTheNextStart() {
        var first = openWindow()
        verify(!first.restoreOffered, "nothing was remembered before")
        var port = Device.fromJson(record)
        verify(port !== null)
        first.remember(port)
        verify(!first.restoreOffered, "the restore is offered in the session that remembered")
        first.destroy()
        wait(0)

        var second = openWindow()
        verify(second.restoreOffered)
        second.restore()
        verify(!second.restoreOffered)
        // A serial port's record brings back the registered device with its baud rate.
        compare(second.selected, port)
        compare(second.selected.baudRate, 9600)
        var rows = second.entries.filter(function (entry) { return entry.device === port })
        compare(rows.length, 1)
        compare(rows[0].origin, "Restored")
        second.destroy()
    }

    function serialPort(path) {
        return Device.fromJson(JSON.stringify({
            deviceType: "SerialPort", deviceName: path,
            address: { deviceComPort: path, deviceBaudRate: 4800 } }))
    }

    function test_theToolbarFiltersAndSortsThroughTheAgent_data() {
        return [
            { tag: "no text keeps every device", filter: "", first: true, second: true },
            { tag: "part of a name", filter: "pts/992", first: false, second: true },
            { tag: "any letter case, and the kind's name", filter: "SERIAL", first: true,
              second: true },
            { tag: "text nobody has", filter: "Corvina", first: false, second: false },
        ]
    }

    // The filter works in place, through the agent's live filter for what discovery finds:
    // discovery runs on, and what the filter hid comes back when it changes.
    function test_theToolbarFiltersAndSortsThroughTheAgent(data) {
        var window = openWindow()
        var first = serialPort("/dev/pts/991")
        var second = serialPort("/dev/pts/992")
        window.addHandPicked(first, "Opened by path")
        window.addHandPicked(second, "Opened by path")
        window.filterText = data.filter
        compare(window.discovery.deviceFilter(first), data.first)
        compare(window.discovery.deviceFilter(second), data.second)
        function listed(device) {
            return window.entries.some(function (entry) { return entry.device === device })
        }
        compare(listed(first), data.first)
        compare(listed(second), data.second)
        compare(window.deviceList.count, window.entries.length)
        window.filterText = ""
        verify(listed(first) && listed(second))
        window.sortOrder = 0
        verify(window.discovery.sortCompare(first, second))
        verify(!window.discovery.sortCompare(second, first))
        verify(!window.discovery.sortCompare(first, first))
        window.destroy()
        wait(0)
    }

    Component {
        id: terminalHost
        Item {
            width: 640
            height: 420
        }
    }

    function test_theTerminalKeepsTheReadersPlaceAndEndsWithTheNewestLine() {
        var session = Qt.createComponent("qrc:/Session.qml").createObject(test)
        // Beside the test case, which is never visible.
        var host = terminalHost.createObject(test.parent)
        var view = Qt.createComponent("qrc:/StreamView.qml").createObject(host, {
            explorer: explorer, session: session, width: host.width, height: host.height })
        verify(view !== null)
        var list = view.lineList
        function topLine() {
            return session.lines.get(list.indexAt(10, list.contentY + 2)).text
        }
        function lastShown() {
            return list.indexAt(10, list.contentY + list.height - 2)
        }
        var sent = 0
        function arrive(lines) {
            for (var i = 0; i < lines; ++i)
                session.addLine(false, "$GPGGA,line " + sent++ + ",4916.45,N,12311.12,W")
        }
        arrive(200)
        waitForRendering(view)
        tryVerify(function () { return list.atYEnd })

        // The reader scrolls back with the wheel and stays there while lines arrive.
        for (var turns = 0; turns < 5; ++turns)
            mouseWheel(list, list.width / 2, list.height / 2, 0, 120)
        tryVerify(function () { return !list.moving })
        verify(!view.following)
        verify(!list.atYEnd)
        var place = topLine()
        arrive(50)
        waitForRendering(view)
        compare(topLine(), place)

        // Back at the newest line, 2,000 more keep it in view.
        verify(findChild(view, "newestButton").visible)
        mouseClick(findChild(view, "newestButton"))
        verify(view.following)
        verify(!findChild(view, "newestButton").visible)
        arrive(2000)
        waitForRendering(view)
        compare(session.lines.count, session.maximumLines)
        tryCompare(list, "atYEnd", true)
        compare(lastShown(), session.lines.count - 1)
        compare(session.lines.get(lastShown()).text, "$GPGGA,line " + (sent - 1) + ",4916.45,N,12311.12,W")

        // Paused, it holds new lines back and shows them when it goes on.
        session.paused = true
        arrive(3)
        compare(session.held.length, 3)
        session.paused = false
        compare(session.held.length, 0)
        waitForRendering(view)
        tryCompare(list, "atYEnd", true)
        compare(session.lines.get(lastShown()).text, "$GPGGA,line " + (sent - 1) + ",4916.45,N,12311.12,W")
        host.destroy()
        session.destroy()
    }

    function test_sendingChecksWhatWasTyped_data() {
        return [
            { tag: "hex pairs with spaces", hex: true, typed: "24 50 0D 0A", ok: true },
            { tag: "hex with colons", hex: true, typed: "24:50:0d:0a", ok: true },
            { tag: "text typed in hex mode", hex: true, typed: "$PCORV,HELLO", ok: false },
            { tag: "an odd number of hex digits", hex: true, typed: "245", ok: false },
            { tag: "a line of text", hex: false, typed: "$PCORV,HELLO", ok: true },
            { tag: "text beyond Latin-1", hex: false, typed: "Grüße €", ok: false },
        ]
    }

    function test_sendingChecksWhatWasTyped(data) {
        var session = Qt.createComponent("qrc:/Session.qml").createObject(test)
        session.hex = data.hex
        compare(session.sendProblem(data.typed) === "", data.ok)
        session.destroy()
    }

    function utf8(text) {
        var bytes = unescape(encodeURIComponent(text))
        var result = new Uint8Array(bytes.length)
        for (var i = 0; i < bytes.length; ++i)
            result[i] = bytes.charCodeAt(i)
        return result.buffer
    }

    function test_valuesShowAsTheyAre() {
        compare(Values.text(utf8("Grüße")), "Grüße")
        compare(Values.text(utf8("hello")), "hello")
        compare(Values.text(new Uint8Array([0x48, 0xff, 0x49]).buffer), "")
        compare(Values.text(new Uint8Array([0x48, 0xc3]).buffer), "")
        compare(Values.text(new Uint8Array([0x01, 0x02]).buffer), "")
        compare(Values.hex(Values.parseHex("24 50:0d-0A")), "24 50 0D 0A")
        compare(Values.parseHex("$PCORV,HELLO"), null)
        compare(Values.utf8Length("Grüße"), 7)
        compare(Values.descriptorText(0x2902, new Uint8Array([1, 0]).buffer),
                "01 00  ·  notifications\u00a0on")
        compare(Values.descriptorText(0x2902, new Uint8Array([0, 0]).buffer), "00 00  ·  off")
    }

    // By kind, the kinds come in the order of their names as the list shows them.
    function test_sortingByKindFollowsTheKindsNames() {
        var window = openWindow()
        window.sortOrder = 1
        var lowEnergy = { deviceType: Device.DeviceTypeBluetoothLE, name: "z" }
        var classic = { deviceType: Device.DeviceTypeBluetooth, name: "y" }
        var port = { deviceType: Device.DeviceTypeSerialPort, name: "a" }
        verify(window.before(lowEnergy, classic))
        verify(window.before(classic, port))
        verify(!window.before(port, lowEnergy))
        window.sortOrder = 0
        window.destroy()
        wait(0)
    }

    function test_theWindowKeepsItsSizeSortAndFilterForTheNextStart() {
        var first = openWindow()
        first.width = 1000
        first.height = 700
        first.sortOrder = 2
        first.filterText = "gps"
        first.close()
        first.destroy()
        wait(0)
        var second = openWindow()
        compare(second.width, 1000)
        compare(second.height, 700)
        compare(second.sortOrder, 2)
        compare(second.filterText, "gps")
        second.sortOrder = 0
        second.filterText = ""
        second.width = 1200
        second.height = 760
        second.close()
        second.destroy()
        wait(0)
    }

    function test_aRecordThatMakesNoDeviceIsNotRestored() {
        var first = openWindow()
        first.remember(Device)   // the singleton: its record is empty
        first.destroy()
        wait(0)

        var second = openWindow()
        verify(second.restoreOffered)
        second.restore()
        compare(second.selected, null)
        compare(second.entries.filter(function (entry) { return entry.origin === "Restored" }).length, 0)
        second.destroy()
    }
}
