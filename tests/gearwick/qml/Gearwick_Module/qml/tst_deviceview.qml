import QtQuick
import QtTest
import Gearwick_Module
import GearwickTheme

// The device panel over the real back end: its two faces, its button, the
// connection switch and the status icon for each device state, and one box
// per bus with its status dot.
ShellTestCase {
    id: testCase
    name: "DeviceView"

    SignalSpy {
        id: failures
        target: deviceManager
        signalName: "gui_openFail"
    }

    Component {
        id: viewComponent
        GW_DeviceView { width: 280 }
    }

    function createView() {
        return createTemporaryObject(viewComponent, testCase)
    }

    function test_noDevice() {
        const view = createView()
        compare(view.implicitHeight, 108)
        const button = findNamed(view, "changeDeviceButton")
        compare(button.text, "Select")
        view.inChange = true
        compare(button.text, "Select")
        verify(findNamed(view, "noDeviceView").visible)
        compare(findNamed(view, "connexionSwitch").visible, false)
        // The row holds only its repeater, which made no box.
        compare(findNamed(view, "busStatusLayout").children.length, 1)
        compare(findNamed(view, "busStatusLayout").children[0].count, 0)
        let clicks = 0
        view.changeDeviceClicked.connect(function() { ++clicks })
        mouseClick(button)
        compare(clicks, 1)
    }

    function test_openDevice() {
        const pathUid = shellRig.plug(8001, 2, true)
        enumerateFor(1)
        const view = createView()
        selectAndWait(pathUid, 5)
        const button = findNamed(view, "changeDeviceButton")
        compare(button.text, "Change")
        view.inChange = true
        compare(button.text, "Cancel")
        compare(findNamed(view, "noDeviceView").visible, false)
        const sw = findNamed(view, "connexionSwitch")
        tryCompare(sw, "checked", true)
        compare(sw.checkedBackgroundColor, Theme.colors.greenValid)
        compare(findNamed(view, "deviceName").text, "DALI interface 8001")
        compare(findNamed(view, "deviceSource").text, "USB")
        // The serial number the device reports, after the type.
        tryCompare(findNamed(view, "deviceSerialNumber"), "text", deviceOf(pathUid).typeName + " - SN 8001")
        verify(deviceOf(pathUid).typeName !== "")
        // Two bus boxes, 54 wide and 5 apart from 10; the second has no power.
        const row = findNamed(view, "busStatusLayout")
        tryVerify(function() { return findNamed(row, "busBox_BUS 2") !== null })
        const bus1 = findNamed(row, "busBox_BUS 1")
        const bus2 = findNamed(row, "busBox_BUS 2")
        compare(bus1.width, 54)
        compare(bus1.height, 20)
        compare(row.x + bus1.x, 10)
        tryCompare(bus2, "x", bus1.x + 59)
        tryCompare(bus1, "dotColor", Theme.colors.busStatusIdle)
        tryCompare(bus2, "dotColor", Theme.colors.busStatusNotPowered)
        // The picture goes through a data address, escaped.
        const picture = findNamed(view, "devicePicture")
        const source = String(picture.source)
        verify(source.startsWith("data:image/svg+xml;utf8,"))
        verify(source.indexOf("<") < 0)
    }

    // The switch is on only in state 5; the bolt follows the state.
    function test_states_data() {
        return [
            { tag: "open 5", state: 5, checked: true, icon: "Connected" },
            { tag: "partial 6", state: 6, checked: false, icon: "Warning" },
            { tag: "not initialised 1", state: 1, checked: false, icon: "Warning" },
            { tag: "firmware upgrade 2", state: 2, checked: false, icon: "Warning" },
            { tag: "firmware downgrade 3", state: 3, checked: false, icon: "Warning" },
            { tag: "restarting 11", state: 11, checked: false, icon: "Warning" },
            { tag: "error 9", state: 9, checked: false, icon: "Error" },
            { tag: "disconnected 10", state: 10, checked: false, icon: "Error" },
            { tag: "closed 0", state: 0, checked: false, icon: "Disconnected" },
            { tag: "destroyed 12", state: 12, checked: false, icon: "Disconnected" },
            { tag: "closed and busy 13", state: 13, checked: false, icon: "Disconnected" }
        ]
    }
    function test_states(data) {
        const pathUid = shellRig.plug(8010)
        enumerateFor(1)
        const view = createView()
        selectAndWait(pathUid, 5)
        verify(shellRig.forceState(pathUid, data.state))
        tryCompare(deviceManager.currentDevice, "state", data.state)
        const sw = findNamed(view, "connexionSwitch")
        tryCompare(sw, "checked", data.checked)
        const icon = findNamed(view, "connexionStatus")
        tryVerify(function() {
            return String(icon.source).endsWith("deviceConnexionStatus_" + data.icon + ".svg")
        })
    }

    function test_iconTable() {
        const view = createView()
        compare(view.statusIcon(-1), "images/DeviceConnexionStatusIcons/deviceConnexionStatus_Error.svg")
        compare(view.statusIcon(4), "")
        compare(view.statusIcon(7), "")
    }

    function test_busColours_data() {
        return [
            { tag: "unknown 0", available: true, status: 0, color: Theme.colors.busStatusUnknown },
            { tag: "idle 1", available: true, status: 1, color: "#30DE2D" },
            { tag: "transmit 2", available: true, status: 2, color: "#00DDFF" },
            { tag: "busy 3", available: true, status: 3, color: "#FDA700" },
            { tag: "power down 4", available: true, status: 4, color: "#DE302D" },
            { tag: "calibrate 5", available: true, status: 5, color: "#E375FF" },
            { tag: "not available", available: false, status: 1, color: "#CCCCCC" }
        ]
    }
    function test_busColours(data) {
        const view = createView()
        verify(Qt.colorEqual(view.busColor(data.available, data.status), data.color))
    }

    // A click on the switch closes the open device; another opens it again.
    function test_switchClosesAndOpens() {
        const pathUid = shellRig.plug(8020)
        enumerateFor(1)
        const view = createView()
        selectAndWait(pathUid, 5)
        const sw = findNamed(view, "connexionSwitch")
        tryCompare(sw, "checked", true)
        mouseClick(sw)
        tryCompare(deviceManager.currentDevice, "state", 0, 10000)
        tryCompare(sw, "checked", false)
        mouseClick(sw)
        tryCompare(deviceManager.currentDevice, "state", 5, 10000)
        tryCompare(sw, "checked", true)
    }

    // A failed open: the switch turns on with the click, then falls back.
    function test_failedOpenFallsBack() {
        const pathUid = shellRig.plug(8030)
        enumerateFor(1)
        verify(shellRig.failOpen(pathUid, 17, -1))
        failures.clear()
        const view = createView()
        deviceManager.setCurrentDevicePathUid(pathUid)
        const sw = findNamed(view, "connexionSwitch")
        tryCompare(failures, "count", 1, 10000)
        tryCompare(sw, "checked", false)
        mouseClick(sw)
        compare(sw.checked, true)
        tryCompare(failures, "count", 2, 10000)
        tryCompare(sw, "checked", false, 10000)
    }

    function test_oversizedPictureIsNotShown() {
        const view = createView()
        compare(view.pictureSource(""), "")
        compare(view.pictureSource("x".repeat(256 * 1024 + 1)), "")
        compare(view.pictureSource("<svg a='1'/>"), "data:image/svg+xml;utf8,%3Csvg%20a%3D'1'%2F%3E")
    }
}
