import QtQuick 2.12
import QtQuick.Window 2.12
import ".."

// NetworkGps.qml on the kind, host and port given after "--": Tcp, Udp (the host is not used)
// or Gpsd. The simulator's network GPS serves TCP on $CORVINA_NMEA_TCP_PORT and sends UDP to
// $CORVINA_NMEA_UDP_PORT.
Window {
    width: 320
    height: 80
    visible: true

    readonly property var settings: {
        var args = Qt.application.arguments
        return args.slice(args.indexOf("--") + 1)
    }

    NetworkGps {
        id: gps
        kind: settings[0]
        host: settings[1]
        port: Number(settings[2])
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
