import QtQml 2.12
import QtQuick 2.12
import QtTest 1.2
import QtPositioning 5.14
import Corvina.TestBed 1.0
import Veltro.Corvina.Devices 1.0

// Qt Positioning's PositionSource on the plugin "corvina", reading each kind of device from its
// record, as an application gives the device it picked in discovery.
TestCase {
    id: testCase
    name: "PositionSource"

    Component {
        id: sourceComponent
        PositionSource {
            property string record
            name: "corvina"
            PluginParameter { name: "corvina.record"; value: record }
        }
    }

    Component {
        id: ptyComponent
        PtyPort { }
    }

    Component {
        id: agentComponent
        DeviceDiscoveryAgent {
            property int kind
            refreshInterval: 20
            deviceFilter: function (device) { return device.deviceType === kind }
        }
    }

    // A sentence with its checksum and line end, as a receiver sends it.
    function sentence(body) {
        var sum = 0
        for (var i = 0; i < body.length; ++i)
            sum ^= body.charCodeAt(i)
        var hex = sum.toString(16).toUpperCase()
        return "$" + body + "*" + (hex.length < 2 ? "0" + hex : hex) + "\r\n"
    }

    // The fix of second s of 12:00 UTC on 5 January 2027, at 48.1173 N, 11.5 E plus s minutes
    // of longitude.
    function fix(s) {
        var time = "1200" + (s < 10 ? "0" : "") + s + ".00"
        var longitude = "01130.000".replace("30", String(30 + s))
        return sentence("GPRMC," + time + ",A,4807.038,N," + longitude + ",E,0.5,54.7,050127,,,A")
                + sentence("GPGGA," + time + ",4807.038,N," + longitude + ",E,1,08,0.9,545.4,M,46.9,M,,")
    }

    function fixTime(s) { return Date.UTC(2027, 0, 5, 12, 0, s) }

    // The device's far end and its record: a serial port and a classic receiver as discovery
    // lists them, a TCP receiver and a UDP port by their address.
    function farEnd(kind) {
        if (kind === "TCP") {
            // Afresh: the connection of an earlier case is over.
            bed.tcpGoAway()
            verify(bed.tcpComeBack())
            return { record: JSON.stringify({ deviceType: "Tcp",
                         address: { deviceHost: "127.0.0.1", devicePort: bed.tcpPort } }),
                     linked: function () { return bed.tcpClientArrived() },
                     send: function (text) { return bed.sendFromTcp(text) },
                     drop: function () { bed.tcpGoAway(); verify(bed.tcpComeBack()) } }
        }
        if (kind === "UDP") {
            var udpPort = bed.freeUdpPort()
            return { record: JSON.stringify({ deviceType: "Udp",
                         address: { devicePort: udpPort, deviceBindAddress: "127.0.0.1" } }),
                     linked: function () { return true },
                     send: function (text) { return bed.sendUdp(udpPort, text) } }
        }
        var port = null
        var agent = createTemporaryObject(agentComponent, testCase, { kind: kind === "serial port"
                                              ? Device.DeviceTypeSerialPort : Device.DeviceTypeBluetooth })
        agent.deviceDiscovered.connect(function (device) {
            if (device)
                announced.push(device)
        })
        if (kind === "serial port") {
            port = createTemporaryObject(ptyComponent, testCase)
            serialPorts.ports = [port.slavePath]
        }
        agent.start()
        tryCompare(agent.devices, "count", 1)
        var record = JSON.stringify(agent.devices.get(0).toJson())
        agent.stop()
        if (port) {
            return { record: record,
                     linked: function () { return true },
                     send: function (text) { return port.write(text) } }
        }
        return { record: record,
                 linked: function () { return bed.receiverLinked() },
                 send: function (text) { return bed.sendFromReceiver(text) },
                 drop: function () { bed.closeLink() } }
    }

    // The devices discovery announced, freed at the end of each case.
    property var announced: []

    function cleanup() {
        serialPorts.ports = []
        bed.closeLink()
        for (var i = 0; i < announced.length; ++i)
            bed.release(announced[i])
        announced = []
        wait(0)
    }

    function test_updates_data() {
        return [ { tag: "serial port" }, { tag: "classic Bluetooth" }, { tag: "TCP" },
                 { tag: "UDP" } ]
    }

    function test_updates(data) {
        var end = farEnd(data.tag)
        var source = createTemporaryObject(sourceComponent, testCase, { record: end.record })
        compare(source.name, "corvina")
        verify(source.valid)
        compare(source.supportedPositioningMethods, PositionSource.SatellitePositioningMethods)
        source.start()
        tryVerify(end.linked, 10000)

        for (var s = 1; s <= 3; ++s)
            verify(end.send(fix(s)))
        // The last fix goes out once nothing more came for a moment.
        tryCompare(source.position, "timestamp", new Date(fixTime(3)), 10000)
        compare(source.position.coordinate.latitude.toFixed(5), "48.11730")
        compare(source.position.coordinate.longitude.toFixed(5), "11.55000")
        compare(source.position.coordinate.altitude, 545.4)
        verify(source.position.speedValid)
        compare(source.position.speed.toFixed(4), (0.5 * 1852 / 3600).toFixed(4))
        verify(source.position.directionValid)
        compare(source.position.direction, 54.7)
        compare(source.sourceError, PositionSource.NoError)
        source.stop()
    }

    function test_droppedLinkAndReconnect_data() {
        return [ { tag: "classic Bluetooth" }, { tag: "TCP" } ]
    }

    function test_droppedLinkAndReconnect(data) {
        var end = farEnd(data.tag)
        var source = createTemporaryObject(sourceComponent, testCase, { record: end.record })
        source.start()
        tryVerify(end.linked, 10000)
        verify(end.send(fix(1) + fix(2)))
        tryCompare(source.position, "timestamp", new Date(fixTime(2)), 10000)

        end.drop()
        tryCompare(source, "sourceError", PositionSource.ClosedError, 10000)
        verify(source.active)
        // The device connects again by itself, and the fixes that come over the new link are
        // positions again.
        tryVerify(end.linked, 20000)
        verify(end.send(fix(5) + fix(6)))
        tryCompare(source.position, "timestamp", new Date(fixTime(6)), 10000)
        compare(source.position.coordinate.longitude.toFixed(5), "11.60000")
        source.stop()
    }
}
