import QtQuick
import QtTest
import Gearwick_Module

// The target tree over simulated gear: only bus rows at first, the arrow
// expands and makes its row current, gear rows show two device-type icons
// and "+N", a tap chooses the target, and the Identify box switches the
// identify mode, whose broadcasts the bus carries.
ShellTestCase {
    id: testCase
    name: "TargetTree"

    Component {
        id: treeComponent
        GW_TargetTreeView {
            width: 180
            height: 600
        }
    }

    property string pathUid: ""

    function openTree() {
        targetManager.autoLevelMonitoringActivated = false
        pathUid = openGear(8501, [[{ address: 3, types: [6, 8, 1, 7, 2], groups: 0x0001 }, { address: 5, types: [] }]])
        const tree = createTemporaryObject(treeComponent, testCase)
        verify(tree !== null)
        const view = findNamed(tree, "rootTreeView")
        tryCompare(view, "rows", 1, 5000)
        waitForFrame(tree)
        return tree
    }

    function test_arrowExpandsAndMakesCurrent() {
        const tree = openTree()
        const bus = rowNamed(tree, "BUS 1")
        verify(findNamed(bus, "indicator").visible)
        compare(findNamed(bus, "indicator").rotation, 0)
        verify(findNamed(bus, "groupItemIcon").visible)
        expand(tree, "BUS 1")
        compare(findNamed(bus, "indicator").rotation, 90)
        tryVerify(() => targetManager.currentBroadcast !== null, 2000)
        compare(findNamed(tree, "rootTreeView").rows, 3)
        tryVerify(() => Qt.colorEqual(findNamed(bus, "label").color, "#0980FD"), 2000)
    }

    function test_gearRowsIconsAndChoice() {
        const tree = openTree()
        expand(tree, "BUS 1")
        expand(tree, "Gears")
        const three = rowNamed(tree, "Gear 3")
        const five = rowNamed(tree, "Gear 5")
        verify(three !== null && five !== null)
        const icons = findNamed(three, "deviceTypesIconsRow")
        let shown = 0
        for (let i = 0; i < icons.children.length; ++i) {
            const child = icons.children[i]
            if (child.visible && child.objectName === "" && child.source !== undefined)
                ++shown
        }
        compare(shown, 2)
        verify(findNamed(three, "moreIcon").visible)
        compare(findNamed(findNamed(three, "moreIcon"), "moreText").text, "+3")
        compare(findNamed(five, "moreIcon").visible, false)
        compare(findNamed(three, "indicator").visible, false)
        verify(Qt.colorEqual(findNamed(three, "label").color, "#404040"))
        // A tap on the row chooses the gear; the folder chooses nothing.
        mouseClick(three)
        tryVerify(() => targetManager.currentGear !== null && targetManager.currentGear.name === "Gear 3", 2000)
        mouseClick(rowNamed(tree, "Gears"), 60, 5)
        tryCompare(targetManager, "hasCurrentTarget", false, 2000)
    }

    function test_identifyBoxBroadcasts() {
        const tree = openTree()
        shellRig.clearBusFrames(pathUid, 0)
        ConsoleManager.clear()
        const text = findNamed(tree, "identifyText")
        mouseClick(text)
        compare(targetManager.identifyActivated, true)
        compare(findNamed(tree, "identifySwitch").checked, true)
        tryVerify(() => shellRig.busFrames(pathUid, 0).indexOf("FF00") >= 0, 5000, shellRig.busFrames(pathUid, 0).join(" "))
        verify(consoleBodies().indexOf("Identify mode activated") >= 0, consoleBodies().join("\n"))
        shellRig.clearBusFrames(pathUid, 0)
        mouseClick(findNamed(tree, "identifySwitch"))
        compare(targetManager.identifyActivated, false)
        tryVerify(() => shellRig.busFrames(pathUid, 0).indexOf("FF05") >= 0, 5000, shellRig.busFrames(pathUid, 0).join(" "))
        // Another writer: the switch follows.
        targetManager.identifyActivated = true
        compare(findNamed(tree, "identifySwitch").checked, true)
        targetManager.identifyActivated = false
        compare(findNamed(tree, "identifySwitch").checked, false)
    }
}
