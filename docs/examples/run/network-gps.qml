import QtQuick 2.12
import QtQuick.Window 2.12
import ".."

// NetworkGps.qml on the kind, host and port given after "--": Tcp, Udp (the host is not used)
// or Gpsd. The simulator's network GPS serves TCP on $CORVINA_NMEA_TCP_PORT and sends UDP to
// $CORVINA_NMEA_UDP_PORT.
Window {
    id: window
    width: 320
    height: 80
    visible: true

    readonly property var settings: {
        var args = Array.from(Qt.application.arguments)
        return args.slice(args.indexOf("--") + 1)
    }

    NetworkGps {
        id: gps
        kind: window.settings[0]
        host: window.settings[1]
        port: Number(window.settings[2])
        onStatusChanged: console.log(status)
        // One line per position sentence, not for each of the others.
        onLastSentenceChanged: {
            if (/^\$G[PN](GGA|RMC),/.test(lastSentence))
                console.log(lastSentence)
        }
        Component.onCompleted: open()
    }

    Text {
        anchors.centerIn: parent
        text: gps.status + ": " + gps.lastSentence
    }
}
