import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0
import Corvina.TestBed 1.0

TestCase {
    id: testCase
    name: "SerialPortDevice"

    SerialPortDevice { id: unbacked }
    SignalSpy { id: unbackedErrorSpy; target: unbacked; signalName: "errorChanged" }

    PtyPort { id: pty }

    function record(port, baudRate) {
        return JSON.stringify({ deviceType: "SerialPort", deviceName: port,
                                address: { deviceComPort: port, deviceBaudRate: baudRate } })
    }

    function test_createdInQml() {
        compare(unbacked.deviceType, Device.DeviceTypeSerialPort)
        compare(unbacked.baudRate, 4800)
        compare(unbacked.isSupported, true)
        compare(unbacked.name, "")
        compare(JSON.stringify(unbacked.toJson()), "{}")

        ignoreWarning("SerialPortDevice: no QIODevice data source")
        unbacked.connected = true
        compare(unbacked.connected, false)
        compare(unbacked.error, "No source device")
        compare(unbackedErrorSpy.count, 1)
    }

    SignalSpy { id: readSpy; signalName: "readDataChanged" }
    SignalSpy { id: connectedSpy; signalName: "connectedChanged" }

    function test_restoredPort() {
        verify(pty.valid)
        var device = Device.fromJson(record(pty.slavePath, 9600))
        verify(device !== null)
        compare(device.baudRate, 9600)
        compare(device.name, pty.slavePath)
        compare(device.toJson(), { deviceType: "SerialPort", deviceName: pty.slavePath,
                                   address: { deviceComPort: pty.slavePath,
                                              deviceBaudRate: 9600 } })
        compare(Device.fromJson(record(pty.slavePath, 4800)), device)

        readSpy.target = device
        connectedSpy.target = device
        device.connected = true
        compare(device.connected, true)

        pty.write("$GPGGA,1*47\r\n")
        readSpy.wait()
        compare(device.readData, "$GPGGA,1*47\r\n")

        device.writeData = "$PVLT,1\r\n"
        compare(pty.waitForBytes(9), "$PVLT,1\r\n")
        device.writeInBinary = true
        device.writeData = "48656C6C6F"
        compare(pty.waitForBytes(5), "Hello")

        // The far end hangs up.
        pty.closeMaster()
        tryCompare(device, "connected", false)
        // ReadError (8), or ResourceError (9) when Qt finds a stale EAGAIN in errno.
        verify(device.error === "SerialPortError: 8" || device.error === "SerialPortError: 9",
               device.error)
        compare(connectedSpy.count, 2)
    }
}
