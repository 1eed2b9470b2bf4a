import QtQuick
import QtTest
import DaliColorComponents
import Gearwick_Module

// The "Colour change" card over the simulated bus: the modes offered by
// target, the frames of a played colour in each mode and of the steps, and
// the check moving to no colour when a mode goes away.
LiveTestCase {
    id: testCase
    name: "LiveColourChangeCard"
    width: 1100
    height: 800

    Component {
        id: cardComponent
        GW_LiveColourChangeCard { width: 1000 }
    }

    function makeCard(target) {
        return makeShown(cardComponent, { daliTarget: target })
    }

    function radio(card, index) {
        return findNamed(card, "colourModeRadio" + index)
    }

    function play(card, name) {
        shellRig.clearFrames()
        clickNamed(card, name)
        return busFrames()
    }

    function setColours(card) {
        card.pState.cctColor.mirekValue = 250
        card.pState.xyColor.xBinary = 0x1234
        card.pState.xyColor.yBinary = 0x5678
        card.pState.rgbwafColor.red = 10
        card.pState.rgbwafColor.green = 255
        card.pState.rgbwafColor.blue = 3
        card.pState.rgbwafColor.whiteIgnored = true
    }

    // Gear 5 (short address 5: command byte 0B); DTR0 A3, DTR1 C3, DTR2 C5,
    // ENABLE DEVICE TYPE 8 C108, ENABLE DAPC SEQUENCE 0B09, ACTIVATE 0BE2.
    function test_playFrames_data() {
        const activate = ["C108", "0BE2"]
        const primaries = []
        for (let n = 0; n < 6; ++n)
            primaries.push("A300", "C300", "C50" + n, "C108", "0BEA")
        const rows = [
            { mode: "CCT", radio: 1, sets: ["A3FA", "C300", "C108", "0BE7"] },
            { mode: "RGBWAF", radio: 2, sets: ["A30A", "C3FE", "C503", "C108", "0BEB",
                                               "A3FF", "C300", "C500", "C108", "0BEC"] },
            { mode: "xy", radio: 3, sets: ["A334", "C312", "C108", "0BE0", "A378", "C356", "C108", "0BE1"] },
            { mode: "primary N", radio: 4, sets: primaries },
            { mode: "no colour", radio: 0, sets: ["A3FF", "C3FF", "C108", "0BE7"] }
        ]
        const table = []
        for (const row of rows) {
            table.push({ tag: row.mode + " with fade", radio: row.radio, button: "colourPlayButton",
                         frames: row.sets.concat(activate) })
            table.push({ tag: row.mode + " quick", radio: row.radio, button: "colourPlayInstantButton",
                         frames: row.sets.concat(["0B09"], activate) })
        }
        return table
    }
    function test_playFrames(data) {
        const card = makeCard(shellRig.gearAt(5))
        setColours(card)
        if (data.radio === 0)
            radio(card, 0).checked = true
        else
            mouseClick(radio(card, data.radio))
        verify(radio(card, data.radio).checked)
        compare(play(card, data.button), data.frames)
        compare(ConsoleManager.allLogs.length, 0)
    }

    // A number typed into a panel and not confirmed: Play, which takes no
    // keys, sends what the field shows.
    function test_typedColourWithoutEnter_data() {
        const activate = ["C108", "0BE2"]
        const primaries = ["A32C", "C301", "C500", "C108", "0BEA"]
        for (let n = 1; n < 6; ++n)
            primaries.push("A300", "C300", "C50" + n, "C108", "0BEA")
        return [
            { tag: "mirek", radio: 1, field: ["mirekSpinBox"], text: "250",
              frames: ["A3FA", "C300", "C108", "0BE7"].concat(activate) },
            { tag: "kelvin", radio: 1, field: ["kelvinSpinBox"], text: "2500",
              frames: ["A390", "C301", "C108", "0BE7"].concat(activate) },
            { tag: "primary 0", radio: 4, field: ["channel0Row", "spinBox"], text: "300",
              frames: primaries.concat(activate) }
        ]
    }
    function test_typedColourWithoutEnter(data) {
        const card = makeCard(shellRig.gearAt(5))
        mouseClick(radio(card, data.radio))
        let field = card
        for (const name of data.field)
            field = findNamed(field, name)
        verify(field, data.field.join("/"))
        typeIntoSpinBox(field, data.text, false)
        compare(play(card, "colourPlayButton"), data.frames)
    }

    function test_stepFrames_data() {
        return [
            { tag: "cooler", radio: 1, button: "stepCoolerButton", frames: ["C108", "0BE8"] },
            { tag: "warmer", radio: 1, button: "stepWarmerButton", frames: ["C108", "0BE9"] },
            { tag: "x down", radio: 3, button: "xStepDownButton", frames: ["C108", "0BE4"] },
            { tag: "x up", radio: 3, button: "xStepUpButton", frames: ["C108", "0BE3"] },
            { tag: "y down", radio: 3, button: "yStepDownButton", frames: ["C108", "0BE6"] },
            { tag: "y up", radio: 3, button: "yStepUpButton", frames: ["C108", "0BE5"] }
        ]
    }
    function test_stepFrames(data) {
        const card = makeCard(shellRig.gearAt(5))
        mouseClick(radio(card, data.radio))
        compare(play(card, data.button), data.frames)
    }

    function test_startState() {
        const card = makeCard(null)
        compare(findNamed(card, "colorEditorStackLayout").currentIndex, -1)
        compare(String(findNamed(card, "colorRenderPreview").color), String(Qt.color("grey")))
        for (let i = 0; i < 5; ++i)
            verify(!radio(card, i).checked)
        verify(findNamed(card, "noExtraCommandsText").visible)
        shellRig.clearFrames()
        mouseClick(findNamed(card, "colourPlayButton"))
        mouseClick(findNamed(card, "colourPlayInstantButton"))
        compare(busFrames(), [])
    }

    // Every kind for a group and the broadcast, with the hint.
    function test_modesByTarget_data() {
        return [
            { tag: "DT8 gear", target: "gear5", enabled: [true, true, true, true], hint: false },
            { tag: "group", target: "group", enabled: [true, true, true, true], hint: true },
            { tag: "broadcast", target: "broadcast", enabled: [true, true, true, true], hint: true }
        ]
    }
    function test_modesByTarget(data) {
        const target = data.target === "gear5" ? shellRig.gearAt(5)
                     : data.target === "group" ? groupTarget() : broadcastTarget()
        const card = makeCard(target)
        verify(!findNamed(radio(card, 0), "colourModeRadio0").parent.visible)
        for (let i = 1; i <= 4; ++i) {
            compare(radio(card, i).enabled, data.enabled[i - 1])
            verify(radio(card, i).parent.visible)
        }
        compare(findNamed(card, "groupHint").visible, data.hint)
    }

    function test_modeLostGoesToNoColour() {
        const card = makeCard(shellRig.gearAt(5))
        mouseClick(radio(card, 1))
        compare(card.currentColorMode, DaliColor.CM_CCT)
        verify(findNamed(card, "colour_cct_extraCommands").visible)
        // The gear without colour control offers no kind: none stays enabled
        // but the hidden no-colour one.
        card.daliTarget = shellRig.gearAt(3)
        verify(radio(card, 0).checked)
        for (let i = 1; i <= 4; ++i)
            verify(!radio(card, i).checked)
        compare(card.currentColorMode, DaliColor.CM_NO_COLOR)
        compare(findNamed(card, "colorEditorStackLayout").currentIndex, 0)
        // The colours stay with the card.
        card.daliTarget = shellRig.gearAt(5)
        mouseClick(radio(card, 1))
        compare(card.pState.newColor.mirekValue, card.pState.cctColor.mirekValue)
    }

    function test_disabledCardDropsTheCheck() {
        const card = makeCard(shellRig.gearAt(5))
        mouseClick(radio(card, 3))
        card.enabled = false
        for (let i = 0; i <= 4; ++i)
            verify(!radio(card, i).checked)
        compare(card.currentColorMode, DaliColor.CM_XY)
        compare(findNamed(card, "colorEditorStackLayout").currentIndex, 3)
        card.enabled = true
        for (let i = 0; i <= 4; ++i)
            verify(!radio(card, i).checked)
    }

    function test_equalButtonWidths() {
        const card = makeCard(shellRig.gearAt(5))
        mouseClick(radio(card, 1))
        const cooler = findNamed(card, "stepCoolerButton")
        const warmer = findNamed(card, "stepWarmerButton")
        compare(cooler.width, warmer.width)
        compare(cooler.width, Math.ceil(Math.max(cooler.implicitWidth, warmer.implicitWidth)))
        mouseClick(radio(card, 3))
        verify(!findNamed(card, "noExtraCommandsText").visible)
        const names = ["xStepDownButton", "xStepUpButton", "yStepDownButton", "yStepUpButton"]
        let widest = 0
        for (const n of names)
            widest = Math.max(widest, Math.ceil(findNamed(card, n).implicitWidth))
        for (const n of names)
            compare(findNamed(card, n).width, widest)
    }

    function test_previewFollowsEdits() {
        const card = makeCard(shellRig.gearAt(5))
        mouseClick(radio(card, 1))
        const preview = findNamed(card, "colorRenderPreview")
        // The bar keeps its height; the panel takes the rest of the box.
        compare(findNamed(card, "colorValidationBar").height, 20)
        compare(String(preview.color), String(card.pState.cctColor.render))
        card.pState.cctColor.mirekValue = 153
        compare(String(preview.color), String(card.pState.cctColor.render))
        mouseClick(radio(card, 4))
        compare(String(preview.color), String(Qt.color("grey")))
    }
}
