import QtQml 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

// Discovery and a Low Energy peripheral against bluetoothd 5.66, as an application uses them.
RealStackCase {
    name: "RealStackLowEnergy"

    function test_discovery_listsBothKinds() {
        var monitor = heartRateMonitor()
        compare(monitor.address, peers.info["hci1.address"])
        var gps = find(peers.info["hci2.name"], Device.DeviceTypeBluetooth)
        compare(gps.pairingStatus, Device.PairingStatusPaired)
        compare(Number(gps.address).toString(16),
                peers.info["hci2.address"].replace(/:/g, "").replace(/^0+/, "").toLowerCase())
    }

    // A BR/EDR-only device is listed once, as classic, even where Qt reads it as Low Energy (class
    // of device 0 as btvirt's hci3 has, or the GATT services every bluetoothd publishes over
    // SDP): only what the Low Energy search saw advertise is listed as Low Energy. The dual-mode
    // peer is found both ways.
    function test_discovery_bredrOnlyPeersListedOnceAsClassic() {
        heartRateMonitor()
        var dual = peers.info["hci4.name"]
        find(dual, Device.DeviceTypeBluetoothLE)
        find(dual, Device.DeviceTypeBluetooth)
        var names = [peers.info["hci2.name"], peers.info["hci3.name"]]
        for (var i = 0; i < names.length; ++i) {
            find(names[i], Device.DeviceTypeBluetooth)
            compare(listed(agent.devices, names[i]).length, 1, names[i] + " is listed twice")
            compare(listed(agent.devices, names[i], Device.DeviceTypeBluetoothLE).length, 0,
                    names[i] + " is listed as Low Energy")
        }
    }

    function test_lowEnergy_connectServicesAndDetails() {
        var monitor = connectLowEnergy(heartRateMonitor())
        compare(monitor.connected, true)
        compare(services(monitor, heartRateUuid).length, 1)
        compare(services(monitor, testServiceUuid).length, 1)
        var service = detailedService(monitor, testServiceUuid)
        compare(service.characteristics.count, 3)
        var writable = service.characteristics.getByUuid(writableUuid)
        compare(writable.properties, ["Read", "Write", "WriteNoResponse"])
        compare(service.characteristics.getByUuid(refusingUuid).properties, ["Read", "Write"])
        var heartRate = detailedService(monitor, heartRateUuid)
        verify(heartRate.characteristics.getByUuid(measurementUuid).properties.indexOf("Notify") >= 0)
        disconnect(monitor)
    }

    function test_lowEnergy_readAndWrite() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var service = detailedService(monitor, testServiceUuid)
        var writable = service.characteristics.getByUuid(writableUuid)
        var changed = spy(writable, "valueChanged")
        writable.read()
        changed.wait(10000)
        compare(hex(writable.value), "6162")

        writable.write("hello")
        tryCompare(changed, "count", 2, 10000)
        compare(hex(writable.value), "68656c6c6f")
        verify(peerGot(writableUuid, "68656c6c6f"))

        writable.write(new Uint8Array([0, 255, 13]), BluetoothLECharacteristic.WriteWithoutResponse)
        tryVerify(function () { return peerGot(writableUuid, "00ff0d") }, 10000)
        compare(writable.error, "")
        writable.read()
        tryCompare(changed, "count", 3, 10000)
        compare(hex(writable.value), "00ff0d")
        disconnect(monitor)
    }

    function test_lowEnergy_refusedWriteReachesError() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var service = detailedService(monitor, testServiceUuid)
        var refusing = service.characteristics.getByUuid(refusingUuid)
        refusing.write("x")
        tryVerify(function () { return refusing.error !== "" }, 10000)
        compare(refusing.error, "Write failed: CharacteristicWriteError")
        verify(peerGot(refusingUuid, "78"))
        disconnect(monitor)
    }

    function test_lowEnergy_notificationsOnAndOff() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var service = detailedService(monitor, heartRateUuid)
        var measurement = service.characteristics.getByUuid(measurementUuid)
        var changed = spy(measurement, "valueChanged")
        measurement.enableNotify = true
        tryVerify(function () { return changed.count >= 3 }, 15000)
        verify(peers.notifying("hci1"))
        compare(new Uint8Array(measurement.value).length, 2)
        measurement.enableNotify = false
        tryVerify(function () { return !peers.notifying("hci1") }, 10000)
        var count = changed.count
        wait(1000)
        compare(changed.count, count)
        compare(measurement.error, "")
        disconnect(monitor)
    }

    function test_lowEnergy_descriptor() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var service = detailedService(monitor, testServiceUuid)
        var described = service.characteristics.getByUuid(describedUuid)
        var descriptor = described.descriptors.getByUuid(descriptorUuid)
        verify(descriptor)
        var changed = spy(descriptor, "valueChanged")
        descriptor.read()
        changed.wait(10000)
        compare(hex(descriptor.value), "010203")
        compare(descriptor.error, "")
        disconnect(monitor)
    }

    // The peripheral holds its battery at 90 %.
    function test_fault_batteryLevelReads90() {
        var monitor = connectLowEnergy(heartRateMonitor())
        compare(services(monitor, batteryUuid).length, 1, "the Battery Service is listed once")
        var service = detailedService(monitor, batteryUuid)
        var level = service.characteristics.getByUuid(batteryLevelUuid)
        verify(level)
        var changed = spy(level, "valueChanged")
        level.read()
        changed.wait(10000)
        compare(level.error, "")
        compare(hex(level.value), "5a", "the battery level is 90 %")
        disconnect(monitor)
    }

    function test_lowEnergy_peerDropsTheLinkThenReconnect() {
        var monitor = connectLowEnergy(heartRateMonitor())
        var connectedChanged = spy(monitor, "connectedChanged")
        peers.dropLink("hci1")
        tryCompare(monitor, "connected", false, 30000)
        compare(monitor.error, "LowEnergy controller disconnected")
        compare(connectedChanged.count, 1)

        connectLowEnergy(monitor)
        compare(monitor.connected, true)
        var service = detailedService(monitor, testServiceUuid)
        var writable = service.characteristics.getByUuid(writableUuid)
        var changed = spy(writable, "valueChanged")
        writable.read()
        changed.wait(10000)
        disconnect(monitor)
    }
}
