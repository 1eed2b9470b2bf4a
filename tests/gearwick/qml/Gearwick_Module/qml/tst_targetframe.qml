import QtQuick
import QtTest
import Gearwick_Module

// The target page frame: kind icons and the "+" pill by the width left,
// name, level box, quick actions (frames on the simulated bus), the veil,
// the error dialog and the first target change at completion. Stand-in
// targets record what the frame reads; real gear show what it sends.
ShellTestCase {
    id: testCase
    name: "TargetFrame"

    // A stand-in gear: the properties the frame reads.
    Component {
        id: fakeGearComponent
        QtObject {
            property int targetType: GW_DaliTarget.TT_Gear
            property string name: "G"
            property var deviceTypesList: [6, 8, 1]
            property var levelsModel: QtObject {
                property int currentLevel: 0
                property var calls: []
                function updateCurrentLevel(colour) { calls.push("updateCurrentLevel(" + colour + ")") }
            }
        }
    }
    Component {
        id: fakeOtherComponent
        QtObject {
            property int targetType: GW_DaliTarget.TT_Group
            property string name: "Group 4"
        }
    }
    Component {
        id: frameComponent
        GW_TargetAbstractPage {
            property int targetChanges: 0
            width: 900
            height: 300
            onDaliTargetChanged: targetChanges++
        }
    }

    function makeFrame(target) {
        const frame = createTemporaryObject(frameComponent, testCase, { daliTarget: target })
        verify(frame !== null)
        return frame
    }

    // Widens the frame until the icon slot has exactly that width left.
    function setAvailableWidth(frame, wanted) {
        const slot = findNamed(frame, "typeIconsSlot")
        for (let i = 0; i < 5 && slot.availableWidth !== wanted; ++i) {
            frame.width += wanted - slot.availableWidth
            waitForFrame(frame)
        }
        compare(slot.availableWidth, wanted)
        return slot
    }

    function visibleIcons(frame) {
        const row = findNamed(frame, "iconRow")
        let count = 0
        for (let i = 0; i < row.children.length; ++i) {
            const child = row.children[i]
            if (child.visible && child.objectName === "" && child.source !== undefined && String(child.source) !== "")
                ++count
        }
        return count
    }

    function test_iconsByWidth_data() {
        return [
            { tag: "69 fits three", width: 69, icons: 3, pill: false, more: 0 },
            { tag: "68 keeps room for the pill", width: 68, icons: 1, pill: true, more: 2 },
            { tag: "30 shows the pill alone", width: 30, icons: 0, pill: true, more: 3 }
        ]
    }
    function test_iconsByWidth(data) {
        const gear = createTemporaryObject(fakeGearComponent, testCase)
        const frame = makeFrame(gear)
        const slot = setAvailableWidth(frame, data.width)
        compare(slot.visibleIconCount, data.icons)
        compare(visibleIcons(frame), data.icons)
        const pill = findNamed(frame, "moreIcon")
        compare(pill.visible, data.pill)
        if (data.pill)
            compare(findNamed(pill, "moreText").text, "+" + data.more)
    }

    function test_emptyTypesShowNothing() {
        const gear = createTemporaryObject(fakeGearComponent, testCase, { deviceTypesList: [] })
        const frame = makeFrame(gear)
        compare(findNamed(frame, "typeIconsSlot").visibleIconCount, 0)
        compare(findNamed(frame, "moreIcon").visible, false)
        compare(visibleIcons(frame), 0)
    }

    function test_kinds_data() {
        return [
            { tag: "group", type: GW_DaliTarget.TT_Group, icon: "icons-GW-GROUPS.svg" },
            { tag: "broadcast", type: GW_DaliTarget.TT_Broadcast, icon: "icons-GW-BROADCAST.svg" }
        ]
    }
    function test_kinds(data) {
        const target = createTemporaryObject(fakeOtherComponent, testCase, { targetType: data.type })
        const frame = makeFrame(target)
        const kind = findNamed(frame, "kindIcon")
        verify(kind.visible)
        verify(String(kind.source).endsWith(data.icon), String(kind.source))
        compare(findNamed(frame, "levelBox").visible, false)
        compare(findNamed(frame, "nameText").text, "Group 4")
        verify(findNamed(frame, "offButton").enabled)
        compare(findNamed(frame, "levelText").text, "NaN")
    }

    function test_noTarget() {
        const frame = makeFrame(null)
        compare(frame.targetAvailable, false)
        compare(findNamed(frame, "nameText").text, "No target selected")
        compare(findNamed(frame, "headerRefreshButton").enabled, false)
        compare(findNamed(frame, "actionRow").enabled, false)
        compare(findNamed(frame, "levelBox").visible, false)
        compare(findNamed(frame, "kindIcon").visible, false)
        // The quick actions do nothing without a target.
        frame.quickActionOff()
        compare(ConsoleManager.allLogs.length, 0)
    }

    function test_levels_data() {
        return [
            { tag: "off", level: 0, position: 0, text: "0" },
            { tag: "half", level: 127, position: 0.5, text: "127" },
            { tag: "mask is a full bar", level: 255, position: 1, text: "255" }
        ]
    }
    function test_levels(data) {
        const gear = createTemporaryObject(fakeGearComponent, testCase)
        gear.levelsModel.currentLevel = data.level
        const frame = makeFrame(gear)
        const bar = findNamed(frame, "levelBar")
        tryCompare(bar, "position", data.position, 2000)
        compare(findNamed(frame, "levelText").text, data.text)
        mouseClick(findNamed(frame, "levelRefreshButton"))
        compare(gear.levelsModel.calls, ["updateCurrentLevel(true)"])
    }

    function test_targetChangedAtCompletionAndVeil() {
        const gear = createTemporaryObject(fakeGearComponent, testCase)
        const frame = makeFrame(gear)
        // Content that loads on a target change has loaded the first one.
        verify(frame.targetChanges >= 1)
        const before = frame.targetChanges
        compare(findNamed(frame, "disabledVeil").visible, false)
        frame.enabled = false
        compare(findNamed(frame, "disabledVeil").visible, true)
        compare(findNamed(frame, "offButton").enabled, false)
        frame.daliTarget = null
        compare(frame.targetChanges, before + 1)
    }

    function test_showError_data() {
        return [
            { tag: "empty names the operation", operation: "", first: "Operation failed" },
            { tag: "undefined too", operation: undefined, first: "Operation failed" },
            { tag: "named", operation: "Save", first: "Save failed" }
        ]
    }
    function test_showError(data) {
        const frame = makeFrame(null)
        frame.showError(data.operation)
        const dialog = findObject(frame, "errorDialog")
        tryCompare(dialog, "opened", true, 2000)
        compare(dialog.title, "Error !")
        const lines = dialog.text.split("\n")
        compare(lines.length, 3)
        compare(lines[0], data.first)
        compare(lines[1], "Error : " + libFrlk.lastError)
        compare(lines[2], libFrlk.lastErrorDescription)
        dialog.close()
        tryCompare(dialog, "visible", false, 2000)
    }

    // OFF, MIN and MAX of a real gear: the console line, then the frame on
    // the bus; identify mode disables the three buttons only.
    function test_quickActionsOnTheBus() {
        targetManager.autoLevelMonitoringActivated = false
        const pathUid = openGear(8101, [[{ address: 3 }]])
        const gear = busAt(0) ? targetManagerGear(3) : null
        verify(gear !== null)
        const frame = makeFrame(gear)
        const cases = [["offButton", "OFF", "0700"], ["minButton", "RECALL MIN LEVEL", "0706"],
                       ["maxButton", "RECALL MAX LEVEL", "0705"]]
        for (let i = 0; i < cases.length; ++i) {
            ConsoleManager.clear()
            shellRig.clearBusFrames(pathUid, 0)
            mouseClick(findNamed(frame, cases[i][0]))
            compare(consoleBodies(), ["[BUS 1][Gear 3] " + cases[i][1]])
            tryVerify(() => shellRig.busFrames(pathUid, 0).indexOf(cases[i][2]) >= 0, 5000,
                      cases[i][0] + ": " + shellRig.busFrames(pathUid, 0))
        }
        targetManager.identifyActivated = true
        compare(findNamed(frame, "offButton").enabled, false)
        compare(findNamed(frame, "maxButton").enabled, false)
        verify(findNamed(frame, "levelRefreshButton").enabled)
        verify(findNamed(frame, "autoSwitch").enabled)
        targetManager.identifyActivated = false
        verify(findNamed(frame, "offButton").enabled)
    }

    // The Auto switch shows and writes the manager's one state.
    function test_autoSwitchFollowsTheManager() {
        const gear = createTemporaryObject(fakeGearComponent, testCase)
        const first = makeFrame(gear)
        const second = makeFrame(gear)
        targetManager.autoLevelMonitoringActivated = true
        const one = findNamed(first, "autoSwitch")
        const two = findNamed(second, "autoSwitch")
        compare(one.checked, true)
        mouseClick(one)
        compare(targetManager.autoLevelMonitoringActivated, false)
        compare(two.checked, false)
        targetManager.autoLevelMonitoringActivated = true
        compare(one.checked, true)
    }

    // The gear object at that short address on the first bus, through the
    // tree as a user picks it.
    function targetManagerGear(address) {
        tryVerify(() => shellRig.selectTreeNode(["BUS 1", "Gears", "Gear " + address]), 5000)
        tryVerify(() => targetManager.currentGear !== null, 5000)
        return targetManager.currentGear
    }
}
