import QtQuick 2.12
import QtQuick.Window 2.12
import ".."

// SerialGps.qml on the serial port given after "--" (the simulator's is $CORVINA_VIRTUAL_GPS_PORT).
Window {
    width: 320
    height: 80
    visible: true

    SerialGps {
        id: gps
        portName: {
            var args = Array.from(Qt.application.arguments)
            return args[args.indexOf("--") + 1]
        }
        onStatusChanged: console.log(status)
        onPositionChanged: console.log(position === "no fix" ? position
                                       : position + " = " + latitude.toFixed(5) + " " + longitude.toFixed(5))
        Component.onCompleted: open()
    }

    Text {
        anchors.centerIn: parent
        text: gps.status + ": " + gps.position
    }
}
