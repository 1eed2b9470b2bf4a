import QtQuick
import QtTest
import Gearwick_Module
import "../../../qmlsupport"

// The test case of this folder: every test function starts without devices
// and fails on any warning.
GwTestCase {
    id: shellCase
    width: 1000
    height: 700

    function init() {
        failOnWarning(/.?/)
        shellRig.reset()
        tryCompare(libFrlk.deviceListModel, "size", 0, 10000)
    }

    // Enumerates and waits for that many devices in the list.
    function enumerateFor(count) {
        libFrlk.enumerateAssyncStart()
        tryCompare(libFrlk, "isEnumerating", false, 10000)
        tryCompare(libFrlk.deviceListModel, "size", count, 10000)
    }

    // The device of the list with that path uid, or null.
    function deviceOf(pathUid) {
        const list = libFrlk.deviceListModel
        for (let i = 0; i < list.size; ++i) {
            if (list.get(i).pathUid === pathUid)
                return list.get(i)
        }
        return null
    }

    // Makes the device current and waits for its state.
    function selectAndWait(pathUid, state) {
        deviceManager.setCurrentDevicePathUid(pathUid)
        verify(deviceManager.currentDevice !== null)
        tryCompare(deviceManager.currentDevice, "state", state, 10000)
    }

    // Plugs a DALI interface with that gear (see shellRig.plugGear), opens
    // it and runs a passive discovery on each powered bus; its path uid.
    function openGear(serial, buses, unpowered) {
        const pathUid = shellRig.plugGear(serial, buses, unpowered === undefined ? [] : unpowered)
        verify(pathUid !== "")
        enumerateFor(1)
        selectAndWait(pathUid, Frlk.Frlk_DS_Open)
        tryCompare(deviceManager.currentDevice.daliInterface, "isAvailable", true, 10000)
        const model = deviceManager.currentDevice.daliInterface.daliUniverseModel
        tryCompare(model, "size", buses.length, 10000)
        let discovered = 0
        for (let b = 0; b < buses.length; ++b) {
            if (unpowered !== undefined && unpowered.indexOf(b) >= 0)
                continue
            const bus = model.get(b)
            // The bus reports its end after its last console line: a line
            // still on its way would land in the cleared console.
            let reported = false
            const report = () => { reported = true }
            bus.discoverySucceed.connect(report)
            bus.startPassiveDiscover()
            tryVerify(() => reported && !bus.discoveryRunning && bus.gearCount === buses[b].length, 10000)
            bus.discoverySucceed.disconnect(report)
            ++discovered
        }
        // What the bus's jobs posted comes from their thread through the
        // event loop: in before the console is cleared. A test starts on an
        // empty console.
        verify(shellRig.drainBus())
        ConsoleManager.clear()
        return pathUid
    }

    function busAt(index) {
        return deviceManager.currentDevice.daliInterface.daliUniverseModel.get(index)
    }

    // The console lines without their time stamps.
    function consoleBodies() {
        return ConsoleManager.allLogs.map(line => line.substring(15))
    }

    // Types a number into a styled spin box as a user does: a click in its
    // text (left of the arrows), the old text selected and replaced key by
    // key, then Return (or no key at all with `enter` false). The click
    // waits for the frame that shows the box where it is: until the layouts
    // are polished for that frame, a card that changed may still hold its
    // rows where others lie.
    function typeIntoSpinBox(spin, text, enter) {
        verify(spin.visible && spin.enabled, spin.objectName)
        waitForFrame(spin)
        mouseClick(spin, (spin.width - 12) / 2, spin.height / 2)
        verify(spin.contentItem.activeFocus, spin.objectName + " has the keys")
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (const c of text)
            keyClick(c)
        if (enter !== false)
            keyClick(Qt.Key_Return)
    }

    // Opens a combo box's list with a click and clicks the row of that
    // text, as a user does.
    function chooseByMouse(combo, text) {
        const index = combo.find(text)
        verify(index >= 0, text)
        mouseClick(combo)
        tryCompare(combo.popup, "opened", true)
        const list = combo.popup.contentItem
        list.positionViewAtIndex(index, ListView.Contain)
        tryVerify(() => list.itemAtIndex(index) !== null)
        const row = list.itemAtIndex(index)
        waitForFrame(row)
        mouseClick(row, row.width / 2, row.height / 2)
        tryCompare(combo.popup, "visible", false)
        compare(combo.currentText, text)
    }

    // The delegate of a target tree (GW_TargetTreeView) showing the row
    // with that label, or null. A delegate the view keeps for reuse stays
    // visible with its last row's label: only the one the view holds at
    // its cell counts.
    function rowNamed(tree, label) {
        const view = findNamed(tree, "rootTreeView")
        const stack = [view.contentItem]
        while (stack.length > 0) {
            const item = stack.pop()
            if (item.itemName === label && item.visible && item.row !== undefined
                    && view.itemAtCell(Qt.point(item.column, item.row)) === item)
                return item
            for (let i = 0; i < item.children.length; ++i)
                stack.push(item.children[i])
        }
        return null
    }

    // Unfolds the tree's row with that label by a click on its arrow.
    function expand(tree, label) {
        const row = rowNamed(tree, label)
        verify(row !== null, label)
        mouseClick(findNamed(row, "indicator"))
        tryVerify(() => row.expanded, 2000)
        waitForFrame(tree)
    }

    function clickNamed(root, name) {
        const item = findNamed(root, name)
        verify(item !== null, "no item " + name)
        mouseClick(item)
        return item
    }

    // Also finds popups (in an item's data) and what they hold.
    function findObject(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.data !== undefined ? item.data : []
        for (let i = 0; i < kids.length; ++i) {
            const found = findObject(kids[i], name)
            if (found)
                return found
        }
        if (item.contentItem !== undefined && item.contentItem !== null && item.data === undefined)
            return findObject(item.contentItem, name)
        return null
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children
        for (let i = 0; i < kids.length; ++i) {
            const found = findNamed(kids[i], name)
            if (found)
                return found
        }
        return null
    }
}
