import QtQuick 2.12
import QtQuick.Controls 2.13
import QtQuick.Layouts 1.12
import QtQuick.Controls.Material 2.12
import Qt.labs.settings 1.0
import Veltro.Corvina.Devices 1.0
import "values.js" as Values

ApplicationWindow {
    id: window

    // The command line's wishes and what the window needs of the desktop, given by main.cpp.
    required property var explorer

    // The smallest size is a hint that a window manager may hold to: without one the window
    // would open smaller than its layout allows.
    width: Math.max(minimumWidth, explorer.windowSize.width > 0 ? explorer.windowSize.width
                                                                 : settings.windowWidth)
    height: Math.max(minimumHeight, explorer.windowSize.height > 0 ? explorer.windowSize.height
                                                                    : settings.windowHeight)
    minimumWidth: 800
    minimumHeight: 600
    visible: true
    title: qsTr("Corvina Device Explorer")

    // The rows of the list: {device, origin, note}, discovery's first, then ports given by path
    // and devices restored from their records. The view shows them through rowModel, which
    // changes row by row.
    property var entries: []
    property var handPicked: []
    property var sessions: []
    property var selected: null
    property var selectedSession: null
    onSelectedChanged: {
        selectedSession = selected ? sessionFor(selected) : null
        deviceList.currentIndex = indexOfEntry(selected)
    }
    property var pendingConnects: explorer.connectNames.slice()
    // Offered once, at the start, for what an earlier run remembered.
    property bool restoreOffered: false
    Component.onCompleted: {
        restoreOffered = settings.rememberedDevice !== ""
        var asked = explorer.windowSize
        if (asked.width > 0 && (asked.width < minimumWidth || asked.height < minimumHeight))
            explorer.complain("--size " + asked.width + "x" + asked.height
                              + " is below the window's smallest size, " + minimumWidth + "x"
                              + minimumHeight + ": it opens at " + width + "x" + height)
    }
    // What the toolbar holds, and the agent that lists through it.
    property alias filterText: filterField.text
    property alias sortOrder: sortBox.currentIndex
    readonly property alias discovery: agent
    readonly property alias deviceList: deviceList
    readonly property alias eventLog: eventLog
    readonly property alias networkDialog: networkDialog
    property bool startedOnce: false

    Settings {
        id: settings
        property string rememberedDevice: ""
        property string rememberedName: ""
        property int windowWidth: 1200
        property int windowHeight: 760
        property alias sortOrder: sortBox.currentIndex
        property alias filterText: filterField.text
        property alias eventsShown: eventsButton.checked
        property alias namedOnly: namedOnlyBox.checked
        property alias rssiFilter: rssiBox.currentIndex
    }

    DeviceDiscoveryAgent {
        id: agent
        refreshInterval: 2000
        deviceFilter: window.filterFor(filterField.text, namedOnlyBox.checked, window.minimumRssi)
        sortCompare: function (a, b) { return window.before(a, b) }
    }

    // Every change of the found devices, however many at once, rebuilds the rows once.
    Connections {
        target: agent.devices
        function onRowsInserted() { Qt.callLater(window.rebuild) }
        function onRowsRemoved() { Qt.callLater(window.rebuild) }
        function onRowsMoved() { Qt.callLater(window.rebuild) }
        function onModelReset() { Qt.callLater(window.rebuild) }
    }

    Component {
        id: sessionComponent
        Session { events: eventLog }
    }

    EventLog { id: eventLog }

    ListModel { id: rowModel }

    function kindName(device) {
        switch (device.deviceType) {
        case Device.DeviceTypeSerialPort: return qsTr("Serial port")
        case Device.DeviceTypeBluetooth: return qsTr("Bluetooth serial")
        case Device.DeviceTypeBluetoothLE: return qsTr("Bluetooth LE")
        case Device.DeviceTypeBluetoothLESerial: return qsTr("Bluetooth LE serial")
        case Device.DeviceTypeTcp: return qsTr("TCP")
        case Device.DeviceTypeUdp: return qsTr("UDP")
        case Device.DeviceTypeGpsd: return qsTr("gpsd")
        }
        return qsTr("Unknown")
    }

    function matches(device) {
        return matchesText(device, filterField.text)
                && passesScanFilters(device, namedOnlyBox.checked, minimumRssi)
    }

    // A new function for each text and setting: the agent applies a new filter at once to what
    // it found, and again to a device whose signal changes.
    function filterFor(text, namedOnly, rssiAtLeast) {
        return function (device) {
            return window.matchesText(device, text)
                    && window.passesScanFilters(device, namedOnly, rssiAtLeast)
        }
    }

    // The weakest signal listed, in dBm; 0 lists every signal.
    readonly property int minimumRssi: [0, -60, -70, -80, -90][rssiBox.currentIndex]

    // BlueZ names a device that gives no name by its address.
    function unnamed(device) {
        return device.name === "" || /^([0-9A-F]{2}[-:]){5}[0-9A-F]{2}$/i.test(device.name)
    }

    // A device the user connects stays listed whatever its signal.
    function passesScanFilters(device, namedOnly, rssiAtLeast) {
        if (device.deviceType === Device.DeviceTypeSerialPort)
            return true
        for (var i = 0; i < sessions.length; ++i) {
            if (sessions[i].asked && sameDevice(sessions[i].device, device))
                return true
        }
        if (namedOnly && unnamed(device))
            return false
        return rssiAtLeast === 0 || device.deviceType !== Device.DeviceTypeBluetoothLE
                || (device.rssi !== 0 && device.rssi >= rssiAtLeast)
    }

    function matchesText(device, text) {
        var wanted = text.trim().toLowerCase()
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
            // By the kind's name as the list shows it.
            if (a.deviceType !== b.deviceType)
                return kindName(a) < kindName(b)
            break
        case 2:
            if (signalOf(a) !== signalOf(b))
                return signalOf(a) > signalOf(b)
            break
        }
        return a.name.toLowerCase() < b.name.toLowerCase()
    }

    function sorted(list) {
        var indexed = list.map(function (entry, i) { return { entry: entry, i: i } })
        indexed.sort(function (x, y) {
            return before(x.entry.device, y.entry.device) ? -1
                 : before(y.entry.device, x.entry.device) ? 1 : x.i - y.i
        })
        return indexed.map(function (item) { return item.entry })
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

    function findSession(device, among) {
        for (var i = 0; i < among.length; ++i) {
            if (among[i].device === device)
                return among[i]
        }
        return null
    }

    function sameDevice(a, b) {
        return a.deviceType === b.deviceType && a.name === b.name && a.address === b.address
    }

    // A new pass of discovery makes new Bluetooth device objects, and a restored device is
    // another object for one that discovery finds: the one the user works with stays in its row.
    function known(device) {
        for (var i = 0; i < sessions.length; ++i) {
            var mine = sessions[i].device
            if (mine !== device && sameDevice(mine, device))
                return mine
        }
        return device
    }

    function noteOf(device) {
        if (device.deviceType === Device.DeviceTypeSerialPort && explorer.virtualGpsPort !== ""
                && device.name === explorer.virtualGpsPort)
            return qsTr("The simulator's virtual GPS receiver")
        return ""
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
        var found = []
        var devices = agent.devices
        for (var i = 0; i < devices.count; ++i) {
            var device = devices.get(i)
            if (device === null)
                continue
            found.push(device)
            device = known(device)
            rows.push({ device: device, origin: qsTr("Discovered"), note: noteOf(device) })
        }
        rows = sorted(rows)
        var extra = handPicked.filter(function (entry) {
            if (!matches(entry.device))
                return false
            for (var j = 0; j < found.length; ++j) {
                if (sameDevice(found[j], entry.device))
                    return false
            }
            return true
        }).map(function (entry) {
            return { device: entry.device, origin: entry.origin, note: noteOf(entry.device) }
        })
        entries = rows.concat(sorted(extra))
        // A restored device that discovery lists now is shown in its discovered row.
        if (selected !== null && indexOfEntry(selected) < 0) {
            for (var k = 0; k < entries.length; ++k) {
                if (sameDevice(entries[k].device, selected) && findSession(selected, sessions) === null)
                    selected = entries[k].device
            }
        }
        syncRows()
        connectPending()
    }

    // Moves, inserts and removes rows until the view holds the entries: the rows that stay keep
    // their delegates.
    function syncRows() {
        for (var i = 0; i < entries.length; ++i) {
            var wanted = entries[i]
            var at = -1
            for (var j = i; j < rowModel.count; ++j) {
                if (rowModel.get(j).device === wanted.device) {
                    at = j
                    break
                }
            }
            var first = i === 0 || entries[i - 1].origin !== wanted.origin
            if (at < 0) {
                rowModel.insert(i, { device: wanted.device, origin: wanted.origin,
                                     note: wanted.note, firstOfOrigin: first })
                continue
            }
            if (at !== i)
                rowModel.move(at, i, 1)
            var row = rowModel.get(i)
            if (row.origin !== wanted.origin)
                rowModel.setProperty(i, "origin", wanted.origin)
            if (row.firstOfOrigin !== first)
                rowModel.setProperty(i, "firstOfOrigin", first)
        }
        if (rowModel.count > entries.length)
            rowModel.remove(entries.length, rowModel.count - entries.length)
        deviceList.currentIndex = indexOfEntry(selected)
    }

    function indexOfEntry(device) {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].device === device)
                return i
        }
        return -1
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
            session.connectDevice()
        }
    }

    // A receiver on the network from its record: listed, shown and connected.
    function openNetwork(record) {
        var device = Device.fromJson(record)
        if (device === null) {
            rememberedTip.show(qsTr("That is no receiver the module can open"), 4000)
            return null
        }
        for (var i = 0; i < handPicked.length; ++i) {
            if (sameDevice(handPicked[i].device, device))
                device = handPicked[i].device
        }
        addHandPicked(device, qsTr("Opened by address"))
        selected = device
        var session = sessionFor(device)
        if (!session.asked)
            session.connectDevice()
        return device
    }

    function toggleConnection(device) {
        if (device === null)
            return
        var session = sessionFor(device)
        if (session.asked)
            session.disconnectDevice()
        else
            session.connectDevice()
    }

    function remember(device) {
        settings.rememberedDevice = JSON.stringify(device.toJson())
        settings.rememberedName = device.name
        rememberedTip.show(qsTr("“%1” will be offered at the next start").arg(device.name), 3000)
    }

    // Links end as the user would end them, not by the objects going away under them.
    function disconnectAll() {
        for (var i = 0; i < sessions.length; ++i) {
            if (sessions[i].asked)
                sessions[i].disconnectDevice()
            else if (sessions[i].device.connected)
                sessions[i].device.connected = false
        }
    }

    onClosing: {
        if (explorer.windowSize.width <= 0) {
            settings.windowWidth = width
            settings.windowHeight = height
        }
        disconnectAll()
    }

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
        // Discovery may list it already.
        for (var i = 0; i < entries.length; ++i) {
            if (sameDevice(entries[i].device, device)) {
                selected = entries[i].device
                return
            }
        }
        addHandPicked(device, qsTr("Restored"))
        selected = device
    }

    // The screenshot waits for live data, or the reason there is none, on every device named
    // with --connect; without --connect, for the list to settle.
    function checkScreenshot() {
        if (explorer.screenshotPath === "" || explorer.connectNames.length === 0
                || pendingConnects.length > 0 || screenshotTimer.running)
            return
        var shown = []
        for (var i = 0; i < explorer.connectNames.length; ++i) {
            var name = explorer.connectNames[i]
            var session = sessionNamed(name)
            if (session === null || missingFor(name) !== "")
                return
            shown.push(name + (session.error !== "" ? ": error: " + session.error
                                                    : ": " + session.liveText))
        }
        screenshotTimer.shown = shown
        screenshotTimer.start()
    }

    function sessionNamed(name) {
        var found = null
        for (var j = 0; j < sessions.length; ++j) {
            if (sessions[j].device.name === name)
                found = sessions[j]
        }
        return found
    }

    // What a --connect device has not shown yet, or "".
    function missingFor(name) {
        var session = sessionNamed(name)
        if (session === null)
            return "“" + name + "” was never listed"
        if (session.error !== "" || session.live)
            return ""
        return "“" + name + (session.linkUp ? "” sent no value" : "” did not connect")
    }

    // Past the time allowed the window is saved as it is, and what never came is named.
    function giveUpScreenshot() {
        if (screenshotTimer.running)
            return
        if (explorer.connectNames.length === 0) {
            window.saveScreenshot([], 0)
            return
        }
        var missing = explorer.connectNames.map(missingFor).filter(function (m) { return m !== "" })
        var listed = entries.map(function (entry) { return "“" + entry.device.name + "”" })
        explorer.complain("no screenshot in " + explorer.screenshotWait + " s (--wait): "
                          + missing.join(", ") + "; listed: "
                          + (listed.length > 0 ? listed.join(", ") : "nothing"))
        window.saveScreenshot([], 1)
    }

    function saveScreenshot(shown, status) {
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
        Qt.exit(status)
    }

    // One more frame, so the window shows what was just checked.
    Timer {
        id: screenshotTimer
        property var shown: []
        interval: 300
        onTriggered: window.saveScreenshot(shown, 0)
    }

    Timer {
        interval: 250
        repeat: true
        running: window.explorer.screenshotPath !== "" && window.explorer.connectNames.length > 0
        onTriggered: window.checkScreenshot()
    }

    Timer {
        id: screenshotDeadline
        interval: window.explorer.screenshotWait * 1000
        onTriggered: window.giveUpScreenshot()
    }

    // Without --connect, the list has settled when its length stayed for this long.
    Timer {
        id: settleTimer
        property int listed: 0
        interval: 3000
        onTriggered: screenshotTimer.start()
    }
    onEntriesChanged: {
        if (settleTimer.running && entries.length !== settleTimer.listed) {
            settleTimer.listed = entries.length
            settleTimer.restart()
        }
    }

    // Discovery starts once the window is up.
    onFrameSwapped: {
        if (startedOnce)
            return
        startedOnce = true
        if (explorer.screenshotPath !== "") {
            explorer.parkPointer(window)
            screenshotDeadline.start()
            if (explorer.connectNames.length === 0)
                settleTimer.start()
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
        objectName: "toolbar"
        Material.background: "#263238"
        Material.foreground: "white"
        Material.theme: Material.Dark
        Material.accent: "#80CBC4"
        RowLayout {
            id: toolbarRow
            objectName: "toolbarRow"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 10
            Label {
                objectName: "appTitle"
                text: window.width < 1000 ? qsTr("Device Explorer") : qsTr("Corvina Device Explorer")
                font.pixelSize: window.width < 1000 ? 18 : 20
                font.weight: Font.Medium
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.minimumWidth: 100
                Layout.maximumWidth: Math.ceil(implicitWidth)
            }
            Item { Layout.fillWidth: true }
            TextField {
                id: filterField
                objectName: "filterField"
                placeholderText: width < 200 ? qsTr("Filter") : qsTr("Filter by name, address or kind")
                placeholderTextColor: "#B0BEC5"
                color: "white"
                Layout.fillWidth: true
                Layout.minimumWidth: 110
                Layout.maximumWidth: 280
                selectByMouse: true
                onTextChanged: window.rebuild()
                Keys.onEscapePressed: text = ""
                ToolTip.text: qsTr("Shows only the devices whose name, address or kind holds this text (Ctrl+F; Esc clears)")
                ToolTip.visible: hovered
                ToolTip.delay: 800
            }
            ComboBox {
                id: sortBox
                objectName: "sortBox"
                model: [qsTr("By name"), qsTr("By kind"), qsTr("By signal")]
                Layout.preferredWidth: 140
                ToolTip.text: qsTr("The order of the device list")
                ToolTip.visible: hovered
                ToolTip.delay: 800
                onActivated: window.rebuild()
                // The menu is light, as the panes it opens over: its rows would take the
                // toolbar's white text onto its white.
                delegate: MenuItem {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    text: modelData
                    highlighted: sortBox.highlightedIndex === index
                    hoverEnabled: sortBox.hoverEnabled
                    Material.theme: Material.Light
                    Material.foreground: sortBox.currentIndex === index ? "#00796B" : "#263238"
                }
                Binding {
                    target: sortBox.popup.background
                    property: "color"
                    value: "white"
                }
                FocusRing {}
            }
            ToolButton {
                id: scanButton
                objectName: "scanButton"
                text: agent.running ? qsTr("Stop scan") : qsTr("Scan")
                onClicked: agent.running ? agent.stop() : agent.start()
                // A still mark that changes once a second: an endless animation would redraw
                // the window at the display's rate for as long as discovery runs.
                leftPadding: agent.running ? 30 : 12
                Rectangle {
                    visible: agent.running
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: "#80CBC4"
                    opacity: pulse.on ? 1 : 0.35
                    Timer {
                        id: pulse
                        property bool on: true
                        interval: 1000
                        repeat: true
                        running: agent.running
                        onTriggered: on = !on
                    }
                }
                ToolTip.text: agent.running ? qsTr("Discovery is looking for devices; stop it (F5)")
                                            : qsTr("Look for serial ports and Bluetooth devices (F5)")
                ToolTip.visible: hovered
                ToolTip.delay: 800
                FocusRing {}
            }
            ToolButton {
                id: networkButton
                objectName: "networkButton"
                text: window.width < 1000 ? qsTr("Network") : qsTr("Network GPS")
                onClicked: networkDialog.open()
                ToolTip.text: qsTr("Open a GPS receiver on the network: TCP, UDP or gpsd (Ctrl+N)")
                ToolTip.visible: hovered
                ToolTip.delay: 800
                FocusRing {}
            }
            ToolButton {
                id: eventsButton
                objectName: "eventsButton"
                text: qsTr("Log")
                checkable: true
                ToolTip.text: qsTr("Show or hide the log of connects, reads, writes, notifications and errors (Ctrl+L)")
                ToolTip.visible: hovered
                ToolTip.delay: 800
                FocusRing {}
            }
        }
    }

    // The log below the panes, its height the user's to drag.
    SplitView {
        objectName: "split"
        anchors.fill: parent
        orientation: Qt.Vertical

        ColumnLayout {
            objectName: "panes"
            spacing: 0
            SplitView.fillHeight: true
            SplitView.minimumHeight: 300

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
                    objectName: "listPane"
                    Layout.preferredWidth: Math.round(Math.min(380, Math.max(280, window.width * 0.3)))
                    Layout.fillHeight: true
                    padding: 0
                    Material.elevation: 2
                    Label {
                        id: listHeading
                        objectName: "listHeading"
                        width: parent.width
                        leftPadding: 16
                        rightPadding: 16
                        topPadding: 10
                        bottomPadding: 4
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: "#455A64"
                        text: (filterField.text.trim() === ""
                               ? Values.count(window.entries.length, qsTr("%1 device"), qsTr("%1 devices"))
                               : Values.count(window.entries.length, qsTr("%1 device matches “%2”"),
                                              qsTr("%1 devices match “%2”")).arg(filterField.text.trim()))
                              + (agent.running ? "  ·  " + qsTr("scanning") : "")
                    }
                    RowLayout {
                        id: scanFilters
                        objectName: "scanFilters"
                        anchors.top: listHeading.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 4
                        CheckBox {
                            id: namedOnlyBox
                            objectName: "namedOnly"
                            text: qsTr("Named only")
                            font.pixelSize: 12
                            padding: 2
                            onToggled: window.rebuild()
                            ToolTip.text: qsTr("Hide Bluetooth devices that advertise no name")
                            ToolTip.visible: hovered
                            ToolTip.delay: 800
                        }
                        Item { Layout.fillWidth: true }
                        ComboBox {
                            id: rssiBox
                            objectName: "rssiFilter"
                            model: [qsTr("Any signal"), qsTr("≥ −60 dBm"), qsTr("≥ −70 dBm"),
                                    qsTr("≥ −80 dBm"), qsTr("≥ −90 dBm")]
                            font.pixelSize: 12
                            Layout.preferredWidth: 128
                            Layout.preferredHeight: 36
                            onActivated: window.rebuild()
                            ToolTip.text: qsTr("Hide Low Energy devices whose signal is weaker")
                            ToolTip.visible: hovered
                            ToolTip.delay: 800
                            FocusRing {}
                        }
                    }
                    ListView {
                        id: deviceList
                        objectName: "deviceList"
                        anchors.top: scanFilters.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        clip: true
                        model: rowModel
                        activeFocusOnTab: true
                        keyNavigationEnabled: true
                        highlightMoveDuration: 0
                        currentIndex: -1
                        onCurrentIndexChanged: {
                            if (currentIndex >= 0 && currentIndex < rowModel.count
                                    && window.selected !== rowModel.get(currentIndex).device)
                                window.selected = rowModel.get(currentIndex).device
                        }
                        Keys.onPressed: function (event) {
                            if (event.key === Qt.Key_Home && count > 0)
                                currentIndex = 0
                            else if (event.key === Qt.Key_End && count > 0)
                                currentIndex = count - 1
                            else if (event.key === Qt.Key_Down && currentIndex < 0 && count > 0)
                                currentIndex = 0
                            else
                                return
                            event.accepted = true
                        }
                        Keys.onReturnPressed: window.toggleConnection(window.selected)
                        Keys.onEnterPressed: window.toggleConnection(window.selected)
                        Keys.onSpacePressed: window.toggleConnection(window.selected)
                        delegate: DeviceRow {
                            required property var model
                            width: deviceList.width
                            device: model.device
                            origin: model.origin
                            note: model.note
                            firstOfOrigin: model.firstOfOrigin
                            session: window.findSession(model.device, window.sessions)
                            selected: window.selected === model.device
                            keyboardCurrent: deviceList.activeFocus && ListView.isCurrentItem
                            onClicked: {
                                window.selected = model.device
                                deviceList.forceActiveFocus()
                            }
                            onDoubleClicked: window.toggleConnection(model.device)
                            onSignalChanged: {
                                if (sortBox.currentIndex === 2)
                                    Qt.callLater(window.rebuild)
                            }
                        }
                        ScrollBar.vertical: ScrollBar {}
                        // The list's own mark of keyboard focus, as its rows take none.
                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            border.width: 2
                            border.color: "#00897B"
                            visible: deviceList.activeFocus && deviceList.currentIndex < 0
                        }
                    }
                    Label {
                        visible: window.entries.length === 0
                        anchors.centerIn: parent
                        width: parent.width - 48
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        opacity: 0.6
                        text: filterField.text.trim() !== ""
                              ? qsTr("No device matches “%1”.").arg(filterField.text.trim())
                              : agent.running ? qsTr("Looking for serial ports and Bluetooth devices…")
                                              : qsTr("Press Scan to look for devices.")
                    }
                    Label {
                        visible: agent.error !== ""
                        anchors.bottom: parent.bottom
                        width: parent.width
                        padding: 12
                        wrapMode: Text.Wrap
                        color: Material.color(Material.Red, Material.Shade800)
                        text: qsTr("Discovery: %1").arg(agent.error)
                    }
                }

                DetailsPane {
                    objectName: "detailsPane"
                    explorer: window.explorer
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    device: window.selected
                    session: window.selectedSession
                    kind: window.selected ? window.kindName(window.selected) : ""
                    note: window.selected ? window.noteOf(window.selected) : ""
                    remembered: window.selected !== null && settings.rememberedDevice !== ""
                                && settings.rememberedDevice === JSON.stringify(window.selected.toJson())
                    onRememberRequested: window.remember(device)
                }
            }
        }

        // Small windows keep the panes' room first.
        EventView {
            objectName: "eventView"
            explorer: window.explorer
            visible: eventsButton.checked
            SplitView.preferredHeight: Math.round(Math.max(110, Math.min(window.height * 0.28,
                                                                          window.height - 480)))
            SplitView.minimumHeight: 80
            log: eventLog
        }
    }

    Shortcut {
        sequence: StandardKey.Find
        onActivated: filterField.forceActiveFocus()
    }
    Shortcut {
        sequence: "F5"
        onActivated: agent.running ? agent.stop() : agent.start()
    }
    Shortcut {
        sequence: "Ctrl+N"
        onActivated: networkDialog.open()
    }
    Shortcut {
        sequence: "Ctrl+L"
        onActivated: eventsButton.checked = !eventsButton.checked
    }

    NetworkDialog {
        id: networkDialog
        objectName: "networkDialog"
        anchors.centerIn: Overlay.overlay
        width: Math.min(440, window.width - 40)
        onOpenRequested: function (record) { window.openNetwork(record) }
    }

    ToolTip {
        id: rememberedTip
        x: (window.width - width) / 2
        y: window.height - height - 80
    }
}
