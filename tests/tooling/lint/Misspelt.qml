import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// A property and a handler misspelt: qmllint must report both.
QtObject {
    property NmeaSource gps: NmeaSource {
        logSentence: true
        onReceivedNmeaDta: console.log(receivedSentence)
    }
}
