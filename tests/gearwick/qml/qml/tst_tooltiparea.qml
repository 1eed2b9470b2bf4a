import QtQuick
import QtQuick.Controls
import QtTest
import GearwickComponents

GearwickTestCase {
    id: testCase
    name: "ToolTipArea"

    Component {
        id: buttonWithArea
        Button {
            x: 100
            y: 100
            width: 120
            height: 40
            text: "Refresh"
            property alias area: area
            GlobalToolTipArea {
                id: area
                toolTip: "Refresh list of connected devices"
                toolTipManager: globalToolTipManager
            }
        }
    }
    Component {
        id: areaOnly
        Rectangle {
            width: 100
            height: 40
            property alias area: area
            GlobalToolTipArea {
                id: area
                toolTipManager: globalToolTipManager
            }
        }
    }
    Component {
        id: signalSpy
        SignalSpy {}
    }

    function cleanup() {
        mouseMove(testCase, 795, 595)
    }

    function test_uniqueId() {
        const ids = {}
        for (let i = 0; i < 20; ++i) {
            const holder = createTemporaryObject(areaOnly, testCase)
            const uid = holder.area.object_UID
            verify(/^UID_0\.[0-9a-z]+$/.test(uid), uid)
            verify(ids[uid] === undefined, uid)
            ids[uid] = true
            compare(holder.area.object_UID, uid)
        }
    }

    function test_enterAndLeave() {
        const button = createTemporaryObject(buttonWithArea, testCase)
        const changed = createTemporaryObject(signalSpy, testCase,
                                              { target: globalToolTipManager, signalName: "toolTipChanged" })
        mouseMove(button, 10, 10)
        compare(globalToolTipManager.toolTip, "Refresh list of connected devices")
        compare(changed.count, 1)
        mouseMove(testCase, 5, 5)
        compare(globalToolTipManager.toolTip, "")
        compare(changed.count, 2)
        // The manager outlives the spy: the spy lets go of it first.
        changed.target = null
    }

    function test_clicksReachTheButton() {
        const button = createTemporaryObject(buttonWithArea, testCase)
        const clicked = createTemporaryObject(signalSpy, testCase, { target: button, signalName: "clicked" })
        waitForFrame(button)
        mouseClick(button)
        compare(clicked.count, 1)
        mouseDoubleClickSequence(button)
        compare(clicked.count, 3)
    }

    Component {
        id: listWithAreas
        ListView {
            width: 200
            height: 100
            clip: true
            model: 30
            delegate: Rectangle {
                required property int index
                width: 200
                height: 20
                GlobalToolTipArea {
                    toolTip: "Row " + parent.index
                    toolTipManager: globalToolTipManager
                }
            }
        }
    }

    function test_wheelScrolls() {
        const list = createTemporaryObject(listWithAreas, testCase)
        waitForFrame(list)
        mouseMove(list, 50, 50)
        compare(globalToolTipManager.toolTip, "Row 2")
        mouseWheel(list, 50, 50, 0, -120)
        tryVerify(() => list.contentY > 0)
    }

    function test_withoutManager() {
        const holder = createTemporaryObject(areaOnly, testCase, { x: 300, y: 300 })
        holder.area.toolTipManager = null
        holder.area.toolTip = "Not shown"
        mouseMove(holder, 10, 10)
        compare(globalToolTipManager.toolTip, "")
        mouseMove(testCase, 5, 5)
        holder.area.toolTipManager = undefined
        mouseMove(holder, 10, 10)
        compare(globalToolTipManager.toolTip, "")
    }

    // A stays registered (clearOnExit false) while B is entered and left.
    function test_stacked() {
        const first = createTemporaryObject(areaOnly, testCase, { x: 10, y: 300 })
        const second = createTemporaryObject(areaOnly, testCase, { x: 200, y: 300 })
        first.area.toolTip = "First"
        first.area.clearOnExit = false
        second.area.toolTip = "Second"
        mouseMove(first, 10, 10)
        compare(globalToolTipManager.toolTip, "First")
        mouseMove(second, 10, 10)
        compare(globalToolTipManager.toolTip, "Second")
        mouseMove(testCase, 5, 5)
        compare(globalToolTipManager.toolTip, "First")
        first.area.toolTip = "Changed inside"
        compare(globalToolTipManager.toolTip, "First")
        first.destroy()
        tryCompare(globalToolTipManager, "toolTip", "")
    }

    // An area that goes away under the pointer takes its text with it.
    function test_destroyedWhileHovered() {
        const holder = createTemporaryObject(areaOnly, testCase, { x: 300, y: 300 })
        holder.area.toolTip = "Gear 12"
        mouseMove(holder, 10, 10)
        compare(globalToolTipManager.toolTip, "Gear 12")
        holder.destroy()
        tryCompare(globalToolTipManager, "toolTip", "")
    }
}
