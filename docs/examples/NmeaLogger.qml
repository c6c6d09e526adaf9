import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Logs what a receiver sends to a new file in the temporary directory while logging is on.
QtObject {
    id: logger

    property var receiver: null
    property bool logging: false
    property int sentences: 0

    property NmeaSource nmea: NmeaSource {
        source: logger.receiver
        // Each switch to true starts a new file; false closes it.
        logSentences: logger.logging
        onReceivedNmeaData: ++logger.sentences
    }
}
