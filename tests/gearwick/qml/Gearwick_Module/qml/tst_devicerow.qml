import QtQuick
import QtTest
import Gearwick_Module
import GearwickTheme

// The device list and its rows over the real back end: the empty text, the
// rows, Select and Selected, the unfolding under the pointer, the lock
// while a search runs.
ShellTestCase {
    id: testCase
    name: "DeviceSelection"

    Component {
        id: listComponent
        GW_DeviceSelectionView { width: 280; height: 500 }
    }

    function test_emptyAndRows() {
        const view = createTemporaryObject(listComponent, testCase)
        verify(findNamed(view, "noDeviceText").visible)
        compare(findNamed(view, "deviceList").visible, false)
        const pathUid = shellRig.plug(8101)
        tryCompare(libFrlk.deviceListModel, "size", 1, 10000)
        compare(findNamed(view, "noDeviceText").visible, false)
        verify(findNamed(view, "deviceList").visible)
        compare(findNamed(view, "deviceList").currentIndex, -1)
        verify(shellRig.unplug(pathUid))
        tryCompare(libFrlk.deviceListModel, "size", 0, 10000)
        verify(findNamed(view, "noDeviceText").visible)
    }

    function test_selectMakesCurrent() {
        const first = shellRig.plug(8111)
        const second = shellRig.plug(8112)
        tryCompare(libFrlk.deviceListModel, "size", 2, 10000)
        const view = createTemporaryObject(listComponent, testCase)
        const list = findNamed(view, "deviceList")
        let rowA = null
        tryVerify(function() { rowA = findNamed(list, "deviceRow_" + first); return rowA !== null })
        const rowB = findNamed(list, "deviceRow_" + second)
        const buttonA = findNamed(rowA, "selectButton")
        const buttonB = findNamed(rowB, "selectButton")
        compare(buttonA.text, "Select")
        // The serial number the device reports, after the type.
        compare(findNamed(rowA, "deviceRowSerial").text, deviceOf(first).typeName + " - SN 8111")
        compare(rowA.height, findNamed(rowA, "deviceRowName").parent.parent.height + 20)
        mouseClick(buttonA)
        tryCompare(buttonA, "text", "Selected")
        compare(buttonA.enabled, false)
        compare(list.currentIndex, deviceOf(first) === list.model.get(0) ? 0 : 1)
        mouseClick(buttonB)
        tryCompare(buttonB, "text", "Selected")
        compare(buttonA.text, "Select")
        compare(buttonA.enabled, true)
        compare(rowA.width, list.contentItem.width)
    }

    function test_unfoldsUnderThePointer() {
        const longName = "A very long interface name that cannot fit on one line of the list at all"
        const pathUid = shellRig.plugNamed(8121, longName)
        tryCompare(libFrlk.deviceListModel, "size", 1, 10000)
        const view = createTemporaryObject(listComponent, testCase)
        let row = null
        tryVerify(function() { row = findNamed(view, "deviceRow_" + pathUid); return row !== null })
        const name = findNamed(row, "deviceRowName")
        const folded = row.height
        compare(name.elide, Text.ElideRight)
        verify(name.truncated)
        mouseMove(row, 10, 10)
        tryCompare(row, "hovered", true)
        tryVerify(function() { return row.height > folded })
        verify(!name.truncated)
        // Onto the button: still unfolded.
        mouseMove(findNamed(row, "selectButton"), 5, 5)
        compare(row.hovered, true)
        mouseMove(view, 5, view.height - 2)
        tryCompare(row, "hovered", false)
        tryCompare(row, "height", folded)
    }

    function test_lockedWhileSearching() {
        shellRig.plug(8131)
        const view = createTemporaryObject(listComponent, testCase)
        libFrlk.enumerateAssyncStart()
        if (libFrlk.isEnumerating)
            compare(view.enabled, false)
        tryCompare(view, "enabled", true, 10000)
        tryCompare(libFrlk.deviceListModel, "size", 1, 10000)
        mouseClick(findNamed(view, "enumerateButton"))
        tryCompare(view, "enabled", true, 10000)
        compare(libFrlk.isEnumerating, false)
    }
}
