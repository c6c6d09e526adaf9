import QtQuick 2.12
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

// The explorer's window from its own resources, in a real engine.
TestCase {
    name: "DeviceExplorerWindow"
    when: windowShown

    readonly property string record: JSON.stringify({
        deviceType: "SerialPort", deviceName: "/dev/pts/990",
        address: { deviceComPort: "/dev/pts/990", deviceBaudRate: 9600 } })

    function openWindow() {
        var component = Qt.createComponent("qrc:/main.qml")
        verify(component.status === Component.Ready, component.errorString())
        var window = component.createObject(null)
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

    function test_theToolbarFiltersAndSortsThroughTheAgent(data) {
        var window = openWindow()
        var first = serialPort("/dev/pts/991")
        var second = serialPort("/dev/pts/992")
        window.filterText = data.filter
        compare(window.discovery.deviceFilter(first), data.first)
        compare(window.discovery.deviceFilter(second), data.second)
        window.sortOrder = 0
        verify(window.discovery.sortCompare(first, second))
        verify(!window.discovery.sortCompare(second, first))
        verify(!window.discovery.sortCompare(first, first))
        window.destroy()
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
