import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Watches one iBeacon region where the platform supports it, and says so where it does not.
QtObject {
    id: monitor

    property string status: ""
    property bool inside: false

    property BeaconRegion region: BeaconRegion {
        uuid: "e2c56db5-dffb-48d2-b060-d0f5a71096e0"
        identifier: "entrance"
    }

    property BeaconDiscoveryAgent agent: BeaconDiscoveryAgent {
        onEnteredRegion: monitor.inside = true
        onExitedRegion: monitor.inside = false
        onErrorChanged: monitor.status = error
    }

    function start() {
        if (!agent.supported) {
            monitor.status = "beacons are not supported here"
            return
        }
        agent.startMonitoringBeaconsInRegion(region)
    }
}
