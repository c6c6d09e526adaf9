import QtQml 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

// Serial Port links to the BR/EDR peers against bluetoothd 5.66.
RealStackCase {
    name: "RealStackSerialPort"

    function test_serial_linesAndEcho() {
        var gps = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        var lines = connectSerial(gps)
        verify(lines.last.indexOf("$GP") === 0, lines.last)
        gps.writeData = "PING 1\r\n"
        tryVerify(function () { return lines.lines.indexOf("PING 1") >= 0 }, 10000, "no echo")
        verify(peers.serialReceived("hci2").indexOf("PING 1\r\n") >= 0)
        disconnect(gps)
        tryVerify(function () { return !peers.serialLinkUp("hci2") }, 10000)
    }

    function test_serial_peerCloses() {
        var gps = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        connectSerial(gps)
        peers.closeSerialLink("hci2")
        tryCompare(gps, "connected", false, 15000)
    }

    function test_serial_anotherProgramDisconnectsTheProfile() {
        var gps = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        connectSerial(gps)
        peers.disconnectProfile("hci2")
        tryCompare(gps, "connected", false, 30000)
        tryVerify(function () { return !peers.serialLinkUp("hci2") }, 10000)
    }

    function test_serial_twoDevicesAtOnce() {
        var first = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        var second = find(peers.info["hci3.name"], Device.DeviceTypeBluetooth)
        var firstLines = connectSerial(first)
        // The central knows its second link by handle 43; so does hci3 beside its spare link.
        holdSpareLink("hci3")
        var secondLines = connectSerial(second)
        var before = firstLines.count
        tryVerify(function () { return firstLines.count > before + 2 }, 10000)
        first.writeData = "ONE\r\n"
        second.writeData = "TWO\r\n"
        tryVerify(function () { return peers.serialReceived("hci2").indexOf("ONE") >= 0 }, 10000)
        tryVerify(function () { return peers.serialReceived("hci3").indexOf("TWO") >= 0 }, 10000)
        verify(peers.serialReceived("hci2").indexOf("TWO") < 0)
        verify(peers.serialReceived("hci3").indexOf("ONE") < 0)
        tryVerify(function () { return secondLines.lines.indexOf("TWO") >= 0 }, 10000,
                  "no echo on the second link")
        verify(firstLines.lines.indexOf("TWO") < 0)
        disconnect(first)
        disconnect(second)
    }
}
