import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Every handler and binding here exists: qmllint reports nothing.
QtObject {
    property DeviceDiscoveryAgent agent: DeviceDiscoveryAgent {
        onRunningChanged: console.log("running:", running)
        onErrorChanged: console.log("error:", error)
        onDeviceDiscovered: function (device) { console.log(device ? device.name : "") }
    }
    property NmeaSource gps: NmeaSource {
        logSentences: true
        endOfLine: "\r\n"
        onLogSentencesChanged: console.log("logging:", logSentences)
        onReceivedDataChanged: console.log(receivedData)
        onReceivedNmeaData: console.log(receivedSentence)
    }
    property BeaconRegion region: BeaconRegion {
        identifier: "lint"
        onUuidChanged: console.log(uuid)
    }
    property int kind: Device.DeviceTypeSerialPort
}
