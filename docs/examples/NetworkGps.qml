import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Reads the sentences of a GPS receiver on the network: over TCP, from UDP datagrams or through
// gpsd. Each kind is a device that an NmeaSource takes as it takes a serial port.
QtObject {
    id: gps

    // "Tcp", "Udp" or "Gpsd".
    property string kind: "Gpsd"
    property string host: "localhost"
    property int port: 2947

    property string status: "closed"
    property string lastSentence: ""

    property var receiver: null

    property NmeaSource nmea: NmeaSource {
        source: gps.receiver
        onReceivedNmeaData: gps.lastSentence = receivedSentence.trim()
    }

    function open() {
        var address = kind === "Udp" ? { devicePort: port }
                                     : { deviceHost: host, devicePort: port }
        receiver = Device.fromJson(JSON.stringify({ deviceType: kind, address: address }))
        receiver.connected = true
        // A UDP port listens at once, or fails at once; TCP and gpsd connect in the background.
        if (receiver.connected)
            status = "open"
        else if (!receiver.error)
            status = "opening"
    }

    property Connections link: Connections {
        target: gps.receiver
        function onConnectedChanged() { gps.status = gps.receiver.connected ? "open" : "closed" }
        function onErrorChanged() { gps.status = "failed: " + gps.receiver.error }
    }
}
