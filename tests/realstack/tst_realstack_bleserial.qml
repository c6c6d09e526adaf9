import QtQml 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

// The serial line over the LE peer's Nordic UART Service against bluetoothd 5.66: the peer
// streams NMEA lines in notifications of 20 bytes and records what is written to its RX.
RealStackCase {
    id: bleSerialCase
    name: "RealStackLowEnergySerial"

    readonly property string uartRxUuid: "{6e400002-b5a3-f393-e0a9-e50e24dcca9e}"
    // What the peer sends, peers.py's NMEA.
    readonly property var sentences: [
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"
    ]

    Component {
        id: nmeaComponent
        NmeaSource { }
    }

    // The LE peer's serial line, from a record: discovery lists the peer as Low Energy only, as
    // it does not advertise the service.
    function serialLine() {
        // A link of an earlier case still going down would take this one's with it.
        tryVerify(function () { return peers.linkHandles("hci1").length === 0 }, 30000,
                  "a link to hci1 stays up from before")
        var monitor = heartRateMonitor()
        var line = Device.fromJson(JSON.stringify({ deviceType: "BluetoothLESerial",
            deviceName: monitor.name, address: { btAddress: monitor.address } }))
        verify(line !== null)
        compare(line.deviceType, Device.DeviceTypeBluetoothLESerial)
        settle("hci1")
        links.push(line)
        return line
    }

    // Closes the line and waits for its link to go: a link still going down when another object
    // connects the same peripheral takes the new link with it (bluetoothd: "disconnected,
    // reason 2").
    function close(line) {
        disconnect(line)
        tryVerify(function () { return peers.linkHandles("hci1").length === 0 }, 30000,
                  "the link to hci1 stays up")
    }

    // The bytes the peer's RX has been written, in hexadecimal.
    function received() {
        return peers.writes(uartRxUuid).map(function (write) { return write.split(" ")[1] })
                .join("")
    }

    function hexOfText(text) {
        var result = ""
        for (var i = 0; i < text.length; ++i) {
            var code = text.charCodeAt(i)
            result += (code < 16 ? "0" : "") + code.toString(16)
        }
        return result
    }

    function test_bleSerial_nmeaInTextOut() {
        var line = serialLine()
        var nmea = createTemporaryObject(nmeaComponent, bleSerialCase, { source: line })
        var accepted = spy(nmea, "receivedNmeaData")
        line.connected = true
        tryCompare(line, "connected", true, 30000)
        // Each sentence spans four notifications of the peer's and arrives whole.
        tryVerify(function () { return accepted.count >= 4 }, 15000, "error \"" + line.error + "\"")
        verify(sentences.indexOf(nmea.receivedSentence) >= 0, nmea.receivedSentence)

        // Longer than the link's MTU: it goes in pieces, and arrives whole and in order.
        var text = ""
        for (var i = 0; text.length < 600; ++i)
            text += "$PCOR," + i + "\r\n"
        line.writeData = text
        tryVerify(function () { return received() === hexOfText(text) }, 20000, received())
        verify(peers.writes(uartRxUuid).length > 1)
        compare(line.error, "")
        close(line)
    }

    function test_bleSerial_keptLinkComesBack() {
        var line = serialLine()
        line.reconnectInterval = 500
        line.keepConnected = true
        var lines = lineCounter(line)
        line.connected = true
        tryCompare(line, "connected", true, 30000)
        tryVerify(function () { return lines.count >= 2 }, 15000)

        peers.dropLink("hci1")
        tryCompare(line, "connected", false, 30000)
        compare(line.error, "The Bluetooth Low Energy link to the device was lost")
        var before = lines.count
        tryCompare(line, "connected", true, 60000)
        tryVerify(function () { return lines.count >= before + 2 }, 15000)
        // A line the drop cut short is not among them. The first line of each link may be the
        // end of a sentence: notifications are switched on while the peer is inside one.
        for (var i = 0; i < lines.lines.length; ++i) {
            var text = lines.lines[i]
            var joined = (i === 0 || i === before)
                    && sentences.some(function (sentence) { return sentence.endsWith(text) })
            verify(joined || sentences.indexOf(text) >= 0, text)
        }
        compare(line.reconnectAttempt, 0)
        close(line)
    }
}
