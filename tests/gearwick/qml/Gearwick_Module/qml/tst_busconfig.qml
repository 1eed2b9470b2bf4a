import QtQuick
import QtTest
import Gearwick_Module

// The "BUS config" tab over simulated gear: the page that fits the tree's
// current target, group memberships saved and reset, operating mode and
// short address changed, a swap of two gears, the group and broadcast
// pages; the simulated gear's memory reads every change back.
ShellTestCase {
    id: testCase
    name: "BusConfig"

    Component {
        id: busConfigComponent
        GW_BusConfigPage {
            width: 1000
            height: 700
        }
    }

    // The tree and the tab side by side, as the main window shows them.
    Component {
        id: treeAndPageComponent
        Item {
            width: 1000
            height: 700
            GW_TargetTreeView {
                objectName: "tree"
                width: 180
                height: 700
            }
            GW_BusConfigPage {
                objectName: "page"
                x: 180
                width: 820
                height: 700
            }
        }
    }

    property string pathUid: ""

    function openBus() {
        targetManager.autoLevelMonitoringActivated = false
        // Gear 3 in groups 0 and 5, gear 5 in none, both LED gear.
        pathUid = openGear(8201, [[{ address: 3, groups: 0x0021, types: [6, 8, 1] }, { address: 5 }]])
        const page = createTemporaryObject(busConfigComponent, testCase)
        verify(page !== null)
        return page
    }

    function select(names) {
        // The tree takes the discovered gear in queued: wait for its node.
        tryVerify(() => shellRig.selectTreeNode(names), 5000, names.join("/"))
    }

    function loaded(page) {
        return findNamed(page, "pageLoader").item
    }

    function boxes(page, repeaterName) {
        const repeater = findNamed(loaded(page), repeaterName)
        const list = []
        for (let i = 0; i < repeater.count; ++i)
            list.push(repeater.itemAt(i))
        return list
    }

    function waitConsole(line) {
        tryVerify(() => consoleBodies().indexOf(line) >= 0, 5000, consoleBodies().join("\n"))
    }

    function test_hintWithoutTarget() {
        const page = createTemporaryObject(busConfigComponent, testCase)
        compare(findNamed(page, "noTargetText").visible, true)
        compare(findNamed(page, "noTargetText").text, "Please select a target in Tree")
        compare(loaded(page), null)
    }

    function test_pageFollowsTheKindOfTarget() {
        const page = openBus()
        select(["BUS 1", "Gears", "Gear 3"])
        const gearPage = loaded(page)
        verify(gearPage !== null)
        compare(gearPage.gearTarget.name, "Gear 3")
        compare(findNamed(page, "noTargetText").visible, false)
        // Another gear keeps the page and reloads its boxes.
        select(["BUS 1", "Gears", "Gear 5"])
        compare(loaded(page), gearPage)
        compare(findNamed(gearPage, "shortAddressSpinBox").value, 5)
        select(["BUS 1", "Groups", "Group 0"])
        verify(loaded(page) !== gearPage)
        compare(loaded(page).groupTarget.name, "Group 0")
        select(["BUS 1"])
        compare(findNamed(loaded(page), "gearsCountLabel").contentText, "2")
        // A folder leaves no target.
        select(["BUS 1", "Gears"])
        compare(loaded(page), null)
        compare(findNamed(page, "noTargetText").visible, true)
    }

    function test_gearInfosAndGroupsSaved() {
        const page = openBus()
        select(["BUS 1", "Gears", "Gear 3"])
        const gearPage = loaded(page)
        verify(findNamed(gearPage, "deviceTypeLabel").contentText !== "-")
        compare(findNamed(gearPage, "daliVersionLabel").contentText, "2.0")
        verify(/^0x[0-9A-F]+$/.test(findNamed(gearPage, "randomAddressLabel").contentText))
        const list = boxes(page, "groupsRepeater")
        compare(list.length, 16)
        compare(list.map(b => b.checked ? 1 : 0).join(""), "1000010000000000")
        compare(list[3].text, "Group 3")
        // Tick 3, untick 0: both marked, then saved in group order.
        mouseClick(list[3])
        mouseClick(list[0])
        verify(list[3].modified && list[0].modified)
        verify(!list[5].modified)
        mouseClick(findNamed(gearPage, "saveGroupsButton"))
        const p = "[BUS 1][Gear 3] "
        waitConsole(p + "Groups updated")
        compare(consoleBodies().slice(0, 4), [p + "Update groups...", p + "Remove from Group 0", p + "Add to Group 3",
                                              p + "Groups updated"])
        tryCompare(shellRig.simGear(pathUid, 0, 0), "groups", 0x0028, 5000)
        tryVerify(() => !list[3].modified && !list[0].modified, 5000)
        // The tree's groups follow the bus.
        tryVerify(() => shellRig.selectTreeNode(["BUS 1", "Groups", "Group 3"]), 5000)
    }

    function test_restoreFactoryEmptiesTheGroups() {
        const page = openBus()
        select(["BUS 1", "Gears", "Gear 3"])
        const gearPage = loaded(page)
        mouseClick(findNamed(gearPage, "restoreGroupsButton"))
        const p = "[BUS 1][Gear 3] "
        waitConsole(p + "Gear is no longer part of any group")
        compare(consoleBodies().slice(0, 3), [p + "Reset groups...", p + "Remove from Group 0", p + "Remove from Group 5"])
        tryCompare(shellRig.simGear(pathUid, 0, 0), "groups", 0, 5000)
        tryVerify(() => boxes(page, "groupsRepeater").every(b => !b.checked), 5000)
    }

    function test_operatingModeWithAndWithoutDiscovery_data() {
        return [
            { tag: "change, no discovery", button: "operatingModeSendButton", value: 128, follow: false,
              title: "Change Gear 3 operating mode", expected: 128 },
            { tag: "reset, then partial discovery", button: "operatingModeRestoreButton", value: 0, follow: true,
              title: "Reset Gear 3 operating mode", expected: 0 }
        ]
    }
    function test_operatingModeWithAndWithoutDiscovery(data) {
        const page = openBus()
        select(["BUS 1", "Gears", "Gear 3"])
        const gearPage = loaded(page)
        const spin = findNamed(gearPage, "operatingModeSpinBox")
        compare(spin.value, 0)
        compare(findNamed(gearPage, "operatingModeHexLabel").text, " 0x00")
        compare(findNamed(gearPage, "operatingModeSendButton").enabled, false)
        if (data.value !== 0) {
            spin.value = data.value
            compare(findNamed(gearPage, "operatingModeHexLabel").text, " 0x80")
            verify(findNamed(gearPage, "operatingModeSendButton").enabled)
        }
        mouseClick(findNamed(gearPage, data.button))
        const dialog = findObject(gearPage, "changeOperatingModeConfirmDialog")
        tryCompare(dialog, "opened", true, 2000)
        compare(dialog.title, data.title)
        const follow = findObject(dialog, "followByPartialDiscoveryCheckBox")
        compare(follow.checked, true)
        follow.checked = data.follow
        // The console as it was when the bus first reported a discovery.
        const bus = busAt(0)
        let linesAtDiscovery = null
        const report = () => { if (linesAtDiscovery === null) linesAtDiscovery = consoleBodies() }
        bus.discoveryProgress.connect(report)
        dialog.accept()
        const p = "[BUS 1][Gear 3] "
        waitConsole(p + "Operating mode is now " + data.expected)
        if (data.follow) {
            // The discovery is queued behind the write, on the same bus.
            tryVerify(() => linesAtDiscovery !== null, 5000)
            verify(linesAtDiscovery.indexOf(p + "Operating mode is now " + data.expected) >= 0,
                   linesAtDiscovery.join("\n"))
            tryVerify(() => !bus.discoveryRunning, 10000)
            // A partial discovery: the gear keeps its address.
            compare(shellRig.simGear(pathUid, 0, 0).shortAddress, 3)
        } else {
            verify(shellRig.drainBus())
            compare(linesAtDiscovery, null)
        }
        bus.discoveryProgress.disconnect(report)
        compare(shellRig.simGear(pathUid, 0, 0).operatingMode, data.expected)
        tryVerify(() => !bus.discoveryRunning, 10000)
    }

    // Numbers typed with the keys land without a warning and enable the
    // row's button.
    function test_typedNumbers_data() {
        return [
            { tag: "operating mode", spin: "operatingModeSpinBox", text: "128", value: 128,
              button: "operatingModeSendButton", hex: "operatingModeHexLabel", hexText: " 0x80" },
            { tag: "short address", spin: "shortAddressSpinBox", text: "9", value: 9,
              button: "shortAddressChangeButton", hex: "shortAddressHexLabel", hexText: " 0x09" }
        ]
    }
    function test_typedNumbers(data) {
        const page = openBus()
        select(["BUS 1", "Gears", "Gear 3"])
        const gearPage = loaded(page)
        waitForRendering(gearPage)
        const spin = findNamed(gearPage, data.spin)
        verify(!findNamed(gearPage, data.button).enabled)
        typeIntoSpinBox(spin, data.text)
        compare(spin.value, data.value)
        compare(findNamed(gearPage, data.hex).text, data.hexText)
        verify(findNamed(gearPage, data.button).enabled)
        verify(spin.contentModified)
    }

    function test_shortAddressChangeAndSwap() {
        const page = openBus()
        select(["BUS 1", "Gears", "Gear 3"])
        const gearPage = loaded(page)
        const spin = findNamed(gearPage, "shortAddressSpinBox")
        const button = findNamed(gearPage, "shortAddressChangeButton")
        compare(spin.value, 3)
        compare(button.text, "Change")
        compare(button.enabled, false)
        // A free address: "Change".
        spin.value = 9
        compare(button.text, "Change")
        compare(findNamed(gearPage, "shortAddressHexLabel").text, " 0x09")
        verify(button.enabled)
        spin.value = 5
        compare(button.text, "Swap")
        mouseClick(button)
        const p = "[BUS 1][Gear 3] "
        waitConsole(p + "Gear 0 is now Gear 3")
        compare(shellRig.simGear(pathUid, 0, 0).shortAddress, 5)
        compare(shellRig.simGear(pathUid, 0, 1).shortAddress, 3)
        // The page's gear follows its new address; the tree holds both.
        tryCompare(gearPage.gearTarget, "name", "Gear 5", 5000)
        tryCompare(spin, "value", 5, 5000)
        tryCompare(button, "enabled", false, 5000)
        select(["BUS 1", "Gears", "Gear 3"])
        select(["BUS 1", "Gears", "Gear 5"])
    }

    function test_resetShortAddressAsksFirst() {
        const page = openBus()
        select(["BUS 1", "Gears", "Gear 5"])
        const gearPage = loaded(page)
        mouseClick(findNamed(gearPage, "shortAddressRestoreButton"))
        const dialog = findObject(gearPage, "resetShortAddressConfirmDialog")
        tryCompare(dialog, "opened", true, 2000)
        compare(dialog.title, "Reset Gear 5 short Address")
        dialog.reject()
        tryCompare(dialog, "visible", false, 2000)
        compare(shellRig.simGear(pathUid, 0, 1).shortAddress, 5)
        mouseClick(findNamed(gearPage, "shortAddressRestoreButton"))
        tryCompare(dialog, "opened", true, 2000)
        dialog.accept()
        waitConsole("[BUS 1][Gear 5] Gear is now unaddressed")
        compare(shellRig.simGear(pathUid, 0, 1).shortAddress, 255)
    }

    function test_groupPageSavesMembers() {
        const page = openBus()
        select(["BUS 1", "Groups", "Group 5"])
        const groupPage = loaded(page)
        compare(findNamed(groupPage, "gearsCountLabel").contentText, "1")
        const list = boxes(page, "gearsRepeater")
        compare(list.length, 64)
        compare(list.filter(b => b.enabled).map(b => b.text), ["Gear 3", "Gear 5"])
        verify(list[3].checked && !list[5].checked)
        mouseClick(list[5])
        verify(list[5].modified)
        mouseClick(findNamed(groupPage, "saveGroupButton"))
        const p = "[BUS 1][Group 5] "
        waitConsole(p + "Group has been updated")
        compare(consoleBodies().slice(0, 3), [p + "Update Gears in Group...", p + "Add Gear 5", p + "Group has been updated"])
        tryCompare(shellRig.simGear(pathUid, 0, 1), "groups", 0x0020, 5000)
        tryCompare(findNamed(loaded(page), "gearsCountLabel"), "contentText", "2", 5000)
    }

    // "Restore factory" empties the group, which leaves the tree: no other
    // group becomes current, so the second click of a double click on the
    // button takes nothing from any other group.
    function test_restoredGroupLeavesNoGroupCurrent() {
        targetManager.autoLevelMonitoringActivated = false
        // Gear 3 in groups 0 and 3, gear 5 in group 0.
        pathUid = openGear(8202, [[{ address: 3, groups: 0x0009 }, { address: 5, groups: 0x0001 }]])
        const both = createTemporaryObject(treeAndPageComponent, testCase)
        verify(both !== null)
        const tree = findNamed(both, "tree")
        const page = findNamed(both, "page")
        tryCompare(findNamed(tree, "rootTreeView"), "rows", 1, 5000)
        waitForFrame(tree)
        expand(tree, "BUS 1")
        expand(tree, "Groups")
        tryVerify(() => rowNamed(tree, "Group 3") !== null, 5000)
        mouseClick(rowNamed(tree, "Group 3"))
        tryVerify(() => targetManager.currentGroup !== null && targetManager.currentGroup.name === "Group 3", 2000)
        const restore = findNamed(loaded(page), "restoreGroupButton")
        waitForFrame(restore)
        const at = restore.mapToItem(testCase, restore.width / 2, restore.height / 2)
        mouseClick(testCase, at.x, at.y)
        waitConsole("[BUS 1][Group 3] Group is empty")
        tryCompare(shellRig.simGear(pathUid, 0, 0), "groups", 0x0001, 5000)
        // The group leaves the tree; the tab waits for a target.
        tryVerify(() => rowNamed(tree, "Group 3") === null, 5000)
        compare(targetManager.hasCurrentTarget, false)
        compare(targetManager.currentGroup, null)
        tryCompare(findNamed(page, "noTargetText"), "visible", true, 2000)
        verify(!rowNamed(tree, "Group 0").current)
        waitForFrame(page)
        mouseClick(testCase, at.x, at.y)
        verify(shellRig.drainBus())
        compare(shellRig.simGear(pathUid, 0, 0).groups, 0x0001)
        compare(shellRig.simGear(pathUid, 0, 1).groups, 0x0001)
        const lines = consoleBodies()
        verify(lines.every(line => line.indexOf("[Group 0]") < 0), lines.join("\n"))
        // Group 0 is still there to be chosen.
        mouseClick(rowNamed(tree, "Group 0"))
        tryVerify(() => targetManager.currentGroup !== null && targetManager.currentGroup.name === "Group 0", 2000)
        tryCompare(findNamed(loaded(page), "gearsCountLabel"), "contentText", "2", 2000)
    }

    function test_discoveryDisablesEveryTargetPage_data() {
        return [
            { tag: "gear", names: ["BUS 1", "Gears", "Gear 3"] },
            { tag: "group", names: ["BUS 1", "Groups", "Group 0"] },
            { tag: "broadcast", names: ["BUS 1"] }
        ]
    }
    function test_discoveryDisablesEveryTargetPage(data) {
        const page = openBus()
        select(data.names)
        const target = loaded(page)
        verify(target.enabled)
        const bus = busAt(0)
        // The bus is held inside the discovery until the page is seen.
        shellRig.holdBus(pathUid, 0, true)
        bus.startPassiveDiscover()
        tryCompare(bus, "discoveryRunning", true, 10000)
        tryCompare(target, "enabled", false, 5000)
        verify(findNamed(target, "disabledVeil").visible)
        shellRig.holdBus(pathUid, 0, false)
        tryVerify(() => !bus.discoveryRunning, 10000)
        tryCompare(loaded(page), "enabled", true, 5000)
    }
}
