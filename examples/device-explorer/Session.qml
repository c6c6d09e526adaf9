import QtQuick 2.12
import Veltro.Corvina.Devices 1.0
import "nmea.js" as Nmea
import "values.js" as Values

// What the explorer keeps of one device while the program runs: the lines and fixes of a stream
// device, the services of a Low Energy one, and the latest live value for the device list.
QtObject {
    id: session

    property var device: null
    // Switch on every notification and indication once the details are known (--connect).
    property bool autoNotify: false
    readonly property bool lowEnergy: device !== null
                                      && device.deviceType === Device.DeviceTypeBluetoothLE
    // A line that sums up what arrives, shown under the device's name in the list.
    property string liveText: ""
    property bool live: false

    // Stream devices: the terminal and the decoded fixes.
    property ListModel lines: ListModel {}
    property bool hex: false
    property string utc: ""
    property real latitude: NaN
    property real longitude: NaN
    property int fixQuality: -1
    property int satellitesUsed: -1
    property int satellitesInView: -1
    property real altitude: NaN
    property real speedKnots: NaN
    property int sentences: 0
    property var track: []
    readonly property bool hasPosition: !isNaN(latitude) && !isNaN(longitude)

    property NmeaSource nmea: NmeaSource {
        source: session.lowEnergy ? null : session.device
        onReceivedNmeaData: session.takeSentence(receivedFields)
    }
    property DataSource line: DataSource {
        source: session.lowEnergy ? null : session.device
        endOfLine: "\r\n"
        onReceivedDataChanged: {
            if (receivedData !== "")
                session.addLine(false, receivedData)
        }
    }

    // Low Energy devices: the service wrappers, in the order found.
    property var services: []
    property var liveValues: ({})
    property var asked: []
    property Connections serviceWatch: Connections {
        target: session.lowEnergy ? session.device : null
        function onServicesChanged() { session.refreshServices() }
    }

    function addLine(outgoing, text) {
        lines.append({ outgoing: outgoing, text: text, time: Qt.formatTime(new Date(), "hh:mm:ss") })
        if (lines.count > 500)
            lines.remove(0, lines.count - 500)
    }

    function send(text) {
        if (text === "" || device === null)
            return
        device.writeInBinary = hex
        if (hex)
            device.writeData = text
        else
            line.sendData = text
        addLine(true, text)
    }

    function takeSentence(receivedFields) {
        var f = []
        for (var i = 0; i < receivedFields.length; ++i)
            f.push(Nmea.text(receivedFields[i]))
        ++sentences
        var address = f[0].substring(1)
        if (address.charAt(0) === "P")
            return
        var type = address.substring(address.length - 3)
        var lat = NaN, lon = NaN
        if (type === "GGA" && f.length >= 10) {
            utc = f[1]
            fixQuality = f[6] === "" ? -1 : parseInt(f[6], 10)
            satellitesUsed = f[7] === "" ? -1 : parseInt(f[7], 10)
            altitude = f[9] === "" ? NaN : Number(f[9])
            if (fixQuality > 0) {
                lat = Nmea.coordinate(f[2], f[3])
                lon = Nmea.coordinate(f[4], f[5])
            }
        } else if (type === "RMC" && f.length >= 8) {
            utc = f[1]
            speedKnots = f[7] === "" ? NaN : Number(f[7])
            if (f[2] === "A") {
                lat = Nmea.coordinate(f[3], f[4])
                lon = Nmea.coordinate(f[5], f[6])
            }
        } else if (type === "GSV" && f.length >= 4) {
            satellitesInView = f[3] === "" ? -1 : parseInt(f[3], 10)
        }
        if (isNaN(lat) || isNaN(lon))
            return
        latitude = lat
        longitude = lon
        var last = track.length > 0 ? track[track.length - 1] : null
        if (last === null || last[0] !== lat || last[1] !== lon)
            track = track.concat([[lat, lon]]).slice(-600)
        liveText = Values.degrees(lat, "N", "S") + "  " + Values.degrees(lon, "E", "W")
                + (satellitesUsed >= 0 ? "  ·  " + satellitesUsed + " satellites" : "")
        live = true
    }

    function refreshServices() {
        var model = device.services
        var list = []
        for (var i = 0; i < model.count; ++i) {
            var service = model.get(i)
            if (service === null)
                continue
            list.push(service)
            if (asked.indexOf(service) < 0) {
                asked.push(service)
                watchService(service)
                service.discoverDetails()
            }
        }
        services = list
    }

    function watchService(service) {
        service.serviceStateChanged.connect(function (state) {
            if (state === BluetoothLEService.DetailsDiscovered)
                detailsDiscovered(service)
        })
    }

    function detailsDiscovered(service) {
        var characteristics = service.characteristics
        for (var i = 0; i < characteristics.count; ++i)
            prepare(characteristics.get(i))
    }

    function prepare(characteristic) {
        var properties = characteristic.properties
        characteristic.valueChanged.connect(function () {
            if (characteristic.enableNotify || characteristic.enableIndicate)
                noteValue(characteristic)
        })
        if (properties.indexOf("Read") >= 0)
            characteristic.read()
        if (!autoNotify)
            return
        if (properties.indexOf("Notify") >= 0)
            characteristic.enableNotify = true
        else if (properties.indexOf("Indicate") >= 0)
            characteristic.enableIndicate = true
    }

    function noteValue(characteristic) {
        var name = characteristic.name !== "" ? characteristic.name
                                              : Values.shortUuid(characteristic.uuid)
        var values = liveValues
        values[name] = Values.summary(characteristic.uuid, characteristic.value)
        liveValues = values
        var parts = []
        for (var key in values)
            parts.push(key + " " + values[key])
        liveText = parts.join("  ·  ")
        live = true
    }
}
