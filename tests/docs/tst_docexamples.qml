import QtQml 2.12
import QtQuick 2.12
import QtTest 1.2
import Corvina.TestBed 1.0
import Veltro.Corvina.Devices 1.0

// Every example of docs/ loaded from its file and run against pseudo-terminals and the fake BlueZ.
Item {
    id: root

    readonly property string gga: "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"

    Component {
        id: ptyComponent
        PtyPort { }
    }

    Component {
        id: serialAgentComponent
        DeviceDiscoveryAgent {
            refreshInterval: 20
            deviceFilter: function (device) {
                return device.deviceType === Device.DeviceTypeSerialPort
            }
        }
    }

    // Records a device's signals; at serviceDiscoveryCompleted, how many services its list shows.
    Component {
        id: recorderComponent
        Connections {
            // Its own list, read back through the property: Qt 6 copies a list given at creation.
            property var events: []
            ignoreUnknownSignals: true
            function onConnectedChanged() { events.push("connected " + target.connected) }
            function onConnectCompleted() { events.push("connectCompleted") }
            function onServiceDiscovered() { events.push("serviceDiscovered") }
            function onServiceDiscoveryCompleted() {
                events.push("serviceDiscoveryCompleted " + target.services.count)
            }
            function onErrorChanged() { events.push("error " + target.error) }
        }
    }

    Component {
        id: spyComponent
        SignalSpy { }
    }

    // A sentence with its checksum and line end, as a receiver sends it.
    function sentence(body) {
        var sum = 0
        for (var i = 0; i < body.length; ++i)
            sum ^= body.charCodeAt(i)
        var hex = sum.toString(16).toUpperCase()
        return "$" + body + "*" + (hex.length < 2 ? "0" + hex : hex) + "\r\n"
    }

    function example(testCase, file) {
        var component = Qt.createComponent(examples + file)
        testCase.verify(component.status === Component.Ready, component.errorString())
        return component
    }

    function load(testCase, file, properties) {
        var object = testCase.createTemporaryObject(example(testCase, file), testCase,
                                                    properties || {})
        testCase.verify(object !== null, file)
        return object
    }

    // The devices an agent announces, freed by release() at the end of each test.
    property var announced: []

    function track(agent) {
        agent.deviceDiscovered.connect(function (device) {
            if (device)
                announced.push(device)
        })
        return agent
    }

    // Frees what the test made: the devices no script owns, then, as the engine collects them,
    // the objects scripts owned; each deletion may drop more.
    function release(testCase) {
        for (var i = 0; i < announced.length; ++i)
            bed.release(announced[i])
        announced = []
        for (var round = 0; round < 3; ++round) {
            testCase.wait(0)
            gc()
        }
        testCase.wait(0)
    }

    function pty(testCase) {
        var port = testCase.createTemporaryObject(ptyComponent, testCase)
        testCase.verify(port.valid)
        return port
    }

    TestCase {
        id: examplesCase
        name: "DocsExamples"

        function cleanup() {
            serialPorts.ports = []
            release(examplesCase)
        }

        function test_serialGps() {
            var port = pty(examplesCase)
            var gps = load(examplesCase, "SerialGps.qml", { portName: port.slavePath })
            gps.open()
            compare(gps.status, "open")

            port.write(sentence(gga.replace(",1,08,", ",0,00,")))
            tryCompare(gps, "position", "no fix")
            port.write(sentence(gga))
            tryCompare(gps, "position", "4807.038 N 01131.000 E")
            // ddmm.mmmm: 48 degrees and 7.038 minutes.
            compare(gps.latitude.toFixed(5), "48.11730")
            compare(gps.longitude.toFixed(5), "11.51667")
            compare(gps.degrees("2254.1620", "S").toFixed(5), "-22.90270")
            compare(gps.degrees("04310.3020", "W").toFixed(5), "-43.17170")
            compare(gps.degrees("0000.0000", "N"), 0)

            port.closeMaster()
            tryCompare(gps, "status", "failed: SerialPortError: 8")
            compare(gps.receiver.connected, false)
        }

        function test_serialGpsOnMissingPort() {
            var gps = load(examplesCase, "SerialGps.qml", { portName: "/dev/corvina-no-such-port" })
            gps.open()
            compare(gps.status, "cannot open: AccessError")
        }

        function test_networkGps() {
            // A UDP port listens at once; a second listener on it is refused.
            var udpPort = peers.freeUdpPort()
            var first = load(examplesCase, "NetworkGps.qml", { kind: "Udp", port: udpPort })
            first.open()
            compare(first.status, "open")
            compare(first.receiver.deviceType, Device.DeviceTypeUdp)
            var second = load(examplesCase, "NetworkGps.qml", { kind: "Udp", port: udpPort })
            second.open()
            compare(second.status, "failed: Port in use")

            // Nothing listens on port 1: TCP and gpsd are refused in the background.
            var tcp = load(examplesCase, "NetworkGps.qml", { kind: "Tcp", host: "127.0.0.1", port: 1 })
            tcp.open()
            compare(tcp.status, "opening")
            tryCompare(tcp, "status", "failed: Connection refused: nothing listens on the port")
            var gpsd = load(examplesCase, "NetworkGps.qml", { kind: "Gpsd", host: "127.0.0.1", port: 1 })
            gpsd.open()
            tryCompare(gpsd, "status", "failed: gpsd is not running at that host and port")
        }

        // Each kind reads its receiver's sentences: a TCP peer and a UDP sender of the test,
        // and gpsd itself.
        function test_networkGpsReads_data() {
            return [{ tag: "Tcp" }, { tag: "Udp" }, { tag: "Gpsd" }]
        }

        function test_networkGpsReads(data) {
            var rmc = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"
            var port = data.tag === "Tcp" ? peers.serveTcp()
                     : data.tag === "Udp" ? peers.freeUdpPort() : peers.startGpsd()
            if (port === 0)
                skip("needs gpsfake and gpsd (Debian packages gpsd, gpsd-clients)")
            var gps = load(examplesCase, "NetworkGps.qml", { kind: data.tag, host: "127.0.0.1",
                                                             port: port })
            gps.open()
            tryCompare(gps, "status", "open")
            if (data.tag === "Tcp") {
                tryVerify(function () { return peers.sendTcp(sentence(gga) + sentence(rmc)) })
                tryCompare(gps, "lastSentence", sentence(rmc).trim())
            } else if (data.tag === "Udp") {
                // One datagram of two sentences.
                peers.sendDatagram(port, sentence(gga) + sentence(rmc))
                tryCompare(gps, "lastSentence", sentence(rmc).trim())
            } else {
                // gpsd passes on the bundled recording's sentences.
                tryVerify(function () { return /^\$GP[A-Z]{3},.*\*[0-9A-F]{2}$/.test(gps.lastSentence) },
                          20000, gps.lastSentence)
            }
            gps.receiver.connected = false
            compare(gps.status, "closed")
            peers.stop()
        }

        function test_bluetoothGps() {
            var gps = load(examplesCase, "BluetoothGps.qml", { receiverName: bed.receiverName })
            track(gps.agent).refreshInterval = 20
            gps.start()
            tryVerify(function () { return gps.receiver !== null })
            compare(gps.receiver.deviceType, Device.DeviceTypeBluetooth)
            compare(gps.addressText(gps.receiver), "00:1A:7D:DA:71:13")
            tryVerify(function () { return bed.receiverLinked() })

            verify(bed.sendFromReceiver(sentence(gga)))
            tryCompare(gps, "position", "4807.038 N 01131.000 E")

            // A sentence sent: checksum and line end; the answer comes back.
            gps.send("PCRVA,HELLO")
            tryVerify(function () { return bed.receivedByReceiver() === "$PCRVA,HELLO*38\r\n" },
                      5000, bed.receivedByReceiver())
            verify(bed.sendFromReceiver(sentence("PCRVA,ECHO,HELLO")))
            tryCompare(gps, "answer", "$PCRVA,ECHO,HELLO*" + sentence("PCRVA,ECHO,HELLO").substr(-4, 2))
            gps.receiver.connected = false
            bed.closeLink()
        }

        function test_restoreReceiver() {
            var port = pty(examplesCase)
            serialPorts.ports = [port.slavePath]
            var component = example(examplesCase, "RestoreReceiver.qml")

            var first = component.createObject(examplesCase)
            compare(first.receiver, null)
            var agent = track(createTemporaryObject(serialAgentComponent, examplesCase))
            agent.start()
            tryCompare(agent.devices, "count", 1)
            first.choose(agent.devices.get(0))
            agent.stop()
            // The record is text: the object toJson() returns is no record.
            compare(Device.fromJson(first.receiver.toJson()), null)
            compare(Device.fromJson(JSON.stringify(first.receiver.toJson())), first.receiver)
            verify(first.receiver.connected)
            port.write("first run\r\n")
            tryCompare(first, "lastLine", "first run")
            first.receiver.connected = false
            first.destroy()
            wait(0)

            var second = createTemporaryObject(component, examplesCase)
            verify(second.receiver !== null)
            compare(second.receiver.name, port.slavePath)
            verify(second.receiver.connected)
            port.write("second run\r\n")
            tryCompare(second, "lastLine", "second run")
            second.receiver.connected = false
        }

        function test_bleNotification() {
            var monitor = load(examplesCase, "BleNotification.qml", { deviceName: bed.monitorName })
            compare(monitor.uuid16(0x180d), "{0000180d-0000-1000-8000-00805f9b34fb}")
            compare(monitor.uuid16(0x2a37), "{00002a37-0000-1000-8000-00805f9b34fb}")
            track(monitor.agent)
            monitor.start()
            tryCompare(monitor, "batteryLevel", 90, 20000)
            tryVerify(function () { return monitor.measurement !== null }, 20000)
            verify(monitor.measurement.enableNotify)
            // Notifications flow once the peripheral has taken the configuration.
            var configuration = monitor.measurement.descriptors.getByUuid(monitor.uuid16(0x2902))
            tryVerify(function () { return configuration.value !== undefined })

            // Flags 00: one byte; flags 01: two bytes, least significant first.
            bed.notifyHeartRate("0047")
            tryCompare(monitor, "heartRate", 71)
            bed.notifyHeartRate("012c01")
            tryCompare(monitor, "heartRate", 300)
            bed.notifyHeartRate("1e48")
            tryCompare(monitor, "heartRate", 72)

            bed.dropMonitorLink()
            tryCompare(monitor.device, "error", "LowEnergy controller disconnected")
            compare(monitor.measurement, null)
            compare(monitor.battery, null)
        }

        function test_bleUartGps() {
            var gps = load(examplesCase, "BleUartGps.qml", { address: bed.uartAddress })
            gps.open()
            compare(gps.receiver.deviceType, Device.DeviceTypeBluetoothLESerial)
            tryCompare(gps, "status", "open", 20000)
            verify(bed.sendFromUart(sentence(gga)))
            tryCompare(gps, "position", "4807.038 N 01131.000 E")

            gps.send("PUBX,00")
            tryVerify(function () { return bed.receivedByUart() === sentence("PUBX,00") },
                      5000, bed.receivedByUart())

            // The link drops and the receiver is back: the example reads on by itself.
            bed.dropUartLink()
            tryCompare(gps, "status", "reconnecting: The Bluetooth Low Energy link to the device was lost")
            tryCompare(gps, "status", "open", 20000)
            verify(bed.sendFromUart(sentence(gga.replace("4807.038", "4807.040"))))
            tryCompare(gps, "position", "4807.040 N 01131.000 E")
            gps.receiver.connected = false
        }

        // The order of a Low Energy device's signals, as docs/ble.md gives it.
        function test_lowEnergySignalOrder() {
            var device = Device.fromJson(JSON.stringify({ deviceType: "BluetoothLE",
                deviceName: bed.monitorName, address: { btAddress: bed.monitorAddress } }))
            var events = createTemporaryObject(recorderComponent, examplesCase,
                                               { target: device }).events
            device.connected = true
            tryVerify(function () {
                return events.length > 0 && events[events.length - 1].indexOf("serviceDiscoveryCompleted") === 0
            }, 20000, events.join(", "))
            var found = events.filter(function (e) { return e === "serviceDiscovered" }).length
            compare(events, ["connected true", "connectCompleted"]
                    .concat(events.slice(2, 2 + found).map(function () { return "serviceDiscovered" }))
                    .concat(["serviceDiscoveryCompleted " + found]))
            verify(found > 0)

            events.length = 0
            bed.dropMonitorLink()
            tryCompare(device, "connected", false)
            compare(events, ["error LowEnergy controller disconnected", "connected false"])
        }

        // The same for a serial port whose far end hangs up, as docs/overview.md gives it.
        function test_serialSignalOrder() {
            var port = pty(examplesCase)
            var device = Device.fromJson(JSON.stringify({ deviceType: "SerialPort",
                address: { deviceComPort: port.slavePath } }))
            var events = createTemporaryObject(recorderComponent, examplesCase,
                                               { target: device }).events
            device.connected = true
            compare(events, ["connected true"])
            events.length = 0
            port.closeMaster()
            tryCompare(events, "length", 2)
            compare(events, ["connected false", "error SerialPortError: 8"])
        }

        function test_filterSort() {
            serialPorts.ports = ["COM10", "ttyS0", "COM2", "/dev/ttyS1", "ttyUSB0"]
            var view = load(examplesCase, "FilteredDeviceList.qml")
            track(view.agent).refreshInterval = 20
            var names = function () {
                var result = []
                for (var row = 0; row < view.model.count; ++row)
                    result.push(view.model.get(row).name)
                return result.join(" | ")
            }
            tryCompare(view.model, "count", 4)
            tryVerify(function () { return names() === "COM2 | COM10 | GPS receiver | ttyUSB0" },
                      5000, names())
            view.selected = view.model.get(1)
            compare(view.selected.name, "COM10")

            // Each row shows its roles.
            view.forceLayout()
            var shown = []
            for (var row = 0; row < view.count; ++row)
                shown.push(view.itemAtIndex(row).text)
            compare(shown.join(" | "), "COM2 | COM10 | GPS receiver (Bluetooth) | ttyUSB0")
        }

        function test_nmeaLogger() {
            var port = pty(examplesCase)
            var receiver = Device.fromJson(JSON.stringify({ deviceType: "SerialPort",
                address: { deviceComPort: port.slavePath } }))
            var logger = load(examplesCase, "NmeaLogger.qml", { receiver: receiver })
            receiver.connected = true
            verify(receiver.connected)
            var before = files.list("TolvaneNmea*.log")

            logger.logging = true
            var after = files.list("TolvaneNmea*.log")
            compare(after.length, before.length + 1)
            var log = after.filter(function (path) { return before.indexOf(path) < 0 })[0]
            verify(/\/TolvaneNmea[0-9a-f-]{36}\.log$/.test(log), log)
            verify(files.ownerOnly(log))

            var lines = sentence(gga) + "not a sentence\r\n" + sentence("GPGLL,4916.45,N")
            port.write(lines)
            tryCompare(logger, "sentences", 2)
            logger.logging = false
            compare(files.read(log), lines)

            // Each switch to true starts another file.
            logger.logging = true
            compare(files.list("TolvaneNmea*.log").length, after.length + 1)
            logger.logging = false
            receiver.connected = false
        }

        // The positions of each kind, through Qt Positioning and the plugin "corvina".
        function test_positionPrinter_data() {
            return [ { tag: "serial port" }, { tag: "classic Bluetooth" } ]
        }

        function test_positionPrinter(data) {
            var port = null
            var record
            if (data.tag === "serial port") {
                port = pty(examplesCase)
                record = JSON.stringify({ deviceType: "SerialPort",
                                          address: { deviceComPort: port.slavePath } })
            } else {
                // What toJson() writes for the receiver discovery lists.
                record = JSON.stringify({ deviceType: "Bluetooth", deviceName: bed.receiverName,
                                          address: { sockAddr: 113780617491, classOfDevice: 7936 } })
            }
            var printer = load(examplesCase, "PositionPrinter.qml", { record: record })
            printer.start()
            compare(printer.status, "started")
            var send = port ? function (text) { return port.write(text) }
                            : function (text) { return bed.sendFromReceiver(text) }
            if (!port)
                tryVerify(function () { return bed.receiverLinked() }, 10000)
            var rmc = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,050127,003.1,W"
            verify(send(sentence(rmc) + sentence(gga)))
            tryCompare(printer, "position",
                       "48.11730 11.51667 545.4 m, 11.52 m/s at 2027-01-05T12:35:19.000Z")

            if (port) {
                port.closeMaster()
                tryCompare(printer, "status", "link lost")
            } else {
                bed.closeLink()
            }
        }

        function test_positionPrinterWithoutDevice() {
            ignoreWarning("DeviceFeed: corvina.record is no device record: {}")
            var printer = load(examplesCase, "PositionPrinter.qml", { record: "{}" })
            printer.start()
            compare(printer.status, "no source: the plugin corvina is not found, or the record gives no device")
        }

        // The map's centre and marker follow a serial port's positions, and its track keeps the
        // latest of them.
        function test_positionMap() {
            var component = Qt.createComponent(examples + "PositionMap.qml")
            if (component.status === Component.Error
                    && component.errorString().indexOf("module \"QtLocation\" is not installed") >= 0)
                skip("needs Qt Location (Debian's qml-module-qtlocation; Qt 6.4 has none)")
            verify(component.status === Component.Ready, component.errorString())
            var port = pty(examplesCase)
            var record = JSON.stringify({ deviceType: "SerialPort",
                                          address: { deviceComPort: port.slavePath } })
            var map = createTemporaryObject(component, examplesCase, { record: record,
                                            trackLength: 2, width: 320, height: 240 })
            verify(map)
            compare(map.plugin.name, "itemsoverlay")
            map.start()
            compare(map.status, "started")
            verify(!map.marker.coordinate.isValid)

            function text(coordinate) {
                return coordinate.latitude.toFixed(5) + " " + coordinate.longitude.toFixed(5)
            }
            var fixes = [
                { time: "123519", lat: "4807.038", lon: "01131.000", at: "48.11730 11.51667",
                  track: ["48.11730 11.51667"] },
                { time: "123520", lat: "4807.538", lon: "01131.600", at: "48.12563 11.52667",
                  track: ["48.11730 11.51667", "48.12563 11.52667"] },
                // Past trackLength the oldest point leaves.
                { time: "123521", lat: "4808.038", lon: "01132.200", at: "48.13397 11.53667",
                  track: ["48.12563 11.52667", "48.13397 11.53667"] },
            ]
            for (var i = 0; i < fixes.length; ++i) {
                var fix = fixes[i]
                verify(port.write(sentence("GPRMC," + fix.time + ",A," + fix.lat + ",N," + fix.lon
                                           + ",E,022.4,084.4,050127,003.1,W")
                                  + sentence("GPGGA," + fix.time + "," + fix.lat + ",N," + fix.lon
                                             + ",E,1,08,0.9,545.4,M,46.9,M,,")))
                tryVerify(function () { return text(map.center) === fix.at }, 5000,
                          "centre at " + fix.at)
                compare(text(map.marker.coordinate), fix.at, "marker")
                var track = []
                for (var point = 0; point < map.track.pathLength(); ++point)
                    track.push(text(map.track.coordinateAt(point)))
                compare(track, fix.track, "track")
            }

            port.closeMaster()
            tryCompare(map, "status", "link lost")
        }

        function test_beaconMonitor() {
            var monitor = load(examplesCase, "BeaconMonitor.qml")
            monitor.start()
            compare(monitor.status, "beacons are not supported here")
            monitor.agent.startMonitoringBeaconsInRegion(monitor.region)
            compare(monitor.status,
                    "This platform is currently unsupported for beacon monitoring and ranging")
        }
    }

    // Run on its own with LANGUAGE=de: the catalogue's texts shown in German.
    TestCase {
        id: translatedCase
        name: "TranslatedErrors"

        function cleanup() {
            release(translatedCase)
        }

        function test_translatedErrors() {
            if (Qt.locale().name.substring(0, 2) !== "de")
                skip("runs with LANGUAGE=de")
            var agent = createTemporaryObject(Qt.createQmlObject(
                "import QtQml 2.0; import Veltro.Corvina.Devices 1.0; Component { BeaconDiscoveryAgent { } }",
                translatedCase), translatedCase)
            var view = load(translatedCase, "TranslatedErrors.qml", { device: agent })
            agent.startRangingBeaconsInRegion(null)
            // The property holds the English text; the display is German.
            compare(agent.error,
                    "This platform is currently unsupported for beacon monitoring and ranging")
            compare(view.shownError,
                    "Diese Plattform unterstützt derzeit keine Beacon-Überwachung und -Entfernungsmessung")

            var monitor = load(translatedCase, "BleNotification.qml", { deviceName: bed.monitorName })
            track(monitor.agent)
            monitor.start()
            tryVerify(function () { return monitor.measurement !== null }, 20000)
            view.device = monitor.device
            bed.dropMonitorLink()
            tryCompare(monitor.device, "error", "LowEnergy controller disconnected")
            compare(view.shownError,
                    "Die Verbindung zum Bluetooth-Low-Energy-Controller wurde getrennt")
        }
    }

    // Clicks need the window shown, which the other cases do not wait for. Last in the file, so
    // that it is registered before the others complete and the run waits for it.
    TestCase {
        id: clickedCase
        name: "DocsExamplesClicked"
        when: windowShown

        function cleanup() {
            serialPorts.ports = []
            release(clickedCase)
        }

        function test_filterSortSelects() {
            serialPorts.ports = ["COM2", "ttyUSB0"]
            // In the window: a TestCase is an invisible item.
            var view = createTemporaryObject(example(clickedCase, "FilteredDeviceList.qml"), root)
            verify(view)
            track(view.agent).refreshInterval = 20
            tryCompare(view.model, "count", 3)
            view.forceLayout()
            for (var row = 0; row < view.count; ++row) {
                mouseClick(view.itemAtIndex(row))
                compare(view.selected, view.model.get(row))
            }
            compare(view.selected.name, "ttyUSB0")
        }
    }
}
