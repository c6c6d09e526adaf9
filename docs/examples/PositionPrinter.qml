import QtQml 2.12
import QtPositioning 5.14
import Veltro.Corvina.Devices 1.0

// Prints the positions of a device through Qt Positioning, no map needed: a PositionSource on
// the plugin "corvina", given the device's record. Create it with the record set: the source
// looks for its plugin as it is made.
QtObject {
    id: printer

    // The device's record: JSON.stringify(device.toJson()) of a device discovery listed, or a
    // stored one.
    property string record
    // The last position printed, and the last error of the source.
    property string position: ""
    property string status: "stopped"

    property PositionSource source: PositionSource {
        name: "corvina"
        PluginParameter { name: "corvina.record"; value: printer.record }

        onPositionChanged: {
            var c = position.coordinate
            printer.position = c.latitude.toFixed(5) + " " + c.longitude.toFixed(5) + " "
                    + c.altitude + " m, " + (position.speedValid ? position.speed.toFixed(2) : "?")
                    + " m/s at " + position.timestamp.toISOString()
            console.log("position", printer.position)
        }
        onSourceErrorChanged: {
            // ClosedError: the link ended; the device connects again by itself, and the
            // positions that come then are printed as before.
            printer.status = sourceError === PositionSource.ClosedError ? "link lost"
                    : sourceError === PositionSource.AccessError ? "cannot reach the device"
                    : "error " + sourceError
            console.log(printer.status)
        }
    }

    function start() {
        // Without the plugin (not on QT_PLUGIN_PATH, or not built) or with a record that gives no
        // device there is no source of its own: Qt's default takes its place, with another name.
        if (source.name !== "corvina" || !source.valid) {
            status = "no source: the plugin corvina is not found, or the record gives no device"
            console.log(status)
            return
        }
        source.start()
        status = "started"
    }
}
