import QtQml 2.2
import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0

RealStackCase {
    name: "RealStackDualMode"

    // A peer seen over both bearers (paired over BR/EDR, advertising over LE), as the application
    // stored it: either a working LE link, or an honest failure.
    function test_fault_dualModePeerGivesLinkOrHonestFailure() {
        var record = { deviceType: "BluetoothLE", deviceName: peers.info["hci4.name"],
                       address: { btAddress: peers.info["hci4.address"], classOfDevice: 0 } }
        var dual = Device.fromJson(JSON.stringify(record))
        verify(dual)
        settle("hci4")
        links.push(dual)
        var completed = spy(dual, "connectCompleted")
        dual.connected = true
        var working = function () {
            return dual.connected && dual.error === "" && services(dual, heartRateUuid).length === 1
        }
        var failed = function () { return !dual.connected && dual.error !== "" }
        tryVerify(function () { return working() || failed() }, 30000,
                  "neither a link nor a failure in 30 s")
        // What is seen holds a while: a link that goes, a failure that turns into "connected".
        wait(3000)
        if (working()) {
            compare(completed.count, 1)
            warn("dual-mode peer: a working link")
        } else {
            verify(failed(), "connected " + dual.connected + ", error \"" + dual.error + "\"")
            verify(dual.error !== "Unknown Error", "the error says nothing: " + dual.error)
            // bluetoothd reports Connected and ServicesResolved from the BR/EDR link before its
            // LE connect fails, and Qt reports the link on that: connectCompleted may come first.
            // What holds is the end: not connected, and an error that names the cause.
            warn("dual-mode peer: failed with \"" + dual.error + "\", connectCompleted "
                 + completed.count + " time(s) before")
        }
        disconnect(dual)
    }
}
