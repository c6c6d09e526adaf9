import QtQuick 2.12
import QtTest 1.2
import Veltro.Corvina.Devices 1.0
import "qrc:/values.js" as Values

// The explorer's window among the simulated devices, on a real X server, at the smallest size
// it allows and at a large one: run by tst_deviceexplorer inside tools/device-simulator.
TestCase {
    id: test
    name: "DeviceExplorerLayout"
    when: windowShown

    property var window: null

    function init() {
        var component = Qt.createComponent("qrc:/main.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window !== null)
    }

    function cleanup() {
        window.disconnectAll()
        window.close()
        window.destroy()
        window = null
        wait(0)
    }

    function findItem(item, name) {
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findItem(item.children[i], name)
            if (found !== null)
                return found
        }
        return null
    }

    function item(name) {
        var found = findItem(window.contentItem.parent, name)
        verify(found !== null, "no item " + name)
        return found
    }

    function openAt(data) {
        window.width = data.width
        window.height = data.height
        window.requestActivate()
        tryVerify(function () { return window.active }, 5000, "the window is not active")
        tryCompare(window, "width", data.width)
        tryCompare(window, "height", data.height)
        waitForRendering(window.contentItem)
    }

    function entryIndex(name) {
        for (var i = 0; i < window.entries.length; ++i) {
            if (window.entries[i].device.name === name)
                return i
        }
        return -1
    }

    function waitForDevice(name) {
        tryVerify(function () { return entryIndex(name) >= 0 }, 20000, name + " is not listed")
        return window.entries[entryIndex(name)].device
    }

    function rectOf(item) {
        var p = item.mapToItem(window.contentItem.parent, 0, 0)
        return { x: p.x, y: p.y, width: item.width, height: item.height }
    }

    // The visible children of a row lie in the window and in the row, none over another, none
    // squeezed below its own size, and no text of theirs is cut. Layouts settle on a later
    // frame, so the row gets until then.
    function checkRow(row, what) {
        tryVerify(function () { return rowProblem(row, what) === "" }, 5000, rowProblem(row, what))
    }

    function checkText(item, what) {
        tryVerify(function () { return textProblem(item, what) === "" }, 5000, textProblem(item, what))
    }

    function rowProblem(row, what) {
        var rects = []
        var bounds = rectOf(row)
        for (var i = 0; i < row.children.length; ++i) {
            var child = row.children[i]
            if (!child.visible || child.width === 0)
                continue
            var r = rectOf(child)
            var label = what + " child " + i + " (" + child + ")"
            if (r.x < -0.5 || r.x + r.width > window.width + 0.5)
                return label + " leaves the window"
            if (r.y < bounds.y - 0.5 || r.y + r.height > bounds.y + bounds.height + 0.5)
                return label + " leaves its row"
            for (var j = 0; j < rects.length; ++j) {
                var o = rects[j]
                if (r.x < o.x + o.width - 0.5 && o.x < r.x + r.width - 0.5)
                    return label + " overlaps child " + o.index + ": " + JSON.stringify(r) + " "
                            + JSON.stringify(o)
            }
            r.index = i
            rects.push(r)
            var problem = textProblem(child, label)
            if (problem !== "")
                return problem
        }
        return ""
    }

    function textProblem(item, what) {
        if (!item.visible)
            return ""
        if (item.truncated === true)
            return what + ": “" + item.text + "” is cut, " + item.width + " wide of "
                    + item.implicitWidth + " in " + item.parent.width
        // A control narrower than it needs cuts what it shows; a text field scrolls instead.
        if (item.placeholderText === undefined && item.implicitContentWidth !== undefined
                && item.text !== undefined && item.width < item.implicitWidth - 0.5)
            return what + ": “" + item.text + "” is " + item.width + " wide of " + item.implicitWidth
        for (var i = 0; i < item.children.length; ++i) {
            var problem = textProblem(item.children[i], what)
            if (problem !== "")
                return problem
        }
        return ""
    }

    function test_heartRateMonitor_data() {
        return [{ tag: "800×600", width: 800, height: 600 },
                { tag: "1600×1000", width: 1600, height: 1000 }]
    }

    function test_heartRateMonitor(data) {
        openAt(data)
        var monitor = waitForDevice("Corvina HR-1")
        waitForDevice("Corvina Sensor")
        checkRow(item("toolbarRow"), "toolbar")
        checkText(item("listHeading"), "the list's heading")

        // The keyboard alone picks the monitor and connects it.
        item("filterField").forceActiveFocus()
        var list = window.deviceList
        for (var tabs = 0; tabs < 10 && !list.activeFocus; ++tabs)
            keyClick(Qt.Key_Tab)
        verify(list.activeFocus, "Tab does not reach the device list")
        keyClick(Qt.Key_Home)
        var first = window.selected
        verify(first !== null, "Home selects no device")
        compare(list.currentIndex, 0)
        keyClick(Qt.Key_Down)
        compare(list.currentIndex, 1)
        verify(window.selected !== first, "Down does not move the selection")
        while (window.selected !== monitor) {
            var before = list.currentIndex
            keyClick(Qt.Key_Down)
            verify(list.currentIndex > before, "the monitor cannot be reached by the arrows")
        }
        keyClick(Qt.Key_Return)
        var session = window.selectedSession
        verify(session.asked, "Enter does not connect")
        tryVerify(function () { return session.linkUp }, 20000, "the monitor does not connect")
        tryVerify(function () {
            if (session.services.length < 3)
                return false
            for (var i = 0; i < session.services.length; ++i) {
                if (session.services[i].serviceState !== BluetoothLEService.DetailsDiscovered)
                    return false
            }
            return true
        }, 20000, "the monitor's services are not all known")
        compare(session.error, "")
        waitForRendering(window.contentItem)
        checkRow(item("detailsHeader"), "details header")

        var gatt = item("gattView")
        var services = gatt.serviceRepeater
        // By UUID: Qt 5 lists the Battery Service that Qt makes of BlueZ's Battery1 first, Qt 6
        // last.
        function serviceItem(uuid) {
            for (var i = 0; i < services.count; ++i) {
                if (services.itemAt(i).service.uuid === uuid)
                    return services.itemAt(i)
            }
            return null
        }

        // The configuration descriptor shows what the Notify switch asked for.
        var heartRate = serviceItem("{0000180d-0000-1000-8000-00805f9b34fb}").cards.itemAt(0)
        compare(heartRate.characteristic.uuid, "{00002a37-0000-1000-8000-00805f9b34fb}")
        var configuration = heartRate.characteristic.descriptors.getByUuid(
                    "{00002902-0000-1000-8000-00805f9b34fb}")
        var notify = findButton(heartRate, "Notify")
        gatt.reveal(notify)
        waitForRendering(window.contentItem)
        mouseClick(notify)
        tryVerify(function () { return Values.hex(configuration.value) === "01 00" }, 10000,
                  "the descriptor does not show notifications on")
        tryVerify(function () { return session.liveText.indexOf("bpm") >= 0 }, 10000)
        // The keyboard switches it off again.
        notify.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryVerify(function () { return Values.hex(configuration.value) === "00 00" }, 10000,
                  "the descriptor does not show notifications off")

        // The last characteristic of Device Information, the last service on Qt 5, comes into view
        // by the wheel, and reads.
        var lastService = serviceItem("{0000180a-0000-1000-8000-00805f9b34fb}")
        tryVerify(function () { return lastService.cards.count === 4 }, 10000)
        var card = lastService.cards.itemAt(lastService.cards.count - 1)
        compare(card.characteristic.uuid, "{00002a26-0000-1000-8000-00805f9b34fb}")
        var flick = gatt.flickable
        function cardShows() {
            var top = card.mapToItem(flick, 0, 0).y
            return top >= 0 && top + card.height <= flick.height + 0.5
        }
        for (var turns = 0; turns < 100 && !cardShows(); ++turns) {
            mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
            wait(20)
        }
        verify(cardShows(), "the last characteristic cannot be scrolled into view")
        var read = findButton(card, "Read")
        verify(read !== null && read.enabled)
        mouseClick(read)
        compare(card.valueText, "1.4.2")
        checkText(card, "the last characteristic")

        // An asked-for disconnect is no error; the tree stays, its controls off.
        window.toggleConnection(monitor)
        tryVerify(function () { return !monitor.connected }, 10000)
        wait(50)
        compare(session.error, "")
        verify(!session.linkUp)
        verify(!read.enabled, "Read stays enabled while disconnected")
        verify(item("staleNote").visible)

        // A new connection starts clean: no error, no live value of the last one.
        window.toggleConnection(monitor)
        compare(session.liveText, "")
        verify(!session.live)
        tryVerify(function () { return session.linkUp }, 20000, "the monitor does not reconnect")
        compare(session.error, "")
        tryVerify(function () { return read.enabled || !read.visible }, 10000)
    }

    // Every visible text and control of the item lies within the bounds, left to right (the
    // style's own decorations may reach past a control).
    function checkInside(item, bounds, what) {
        if (!item.visible || item.width === 0)
            return
        var r = rectOf(item)
        if (item.text !== undefined)
            verify(r.x >= bounds.x - 0.5 && r.x + r.width <= bounds.x + bounds.width + 0.5,
                   what + ": " + item + " “" + item.text + "” leaves the card")
        for (var i = 0; i < item.children.length; ++i)
            checkInside(item.children[i], bounds, what)
    }

    function test_sensorTakesALongValue_data() {
        return test_heartRateMonitor_data()
    }

    // A value as long as an attribute holds is written, read back and shown within its card.
    function test_sensorTakesALongValue(data) {
        openAt(data)
        var sensor = waitForDevice("Corvina Sensor")
        window.selected = sensor
        window.toggleConnection(sensor)
        var session = window.selectedSession
        tryVerify(function () { return session.linkUp && session.services.length === 1
                                && session.services[0].serviceState === BluetoothLEService.DetailsDiscovered },
                  20000, "the sensor does not connect")
        var gatt = item("gattView")
        var service = gatt.serviceRepeater.itemAt(0)
        tryVerify(function () { return service.cards.count === 2 })
        var card = service.cards.itemAt(1)
        compare(card.characteristic.uuid, "{00002a3d-0000-1000-8000-00805f9b34fb}")
        var field = findItem(card, "writeField")
        var write = findItem(card, "writeButton")
        field.text = new Array(601).join("x")
        verify(!write.enabled, "600 bytes can be written")
        verify(findItem(card, "writeSize").text.indexOf("600 of at most 512 bytes") >= 0)
        var longText = new Array(65).join("Grüße ")
        field.text = longText
        verify(write.enabled)
        gatt.reveal(write)
        waitForRendering(window.contentItem)
        mouseClick(write)
        tryCompare(card, "valueText", longText, 10000)
        waitForRendering(window.contentItem)
        checkInside(card, rectOf(card), "the written characteristic")
        verify(findButton(card, "Read").visible)

        // Hex bytes, without response: nothing confirms the write, a read shows it arrived.
        findItem(card, "writeFormat").currentIndex = 1
        findItem(card, "withResponse").checked = false
        field.text = "48 49 21"
        gatt.reveal(write)
        waitForRendering(window.contentItem)
        mouseClick(write)
        compare(field.text, "")
        var read = findButton(card, "Read")
        gatt.reveal(read)
        waitForRendering(window.contentItem)
        mouseClick(read)
        tryCompare(card, "valueText", "HI!", 10000)
        compare(card.characteristic.error, "")
    }

    function test_bluetoothGps_data() {
        return test_heartRateMonitor_data()
    }

    function test_bluetoothGps(data) {
        openAt(data)
        var gps = waitForDevice("Corvina BT-GPS")
        window.selected = gps
        window.toggleConnection(gps)
        var session = window.selectedSession
        tryVerify(function () { return session.linkUp && session.sentences > 0 }, 20000,
                  "the GPS sends nothing")
        waitForRendering(window.contentItem)
        checkRow(item("detailsHeader"), "details header")
        checkRow(item("terminalHeader"), "terminal header")
        // The position, beside the terminal or on a tab of its own, shows whole.
        tryVerify(function () { return session.hasPosition }, 20000, "the GPS gives no position")
        var tabs = item("streamTabs")
        if (tabs.visible)
            tabs.currentIndex = 1
        waitForRendering(window.contentItem)
        checkText(item("positionPanel"), "position")
        verify(item("positionPanel").width > 0)
        tabs.currentIndex = 0

        // Hex goes out as the bytes typed, and the terminal shows those bytes; the GPS answers
        // any bytes, also those that are no ASCII.
        function answered(text) {
            for (var i = session.lines.count - 1; i >= 0; --i) {
                var line = session.lines.get(i)
                if (!line.outgoing && line.text.indexOf(text) >= 0)
                    return true
            }
            return false
        }
        session.hex = true
        verify(!session.send("$PCORV,HELLO"), "text is sent as hex")
        verify(session.send("24 50 43 4F 52 56 2C 48 49 0D 0A"))
        compare(session.lines.get(session.lines.count - 1).text, "$PCORV,HI\r\n")
        tryVerify(function () { return answered("$PCRVA,ECHO,$PCORV HI*") }, 10000)
        session.hex = false
        verify(session.send("Grüße"))
        tryVerify(function () { return answered("$PCRVA,ECHO,Gr^FC^DFe*") }, 10000)
        // As a sentence, with the checksum the module adds.
        session.asSentence = true
        verify(!session.send("PCORV,A*00"), "a star is sent in a sentence")
        verify(session.send("PCORV,HI"))
        compare(session.lines.get(session.lines.count - 1).text, "$PCORV,HI*75")
        tryVerify(function () { return answered("$PCRVA,ECHO,$PCORV HI 75*") }, 10000)
        waitForRendering(window.contentItem)
        checkRow(item("terminalHeader"), "terminal header")
        checkRow(item("sendRow"), "send row")
    }

    function test_virtualGpsPort_data() {
        return test_heartRateMonitor_data()
    }

    function test_virtualGpsPort(data) {
        openAt(data)
        var port = waitForDevice(explorer.virtualGpsPort)
        window.selected = port
        waitForRendering(window.contentItem)
        checkRow(item("detailsHeader"), "details header")
        checkRow(item("portSettings"), "port settings")
        window.toggleConnection(port)
        var session = window.selectedSession
        verify(session.linkUp, "the port does not open")
        tryVerify(function () { return session.sentences > 0 }, 20000, "the port sends nothing")
        waitForRendering(window.contentItem)
        checkRow(item("detailsHeader"), "details header")
        checkRow(item("portSettings"), "port settings")
        checkRow(item("terminalHeader"), "terminal header")
    }

    // Typing in the filter narrows the list at once, and discovery runs on.
    function test_theFilterWorksInPlace() {
        openAt({ width: 1200, height: 760 })
        waitForDevice("Corvina HR-1")
        waitForDevice("Corvina Sensor")
        var all = window.entries.length
        var runs = signalSpy.createObject(test, { target: window.discovery, signalName: "runningChanged" })
        item("filterField").forceActiveFocus()
        keyClick("s")
        keyClick("e")
        keyClick("n")
        keyClick("s")
        tryVerify(function () { return window.entries.length === 1 }, 10000)
        compare(window.entries[0].device.name, "Corvina Sensor")
        compare(window.deviceList.count, 1)
        keyClick(Qt.Key_Escape)
        // Discovery may have found more meanwhile.
        tryVerify(function () { return window.entries.length >= all }, 10000)
        compare(runs.count, 0)
        verify(window.discovery.running)
    }

    // Discovery lists a restored device once.
    function test_aRestoredDeviceThatDiscoveryFindsIsOneEntry() {
        var monitor = waitForDevice("Corvina HR-1")
        window.remember(monitor)
        verify(!window.restoreOffered, "the restore is offered in the session that remembered")
        window.destroy()
        wait(0)
        window = Qt.createComponent("qrc:/main.qml").createObject(null)
        verify(window.restoreOffered)
        window.restore()
        waitForDevice("Corvina Sensor")
        tryVerify(function () { return entryIndex("Corvina HR-1") >= 0 }, 20000)
        wait(100)
        compare(window.entries.filter(function (entry) {
            return entry.device.name === "Corvina HR-1" }).length, 1)
        compare(window.selected.name, "Corvina HR-1")
        window.forget()
    }

    function findButton(item, text) {
        if (item.text === text && item.clicked !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findButton(item.children[i], text)
            if (found !== null)
                return found
        }
        return null
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
