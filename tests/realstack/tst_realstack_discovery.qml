import QtQml 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

RealStackCase {
    id: testCase
    name: "RealStackDiscovery"

    Component {
        id: agentComponent
        DeviceDiscoveryAgent { }
    }

    // Discovery runs until stopped: a peripheral that starts advertising 26 s into a run is listed.
    function test_fault_lowEnergyDiscoveryKeepsRunning() {
        var late = createTemporaryObject(agentComponent, testCase)
        late.start()
        wait(26000)
        verify(late.running)
        peers.startAdvertising("hci5")
        tryVerify(function () {
            return listed(late.devices, peers.info["hci5.name"]).length === 1
        }, 20000, "a peripheral that began to advertise 26 s into the run is not listed")
        verify(late.running)
        late.stop()
    }
}
