import QtQuick 2.12
import QtQuick.Window 2.12
import ".."

// FilteredDeviceList.qml in a window, printing the list whenever it reads differently.
Window {
    width: 300
    height: 400
    visible: true

    FilteredDeviceList {
        id: list
        anchors.fill: parent

        property string names: {
            var result = ""
            for (var row = 0; row < count; ++row)
                result += (row > 0 ? ", " : "") + model.get(row).name
            return result
        }
        onNamesChanged: console.log("listed:", names)
    }
}
