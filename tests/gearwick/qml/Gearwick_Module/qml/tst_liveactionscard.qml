import QtQuick
import QtTest
import Gearwick_Module

// The "Live Actions" card over the simulated bus: the frames each control
// sends to a gear, a group and the broadcast, the continuous commands by
// DALI version, the DAPC inputs and the scene grid's columns.
LiveTestCase {
    id: testCase
    name: "LiveActionsCard"
    width: 1100
    height: 700

    Component {
        id: cardComponent
        GW_LiveActionsCard { width: 1000 }
    }

    function makeCard(target) {
        return makeShown(cardComponent, { daliTarget: target })
    }

    function sendsOf(card, name) {
        shellRig.clearFrames()
        clickNamed(card, name)
        return busFrames()
    }

    // Short address 3: command byte 07, level byte 06.
    function test_gearFrames_data() {
        return [
            { tag: "OFF", button: "offButton", frames: ["0700"] },
            { tag: "MIN", button: "minButton", frames: ["0706"] },
            { tag: "MAX", button: "maxButton", frames: ["0705"] },
            { tag: "DAPC with fade", button: "dapcPlayButton", frames: ["0600"] },
            { tag: "DAPC quick", button: "dapcPlayInstantButton", frames: ["0709", "0600"] },
            { tag: "step down and off", button: "stepDownButton", frames: ["0707"] },
            { tag: "on and step up", button: "stepUpButton", frames: ["0708"] },
            { tag: "step down", button: "stepDownButton", noOff: true, frames: ["0704"] },
            { tag: "step up", button: "stepUpButton", noOff: true, frames: ["0703"] },
            { tag: "down", button: "downButton", frames: ["0702"] },
            { tag: "up", button: "upButton", frames: ["0701"] },
            { tag: "scene 0", button: "sceneButton0", frames: ["0710"] },
            { tag: "scene 15", button: "sceneButton15", frames: ["071F"] },
            { tag: "stop fade", button: "stopFadeButton", frames: ["06FF"] },
            { tag: "last active level", button: "lastActiveLevelButton", frames: ["070A"] }
        ]
    }
    function test_gearFrames(data) {
        const card = makeCard(shellRig.gearAt(3))
        if (data.noOff)
            clickNamed(card, "stepIncludeOffCheckBox")
        compare(sendsOf(card, data.button), data.frames)
        compare(ConsoleManager.allLogs.length, 0)
    }

    function test_noTargetSendsNothing() {
        const card = makeCard(null)
        const names = ["offButton", "minButton", "maxButton", "dapcPlayButton", "dapcPlayInstantButton",
                       "stepDownButton", "stepUpButton", "downButton", "upButton", "sceneButton15",
                       "stopFadeButton", "lastActiveLevelButton"]
        shellRig.clearFrames()
        for (const name of names)
            clickNamed(card, name)
        compare(busFrames(), [])
        compare(ConsoleManager.allLogs.length, 0)
        const box = findNamed(card, "upDownContinuousCheckBox")
        verify(!box.enabled)
        verify(!box.checked)
    }

    // Continuous DOWN / UP: a DALI 3 gear, group 2 (byte 85) and the
    // broadcast (FF); the DALI 2 gear cannot.
    function test_continuous_data() {
        return [
            { tag: "DALI 2 gear", target: "gear3", available: false, down: ["0702"], up: ["0701"] },
            { tag: "DALI 3 gear", target: "gear7", available: true, down: ["0F0C"], up: ["0F0B"] },
            { tag: "group", target: "group", available: true, down: ["850C"], up: ["850B"] },
            { tag: "broadcast", target: "broadcast", available: true, down: ["FF0C"], up: ["FF0B"] }
        ]
    }
    function test_continuous(data) {
        const target = data.target === "gear3" ? shellRig.gearAt(3) : data.target === "gear7" ? shellRig.gearAt(7)
                     : data.target === "group" ? groupTarget() : broadcastTarget()
        const card = makeCard(target)
        const box = findNamed(card, "upDownContinuousCheckBox")
        compare(box.enabled, data.available)
        if (data.available)
            mouseClick(box)
        compare(box.checked, data.available)
        compare(sendsOf(card, "downButton"), data.down)
        compare(sendsOf(card, "upButton"), data.up)
    }

    function test_continuousFollowsTarget() {
        const group = groupTarget()
        const card = makeCard(group)
        const box = findNamed(card, "upDownContinuousCheckBox")
        mouseClick(box)
        verify(box.checked)
        card.daliTarget = broadcastTarget()
        verify(box.checked)
        card.daliTarget = shellRig.gearAt(3)
        verify(!box.enabled)
        verify(!box.checked)
        card.daliTarget = group
        verify(box.enabled)
        verify(!box.checked)
    }

    function test_dapcInputs() {
        const card = makeCard(shellRig.gearAt(3))
        const slider = findNamed(card, "dapcSlider")
        const spin = findNamed(card, "dapcSpinBox")
        // Drag the slider's handle to its right end.
        mousePress(slider, 2, slider.height / 2)
        mouseMove(slider, slider.width / 2, slider.height / 2)
        mouseMove(slider, slider.width + 20, slider.height / 2)
        mouseRelease(slider, slider.width + 20, slider.height / 2)
        compare(spin.value, 254)
        compare(sendsOf(card, "dapcPlayButton"), ["06FE"])
        // Typing a level moves the slider.
        spin.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(spin.value, 253)
        compare(slider.value, 253)
        compare(sendsOf(card, "dapcPlayInstantButton"), ["0709", "06FD"])
        // Stop fade ignores the inputs.
        compare(sendsOf(card, "stopFadeButton"), ["06FF"])
        compare(spin.value, 253)
    }

    // A level typed and sent without Enter: the button sends it and the
    // slider shows it (a click on a play button ends no edit).
    function test_typedLevelMovesTheSlider_data() {
        return [
            { tag: "play, no Enter", text: "128", enter: false, button: "dapcPlayButton", frames: ["0680"] },
            { tag: "quick play, no Enter", text: "77", enter: false, button: "dapcPlayInstantButton",
              frames: ["0709", "064D"] },
            { tag: "play after Enter", text: "200", enter: true, button: "dapcPlayButton", frames: ["06C8"] }
        ]
    }
    function test_typedLevelMovesTheSlider(data) {
        const card = makeCard(shellRig.gearAt(3))
        const slider = findNamed(card, "dapcSlider")
        const spin = findNamed(card, "dapcSpinBox")
        typeIntoSpinBox(spin, data.text, data.enter)
        compare(sendsOf(card, data.button), data.frames)
        compare(spin.value, Number(data.text))
        compare(slider.value, Number(data.text))
        // The slider dragged afterwards still leads the box.
        mousePress(slider, slider.width / 2, slider.height / 2)
        mouseMove(slider, 2, slider.height / 2)
        mouseRelease(slider, -20, slider.height / 2)
        compare(slider.value, 0)
        compare(spin.value, 0)
    }

    function test_sceneColumns_data() {
        return [
            { tag: "527 wide", width: 527, columns: 8 },
            { tag: "528 wide", width: 528, columns: 16 }
        ]
    }
    function test_sceneColumns(data) {
        const card = makeCard(shellRig.gearAt(3))
        const grid = findNamed(card, "sceneGrid")
        // The control area's width is the card's third-less-title row.
        const area = grid.parent
        const delta = data.width - area.width
        card.width = card.width + delta * 3 / 2
        tryCompare(area, "width", data.width)
        compare(grid.columns, data.columns)
        const b0 = findNamed(card, "sceneButton0")
        const b8 = findNamed(card, "sceneButton8")
        compare(b8.y > b0.y, data.columns === 8)
    }
}
