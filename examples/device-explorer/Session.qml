import QtQuick 2.12
import Veltro.Corvina.Devices 1.0
import "nmea.js" as Nmea
import "values.js" as Values

// What the explorer keeps of one device while the program runs: the state of its link as the
// user sees it, the lines and fixes of a stream device, the services of a Low Energy one, and
// the latest live value for the device list.
QtObject {
    id: session

    property var device: null
    // Where connects, reads, writes, notifications and errors are noted; see main.qml.
    property var events: null
    // Switch on every notification and indication once the details are known (--connect).
    property bool autoNotify: false
    readonly property bool lowEnergy: device !== null
                                      && device.deviceType === Device.DeviceTypeBluetoothLE
    readonly property bool stream: device !== null && !lowEnergy
    // A receiver on the network: TCP and gpsd connect in the background, a UDP port binds at once.
    readonly property bool network: device !== null && (device.deviceType === Device.DeviceTypeTcp
                                                         || device.deviceType === Device.DeviceTypeUdp
                                                         || device.deviceType === Device.DeviceTypeGpsd)
    // Links that say when they are up by connected: a Low Energy serial line does once the
    // peripheral's TX notifications are on, before it has sent a line.
    readonly property bool upWhenConnected: network || (device !== null
            && device.deviceType === Device.DeviceTypeBluetoothLESerial)
    // A line that sums up what arrives, shown under the device's name in the list.
    property string liveText: ""
    property bool live: false

    // The link as the user sees it: asked for, up, and the error of this attempt only. The
    // device's own error stays from earlier attempts and also reports a disconnect asked for.
    property bool asked: false
    property bool linkUp: false
    property string error: ""
    readonly property bool connecting: asked && !linkUp && error === ""
    readonly property string stateText: linkUp ? qsTr("Connected")
                                              : connecting ? qsTr("Connecting…")
                                                           : qsTr("Not connected")

    function connectDevice() {
        if (device === null || asked)
            return
        error = ""
        readsAsked = ({})
        writesAwaited = ({})
        liveValues = ({})
        liveText = ""
        live = false
        asked = true
        note(qsTr("connecting"))
        device.connected = true
        // A serial port opens at once, or fails at once; so does a UDP port.
        if (device.deviceType === Device.DeviceTypeSerialPort
                || device.deviceType === Device.DeviceTypeUdp) {
            linkUp = device.connected
            if (linkUp)
                mark(qsTr("connected"))
        }
    }

    function disconnectDevice() {
        if (device === null || !asked)
            return
        asked = false
        linkUp = false
        note(qsTr("disconnected by the user"))
        mark(qsTr("disconnected"))
        device.connected = false
    }

    function fail(text) {
        var wasUp = linkUp
        error = text
        linkUp = false
        asked = false
        note(qsTr("error: %1").arg(text), true)
        mark(qsTr("link ended: %1").arg(text))
        // A failed Low Energy connect leaves the device connecting; it is ended so that the
        // next attempt can start. A lost link ends by itself: ended here, it would count as
        // ended by the user, and the next connect would not switch notifications on again.
        if (!wasUp && lowEnergy && device.connected)
            device.connected = false
    }

    property Connections linkWatch: Connections {
        target: session.device
        // A disconnect asked for is reported as an error too: only errors of a link asked for
        // count.
        function onErrorChanged() {
            if (session.asked)
                session.fail(session.device.error)
        }
        // The error of a failed attempt may come just after connected turns false.
        function onConnectedChanged() {
            if (!session.device.connected && session.asked)
                Qt.callLater(session.linkEnded)
            else if (session.device.connected && session.asked && session.upWhenConnected
                     && !session.linkUp)
                session.up()
        }
    }
    property Connections lowEnergyWatch: Connections {
        target: session.lowEnergy ? session.device : null
        function onConnectCompleted() {
            session.linkUp = true
            session.note(qsTr("connected"))
        }
        function onServicesChanged() { session.refreshServices() }
        function onRssiChanged() { session.takeRssi() }
        function onManufacturerDataChanged() { session.seen() }
        function onServiceDataChanged() { session.seen() }
        function onMtuChanged() {
            if (session.device.mtu > 0)
                session.note(qsTr("MTU %1 bytes: a write without response carries at most %2")
                             .arg(session.device.mtu).arg(session.device.mtu - 3))
        }
    }

    // Notifications and indications switched on come back on after the link is lost and made
    // again.
    onDeviceChanged: {
        if (lowEnergy)
            device.autoResubscribe = true
        if (lowEnergy && device.rssi !== 0)
            takeRssi()
    }

    // The signal strength as discovery reports it, with times. The module tells a change only: a
    // device whose signal stays as it was shows the time of its last change.
    readonly property int rssiLength: 120
    property var rssiHistory: []
    property var rssiTimes: []
    property date lastChange
    property bool changedOnce: false

    function takeRssi() {
        if (device.rssi === 0)
            return
        rssiHistory = rssiHistory.concat([device.rssi]).slice(-rssiLength)
        rssiTimes = rssiTimes.concat([new Date()]).slice(-rssiLength)
        seen()
    }

    function seen() {
        lastChange = new Date()
        changedOnce = true
    }

    // The link went down without being asked to, and no new error said why: an attempt that
    // failed with the text of an earlier failure gives no errorChanged.
    function linkEnded() {
        if (!asked || device.connected)
            return
        if (linkUp || device.error === "")
            fail(qsTr("The device closed the link"))
        else
            fail(device.error)
    }

    function note(text, isError) {
        if (events !== null && device !== null)
            events.note(device.name, text, isError === true)
    }

    // Stream devices: the terminal and the decoded fixes. The terminal shows the last lines;
    // Save writes every line received since the last Clear, up to maximumKept.
    readonly property int maximumLines: 1000
    readonly property int maximumKept: 100000
    property ListModel lines: ListModel {}
    // Each line as Save writes it, and how many came since the last Clear.
    property var kept: []
    property int lineTotal: 0
    // Lines that arrived while the terminal was paused, shown when it goes on.
    property var held: []
    property bool paused: false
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
    signal linesAdded()

    // Typed lines go out as NMEA sentences: "$", the text, "*" and the checksum.
    property bool asSentence: false
    property NmeaSource nmea: NmeaSource {
        source: session.stream ? session.device : null
        endOfLine: "\r\n"
        onReceivedNmeaData: session.takeSentence(receivedFields)
    }
    property DataSource line: DataSource {
        source: session.stream ? session.device : null
        endOfLine: "\r\n"
        onReceivedDataChanged: {
            if (receivedData === "")
                return
            // A Bluetooth link is up when its first line arrives.
            if (session.asked && !session.linkUp)
                session.up()
            // A datagram may hold several lines.
            var received = receivedData.split(/\r?\n/)
            for (var i = 0; i < received.length; ++i) {
                if (received[i] !== "")
                    session.addLine(false, received[i], "\r\n")
            }
        }
    }

    function up() {
        linkUp = true
        note(qsTr("connected"))
        mark(qsTr("connected"))
    }

    // A line in or out, and the end of line that the link added or took off, which the hex view
    // shows with it.
    function addLine(outgoing, text, ending) {
        append({ outgoing: outgoing, marker: false, text: text, ending: ending || "",
                 time: Qt.formatTime(new Date(), "hh:mm:ss") })
    }

    // A mark of the link's state between the lines of a stream device that has shown some.
    function mark(text) {
        if (stream && lineTotal > 0)
            append({ outgoing: false, marker: true, text: text, ending: "",
                     time: Qt.formatTime(new Date(), "hh:mm:ss") })
    }

    function append(entry) {
        kept.push(entry.time + (entry.marker ? "  -- " + entry.text + " --"
                                             : (entry.outgoing ? "  > " : "  < ") + entry.text))
        // Cut now and then, not at every line.
        if (kept.length >= maximumKept + maximumLines)
            kept.splice(0, kept.length - maximumKept)
        ++lineTotal
        if (paused) {
            held.push(entry)
            if (held.length > maximumLines)
                held.splice(0, held.length - maximumLines)
            heldChanged()
            return
        }
        lines.append(entry)
        if (lines.count > maximumLines)
            lines.remove(0, lines.count - maximumLines)
        linesAdded()
    }

    onPausedChanged: {
        if (paused || held.length === 0)
            return
        var waiting = held
        held = []
        for (var i = 0; i < waiting.length; ++i)
            lines.append(waiting[i])
        if (lines.count > maximumLines)
            lines.remove(0, lines.count - maximumLines)
        linesAdded()
    }

    function clearLines() {
        lines.clear()
        held = []
        kept = []
        lineTotal = 0
    }

    // Every line since the last Clear, the first ones left out past maximumKept.
    function linesAsText() {
        var saved = kept.slice(-maximumKept)
        var left = lineTotal - saved.length
        return (left > 0 ? qsTr("(%1 earlier lines are not kept)").arg(left) + "\n" : "")
                + saved.join("\n") + "\n"
    }

    // Why the typed text cannot be sent as it is, or "".
    function sendProblem(typed) {
        if (typed === "")
            return ""
        if (hex)
            return Values.parseHex(typed) === null
                    ? qsTr("Type pairs of hex digits, e.g. 24 50 0D 0A") : ""
        if (asSentence && typed.indexOf("*") >= 0)
            return qsTr("The checksum is added: type the sentence without “*”")
        for (var i = 0; i < typed.length; ++i) {
            if (typed.charCodeAt(i) > 0xff)
                return qsTr("“%1” is no Latin-1 character: send it as hex bytes")
                        .arg(typed.charAt(i))
        }
        return ""
    }

    // Sends the typed line; the terminal shows the bytes that went out.
    function send(typed) {
        if (typed === "" || device === null || sendProblem(typed) !== "")
            return false
        device.writeInBinary = hex
        if (hex) {
            var bytes = Values.parseHex(typed)
            device.writeData = Values.hexDigits(bytes)
            addLine(true, Values.latin1(bytes))
            note(qsTr("sent %1").arg(Values.hex(bytes)))
        } else if (asSentence) {
            var body = typed.charAt(0) === "$" ? typed.substring(1) : typed
            nmea.sendSentence(body)
            var sent = "$" + body + "*" + Values.nmeaChecksum(body)
            addLine(true, sent, "\r\n")
            note(qsTr("sent “%1”").arg(sent))
        } else {
            line.sendData = typed
            addLine(true, typed, "\r\n")
            note(qsTr("sent “%1”").arg(typed))
        }
        return true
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
                + (satellitesUsed >= 0 ? "  ·  " + Values.count(satellitesUsed, qsTr("%1 satellite"),
                                                                 qsTr("%1 satellites")) : "")
        live = true
    }

    // Low Energy devices: the service wrappers, in the order found.
    property var services: []
    property var liveValues: ({})
    property var discovering: []
    // The readings of each numeric characteristic, by UUID, for its plot.
    readonly property int historyLength: 120
    property var histories: ({})
    signal historyChanged(string uuid)
    // Each characteristic's Presentation Format (0x2904), by UUID, once read.
    property var presentations: ({})
    // Each characteristic's values with their times, by UUID: those read, notified or
    // indicated, and those written; past valueHistoryLength the oldest go. They outlive the link.
    readonly property int valueHistoryLength: 1000
    property var valueHistories: ({})
    signal valueRecorded(string uuid)
    // Reads asked for and writes that wait for their confirmation, by UUID: the value that comes
    // next answers them.
    property var readsAsked: ({})
    property var writesAwaited: ({})

    function refreshServices() {
        var model = device.services
        var list = []
        for (var i = 0; i < model.count; ++i) {
            var service = model.get(i)
            if (service === null)
                continue
            list.push(service)
            if (discovering.indexOf(service) < 0) {
                discovering.push(service)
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

    readonly property string userDescriptionUuid: "{00002901-0000-1000-8000-00805f9b34fb}"

    // The characteristic's title as its card shows it: its name, else its user description.
    function titleOf(characteristic) {
        if (characteristic.name !== "")
            return characteristic.name
        if (Values.vendorName(characteristic.uuid) !== "")
            return Values.vendorName(characteristic.uuid)
        var description = characteristic.descriptors.getByUuid(userDescriptionUuid)
        var described = description !== null ? Values.text(description.value) : ""
        return described !== "" ? described : qsTr("Custom characteristic")
    }

    // The title, and the UUID of a characteristic that has neither a name nor a description.
    function nameOf(characteristic) {
        var title = titleOf(characteristic)
        return title === qsTr("Custom characteristic") && characteristic.name === ""
                ? title + " " + Values.shortUuid(characteristic.uuid) : title
    }

    function prepare(characteristic) {
        var properties = characteristic.properties
        characteristic.valueChanged.connect(function () {
            takeValue(characteristic)
        })
        characteristic.errorChanged.connect(function () {
            if (characteristic.error === "")
                return
            // A failed request brings no value.
            readsAsked[characteristic.uuid] = 0
            writesAwaited[characteristic.uuid] = []
            note(qsTr("%1: %2").arg(nameOf(characteristic)).arg(characteristic.error), true)
        })
        // The descriptors' values as the characteristic's card shows them: its configuration
        // descriptor's the switches set, and Qt read it with the details.
        var descriptors = characteristic.descriptors
        for (var i = 0; i < descriptors.count; ++i) {
            var descriptor = descriptors.get(i)
            watchDescriptor(characteristic, descriptor)
            if (descriptor.type === 0x2904)
                watchPresentation(characteristic.uuid, descriptor)
            if (descriptor.type !== 0x2902)
                descriptor.read()
        }
        if (properties.indexOf("Read") >= 0)
            askRead(characteristic)
        // Switched on again by the module after a lost link.
        if (characteristic.enableNotify || characteristic.enableIndicate)
            note(qsTr("%1: %2 on again").arg(nameOf(characteristic))
                 .arg(characteristic.enableNotify ? qsTr("notifications") : qsTr("indications")))
        if (!autoNotify)
            return
        if (properties.indexOf("Notify") >= 0)
            setNotify(characteristic, true)
        else if (properties.indexOf("Indicate") >= 0)
            setIndicate(characteristic, true)
    }

    function read(characteristic) {
        if (!linkUp)
            return
        note(qsTr("%1: read asked").arg(nameOf(characteristic)))
        askRead(characteristic)
    }

    function askRead(characteristic) {
        readsAsked[characteristic.uuid] = (readsAsked[characteristic.uuid] || 0) + 1
        characteristic.read()
    }

    function watchPresentation(uuid, descriptor) {
        descriptor.valueChanged.connect(function () {
            presentations[uuid] = Values.presentationFormat(descriptor.value)
        })
    }

    function presentationOf(uuid) {
        return presentations[uuid] || null
    }

    function setNotify(characteristic, on) {
        note((on ? qsTr("%1: notifications switched on") : qsTr("%1: notifications switched off"))
             .arg(nameOf(characteristic)))
        characteristic.enableNotify = on
    }

    function setIndicate(characteristic, on) {
        note((on ? qsTr("%1: indications switched on") : qsTr("%1: indications switched off"))
             .arg(nameOf(characteristic)))
        characteristic.enableIndicate = on
    }

    function readDescriptor(characteristic, descriptor) {
        if (!linkUp)
            return
        note(qsTr("%1: read of %2 asked").arg(nameOf(characteristic)).arg(descriptorName(descriptor)))
        descriptor.read()
    }

    function writeDescriptor(characteristic, descriptor, data, shown) {
        if (!linkUp)
            return
        // Named before the write: a new user description renames the characteristic.
        note(qsTr("%1: wrote %2 to %3").arg(nameOf(characteristic)).arg(shown)
             .arg(descriptorName(descriptor)))
        descriptor.write(data)
    }

    function watchDescriptor(characteristic, descriptor) {
        descriptor.errorChanged.connect(function () {
            if (descriptor.error !== "")
                note(qsTr("%1, %2: %3").arg(nameOf(characteristic)).arg(descriptorName(descriptor))
                     .arg(descriptor.error), true)
        })
    }

    function descriptorName(descriptor) {
        return descriptor.name !== "" ? descriptor.name : Values.shortUuid(descriptor.uuid)
    }

    function takeValue(characteristic) {
        var uuid = characteristic.uuid
        var presentation = presentationOf(uuid)
        var kind = arrivalOf(characteristic)
        if (kind !== "")
            record(uuid, kind, characteristic.value)
        var reading = Values.readingNumber(Values.reading(uuid, presentation, characteristic.value))
        if (!isNaN(reading)) {
            var history = histories[uuid] || []
            history.push(reading)
            if (history.length > historyLength)
                history.splice(0, history.length - historyLength)
            histories[uuid] = history
            historyChanged(uuid)
        }
        var notified = characteristic.enableNotify || characteristic.enableIndicate
        note((notified ? qsTr("%1 notified: %2") : qsTr("%1 is %2"))
             .arg(nameOf(characteristic)).arg(Values.summary(uuid, characteristic.value, presentation)))
        if (notified)
            noteValue(characteristic)
    }

    // How the characteristic's new value came: "read", "notified", "indicated", or "" for the
    // confirmation of a write, which its history has already.
    function arrivalOf(characteristic) {
        var uuid = characteristic.uuid
        var awaited = writesAwaited[uuid] || []
        if (awaited.length > 0 && awaited[0] === Values.hex(characteristic.value)) {
            awaited.shift()
            return ""
        }
        if ((readsAsked[uuid] || 0) > 0) {
            --readsAsked[uuid]
            return "read"
        }
        return characteristic.enableNotify ? "notified"
                                           : characteristic.enableIndicate ? "indicated" : "read"
    }

    function record(uuid, kind, value) {
        var entries = valueHistories[uuid] || []
        entries.push({ time: new Date(), kind: kind, hex: Values.hex(value), text: Values.text(value),
                       reading: Values.reading(uuid, presentationOf(uuid), value) })
        if (entries.length > valueHistoryLength)
            entries.splice(0, entries.length - valueHistoryLength)
        valueHistories[uuid] = entries
        valueRecorded(uuid)
    }

    function valueHistory(uuid) {
        return valueHistories[uuid] || []
    }

    function valueHistoryCsv(uuid) {
        return Values.historyCsv(valueHistory(uuid))
    }

    function history(uuid) {
        return histories[uuid] || []
    }

    function noteValue(characteristic) {
        var values = liveValues
        values[nameOf(characteristic)] = Values.summary(characteristic.uuid, characteristic.value,
                                                        presentationOf(characteristic.uuid))
        liveValues = values
        var parts = []
        for (var key in values)
            parts.push(key + " " + values[key])
        liveText = parts.join("  ·  ")
        live = true
    }

    function write(characteristic, data, mode, shown) {
        if (!linkUp)
            return
        var bytes = typeof data === "string" ? Values.utf8(data) : data
        var withResponse = mode !== BluetoothLECharacteristic.WriteWithoutResponse
        if (withResponse) {
            var awaited = writesAwaited[characteristic.uuid] || []
            awaited.push(Values.hex(bytes))
            writesAwaited[characteristic.uuid] = awaited
        }
        record(characteristic.uuid, withResponse ? "written" : "written without response", bytes)
        characteristic.write(data, mode)
        note((mode === BluetoothLECharacteristic.WriteWithoutResponse
              ? qsTr("%1: wrote %2 without response") : qsTr("%1: wrote %2 with response"))
             .arg(nameOf(characteristic)).arg(shown))
    }
}
