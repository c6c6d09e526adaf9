import QtQuick 2.12
import QtQuick.Controls 2.12
import Veltro.Corvina.Devices 1.0

Rectangle {
    id: badge
    property int deviceType: Device.DeviceTypeUnknown

    width: 40
    height: 40
    radius: 20
    color: deviceType === Device.DeviceTypeBluetoothLE ? "#00897B"
         : deviceType === Device.DeviceTypeBluetoothLESerial ? "#8E24AA"
         : deviceType === Device.DeviceTypeBluetooth ? "#3949AB"
         : deviceType === Device.DeviceTypeSerialPort ? "#F4511E"
         : deviceType === Device.DeviceTypeTcp || deviceType === Device.DeviceTypeUdp
           || deviceType === Device.DeviceTypeGpsd ? "#6D4C41" : "#757575"
    Label {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: text.length > 3 ? 10 : 12
        font.bold: true
        text: badge.deviceType === Device.DeviceTypeBluetoothLE ? "LE"
            : badge.deviceType === Device.DeviceTypeBluetoothLESerial ? "UART"
            : badge.deviceType === Device.DeviceTypeBluetooth ? "BT"
            : badge.deviceType === Device.DeviceTypeSerialPort ? "COM"
            : badge.deviceType === Device.DeviceTypeTcp ? "TCP"
            : badge.deviceType === Device.DeviceTypeUdp ? "UDP"
            : badge.deviceType === Device.DeviceTypeGpsd ? "GPSD" : "?"
    }
}
