import QtQuick
import QtTest

// The test case of the live control documents: one bus with a DT6 gear of
// DALI 2 at short address 3, a DT8 gear with every colour kind at 5 and a
// DT6 gear of DALI 3 at 7 in group 2, opened and discovered before each test
// function.
ShellTestCase {
    id: liveCase

    // Target tree rows: the bus (its broadcast), then its gears.
    readonly property var busRows: [0]
    readonly property var dt6Rows: [0, 0, 0]
    readonly property var dt8Rows: [0, 0, 1]
    // xy, colour temperature, 3 primaries, 4 RGBWAF channels.
    readonly property int allColourFeatures: 0x01 | 0x02 | (3 << 2) | (4 << 5)

    property string pathUid: ""

    function init() {
        failOnWarning(/.?/)
        shellRig.reset()
        tryCompare(libFrlk.deviceListModel, "size", 0, 10000)
        pathUid = shellRig.plugGears(9501, [{ address: 3, types: [6] },
                                  { address: 5, types: [8], colourFeatures: allColourFeatures },
                                  { address: 7, types: [6], groups: 1 << 2, version: 12 }])
        verify(shellRig.openAndDiscover())
        verify(shellRig.drainBus())
        shellRig.clearConsole()
        shellRig.clearFrames()
    }

    function cleanup() {
        shellRig.holdBus(pathUid, 0, false)
        shellRig.setBusPowered(true)
        shellRig.clearSelection()
        shellRig.drainBus()
    }

    // The broadcast target of the bus.
    function broadcastTarget() {
        verify(shellRig.selectNode(busRows))
        const target = targetManager.currentTarget
        verify(target !== null)
        shellRig.clearSelection()
        return target
    }

    // Group 2 of the bus, found among the bus's targets.
    function groupTarget() {
        for (let folder = 0; folder < 3; ++folder) {
            for (let row = 0; row < 16; ++row) {
                if (!shellRig.selectNode([0, folder, row]))
                    break
                const group = targetManager.currentGroup
                if (group !== null && group !== undefined) {
                    shellRig.clearSelection()
                    return group
                }
            }
        }
        shellRig.clearSelection()
        fail("no group on the bus")
        return null
    }

    // The frames the bus carried since the last clearFrames, once its jobs ran.
    function busFrames() {
        verify(shellRig.drainBus())
        return shellRig.frames()
    }

    function makeShown(component, properties) {
        const item = createTemporaryObject(component, liveCase, properties)
        verify(item)
        waitForFrame(item)
        return item
    }

    // Turns the mouse wheel over a closed combo box, one notch at a time,
    // until it shows that entry.
    function chooseByWheel(combo, text) {
        const wanted = combo.find(text)
        verify(wanted >= 0, text)
        for (let turns = 0; combo.currentIndex !== wanted && turns <= combo.count; ++turns)
            mouseWheel(combo, combo.width / 2, combo.height / 2, 0, combo.currentIndex < wanted ? -120 : 120)
        compare(combo.currentText, text)
    }

    function clickNamed(parentItem, name) {
        const item = findNamed(parentItem, name)
        verify(item, name)
        verify(item.visible, name + " visible")
        mouseClick(item)
        return item
    }
}
