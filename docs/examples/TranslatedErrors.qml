import QtQml 2.12
import Veltro.Corvina.Devices 1.0

// Shows a device's error in the user's language. The module's catalogue texts are set in English;
// the module's translator, installed for the system's language, translates them on display.
QtObject {
    id: view

    property var device: null
    readonly property string shownError: device ? qsTranslate("QObject", device.error) : ""
}
