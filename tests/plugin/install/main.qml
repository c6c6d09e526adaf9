import QtQml 2.0
import Veltro.Corvina.Devices 1.0

QtObject {
    property int lowEnergy: Device.DeviceTypeBluetoothLE
    property QtObject region: BeaconRegion { identifier: "installed" }
}
