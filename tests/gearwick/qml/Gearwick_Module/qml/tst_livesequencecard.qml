import QtQuick
import QtTest
import Gearwick_Module

// The "Commands Sequence" card over the simulated bus: a sequence built by
// clicks, reordered by a real drag, played with its skipped lines and
// console lines, single lines sent, and edits while a play waits on the bus.
LiveTestCase {
    id: testCase
    name: "LiveCommandSequenceCard"
    width: 1100
    height: 900

    Component {
        id: cardComponent
        GW_LiveCommandSequenceCard { width: 1000 }
    }

    function makeCard(target) {
        return makeShown(cardComponent, { daliTarget: target })
    }

    // Adds one line through the selector: the command chosen, the value
    // typed, the plus button clicked.
    function addLine(card, command, value) {
        const box = findNamed(card, "commandSelectorCommandComboBox")
        const index = box.find(command)
        verify(index >= 0, command)
        box.currentIndex = index
        findNamed(card, "commandSelectorValueSpinBox").value = value
        clickNamed(card, "addCommandButton")
    }

    function rows(card) {
        const list = findNamed(card, "sequenceListView")
        // The view makes its rows at its next layout.
        tryVerify(() => list.count === 0 || (list.itemAtIndex(list.count - 1) !== null
                                             && list.height === Math.min(540, list.count * 30)))
        waitForFrame(list)
        const found = []
        for (let i = 0; i < list.count; ++i)
            found.push(list.itemAtIndex(i))
        return found
    }

    function names(target) {
        const model = target.sequenceListModel
        const out = []
        for (let i = 0; i < model.size; ++i)
            out.push(model.get(i).commandName + "(" + model.get(i).value + ")")
        return out
    }

    function playFrames(card) {
        shellRig.clearFrames()
        clickNamed(card, "playSequenceButton")
        return busFrames()
    }

    function test_noTarget() {
        const card = makeCard(null)
        verify(!findNamed(card, "sequenceListView").visible)
        verify(!findNamed(card, "sequenceEmptyLabel").visible)
        compare(findNamed(card, "commandCountLabel").text, "No commands")
        verify(!findNamed(card, "playSequenceButton").enabled)
        compare(findNamed(card, "commandSelectorCommandComboBox").count, 0)
        verify(findNamed(card, "sequenceHeadersRow").visible)
    }

    function test_buildAndPlay() {
        const gear = shellRig.gearAt(5)
        const card = makeCard(gear)
        verify(findNamed(card, "sequenceEmptyLabel").visible)
        compare(findNamed(card, "commandCountLabel").text, "Command count : 0")
        verify(!findNamed(card, "playSequenceButton").enabled)
        addLine(card, "RECALL_MAX_LEVEL", 0)
        addLine(card, "DAPC", 100)
        addLine(card, "OFF", 10)
        compare(names(gear), ["RECALL_MAX_LEVEL(0)", "DAPC(100)", "OFF(10)"])
        compare(findNamed(card, "commandCountLabel").text, "Command count : 3")
        verify(!findNamed(card, "sequenceEmptyLabel").visible)
        const lines = rows(card)
        compare(findNamed(lines[2], "sequenceIndexLabel").text, "3")
        // The level shows its value; OFF and RECALL_MAX_LEVEL take none and show none.
        verify(findNamed(lines[1], "sequenceCommandValueSpinBox").visible)
        compare(findNamed(lines[1], "sequenceCommandValueHex").text, " 0x64")
        for (const line of [lines[0], lines[2]]) {
            verify(!findNamed(line, "sequenceCommandValueSpinBox").visible)
            verify(!findNamed(line, "sequenceCommandValueHex").visible)
        }
        if (gearSettingsShotPath !== "")
            grabImage(card).save(gearSettingsShotPath.replace(/\.png$/, "") + "-sequence-lines.png")
        verify(!findNamed(lines[2], "sequenceListViewSeparator").visible)
        verify(findNamed(lines[1], "sequenceListViewSeparator").visible)
        // The OFF line is switched off: skipped, and said so.
        mouseClick(findNamed(lines[2], "sequenceCommandEnabledCheckBox"))
        verify(!gear.sequenceListModel.get(2).enabled)
        compare(playFrames(card), ["0B05", "0A64"])
        tryVerify(() => consoleBodies().length === 4)
        const prefix = "[BUS 1][" + gear.name + "] "
        // A command without value names none.
        compare(consoleBodies(), [prefix + "Send command sequence :", prefix + "0 - RECALL_MAX_LEVEL",
                                  prefix + "1 - DAPC(100)", prefix + "2 - skipped"])
        // A line switched off still goes out alone.
        shellRig.clearFrames()
        mouseClick(findNamed(lines[2], "sequenceCommandPlayButton"))
        compare(busFrames(), ["0B00"])
        // Two plays queue two whole sends.
        shellRig.clearFrames()
        clickNamed(card, "playSequenceButton")
        clickNamed(card, "playSequenceButton")
        compare(busFrames(), ["0B05", "0A64", "0B05", "0A64"])
    }

    // The selector's value (label, box and echo) shows only for a command
    // that takes one, chosen with the wheel as a user does.
    function test_selectorValueOnlyWhereTaken_data() {
        return [
            { tag: "scene recall", command: "GO_TO_SCENE_3", shown: false },
            { tag: "OFF", command: "OFF", shown: false },
            { tag: "level", command: "DAPC", shown: true },
            { tag: "configuration", command: "SET_MAX_LEVEL", shown: true },
            { tag: "colour", command: "SET_TEMPORARY_RGB_DIMLEVEL (DT8)", shown: true },
            { tag: "activate", command: "ACTIVATE (DT8)", shown: false }
        ]
    }
    function test_selectorValueOnlyWhereTaken(data) {
        const card = makeCard(shellRig.gearAt(5))
        const box = findNamed(card, "commandSelectorCommandComboBox")
        const spin = findNamed(card, "commandSelectorValueSpinBox")
        spin.value = 5
        // From a command of the other kind, so that the row must change.
        chooseByWheel(box, data.shown ? "OFF" : "DAPC")
        chooseByWheel(box, data.command)
        waitForFrame(card)
        for (const name of ["commandSelectorValueLabel", "commandSelectorValueSpinBox", "commandSelectorValueHex"])
            compare(findNamed(card, name).visible, data.shown, name)
        if (gearSettingsShotPath !== "")
            grabImage(card).save(gearSettingsShotPath.replace(/\.png$/, "") + "-selector-" + data.tag.replace(/ /g, "-") + ".png")
        // The line takes the command; a value only where it has one.
        clickNamed(card, "addCommandButton")
        compare(names(shellRig.gearAt(5)), [data.command + "(" + 5 + ")"])
        compare(findNamed(rows(card)[0], "sequenceCommandValueSpinBox").visible, data.shown)
    }

    function test_dragReorders() {
        const gear = shellRig.gearAt(5)
        const card = makeCard(gear)
        addLine(card, "RECALL_MAX_LEVEL", 1)
        addLine(card, "DAPC", 2)
        addLine(card, "OFF", 3)
        const list = findNamed(card, "sequenceListView")
        waitForFrame(list)
        const moved = createTemporaryObject(spyComponent, testCase,
                                            { target: gear.sequenceListModel, signalName: "rowsMoved" })
        const handle = findNamed(rows(card)[0], "dragAndDropHandle")
        const rect = findNamed(rows(card)[0], "sequenceCommandItem")
        const handleArea = findNamed(rows(card)[0], "dragHandleArea")
        const shadow = findNamed(rows(card)[0], "dragShadow")
        verify(!shadow.enabled)
        compare(shadow.opacity, 0)
        // The handle moves with the row: the pointer is placed on the list.
        const start = handle.mapToItem(list, 10, 10)
        mousePress(list, start.x, start.y)
        verify(shadow.enabled)
        tryCompare(shadow, "opacity", 0.5)
        // Down by one row and a half, in small steps.
        // While pressed the row floats over the list.
        verify(rect.parent === list)
        verify(rect.Drag.active)
        for (let dy = 2; dy <= 45; dy += 3)
            mouseMove(list, start.x, start.y + dy, -1, Qt.LeftButton)
        verify(handleArea.drag.active)
        // The drop areas hear of the move from the event loop.
        tryVerify(() => names(gear)[0] === "DAPC(2)")
        compare(names(gear), ["DAPC(2)", "RECALL_MAX_LEVEL(1)", "OFF(3)"])
        compare(moved.count, 1)
        mouseRelease(list, start.x, start.y + 45)
        tryCompare(shadow, "opacity", 0)
        verify(!shadow.enabled)
        compare(names(gear), ["DAPC(2)", "RECALL_MAX_LEVEL(1)", "OFF(3)"])
        compare(moved.count, 1)
        tryVerify(() => findNamed(rows(card)[0], "sequenceIndexLabel").text === "1"
                  && findNamed(rows(card)[1], "sequenceIndexLabel").text === "2")
        compare(playFrames(card), ["0A02", "0B05", "0B00"])
        // Press and release without a move changes nothing.
        const again = findNamed(rows(card)[1], "dragAndDropHandle")
        mousePress(again, 10, 10)
        mouseRelease(again, 10, 10)
        compare(moved.count, 1)
    }

    // The dragged line goes away mid-drag: the rows it passes move nothing.
    function test_dragOfRemovedLine() {
        const gear = shellRig.gearAt(5)
        const card = makeCard(gear)
        addLine(card, "RECALL_MAX_LEVEL", 1)
        addLine(card, "DAPC", 2)
        addLine(card, "OFF", 3)
        const list = findNamed(card, "sequenceListView")
        const handle = findNamed(rows(card)[0], "dragAndDropHandle")
        const start = handle.mapToItem(list, 10, 10)
        mousePress(list, start.x, start.y)
        mouseMove(list, start.x, start.y + 5, -1, Qt.LeftButton)
        gear.sequenceListModel.removeCommand(0)
        for (let dy = 8; dy <= 45; dy += 3)
            mouseMove(list, start.x, start.y + dy, -1, Qt.LeftButton)
        // Let the drop areas hear of every move, then end the drag.
        waitForFrame(list)
        mouseRelease(list, start.x, start.y + 45)
        waitForFrame(list)
        compare(names(gear), ["DAPC(2)", "OFF(3)"])
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_editsWhilePlayingChangeNothingSent() {
        const gear = shellRig.gearAt(5)
        const card = makeCard(gear)
        addLine(card, "RECALL_MAX_LEVEL", 0)
        addLine(card, "DAPC", 100)
        addLine(card, "OFF", 0)
        shellRig.clearFrames()
        shellRig.holdBus(pathUid, 0, true)
        clickNamed(card, "playSequenceButton")
        // Edit a value, change a command, remove a line, clear: the play
        // started with the lines as they were.
        findNamed(rows(card)[1], "sequenceCommandValueSpinBox").value = 7
        gear.sequenceListModel.get(0).commandName = "RECALL_MIN_LEVEL"
        mouseClick(findNamed(rows(card)[2], "sequenceCommandDeleteButton"))
        compare(gear.sequenceListModel.size, 2)
        clickNamed(card, "clearSequenceButton")
        compare(gear.sequenceListModel.size, 0)
        verify(findNamed(card, "sequenceEmptyLabel").visible)
        verify(!findNamed(card, "playSequenceButton").enabled)
        shellRig.holdBus(pathUid, 0, false)
        compare(busFrames(), ["0B05", "0A64", "0B00"])
    }

    function test_rowEdits() {
        const gear = shellRig.gearAt(5)
        const card = makeCard(gear)
        addLine(card, "RECALL_MAX_LEVEL", 5)
        addLine(card, "DAPC", 100)
        const line = rows(card)[0]
        const box = findNamed(line, "sequenceCommandComboBox")
        compare(box.currentText, "RECALL_MAX_LEVEL")
        compare(findNamed(line, "sequenceCommandCodeLabel").text, " 0x05")
        // The user's choice changes the command, value and check stay.
        box.currentIndex = box.find("RECALL_MIN_LEVEL")
        box.activated(box.currentIndex)
        compare(gear.sequenceListModel.get(0).commandName, "RECALL_MIN_LEVEL")
        compare(findNamed(line, "sequenceCommandCodeLabel").text, " 0x06")
        compare(gear.sequenceListModel.get(0).value, 5)
        // A name the catalogue lacks leaves the line as it was.
        gear.sequenceListModel.get(0).commandName = "NO SUCH COMMAND"
        compare(gear.sequenceListModel.get(0).commandName, "RECALL_MIN_LEVEL")
        // The line's changes reach the row.
        gear.sequenceListModel.get(0).value = 9
        compare(findNamed(line, "sequenceCommandValueSpinBox").value, 9)
        gear.sequenceListModel.get(0).enabled = false
        verify(!findNamed(line, "sequenceCommandEnabledCheckBox").checked)
        // Duplicate appends a copy at the end.
        mouseClick(findNamed(line, "sequenceCommandDuplicateButton"))
        compare(names(gear), ["RECALL_MIN_LEVEL(9)", "DAPC(100)", "RECALL_MIN_LEVEL(9)"])
        verify(!gear.sequenceListModel.get(2).enabled)
    }

    function test_sequenceStaysWithItsTarget() {
        const card = makeCard(shellRig.gearAt(5))
        addLine(card, "DAPC", 100)
        card.daliTarget = shellRig.gearAt(3)
        compare(findNamed(card, "commandCountLabel").text, "Command count : 0")
        addLine(card, "OFF", 0)
        card.daliTarget = shellRig.gearAt(5)
        compare(names(shellRig.gearAt(5)), ["DAPC(100)"])
        compare(findNamed(rows(card)[0], "sequenceCommandComboBox").currentText, "DAPC")
        compare(names(shellRig.gearAt(3)), ["OFF(0)"])
    }

    function test_listHeight_data() {
        return [
            { tag: "18 lines", lines: 18, height: 540, scrolls: false },
            { tag: "19 lines", lines: 19, height: 540, scrolls: true }
        ]
    }
    function test_listHeight(data) {
        const gear = shellRig.gearAt(5)
        const card = makeCard(gear)
        for (let i = 0; i < data.lines; ++i)
            gear.sequenceListModel.addCommand("OFF", i)
        const list = findNamed(card, "sequenceListView")
        tryCompare(list, "height", data.height)
        compare(findNamed(card, "sequenceScrollBar").visible, data.scrolls)
    }

    // The target's own DT6 command for a DT6 gear.
    function test_dt6CommandOnDt6Gear() {
        const gear = shellRig.gearAt(3)
        const card = makeCard(gear)
        addLine(card, "SELECT_DIMMING_CURVE (DT6)", 1)
        compare(gear.sequenceListModel.get(0).appExtTargetType, 1)
        shellRig.clearFrames()
        mouseClick(findNamed(rows(card)[0], "sequenceCommandPlayButton"))
        // The curve into DTR0, ENABLE DEVICE TYPE 6, then the configuration
        // command twice.
        compare(busFrames(), ["A301", "C106", "07E3", "07E3"])
        compare(shellRig.simGear(3).dimmingCurve, 1)
    }

    function test_refusedSingleLineIsLogged() {
        const card = makeCard(shellRig.gearAt(5))
        addLine(card, "OFF", 0)
        shellRig.setBusPowered(false)
        mouseClick(findNamed(rows(card)[0], "sequenceCommandPlayButton"))
        verify(shellRig.drainBus())
        tryVerify(() => consoleBodies().some(line => line.startsWith("Failed to send OFF")))
    }
}
