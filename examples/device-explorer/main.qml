import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import QtQuick.Controls.Material 2.12
import Qt.labs.settings 1.0
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

ApplicationWindow {
    id: window

    width: 1200
    height: 760
    visible: true
    title: qsTr("Corvina Device Explorer")

    // The rows of the list: {device, origin}, discovery's first, then ports given by path and
    // devices restored from their records.
    property var entries: []
    property var handPicked: []
    property var sessions: []
    property var selected: null
    property var selectedSession: null
    onSelectedChanged: selectedSession = selected ? sessionFor(selected) : null
    property var pendingConnects: explorer.connectNames.slice()
    property bool restoreOffered: settings.rememberedDevice !== ""
    // What the toolbar holds, and the agent that lists through it.
    property alias filterText: filterField.text
    property alias sortOrder: sortBox.currentIndex
    readonly property alias discovery: agent
    property bool startedOnce: false

    Settings {
        id: settings
        property string rememberedDevice: ""
        property string rememberedName: ""
    }

    DeviceDiscoveryAgent {
        id: agent
        refreshInterval: 2000
        deviceFilter: function (device) { return window.matches(device) }
        sortCompare: function (a, b) { return window.before(a, b) }
    }

    Connections {
        target: agent.devices
        function onCountChanged() { window.rebuild() }
    }

    Component {
        id: sessionComponent
        Session {}
    }

    function kindName(device) {
        switch (device.deviceType) {
        case Device.DeviceTypeSerialPort: return qsTr("Serial port")
        case Device.DeviceTypeBluetooth: return qsTr("Bluetooth serial")
        case Device.DeviceTypeBluetoothLE: return qsTr("Bluetooth LE")
        }
        return qsTr("Unknown")
    }

    function matches(device) {
        var wanted = filterField.text.trim().toLowerCase()
        if (wanted === "")
            return true
        return device.name.toLowerCase().indexOf(wanted) >= 0
                || Values.displayAddress(device.address).toLowerCase().indexOf(wanted) >= 0
                || kindName(device).toLowerCase().indexOf(wanted) >= 0
    }

    function signalOf(device) {
        return device.deviceType === Device.DeviceTypeBluetoothLE && device.rssi !== 0
                ? device.rssi : -1000
    }

    function before(a, b) {
        switch (sortBox.currentIndex) {
        case 1:
            if (a.deviceType !== b.deviceType)
                return a.deviceType < b.deviceType
            break
        case 2:
            if (signalOf(a) !== signalOf(b))
                return signalOf(a) > signalOf(b)
            break
        }
        return a.name.toLowerCase() < b.name.toLowerCase()
    }

    function sessionFor(device) {
        for (var i = 0; i < sessions.length; ++i) {
            if (sessions[i].device === device)
                return sessions[i]
        }
        var session = sessionComponent.createObject(window, { device: device })
        sessions = sessions.concat([session])
        return session
    }

    // A new pass of discovery makes new Bluetooth device objects: the one the user works with
    // stays in its row.
    function known(device) {
        for (var i = 0; i < sessions.length; ++i) {
            var mine = sessions[i].device
            if (mine !== device && mine.deviceType === device.deviceType
                    && mine.name === device.name && mine.address === device.address)
                return mine
        }
        return device
    }

    function addHandPicked(device, origin) {
        if (device === null)
            return
        for (var i = 0; i < handPicked.length; ++i) {
            if (handPicked[i].device === device)
                return
        }
        handPicked = handPicked.concat([{ device: device, origin: origin }])
        rebuild()
    }

    function rebuild() {
        var rows = []
        var devices = agent.devices
        for (var i = 0; i < devices.count; ++i) {
            var device = devices.get(i)
            if (device !== null)
                rows.push({ device: known(device), origin: qsTr("Discovered") })
        }
        var extra = handPicked.filter(function (entry) { return matches(entry.device) })
        extra.sort(function (x, y) {
            return before(x.device, y.device) ? -1 : before(y.device, x.device) ? 1 : 0
        })
        entries = rows.concat(extra)
        connectPending()
    }

    function connectPending() {
        for (var i = 0; i < entries.length; ++i) {
            var device = entries[i].device
            var at = pendingConnects.indexOf(device.name)
            if (at < 0)
                continue
            pendingConnects = pendingConnects.slice(0, at).concat(pendingConnects.slice(at + 1))
            var session = sessionFor(device)
            session.autoNotify = true
            // The first name given is the one shown.
            if (explorer.connectNames.indexOf(device.name) === 0 || selected === null)
                selected = device
            device.connected = true
        }
    }

    // Filter and order apply as devices arrive: a new pass lists them all again.
    function rescan() {
        agent.stop()
        agent.start()
        rebuild()
    }

    function remember(device) {
        settings.rememberedDevice = JSON.stringify(device.toJson())
        settings.rememberedName = device.name
        rememberedTip.show(qsTr("“%1” will be offered at the next start").arg(device.name), 3000)
    }

    // Links end as the user would end them, not by the objects going away under them.
    function disconnectAll() {
        for (var i = 0; i < sessions.length; ++i) {
            if (sessions[i].device.connected)
                sessions[i].device.connected = false
        }
    }

    onClosing: disconnectAll()

    function forget() {
        settings.rememberedDevice = ""
        settings.rememberedName = ""
        restoreOffered = false
    }

    function restore() {
        var device = Device.fromJson(settings.rememberedDevice)
        restoreOffered = false
        if (device === null) {
            rememberedTip.show(qsTr("The stored record no longer makes a device"), 4000)
            return
        }
        addHandPicked(device, qsTr("Restored"))
        selected = device
    }

    // The screenshot waits for live data, or the reason there is none, on every device named
    // with --connect.
    function checkScreenshot() {
        if (explorer.screenshotPath === "" || explorer.connectNames.length === 0
                || pendingConnects.length > 0)
            return
        var shown = []
        for (var i = 0; i < explorer.connectNames.length; ++i) {
            var name = explorer.connectNames[i]
            var session = null
            for (var j = 0; j < sessions.length; ++j) {
                if (sessions[j].device.name === name)
                    session = sessions[j]
            }
            if (session === null)
                return
            var device = session.device
            if (!device.connected && device.error !== "")
                shown.push(name + ": error: " + device.error)
            else if (session.live)
                shown.push(name + ": " + session.liveText)
            else
                return
        }
        screenshotTimer.shown = shown
        screenshotTimer.start()
    }

    function saveScreenshot(shown) {
        if (!explorer.saveScreenshot(window)) {
            explorer.report("cannot save the screenshot to " + explorer.screenshotPath)
            Qt.exit(1)
            return
        }
        for (var i = 0; i < entries.length; ++i)
            explorer.report("listed: " + kindName(entries[i].device) + ": " + entries[i].device.name)
        for (var j = 0; j < shown.length; ++j)
            explorer.report("shown: " + shown[j])
        explorer.report("screenshot: " + explorer.screenshotPath)
        disconnectAll()
        Qt.quit()
    }

    // One more frame, so the window shows what was just checked.
    Timer {
        id: screenshotTimer
        property var shown: []
        interval: 300
        onTriggered: window.saveScreenshot(shown)
    }

    Timer {
        interval: 250
        repeat: true
        running: explorer.screenshotPath !== "" && explorer.connectNames.length > 0
        onTriggered: window.checkScreenshot()
    }

    Timer {
        id: filterTimer
        interval: 400
        onTriggered: window.rescan()
    }

    // Discovery starts once the window is up: a screenshot without --connect shows it empty.
    onFrameSwapped: {
        if (startedOnce)
            return
        startedOnce = true
        if (explorer.screenshotPath !== "" && explorer.connectNames.length === 0) {
            window.saveScreenshot([])
            return
        }
        for (var i = 0; i < explorer.ports.length; ++i) {
            var port = explorer.ports[i]
            addHandPicked(Device.fromJson(JSON.stringify({
                deviceType: "SerialPort", deviceName: port,
                address: { deviceComPort: port, deviceBaudRate: 4800 } })),
                qsTr("Opened by path"))
        }
        agent.start()
    }

    header: ToolBar {
        Material.background: "#263238"
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 12
            Label {
                text: qsTr("Corvina Device Explorer")
                font.pixelSize: 20
                font.weight: Font.Medium
            }
            Label {
                text: qsTr("%n device(s)", "", window.entries.length)
                opacity: 0.7
            }
            Item { Layout.fillWidth: true }
            TextField {
                id: filterField
                placeholderText: qsTr("Filter by name, address or kind")
                Layout.preferredWidth: 280
                selectByMouse: true
                onTextChanged: filterTimer.restart()
            }
            ComboBox {
                id: sortBox
                model: [qsTr("Sort by name"), qsTr("Sort by kind"), qsTr("Sort by signal")]
                Layout.preferredWidth: 180
                onActivated: window.rescan()
            }
            BusyIndicator {
                running: agent.running
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
            }
            ToolButton {
                text: agent.running ? qsTr("Stop scan") : qsTr("Scan")
                onClicked: agent.running ? agent.stop() : agent.start()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Pane {
            visible: window.restoreOffered
            Layout.fillWidth: true
            Material.background: "#FFF8E1"
            RowLayout {
                anchors.fill: parent
                Label {
                    text: qsTr("Last time you remembered “%1”. Restore it from its record?")
                          .arg(settings.rememberedName)
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                }
                Button { text: qsTr("Restore"); highlighted: true; onClicked: window.restore() }
                Button {
                    text: qsTr("Forget")
                    flat: true
                    onClicked: window.forget()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Pane {
                Layout.preferredWidth: 380
                Layout.fillHeight: true
                padding: 0
                Material.elevation: 2
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    ListView {
                        id: deviceList
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: window.entries
                        delegate: DeviceRow {
                            width: deviceList.width
                            entry: modelData
                            firstOfOrigin: index === 0
                                           || window.entries[index - 1].origin !== modelData.origin
                            session: window.findSession(modelData.device, window.sessions)
                            selected: window.selected === modelData.device
                            onClicked: window.selected = modelData.device
                        }
                        ScrollIndicator.vertical: ScrollIndicator {}
                    }
                    Label {
                        visible: window.entries.length === 0
                        Layout.fillWidth: true
                        Layout.margins: 24
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        opacity: 0.6
                        text: agent.running ? qsTr("Looking for serial ports and Bluetooth devices…")
                                            : qsTr("Press Scan to look for devices.")
                    }
                    Label {
                        visible: agent.error !== ""
                        Layout.fillWidth: true
                        Layout.margins: 12
                        wrapMode: Text.Wrap
                        color: Material.color(Material.Red)
                        text: qsTr("Discovery: %1").arg(agent.error)
                    }
                }
            }

            DetailsPane {
                Layout.fillWidth: true
                Layout.fillHeight: true
                device: window.selected
                session: window.selectedSession
                kind: window.selected ? window.kindName(window.selected) : ""
                onRememberRequested: window.remember(device)
            }
        }
    }

    ToolTip {
        id: rememberedTip
        x: (window.width - width) / 2
        y: window.height - height - 80
    }

    function findSession(device, among) {
        for (var i = 0; i < among.length; ++i) {
            if (among[i].device === device)
                return among[i]
        }
        return null
    }
}
