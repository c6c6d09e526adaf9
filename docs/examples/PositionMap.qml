import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.14

// A map that follows a device through Qt Positioning: a PositionSource on the plugin "corvina",
// given the device's record, centres the map on each position and moves a marker there, with the
// track behind it. Create it with the record set, as PositionPrinter.qml: the source looks for its
// plugin as it is made. The map's plugin is "itemsoverlay" unless given: it draws no tiles, so it
// needs no network and no key, and shows the marker and the track on the map's colour; "osm"
// draws OpenStreetMap's tiles below them when the machine is online.
Map {
    id: map

    // The device's record: JSON.stringify(device.toJson()) of a device discovery listed, or a
    // stored one.
    property string record
    property string mapPlugin: "itemsoverlay"
    // The last error of the source, as PositionPrinter.qml says it.
    property string status: "stopped"
    readonly property alias marker: marker
    readonly property alias track: track
    // The oldest points leave the track past this many, so that a long run does not grow it
    // without end.
    property int trackLength: 1000

    plugin: Plugin { name: map.mapPlugin }
    zoomLevel: 16
    color: "#e8ecef"

    property PositionSource source: PositionSource {
        name: "corvina"
        PluginParameter { name: "corvina.record"; value: map.record }

        onPositionChanged: {
            var c = position.coordinate
            if (!c.isValid)
                return
            map.center = c
            marker.coordinate = c
            track.addCoordinate(c)
            if (track.pathLength() > map.trackLength)
                track.removeCoordinate(0)
            console.log("centre", c.latitude.toFixed(5), c.longitude.toFixed(5)
                        + "; points in the track:", track.pathLength())
        }
        onSourceErrorChanged: {
            map.status = sourceError === PositionSource.ClosedError ? "link lost"
                    : sourceError === PositionSource.AccessError ? "cannot reach the device"
                    : "error " + sourceError
            console.log(map.status)
        }
    }

    MapPolyline {
        id: track
        line.width: 3
        line.color: "#3070b0"
    }

    MapQuickItem {
        id: marker
        visible: coordinate.isValid
        anchorPoint.x: dot.width / 2
        anchorPoint.y: dot.height / 2
        sourceItem: Rectangle {
            id: dot
            width: 16
            height: 16
            radius: 8
            color: "#d03020"
            border.color: "white"
            border.width: 2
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
