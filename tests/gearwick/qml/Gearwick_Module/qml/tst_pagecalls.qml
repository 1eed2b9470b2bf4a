import QtQuick
import QtTest
import Gearwick_Module

// What the BUS config pages call on their target, over stand-in targets
// and a stand-in bus that record every call: refresh per kind, Save and
// Restore factory, the operating-mode dialog (the write before the partial
// discovery), the short-address button, and pages without a target.
ShellTestCase {
    id: testCase
    name: "PageCalls"

    property var calls: []

    Component {
        id: busComponent
        QtObject {
            property bool discoveryRunning: false
            property var held: [5]
            function hasGear(address) { return held.indexOf(address) >= 0 }
            function startPartialDiscover() { testCase.calls.push("startPartialDiscover") }
        }
    }
    Component {
        id: gearComponent
        QtObject {
            property int targetType: GW_DaliTarget.TT_Gear
            property string name: "Gear 3"
            property var parentUniverse: null
            property var deviceTypesList: [6]
            property string deviceTypeString: "LED module"
            property int daliVersionMajor: 2
            property int daliVersionMinor: 1
            property int randomAddress: 0xABCD
            property int operatingMode: 0
            property int shortAddress: 3
            property var groupListModel: ListModel {}
            property var levelsModel: QtObject { property int currentLevel: 0 }
            signal gearChanged()
            function refreshGearInfos() { testCase.calls.push("refreshGearInfos") }
            function sendGroups() { testCase.calls.push("sendGroups") }
            function resetGroups() { testCase.calls.push("resetGroups") }
            function sendOperatingMode(mode) { testCase.calls.push("sendOperatingMode(" + mode + ")") }
            function resetOperatingMode() { testCase.calls.push("resetOperatingMode") }
            function sendShortAddress(address) { testCase.calls.push("sendShortAddress(" + address + ")") }
            function resetShortAddress() { testCase.calls.push("resetShortAddress") }
        }
    }
    Component {
        id: groupComponent
        QtObject {
            property int targetType: GW_DaliTarget.TT_Group
            property string name: "Group 2"
            property var parentUniverse: null
            property int gearsCount: 0
            property var gearsInGroupListModel: ListModel {}
            function refreshGroupInfos() { testCase.calls.push("refreshGroupInfos") }
            function updateGearsFromUi() { testCase.calls.push("updateGearsFromUi") }
            function resetGroup() { testCase.calls.push("resetGroup") }
        }
    }
    Component {
        id: broadcastComponent
        QtObject {
            property int targetType: GW_DaliTarget.TT_Broadcast
            property string name: "Broadcast"
            property var parentUniverse: null
            property int gearsCount: 12
            function refreshBroadcastInfos() { testCase.calls.push("refreshBroadcastInfos") }
        }
    }
    Component {
        id: gearPageComponent
        GW_BusConfigGearPage { width: 900; height: 700 }
    }
    Component {
        id: groupPageComponent
        GW_BusConfigGroupPage { width: 900; height: 700 }
    }
    Component {
        id: broadcastPageComponent
        GW_BusConfigBroadcastPage { width: 900; height: 700 }
    }

    function init() {
        failOnWarning(/.?/)
        calls = []
    }

    function gearPage() {
        // The page goes before its stand-ins at the end of the test.
        const page = createTemporaryObject(gearPageComponent, testCase, { gearTarget: null })
        const bus = createTemporaryObject(busComponent, testCase)
        const gear = createTemporaryObject(gearComponent, testCase, { parentUniverse: bus })
        page.gearTarget = gear
        verify(page !== null)
        waitForFrame(page)
        return page
    }

    function test_refreshAsksEachKind_data() {
        return [
            { tag: "gear", page: gearPageComponent, target: gearComponent, property: "gearTarget", call: "refreshGearInfos" },
            { tag: "group", page: groupPageComponent, target: groupComponent, property: "groupTarget", call: "refreshGroupInfos" },
            { tag: "broadcast", page: broadcastPageComponent, target: broadcastComponent, property: "broadcastTarget",
              call: "refreshBroadcastInfos" }
        ]
    }
    function test_refreshAsksEachKind(data) {
        const bus = createTemporaryObject(busComponent, testCase)
        const target = createTemporaryObject(data.target, testCase, { parentUniverse: bus })
        const properties = {}
        properties[data.property] = target
        const page = createTemporaryObject(data.page, testCase, properties)
        waitForFrame(page)
        verify(page.enabled)
        mouseClick(findNamed(page, "headerRefreshButton"))
        compare(calls, [data.call])
        // No bus: the page is disabled; no target: nothing is called.
        target.parentUniverse = null
        compare(page.enabled, false)
        page[data.property] = null
        page.refresh()
        compare(calls, [data.call])
    }

    function test_gearInfosAsTheGearReports() {
        const page = gearPage()
        compare(findNamed(page, "deviceTypeLabel").contentText, "LED module")
        compare(findNamed(page, "daliVersionLabel").contentText, "2.1")
        compare(findNamed(page, "randomAddressLabel").contentText, "0xABCD")
        page.gearTarget.randomAddress = 0xFFFFFF
        page.gearTarget.gearChanged()
        compare(findNamed(page, "randomAddressLabel").contentText, "0xFFFFFF")
        page.gearTarget = null
        compare(findNamed(page, "deviceTypeLabel").contentText, "-")
        compare(findNamed(page, "daliVersionLabel").contentText, "-")
        compare(findNamed(page, "randomAddressLabel").contentText, "-")
    }

    function test_saveAndRestoreCallAtOnce() {
        const page = gearPage()
        mouseClick(findNamed(page, "restoreGroupsButton"))
        mouseClick(findNamed(page, "saveGroupsButton"))
        mouseClick(findNamed(page, "saveGroupsButton"))
        compare(calls, ["resetGroups", "sendGroups", "sendGroups"])
    }

    function test_operatingModeDialogOrder_data() {
        return [
            { tag: "change with discovery", button: "operatingModeSendButton", value: 200, follow: true,
              expected: ["sendOperatingMode(200)", "startPartialDiscover"] },
            { tag: "change alone", button: "operatingModeSendButton", value: 200, follow: false,
              expected: ["sendOperatingMode(200)"] },
            { tag: "reset with discovery", button: "operatingModeRestoreButton", value: 0, follow: true,
              expected: ["resetOperatingMode", "startPartialDiscover"] }
        ]
    }
    function test_operatingModeDialogOrder(data) {
        const page = gearPage()
        findNamed(page, "operatingModeSpinBox").value = data.value
        mouseClick(findNamed(page, data.button))
        const dialog = findObject(page, "changeOperatingModeConfirmDialog")
        tryCompare(dialog, "opened", true, 2000)
        findObject(dialog, "followByPartialDiscoveryCheckBox").checked = data.follow
        dialog.accept()
        compare(calls, data.expected)
        tryCompare(dialog, "visible", false, 2000)
        // Cancel calls nothing.
        calls = []
        mouseClick(findNamed(page, "operatingModeRestoreButton"))
        tryCompare(dialog, "opened", true, 2000)
        dialog.reject()
        tryCompare(dialog, "visible", false, 2000)
        compare(calls, [])
    }

    function test_shortAddressButtonText_data() {
        return [
            { tag: "own address", value: 3, text: "Change", enabled: false },
            { tag: "free address", value: 7, text: "Change", enabled: true },
            { tag: "held by another gear", value: 5, text: "Swap", enabled: true },
            { tag: "highest", value: 63, text: "Change", enabled: true }
        ]
    }
    function test_shortAddressButtonText(data) {
        const page = gearPage()
        const spin = findNamed(page, "shortAddressSpinBox")
        const button = findNamed(page, "shortAddressChangeButton")
        compare(spin.value, 3)
        compare(button.text, "Change")
        spin.value = data.value
        compare(button.text, data.text)
        compare(button.enabled, data.enabled)
        compare(findNamed(page, "shortAddressHexLabel").text, " 0x" + ("0" + data.value.toString(16)).slice(-2))
        if (data.enabled) {
            mouseClick(button)
            compare(calls, ["sendShortAddress(" + data.value + ")"])
        }
        // The gear's own announcement reloads the box and drops the edit.
        page.gearTarget.shortAddressChanged()
        compare(spin.value, 3)
        compare(button.enabled, false)
    }

    function test_gearWithoutLibraryObjectShowsModifiedZero() {
        const page = gearPage()
        page.gearTarget.shortAddress = -1
        const spin = findNamed(page, "shortAddressSpinBox")
        compare(spin.value, 0)
        verify(spin.contentModified)
    }

    function test_noTargetPagesCallNothing_data() {
        return [
            { tag: "gear", page: gearPageComponent, property: "gearTarget", buttons: ["restoreGroupsButton", "saveGroupsButton"] },
            { tag: "group", page: groupPageComponent, property: "groupTarget", buttons: ["restoreGroupButton", "saveGroupButton"] },
            { tag: "broadcast", page: broadcastPageComponent, property: "broadcastTarget", buttons: [] }
        ]
    }
    function test_noTargetPagesCallNothing(data) {
        const properties = {}
        properties[data.property] = null
        const page = createTemporaryObject(data.page, testCase, properties)
        compare(page.enabled, false)
        verify(findNamed(page, "disabledVeil").visible)
        for (let i = 0; i < data.buttons.length; ++i)
            findNamed(page, data.buttons[i]).clicked()
        page.refresh()
        compare(calls, [])
        const count = findNamed(page, "gearsCountLabel")
        if (count)
            compare(count.contentText, "-")
    }
}
