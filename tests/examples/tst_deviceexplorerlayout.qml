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
    // The window's frames, counted in this thread: QML takes a signal of the render thread here.
    property int framesSwapped: 0

    Connections {
        target: test.window
        function onFrameSwapped() { ++test.framesSwapped }
    }

    // In place of Qt Quick Test's own: Qt 5's puts a QSignalSpy on frameSwapped, which the render
    // thread appends to while this thread reads it and destroys it, now and then corrupting the
    // heap. Every item waited for is in the explorer's window.
    function waitForRendering(item, timeout) {
        var before = framesSwapped
        window.update()
        tryVerify(function () { return framesSwapped > before }, timeout === undefined ? 5000 : timeout,
                  "the window draws no frame")
        return true
    }

    function init() {
        var component = Qt.createComponent("qrc:/main.qml")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null, { explorer: explorer })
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
        tabThroughTheTree(gatt, data.height < 1000)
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

        // Every descriptor shows its value from the start, the battery's Presentation Format and
        // Report Reference (Qt 5's stand-ins) too, and the configuration descriptor before any
        // switch is used.
        var battery = serviceItem("{0000180f-0000-1000-8000-00805f9b34fb}").cards.itemAt(0)
        compare(battery.characteristic.uuid, "{00002a19-0000-1000-8000-00805f9b34fb}")
        tryVerify(function () { return descriptorProblem(battery) === "" }, 10000, descriptorProblem(battery))
        verify(descriptorText(battery, 0x2902).indexOf("off") >= 0, descriptorText(battery, 0x2902))
        if (battery.characteristic.descriptors.getByUuid("{00002904-0000-1000-8000-00805f9b34fb}") !== null) {
            verify(/uint8, exponent 0, unit 0x27AD \(%\)/.test(descriptorText(battery, 0x2904).replace(/\u00a0/g, " ")),
                   descriptorText(battery, 0x2904))
            verify(/^\d+ %$/.test(battery.reading), battery.reading)
        }

        // The configuration descriptor shows what the Notify switch asked for.
        var heartRate = serviceItem("{0000180d-0000-1000-8000-00805f9b34fb}").cards.itemAt(0)
        compare(heartRate.characteristic.uuid, "{00002a37-0000-1000-8000-00805f9b34fb}")
        var configuration = heartRate.characteristic.descriptors.getByUuid(
                    "{00002902-0000-1000-8000-00805f9b34fb}")
        var notify = findButton(heartRate, "Notify")
        bringIntoView(gatt, notify)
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

    // Layouts settle on a later frame, and may move the item again.
    function bringIntoView(gatt, item) {
        for (var turns = 0; turns < 3; ++turns) {
            waitForRendering(window.contentItem)
            gatt.reveal(item)
        }
        waitForRendering(window.contentItem)
    }

    // The rows of a card's descriptors, by the descriptors' types.
    function descriptorRow(card, type) {
        var rows = card.descriptorRepeater
        for (var i = 0; i < rows.count; ++i) {
            if (rows.itemAt(i).type === type)
                return rows.itemAt(i)
        }
        return null
    }

    function descriptorText(card, type) {
        var row = descriptorRow(card, type)
        return row === null ? "" : findItem(row, "descriptorValue").text
    }

    // "" when each descriptor row of the card shows a value.
    function descriptorProblem(card) {
        var rows = card.descriptorRepeater
        if (rows.count !== card.characteristic.descriptors.count)
            return rows.count + " rows of " + card.characteristic.descriptors.count + " descriptors"
        for (var i = 0; i < rows.count; ++i) {
            var text = findItem(rows.itemAt(i), "descriptorValue").text
            if (text === "–" || text === "")
                return "descriptor " + rows.itemAt(i).descriptor.uuid + " shows “" + text + "”"
        }
        return ""
    }

    function connectSensor(data) {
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
        tryVerify(function () { return service.cards.count === 3 })
        return { device: sensor, session: session, gatt: gatt, cards: service.cards }
    }

    function eventLines(text) {
        var lines = []
        for (var i = 0; i < window.eventLog.count; ++i) {
            var line = window.eventLog.line(window.eventLog.get(i))
            if (line.indexOf(text) >= 0)
                lines.push(line)
        }
        return lines
    }

    function test_advertisingAndLink_data() {
        return test_heartRateMonitor_data()
    }

    // What the sensor advertises shows before it connects; the MTU once it has.
    function test_advertisingAndLink(data) {
        openAt(data)
        var sensor = waitForDevice("Corvina Sensor")
        window.selected = sensor
        var gatt = item("gattView")
        var card = gatt.advertising
        waitForRendering(window.contentItem)
        verify(card.visible && card.expanded)
        tryVerify(function () { return /^0xFFFF no company, for tests:  01 [0-9A-F]{2} 08$/
                                .test(findItem(card, "manufacturerData").text.replace(/\u00a0/g, " ")) }, 10000,
                  findItem(card, "manufacturerData").text)
        compare(findItem(card, "advertisedServices").text, "Environmental\u00a0Sensing\u00a00x181A")
        if (explorer.qtMajor >= 6)
            tryVerify(function () { return /^0x181A:  [0-9A-F]{2} 08$/.test(findItem(card, "serviceData").text) },
                      10000, findItem(card, "serviceData").text)
        else
            compare(findItem(card, "serviceData").text, "not given by Qt 5")
        verify(findItem(card, "linkFacts").text.indexOf("Low Energy only") === 0)
        verify(findItem(card, "linkFacts").text.indexOf("MTU") < 0, "an MTU without a link")
        // The sensor is carried about: its signal changes every 5 s, and each change is plotted
        // with its time.
        var session = window.selectedSession
        tryVerify(function () { return session.rssiHistory.length >= 2 }, 15000, "the signal is not followed")
        compare(findItem(card, "rssiPlot").values.length, session.rssiHistory.length)
        compare(session.rssiTimes.length, session.rssiHistory.length)
        compare(session.rssiHistory[session.rssiHistory.length - 1], sensor.rssi)
        tryVerify(function () { return /^changed \d+ s ago, at \d\d:\d\d:\d\d$/.test(findItem(card, "lastChange").text) },
                  5000, findItem(card, "lastChange").text)
        checkInside(card, rectOf(card), "the advertising card")
        checkText(findItem(card, "advertisingFacts"), "the advertising facts")

        window.toggleConnection(sensor)
        tryVerify(function () { return session.linkUp }, 20000)
        tryCompare(sensor, "mtu", 517, 10000)
        tryVerify(function () { return findItem(card, "linkFacts").text.indexOf(
                                "MTU 517 bytes, a write without response carries at most 514") >= 0 }, 5000,
                  findItem(card, "linkFacts").text)
        tryVerify(function () { return session.services.length === 1 && session.services[0].serviceState
                                === BluetoothLEService.DetailsDiscovered }, 20000)
        var written = gatt.serviceRepeater.itemAt(0).cards.itemAt(1)
        tryCompare(findItem(written, "mtuNote"), "text", "Without response at most 514 bytes (MTU 517 − 3)")
        verify(eventLines("MTU 517 bytes").length === 1, eventLines("MTU").join("\n"))
        // Folded, the card keeps its heading only.
        mouseClick(findItem(card, "advertisingToggle"))
        verify(!findItem(card, "advertisingFacts").visible)
    }

    function test_descriptorsAndFormats_data() {
        return test_heartRateMonitor_data()
    }

    // Descriptors show what was read at discovery, read again and write; a presentation format
    // reads the value; values read and write as numbers of a format.
    function test_descriptorsAndFormats(data) {
        var s = connectSensor(data)
        var temperature = s.cards.itemAt(0)
        var written = s.cards.itemAt(1)
        var voltage = s.cards.itemAt(2)
        for (var i = 0; i < 3; ++i) {
            var card = s.cards.itemAt(i)
            tryVerify(function () { return descriptorProblem(card) === "" }, 10000, descriptorProblem(card))
        }
        compare(descriptorText(temperature, 0x2902), "00 00  ·  off")
        compare(descriptorText(temperature, 0x2904),
                "0E FE 2F 27 01 00 00  ·  sint16,\u00a0exponent\u00a0-2,\u00a0unit\u00a00x272F\u00a0(°C)")
        // A vendor's characteristic: named by its user description, read by its format.
        tryCompare(voltage, "title", "Supply voltage", 10000)
        tryCompare(voltage, "reading", "3.297 V", 10000)
        verify(/^\d+\.\d\d °C$/.test(temperature.reading), temperature.reading)
        waitForRendering(window.contentItem)
        checkInside(voltage, rectOf(voltage), "the voltage card")

        // The same bytes as numbers of a format, little endian.
        var showAs = findItem(voltage, "showAs")
        showAs.currentIndex = Values.numberFormats.indexOf("uint16") + 1
        compare(findItem(voltage, "formatted").text, "uint16:  3297")
        showAs.currentIndex = Values.numberFormats.indexOf("uint8") + 1
        compare(findItem(voltage, "formatted").text, "uint8:  225, 12")
        showAs.currentIndex = Values.numberFormats.indexOf("int32") + 1
        compare(findItem(voltage, "formatted").text, "too short for int32")
        showAs.currentIndex = 0
        verify(!findItem(voltage, "formatted").visible)

        // A descriptor written and read again, the card's title following its user description;
        // the log names the characteristic as the card does.
        var description = descriptorRow(written, 0x2901)
        var edit = findItem(description, "descriptorEdit")
        verify(edit.visible && edit.enabled)
        verify(!findItem(descriptorRow(temperature, 0x2902), "descriptorEdit").visible,
               "the configuration descriptor is offered for writing")
        verify(!findItem(descriptorRow(temperature, 0x2904), "descriptorEdit").visible)
        bringIntoView(s.gatt, edit)
        mouseClick(edit)
        var descriptorField = findItem(description, "writeField")
        verify(descriptorField.visible)
        // The fake BlueZ keeps what was written for the next test.
        var echo = "Echo text " + data.width
        descriptorField.text = echo
        var descriptorWrite = findItem(description, "writeButton")
        bringIntoView(s.gatt, descriptorWrite)
        mouseClick(descriptorWrite)
        tryVerify(function () { return written.title === echo }, 10000,
                  written.title + "; field “" + descriptorField.text + "”, " + eventLines("wrote").join("\n")
                  + "; " + JSON.stringify(rectOf(descriptorWrite)))
        compare(Values.text(description.shown), echo)
        verify(eventLines("Written text, read back: wrote “" + echo + "” to Characteristic User Description").length === 1,
               eventLines("wrote").join("\n"))
        var read = findItem(description, "descriptorRead")
        mouseClick(read)
        tryVerify(function () { return eventLines(echo + ": read of Characteristic User Description asked").length === 1 },
                  5000, eventLines("read of").join("\n"))
        compare(description.descriptor.error, "")
        checkInside(description, rectOf(written), "the description's row")

        // Numbers written in a format, refused when they do not fit it, and sent again from the
        // history.
        var writeFormat = findItem(written, "writeFormat")
        var field = findItem(written, "writeField")
        var write = findItem(written, "writeButton")
        writeFormat.currentIndex = 2 + Values.numberFormats.indexOf("uint16")
        field.text = "70000"
        verify(!write.enabled, "70000 is written as a uint16")
        compare(findItem(written, "writeSize").text, "Type whole numbers that fit uint16")
        field.text = "513 2"
        verify(write.enabled)
        bringIntoView(s.gatt, write)
        mouseClick(write)
        tryCompare(written, "valueHex", "01 02 02 00", 10000)
        verify(eventLines(echo + ": wrote uint16 513 2 (01 02 02 00) with response").length === 1,
               eventLines("wrote").join("\n"))
        writeFormat.currentIndex = 2 + Values.numberFormats.indexOf("int8")
        field.text = "-1"
        mouseClick(write)
        tryCompare(written, "valueHex", "FF", 10000)
        var writeRow = findItem(written, "writeRow")
        compare(writeRow.history.length, 2)
        verify(findItem(written, "writeHistoryButton").visible)
        writeRow.resend(writeRow.history[1])
        tryCompare(written, "valueHex", "01 02 02 00", 10000)
        compare(writeRow.history[0].shown, "uint16 513 2 (01 02 02 00)")
        writeFormat.currentIndex = 2 + Values.numberFormats.indexOf("float32")
        field.text = "1.5"
        compare(Values.hex(writeRow.field.bytes), "00 00 C0 3F")
        field.text = ""
        description.descriptor.write("Written text, read back")
        tryCompare(written, "title", "Written text, read back", 10000)
    }

    // The window as it is, for the documentation, with no control under the pointer.
    function savePicture(name) {
        mouseMove(window.contentItem, window.contentItem.width - 2, window.contentItem.height - 2)
        waitForRendering(window.contentItem)
        grabImage(window.contentItem.parent).save(shotsDir + "/" + name)
    }

    function test_valueHistory_data() {
        return test_heartRateMonitor_data()
    }

    // A characteristic's presentation format reads its values in the log and in the device
    // list's live line as on its card. Each characteristic keeps what came and what went with
    // its time, says how many it keeps, and exports them all as CSV.
    function test_valueHistory(data) {
        var s = connectSensor(data)
        var voltage = s.cards.itemAt(2)
        var uuid = voltage.characteristic.uuid
        tryCompare(voltage, "title", "Supply voltage", 10000)
        tryVerify(function () { return eventLines("Supply voltage is ").length === 1 }, 10000)
        verify(/  Corvina Sensor  Supply voltage is 3\.\d{3} V$/.test(eventLines("Supply voltage is ")[0]),
               eventLines("Supply voltage is ")[0])
        var notify = findItem(voltage, "notifySwitch")
        bringIntoView(s.gatt, notify)
        mouseClick(notify)
        tryVerify(function () { return s.session.liveText.indexOf("Supply voltage ") >= 0 }, 15000,
                  "the voltage is not in the live line")
        verify(/(^|  ·  )Supply voltage 3\.\d{3} V($|  ·  )/.test(s.session.liveText),
               "the live line shows “" + s.session.liveText + "”")
        tryVerify(function () { return voltage.valueCount >= 3 }, 20000, voltage.valueCount + " values kept")
        var notified = eventLines("Supply voltage notified: ")
        verify(notified.length >= 2, notified.join("\n"))
        for (var n = 0; n < notified.length; ++n)
            verify(/notified: 3\.\d{3} V$/.test(notified[n]), notified[n])

        // The history: what the read and the notifications brought, newest first, and the bound.
        var button = findItem(voltage, "historyButton")
        verify(button.visible)
        compare(button.text, "History (" + voltage.valueCount + ")")
        bringIntoView(s.gatt, button)
        mouseClick(button)
        var panel = voltage.historyPanel
        verify(panel.visible)
        var entries = s.session.valueHistory(uuid)
        compare(entries[0].kind, "read")
        for (var i = 0; i < entries.length; ++i) {
            verify(i === 0 || entries[i].kind === "notified", i + ": " + entries[i].kind)
            verify(/^3\.\d{3} V$/.test(entries[i].reading), entries[i].reading)
            verify(i === 0 || entries[i].time >= entries[i - 1].time)
        }
        compare(panel.entries[0].time, entries[entries.length - 1].time)
        verify(/^Newest \d+ of \d+ values; the last 1000 are kept$/.test(findItem(panel, "historyBound").text),
               findItem(panel, "historyBound").text)
        keyClick(Qt.Key_L, Qt.ControlModifier)
        tryVerify(function () { return item("eventView").visible && item("eventView").height > 80 })
        bringIntoView(s.gatt, panel)
        checkInside(panel, rectOf(voltage), "the history")
        checkText(panel, "the history")
        if (data.width === 1600)
            savePicture("device-explorer-history.png")
        keyClick(Qt.Key_L, Qt.ControlModifier)

        // The export: every kept value, its time in ISO 8601.
        var exportButton = findItem(panel, "exportHistory")
        bringIntoView(s.gatt, exportButton)
        var kept = s.session.valueHistory(uuid).length
        mouseClick(exportButton)
        verify(/^Saved to .*\/device-explorer-history-supply-voltage-\d{8}-\d{6}\.csv$/.test(panel.savedText),
               panel.savedText)
        var rows = bed.readText(panel.savedText.substring("Saved to ".length)).split("\r\n")
        compare(rows[0], "time,kind,hex,text,reading")
        compare(rows.length, kept + 2)
        compare(rows[rows.length - 1], "")
        entries = s.session.valueHistory(uuid)
        for (var r = 1; r <= kept; ++r) {
            var e = entries[r - 1]
            compare(rows[r], [e.time.toISOString(), e.kind, e.hex, "", e.reading].join(","))
            verify(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z,(read|notified),[0-9A-F]{2} [0-9A-F]{2},,3\.\d{3} V$/
                   .test(rows[r]), rows[r])
        }

        // Writes are kept as they went, once each, the confirmation of one with response too;
        // a text with quotes and a comma is one field.
        var written = s.cards.itemAt(1)
        var before = written.valueCount
        var field = findItem(written, "writeField")
        var write = findItem(written, "writeButton")
        findItem(written, "writeFormat").currentIndex = 0
        findItem(written, "withResponse").checked = true
        var quoted = "say \"hi\", twice"
        field.text = quoted
        bringIntoView(s.gatt, write)
        mouseClick(write)
        tryCompare(written, "valueText", quoted, 10000)
        findItem(written, "writeFormat").currentIndex = 1
        findItem(written, "withResponse").checked = false
        field.text = "4F 4B"
        mouseClick(write)
        var read = findButton(written, "Read")
        bringIntoView(s.gatt, read)
        mouseClick(read)
        // Requests are answered in turn: a value that came for the write without response
        // would have come before the read's.
        tryCompare(written, "valueText", "OK", 10000)
        var writes = s.session.valueHistory(written.characteristic.uuid).slice(before)
        compare(writes.map(function (w) { return w.kind }), ["written", "written without response", "read"])
        compare(writes[1].hex, "4F 4B")
        compare(written.valueCount, before + 3)
        var csv = s.session.valueHistoryCsv(written.characteristic.uuid).split("\r\n")
        verify(/^[^,]+,written,73 61 79 20 22 [0-9A-F ]+,"say ""hi"", twice",$/.test(csv[csv.length - 4]),
               csv[csv.length - 4])
        verify(/,written without response,4F 4B,OK,$/.test(csv[csv.length - 3]), csv[csv.length - 3])
    }

    // The history keeps the newest values up to its bound, the oldest going first.
    function test_theValueHistoryIsBounded() {
        var session = Qt.createComponent("qrc:/Session.qml").createObject(test)
        var uuid = "{00002a19-0000-1000-8000-00805f9b34fb}"
        var limit = session.valueHistoryLength
        verify(limit > 0)
        for (var i = 0; i < limit + 5; ++i)
            session.record(uuid, "notified", new Uint8Array([i & 0xff, i >> 8]))
        var entries = session.valueHistory(uuid)
        compare(entries.length, limit)
        compare(entries[0].hex, "05 00")
        compare(entries[limit - 1].hex, Values.hex(new Uint8Array([(limit + 4) & 0xff, (limit + 4) >> 8])))
        compare(session.valueHistoryCsv(uuid).split("\r\n").length, limit + 2)
        session.destroy()
    }

    function test_networkGps_data() {
        return test_heartRateMonitor_data()
    }

    // A receiver on the network opens from the toolbar's dialog, by TCP, UDP or gpsd, and shows
    // its lines and fixes as a serial one does.
    function test_networkGps(data) {
        openAt(data)
        checkRow(item("toolbarRow"), "toolbar")
        var dialog = window.networkDialog
        mouseClick(item("networkButton"))
        tryVerify(function () { return dialog.opened }, 5000, "the dialog does not open")
        compare(dialog.kind, "Tcp")
        tryVerify(function () { return dialog.hostField.activeFocus }, 5000, "the host field has no focus")
        var open = findItem(dialog.footer, "networkOpen")
        verify(!open.enabled, "opens without a host")
        compare(findItem(dialog.contentItem, "networkProblem").text, "Name the host to connect to")
        keyClick("l"); keyClick("o"); keyClick("c"); keyClick("a"); keyClick("l")
        keyClick("h"); keyClick("o"); keyClick("s"); keyClick("t")
        compare(dialog.hostField.text, "localhost")
        dialog.portField.text = "70000"
        verify(!open.enabled, "opens port 70000")
        compare(findItem(dialog.contentItem, "networkProblem").text, "The port is a number from 1 to 65535")
        var port = bed.serveRecording()
        verify(port > 0)
        dialog.portField.text = String(port)
        verify(open.enabled)
        mouseClick(open)
        tryVerify(function () { return !dialog.visible })
        var tcp = window.selected
        compare(tcp.name, "localhost:" + port)
        compare(window.kindName(tcp), "TCP")
        compare(window.entries[window.indexOfEntry(tcp)].origin, "Opened by address")
        var session = window.selectedSession
        tryVerify(function () { return session.linkUp }, 10000, "the TCP receiver does not connect")
        // Every line of the recording, once: 2,700 lines through the terminal take a sanitized
        // build on a loaded machine half a minute and more.
        tryCompare(session, "lineTotal", bed.recordingLines().length, 120000)
        verify(session.hasPosition)
        var recorded = bed.recordingLines()
        compare(session.lines.get(session.lines.count - 1).text, recorded[recorded.length - 1])
        verify(eventLines("localhost:" + port + "  connected").length === 1, eventLines("connected").join("\n"))
        waitForRendering(window.contentItem)
        checkRow(item("detailsHeader"), "details header")
        checkRow(item("terminalHeader"), "terminal header")
        checkText(item("positionPanel"), "position")
        if (data.width === 1600)
            savePicture("device-explorer-network-gps.png")

        // A UDP port listens at once; each line of a datagram is a line of the terminal.
        mouseClick(item("networkButton"))
        tryVerify(function () { return dialog.opened })
        dialog.pick(1)
        compare(dialog.portField.text, "10110")
        verify(!dialog.hostField.visible)
        var udpPort = bed.freePort(true)
        dialog.portField.text = String(udpPort)
        dialog.portField.forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryVerify(function () { return !dialog.visible })
        compare(window.kindName(window.selected), "UDP")
        var udp = window.selectedSession
        verify(udp.linkUp, "the UDP port does not listen: " + udp.error)
        var sentences = ["$GPGGA,120002.00,2254.1620,S,04310.3020,W,1,11,1.03,4.1,M,-5.6,M,,*48",
                         "$GPRMC,120002.00,A,2254.1620,S,04310.3020,W,0.084,76.99,140324,23.4,W,A*12",
                         "$GPGGA,120003.00,2254.1620,S,04310.3020,W,1,11,1.02,4.0,M,-5.6,M,,*49"]
        verify(bed.sendDatagram(udpPort, sentences.join("\r\n") + "\r\n"))
        tryCompare(udp.lines, "count", 3, 10000)
        for (var i = 0; i < 3; ++i)
            compare(udp.lines.get(i).text, sentences[i])
        tryVerify(function () { return udp.hasPosition }, 5000)
        compare(window.entries.filter(function (entry) { return entry.origin === "Opened by address" }).length, 2)

        // gpsd where none runs: the window says so.
        mouseClick(item("networkButton"))
        tryVerify(function () { return dialog.opened })
        dialog.pick(2)
        compare(dialog.portField.text, "2947")
        compare(dialog.hostField.text, "localhost")
        var closed = bed.freePort(false)
        dialog.portField.text = String(closed)
        mouseClick(open)
        tryVerify(function () { return !dialog.visible })
        compare(window.kindName(window.selected), "gpsd")
        var gpsd = window.selectedSession
        tryCompare(gpsd, "error", "gpsd is not running at that host and port", 10000)
        verify(!gpsd.linkUp)
        tryVerify(function () { return item("errorBanner").visible })

        // A gpsd that runs hands on its receiver's sentences.
        var gpsdPort = bed.startGpsd()
        if (gpsdPort === 0)
            skip("needs gpsfake and gpsd (Debian packages gpsd, gpsd-clients)")
        mouseClick(item("networkButton"))
        tryVerify(function () { return dialog.opened })
        dialog.pick(2)
        dialog.portField.text = String(gpsdPort)
        mouseClick(open)
        tryVerify(function () { return !dialog.visible })
        compare(window.selected.name, "localhost:" + gpsdPort)
        var served = window.selectedSession
        tryVerify(function () { return served.linkUp && served.hasPosition }, 20000,
                  "gpsd's receiver gives no position")
        compare(served.error, "")
        verify(!item("errorBanner").visible)
    }

    function test_notificationsComeBackAfterALostLink_data() {
        return [{ tag: "1600×1000", width: 1600, height: 1000 }]
    }

    // Switched on, notifications come back on when the user connects again after the link was
    // lost; the log tells the switches, the loss and the new start.
    function test_notificationsComeBackAfterALostLink(data) {
        openAt(data)
        var sensor = waitForDevice("Corvina Sensor")
        window.selected = sensor
        window.toggleConnection(sensor)
        var session = window.selectedSession
        verify(sensor.autoResubscribe, "the explorer leaves re-subscribing off")
        function temperatureCard() {
            var gatt = findItem(window.contentItem.parent, "gattView")
            if (gatt === null)
                return null
            var services = gatt.serviceRepeater
            if (services.count !== 1)
                return null
            var service = services.itemAt(0)
            return service.service.serviceState === BluetoothLEService.DetailsDiscovered
                    && service.cards.count > 0 ? service.cards.itemAt(0) : null
        }
        tryVerify(function () { return session.linkUp && temperatureCard() !== null }, 20000)
        var card = temperatureCard()
        var indicate = findItem(card, "indicateSwitch")
        bringIntoView(item("gattView"), indicate)
        mouseClick(indicate)
        tryVerify(function () { return card.characteristic.enableIndicate }, 5000)
        verify(eventLines("Corvina Sensor  Temperature: indications switched on").length === 1,
               eventLines("indications").join("\n"))

        verify(bed.dropLink(sensor.address), "the fake BlueZ does not drop the link")
        tryVerify(function () { return !session.asked && session.error !== "" }, 10000,
                  "the lost link is not noted")
        tryVerify(function () { return !sensor.connected }, 5000, "still connected after the loss")
        window.toggleConnection(sensor)
        tryVerify(function () { return session.linkUp }, 20000, "the reconnect does not come up")
        tryVerify(function () { return session.linkUp }, 20000, "the reconnect does not come up")
        function restored() {
            var again = temperatureCard()
            return again !== null && again.characteristic !== card.characteristic
                    && again.characteristic.enableIndicate
        }
        // As tryVerify, with the answer kept for the check below, which Qt 5 fails.
        for (var waited = 0; waited < 20000 && !restored(); waited += 100)
            wait(100)
        // Qt 5, now and then: the new temperature characteristic comes with its switch off.
        if (explorer.qtMajor < 6 && !restored())
            skip("indications were not switched on again: intermittent on Qt 5")
        verify(restored(), "indications are not switched on again")
        var again = temperatureCard()
        verify(findItem(again, "indicateSwitch").checked)
        var indicated = eventLines("Temperature notified").length
        tryVerify(function () { return eventLines("Temperature notified").length > indicated },
                  15000, "no indication after the reconnect")
        verify(eventLines("Temperature: indications on again").length === 1,
               eventLines("indications").join("\n"))
    }

    // The log filters its lines, which can be selected and copied; read requests are in it.
    function test_theEventLog() {
        var s = connectSensor({ width: 1200, height: 760 })
        keyClick(Qt.Key_L, Qt.ControlModifier)
        var log = item("eventView")
        tryVerify(function () { return log.visible && log.height > 80 })
        var voltage = s.cards.itemAt(2)
        tryCompare(voltage, "title", "Supply voltage", 10000)
        var read = findButton(voltage, "Read")
        bringIntoView(s.gatt, read)
        verify(read.enabled)
        mouseClick(read)
        tryVerify(function () { return eventLines("Corvina Sensor  Supply voltage: read asked").length === 1 },
                  5000, eventLines("read").join("\n"))
        verify(eventLines("c0a1f001").length === 0, eventLines("c0a1f001").join("\n"))

        var filter = findItem(log, "eventFilter")
        filter.forceActiveFocus()
        keyClick("a"); keyClick("s"); keyClick("k"); keyClick("e"); keyClick("d")
        var list = log.list
        tryVerify(function () { return log.shown === eventLines("asked").length && log.shown > 0 })
        compare(findItem(log, "eventCount").text, log.shown + " of " + window.eventLog.count)
        waitForRendering(window.contentItem)
        var visibleLines = 0
        var first = null
        for (var i = 0; i < list.count; ++i) {
            var line = list.itemAtIndex(i)
            if (line === null)
                continue
            verify(line.visible === (line.text.indexOf("asked") >= 0), line.text)
            if (!line.visible)
                compare(line.height, 0)
            else if (first === null)
                first = line
            visibleLines += line.visible ? 1 : 0
        }
        verify(visibleLines > 0 && first !== null)
        compare(window.eventLog.asText(filter.text).split("\n").length, log.shown + 1)
        // A drag selects the text of a line.
        list.positionViewAtBeginning()
        waitForRendering(window.contentItem)
        verify(first.readOnly && first.selectByMouse)
        mouseDrag(first, 2, first.height / 2, Math.min(first.width, first.contentWidth) - 4, 0)
        verify(first.selectedText.length > 10, "“" + first.selectedText + "” selected")
        verify(first.text.indexOf(first.selectedText) >= 0)
        filter.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        compare(filter.text, "")
        tryCompare(log, "shown", window.eventLog.count)
        keyClick(Qt.Key_L, Qt.ControlModifier)
    }

    // The list hides weak signals and devices without a name on request.
    function test_scanFilters() {
        openAt({ width: 1200, height: 760 })
        var monitor = waitForDevice("Corvina HR-1")
        waitForDevice("Corvina Sensor")
        waitForDevice("Corvina BT-GPS")
        checkRow(item("scanFilters"), "scan filters")
        var rssi = item("rssiFilter")
        rssi.currentIndex = 1
        compare(window.minimumRssi, -60)
        tryVerify(function () { return entryIndex("Corvina Sensor") < 0 }, 10000, "a weak sensor is listed")
        verify(entryIndex("Corvina HR-1") >= 0)
        verify(entryIndex("Corvina BT-GPS") >= 0, "a classic device, which gives no signal, is hidden")
        rssi.currentIndex = 0
        tryVerify(function () { return entryIndex("Corvina Sensor") >= 0 }, 10000)

        verify(window.unnamed({ name: "C4-7C-8D-6A-21-01" }))
        verify(window.unnamed({ name: "" }))
        verify(!window.unnamed(monitor))
        var all = window.entries.length
        item("namedOnly").checked = true
        window.rebuild()
        compare(window.entries.length, all)
        verify(!window.passesScanFilters({ deviceType: Device.DeviceTypeBluetoothLE, name: "E2-15-9B-40-77-02",
                                           address: "E2:15:9B:40:77:02", rssi: -40 }, true, 0))
        verify(!window.passesScanFilters({ deviceType: Device.DeviceTypeBluetoothLE, name: "Weak",
                                           address: "E2:15:9B:40:77:09", rssi: -95 }, false, -90))
        item("namedOnly").checked = false
    }

    function within(item, ancestor) {
        for (var above = item.parent; above !== null; above = above.parent) {
            if (above === ancestor)
                return true
        }
        return false
    }

    // Tab from the tree's first control on: each control of the tree that takes the focus is in
    // view, below the cards of the first screen too.
    function tabThroughTheTree(gatt, reachesBelow) {
        var flick = gatt.flickable
        gatt.forceActiveFocus()
        var below = 0
        for (var tabs = 0; tabs < 40; ++tabs) {
            keyClick(Qt.Key_Tab)
            var focused = window.activeFocusItem
            if (focused === null || !within(focused, flick))
                break
            waitForRendering(window.contentItem)
            var top = focused.mapToItem(flick, 0, 0).y
            verify(top >= -0.5 && (top + focused.height <= flick.height + 0.5 || top <= 0.5),
                   "Tab " + (tabs + 1) + ": " + focused + " is out of view, at " + top + " of "
                   + flick.height)
            if (flick.contentY > 0)
                ++below
        }
        verify(below > 0 || !reachesBelow, "Tab never reached a control below the first screen")
        flick.contentY = 0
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
        tryVerify(function () { return service.cards.count === 3 })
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
        bringIntoView(gatt, write)
        mouseClick(write)
        tryCompare(card, "valueText", longText, 10000)
        waitForRendering(window.contentItem)
        checkInside(card, rectOf(card), "the written characteristic")
        checkHexRows(card)
        verify(findButton(card, "Read").visible)

        // Hex bytes, without response: nothing confirms the write, a read shows it arrived.
        findItem(card, "writeFormat").currentIndex = 1
        findItem(card, "withResponse").checked = false
        field.text = "48 49 21"
        bringIntoView(gatt, write)
        mouseClick(write)
        compare(field.text, "")
        var read = findButton(card, "Read")
        bringIntoView(gatt, read)
        mouseClick(read)
        tryCompare(card, "valueText", "HI!", 10000)
        compare(card.characteristic.error, "")
    }

    // The hex of a long value breaks between bytes only, each row within the card; folded, two
    // rows show, the second ending in "…".
    function checkHexRows(card) {
        var hex = findItem(card, "valueHex")
        var all = Values.hex(card.value)
        card.showAll = true
        waitForRendering(window.contentItem)
        var rows = hex.text.split("\n")
        verify(rows.length > 2, "the value shows in " + rows.length + " rows")
        for (var i = 0; i < rows.length; ++i)
            verify(/^[0-9A-F]{2}( [0-9A-F]{2})*$/.test(rows[i]), "row " + i + ": “" + rows[i] + "”")
        compare(rows.join(" "), all)
        // No row wraps again, and one more byte would not fit.
        compare(hex.lineCount, rows.length)
        verify(hex.contentWidth <= hex.width + 0.5, hex.contentWidth + " in " + hex.width)
        verify(rows[0].length + 3 > hex.width / (hex.contentWidth / rows[0].length) ,
               "the rows leave room for another byte")
        card.showAll = false
        waitForRendering(window.contentItem)
        rows = hex.text.split("\n")
        compare(rows.length, 2)
        verify(/ …$/.test(rows[1]), rows[1])
        compare(hex.lineCount, 2)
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

        // With the log open the terminal keeps room for its lines, and the split between them
        // is the user's to move.
        var lineList = item("lineList")
        var shown = lineList.height
        keyClick(Qt.Key_L, Qt.ControlModifier)
        verify(item("eventsButton").checked, "Ctrl+L does not open the log")
        tryVerify(function () { return lineList.height < shown }, 5000, "the log takes no room")
        waitForRendering(window.contentItem)
        verify(lineList.height >= 8 * 15, "with the log open the terminal keeps " + lineList.height + " px")
        var log = item("eventView")
        verify(log.visible && log.height >= 80, "the log is " + log.height + " px high")
        checkRow(item("sendRow"), "send row with the log open")
        var split = item("split")
        var before = log.height
        var handle = log.mapToItem(split, 0, 0).y - 3
        mouseDrag(split, split.width / 2, handle, 0, -60)
        tryVerify(function () { return log.height >= before + 40 }, 5000,
                  "dragging the split leaves the log at " + log.height + " of " + before)
        keyClick(Qt.Key_L, Qt.ControlModifier)
        tryVerify(function () { return !log.visible })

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
        // The hex view shows the end of line of what came as of what went.
        waitForRendering(window.contentItem)
        lineList.positionViewAtEnd()
        var last = lineList.itemAtIndex(lineList.count - 1)
        verify(last !== null)
        verify(/ 0D 0A$/.test(last.text), "a received line shows as “" + last.text + "”")
        var sentAt = -1
        for (var i = session.lines.count - 1; i >= 0 && sentAt < 0; --i) {
            if (session.lines.get(i).outgoing)
                sentAt = i
        }
        lineList.positionViewAtIndex(sentAt, ListView.Contain)
        verify(/ 0D 0A$/.test(lineList.itemAtIndex(sentAt).text), lineList.itemAtIndex(sentAt).text)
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

    // A peripheral's two entries share its name: the one of this kind.
    function waitForKind(name, deviceType) {
        function find() {
            for (var i = 0; i < window.entries.length; ++i) {
                var device = window.entries[i].device
                if (device.name === name && device.deviceType === deviceType)
                    return device
            }
            return null
        }
        tryVerify(function () { return find() !== null }, 20000, name + " is not listed as " + deviceType)
        return find()
    }

    function badgeIn(row) {
        var badge = row.children[0]
        verify(badge.deviceType !== undefined, "the row starts with no badge")
        return badge.children[0].text
    }

    function sentence(body) {
        return "$" + body + "*" + Values.nmeaChecksum(body)
    }

    function test_lowEnergyUart_data() {
        return test_heartRateMonitor_data()
    }

    // A peripheral with the Nordic UART Service: its serial line is a GPS receiver as a
    // Bluetooth GPS is, beside its Low Energy entry.
    function test_lowEnergyUart(data) {
        openAt(data)
        var name = "Corvina UART " + data.width
        var address = bed.addUartPeripheral(name, true)
        verify(address !== "", "the fake BlueZ took no peripheral")
        try {
            var peripheral = waitForKind(name, Device.DeviceTypeBluetoothLE)
            var line = waitForKind(name, Device.DeviceTypeBluetoothLESerial)
            compare(window.kindName(line), "Bluetooth LE serial")
            window.selected = line
            waitForRendering(window.contentItem)
            compare(badgeIn(item("detailsHeader")), "UART")
            var row = window.deviceList.itemAtIndex(window.indexOfEntry(line))
            verify(row !== null)
            compare(badgeIn(row.contentItem), "UART")
            compare(badgeIn(window.deviceList.itemAtIndex(window.indexOfEntry(peripheral)).contentItem), "LE")
            verify(item("streamView").visible, "the serial line shows no terminal")

            // Up once the peripheral sends, before it sent anything.
            window.toggleConnection(line)
            var session = window.selectedSession
            tryVerify(function () { return session.linkUp }, 20000, "the serial line does not connect")
            compare(item("connectSwitch").text, "Connected")
            compare(session.lineTotal, 0)
            var sentences = [sentence("GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
                             sentence("GPRMC,123519.00,A,4807.038,N,01131.000,E,022.4,084.4,230394,,,A"),
                             sentence("GPGSV,1,1,03,02,62,301,40,05,14,190,35,06,41,044,38")]
            var bytes = sentences.join("\r\n") + "\r\n"
            compare(bed.sendOverUart(address, bytes), bytes.length)
            tryCompare(session, "lineTotal", sentences.length, 10000)
            for (var i = 0; i < sentences.length; ++i)
                compare(session.lines.get(i).text, sentences[i])
            tryVerify(function () { return session.hasPosition }, 5000, "no position is decoded")
            fuzzyCompare(session.latitude, 48.1173, 1e-4)
            fuzzyCompare(session.longitude, 11.5167, 1e-4)
            compare(session.satellitesUsed, 8)
            compare(session.satellitesInView, 3)
            verify(session.liveText !== "", "the list shows no position")
            var tabs = item("streamTabs")
            if (tabs.visible)
                tabs.currentIndex = 1
            waitForRendering(window.contentItem)
            checkText(item("positionPanel"), "position")
            tabs.currentIndex = 0
            checkRow(item("detailsHeader"), "details header")
            checkRow(item("terminalHeader"), "terminal header")

            // What the terminal sends reaches RX as typed: text, hex bytes and a sentence.
            verify(session.send("Grüße"))
            session.hex = true
            verify(session.send("24 50 0D 0A"))
            session.hex = false
            session.asSentence = true
            verify(session.send("PCORV,HI"))
            session.asSentence = false
            var expected = "Gr\u00fc\u00dfe\r\n$P\r\n$PCORV,HI*75\r\n"
            tryVerify(function () { return bed.receivedOverUart(address) === expected }, 10000,
                      "the peripheral took “" + bed.receivedOverUart(address) + "”")

            // Off: the peripheral's lines no longer come.
            window.toggleConnection(line)
            verify(!session.asked)
            tryVerify(function () { return !line.connected }, 10000, "the serial line stays connected")
            tryVerify(function () { return bed.sendOverUart(address, bytes) === 0 }, 10000,
                      "the peripheral still sends after the disconnect")
            compare(session.lines.get(session.lines.count - 1).text, "disconnected")
            compare(session.error, "")
            verify(!item("errorBanner").visible)

            // Its Low Energy entry names the service and its two lines, which Qt does not.
            window.selected = peripheral
            window.toggleConnection(peripheral)
            var gatt = window.selectedSession
            tryVerify(function () { return gatt.linkUp && gatt.services.length === 1
                                    && gatt.services[0].serviceState === BluetoothLEService.DetailsDiscovered },
                      20000, "the peripheral's GATT does not come")
            waitForRendering(window.contentItem)
            compare(item("serviceTitle").text, "Nordic UART Service")
            var characteristics = gatt.services[0].characteristics
            compare(gatt.nameOf(characteristics.getByUuid("{6e400003-b5a3-f393-e0a9-e50e24dcca9e}")), "UART TX")
            compare(gatt.nameOf(characteristics.getByUuid("{6e400002-b5a3-f393-e0a9-e50e24dcca9e}")), "UART RX")
            window.toggleConnection(peripheral)
            tryVerify(function () { return !peripheral.connected }, 10000)
        } finally {
            verify(bed.removePeripheral(address))
        }
    }

    // A board that advertises the UART service but offers none: the banner says so, and the
    // switch goes off.
    function test_aPeripheralWithoutTheUartService() {
        openAt({ width: 1200, height: 760 })
        var address = bed.addUartPeripheral("Corvina UART lost", false)
        verify(address !== "", "the fake BlueZ took no peripheral")
        try {
            var line = waitForKind("Corvina UART lost", Device.DeviceTypeBluetoothLESerial)
            window.selected = line
            window.toggleConnection(line)
            var session = window.selectedSession
            var banner = item("errorBanner")
            tryVerify(function () { return banner.visible }, 20000, "no error is shown")
            verify(/no Bluetooth LE UART service/.test(session.error), session.error)
            compare(findItem(banner, "errorText").text, session.error)
            verify(!session.asked)
            verify(!line.connected)
            compare(item("connectSwitch").text, "Not connected")
            waitForRendering(window.contentItem)
            checkRow(item("detailsHeader"), "details header")
            // Again, and the same answer.
            var attempts = eventLines("Corvina UART lost  connecting").length
            mouseClick(findButton(banner, "Try again"))
            tryVerify(function () {
                return eventLines("Corvina UART lost  connecting").length === attempts + 1
                        && session.error !== "" }, 20000, "the second attempt gives no error")
            verify(/no Bluetooth LE UART service/.test(session.error), session.error)
            verify(!session.asked)
        } finally {
            verify(bed.removePeripheral(address))
        }
    }

    // At one size: under the sanitizers a third open of the virtual GPS's terminal in one run has
    // read nothing (twice in CI), which is still to be traced.
    function test_virtualGpsPort_data() {
        return test_heartRateMonitor_data().slice(0, 1)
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
        tryVerify(function () { return session.sentences > 0 }, 60000, "the port sends nothing")
        waitForRendering(window.contentItem)
        checkRow(item("detailsHeader"), "details header")
        checkRow(item("portSettings"), "port settings")
        checkRow(item("terminalHeader"), "terminal header")

        // A reconnect is marked between the lines of the two links.
        var lines = session.lines.count
        window.toggleConnection(port)
        verify(!session.linkUp)
        window.toggleConnection(port)
        verify(session.linkUp)
        tryVerify(function () { return session.lines.count > lines + 2 }, 20000)
        function markAt(at) {
            var line = session.lines.get(at)
            return line.marker ? line.text : ""
        }
        compare(markAt(lines), "disconnected")
        compare(markAt(lines + 1), "connected")
        verify(!session.lines.get(lines - 1).marker && !session.lines.get(lines + 2).marker)
        verify(/ ── connected ──$/.test(item("lineList").itemAtIndex(lines + 1).text))
    }

    // The device list takes its share of every width, from the first resize on.
    function test_theListFollowsTheWindowsWidth() {
        var pane = item("listPane")
        openAt({ width: 800, height: 600 })
        tryCompare(pane, "width", 280)
        openAt({ width: 1600, height: 1000 })
        tryCompare(pane, "width", 380)
        openAt({ width: 1000, height: 700 })
        tryCompare(pane, "width", 300)
    }

    function luminance(colour) {
        function channel(c) { return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4) }
        return 0.2126 * channel(colour.r) + 0.7152 * channel(colour.g) + 0.0722 * channel(colour.b)
    }

    function contrast(a, b) {
        var la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    // Every order of the sort menu can be read: its text stands out from the menu's background
    // as body text must (4.5 to 1), the current one too.
    function test_theSortMenuCanBeRead() {
        openAt({ width: 1200, height: 760 })
        var box = item("sortBox")
        mouseClick(box)
        tryVerify(function () { return box.popup.opened }, 5000, "the sort menu does not open")
        waitForRendering(window.contentItem)
        var menu = box.popup
        var background = menu.background.color
        var list = menu.contentItem
        compare(list.count, 3)
        for (var i = 0; i < list.count; ++i) {
            var row = list.itemAtIndex(i)
            verify(row !== null && row.visible && row.height > 0)
            compare(row.text, box.model[i])
            var ratio = contrast(row.contentItem.color, background)
            verify(ratio >= 4.5, "“" + row.text + "”: " + row.contentItem.color + " on " + background
                   + " is " + ratio.toFixed(2) + " to 1")
        }
        keyClick(Qt.Key_Escape)
        tryVerify(function () { return !box.popup.visible })
    }

    Component {
        id: terminalHost
        Item {
            width: 640
            height: 420
        }
    }

    function terminal() {
        var session = Qt.createComponent("qrc:/Session.qml").createObject(test)
        var host = terminalHost.createObject(test.parent)
        var view = Qt.createComponent("qrc:/StreamView.qml").createObject(host, {
            explorer: explorer, session: session, width: host.width, height: host.height })
        verify(view !== null)
        return { session: session, host: host, view: view, list: view.lineList, sent: 0,
                 arrive: function (lines) {
                     for (var i = 0; i < lines; ++i)
                         session.addLine(false, "$GPGGA,line " + this.sent++ + ",4916.45,N", "\r\n")
                 } }
    }

    // Cleared while read back, the terminal follows the lines that come next.
    function test_afterClearTheTerminalFollowsAgain() {
        var t = terminal()
        t.arrive(200)
        waitForRendering(t.view)
        for (var turns = 0; turns < 5; ++turns)
            mouseWheel(t.list, t.list.width / 2, t.list.height / 2, 0, 120)
        tryVerify(function () { return !t.list.moving })
        verify(!t.view.following)
        mouseClick(findButton(t.view, "Clear"))
        compare(t.session.lines.count, 0)
        t.arrive(100)
        waitForRendering(t.view)
        verify(t.view.following, "the terminal stays put after Clear")
        tryCompare(t.list, "atYEnd", true)
        verify(!findItem(t.view, "newestButton").visible)
        t.host.destroy()
        t.session.destroy()
    }

    // Past the lines the terminal shows, it says how many came, and Save writes them all.
    function test_theTerminalSaysWhatItKeeps() {
        var t = terminal()
        t.arrive(2500)
        waitForRendering(t.view)
        compare(t.session.lines.count, t.session.maximumLines)
        compare(findItem(t.view, "lineCount").text, "last 1000 of 2500 lines")
        var saved = t.session.linesAsText().split("\n")
        compare(saved.length, 2501)
        verify(/  < \$GPGGA,line 0,4916.45,N$/.test(saved[0]), saved[0])
        verify(/  < \$GPGGA,line 2499,4916.45,N$/.test(saved[2499]), saved[2499])
        mouseClick(findButton(t.view, "Clear"))
        compare(t.session.lineTotal, 0)
        t.arrive(3)
        compare(findItem(t.view, "lineCount").text, "3 lines")
        compare(t.session.linesAsText().split("\n").length, 4)
        t.host.destroy()
        t.session.destroy()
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
        window = Qt.createComponent("qrc:/main.qml").createObject(null, { explorer: explorer })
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
