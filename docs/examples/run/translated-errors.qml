import QtQuick 2.12
import QtQuick.Window 2.12
import Veltro.Corvina.Devices 1.0
import ".."

// TranslatedErrors.qml showing a catalogue text in the system's language (try LANGUAGE=de).
Window {
    width: 480
    height: 80
    visible: true

    BeaconDiscoveryAgent {
        id: agent
    }

    TranslatedErrors {
        id: view
        device: agent
        onShownErrorChanged: console.log(shownError)
    }

    Component.onCompleted: agent.startMonitoringBeaconsInRegion(null)

    Text {
        anchors.centerIn: parent
        text: view.shownError
    }
}
