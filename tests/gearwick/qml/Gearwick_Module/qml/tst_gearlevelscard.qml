import QtQuick
import QtTest
import DaliColorComponents
import Gearwick_Module

// The "Levels" card over the simulated DT6 and DT8 gear: staged values and
// their marks, the cross-bounded minimum and maximum, the reaction levels
// and MASK, the echoes, and every Save, Restore factory and play as the
// frames on the bus and the gear's memory read back.
GearSettingsTestCase {
    id: testCase
    name: "GearLevelsCard"
    width: 900
    height: 700

    Component {
        id: cardComponent
        GW_GearLevelsSettingsCard { width: 900 }
    }
    Component {
        id: cctComponent
        DaliColorCct { }
    }
    Component {
        id: primaryComponent
        DaliColorPrimaryN { }
    }

    function gearAt(address) { return shellRig.gearAt(address) }

    function makeCard(address) {
        return makeShown(cardComponent, { gearTarget: gearAt(address) })
    }

    function spin(card, lineName) {
        const line = findNamed(card, lineName)
        return lineName === "minLine" || lineName === "maxLine" ? line.spinBox : findNamed(line, "levelSpinBox")
    }

    // Types a number into a spin box and confirms it, as a user does.
    function typeInto(spinBox, value) {
        mouseClick(spinBox, 10, spinBox.height / 2)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (const digit of String(value))
            keyClick(digit)
        keyClick(Qt.Key_Return)
    }

    function test_firstGearFillsEveryLine() {
        const card = makeCard(3)
        compare(findNamed(card, "physicalMinText").text, "1")
        compare(findNamed(card, "physicalMinHexadecimal").text, " 0x01")
        compare(spin(card, "minLine").value, 1)
        compare(spin(card, "maxLine").value, 254)
        compare(spin(card, "powerOnLine").value, 254)
        compare(spin(card, "systemFailureLine").value, 254)
        verify(findNamed(findNamed(card, "powerOnLine"), "enableCheckBox").checked)
        compare(findNamed(findNamed(card, "powerOnLine"), "levelEcho").text, " 0xfe")
        // DT6 gear: no colour swatch, tool tips without colour.
        verify(!findNamed(findNamed(card, "powerOnLine"), "colorSwatch").visible)
        compare(findNamed(findNamed(card, "powerOnLine"), "playToolTip").toolTip, "Test configured level (quick fade)")
        const colourCard = makeCard(5)
        verify(findNamed(findNamed(colourCard, "powerOnLine"), "colorSwatch").visible)
        compare(findNamed(findNamed(colourCard, "systemFailureLine"), "playToolTip").toolTip,
                "Test configured level and color (quick fade)")
        for (const name of ["minLine", "maxLine", "powerOnLine", "systemFailureLine"])
            verify(!spin(card, name).contentModified, name)
    }

    function test_crossBoundedRanges_data() {
        return [
            { tag: "max 200", field: "maxLevelUi", value: 200, minRange: [1, 200], maxRange: [1, 254] },
            { tag: "min 40", field: "minLevelUi", value: 40, minRange: [1, 254], maxRange: [40, 254] },
            { tag: "max 254 stays the top", field: "maxLevelUi", value: 254, minRange: [1, 254], maxRange: [1, 254] }
        ]
    }
    function test_crossBoundedRanges(data) {
        const card = makeCard(3)
        card.levelsModel[data.field] = data.value
        compare([spin(card, "minLine").from, spin(card, "minLine").to], data.minRange)
        compare([spin(card, "maxLine").from, spin(card, "maxLine").to], data.maxRange)
        compare([spin(card, "powerOnLine").from, spin(card, "powerOnLine").to],
                [card.levelsModel.minLevelUi, card.levelsModel.maxLevelUi])
    }

    function test_reactionLevelFollowsTheRange() {
        const card = makeCard(3)
        const model = card.levelsModel
        model.powerOnLevelUi = 20
        compare(spin(card, "powerOnLine").value, 20)
        model.minLevelUi = 40
        compare(model.powerOnLevelUi, 40)
        compare(spin(card, "powerOnLine").value, 40)
        verify(spin(card, "powerOnLine").contentModified)
        verify(findNamed(findNamed(card, "powerOnLine"), "enableCheckBox").modified)
        // MASK is never touched by the range.
        model.systemFailureLevelUi = 255
        model.maxLevelUi = 100
        compare(model.systemFailureLevelUi, 255)
        compare(findNamed(findNamed(card, "systemFailureLine"), "levelEcho").text, "MASK (no reaction)")
        verify(!findNamed(findNamed(card, "systemFailureLine"), "levelSpinBox").visible)
        verify(!findNamed(findNamed(card, "systemFailureLine"), "playButton").visible)
    }

    function test_tickingMaskedPowerOn() {
        const card = makeCard(3)
        const line = findNamed(card, "powerOnLine")
        card.levelsModel.powerOnLevelUi = 255
        const box = findNamed(line, "enableCheckBox")
        verify(!box.checked)
        compare(findNamed(line, "levelEcho").text, "MASK (level at shutdown)")
        verify(!findNamed(line, "levelSpinBox").visible)
        mouseClick(box)
        compare(card.levelsModel.powerOnLevelUi, 254)
        verify(findNamed(line, "levelSpinBox").visible)
        compare(findNamed(line, "levelEcho").text, " 0xfe")
        // Back at the stored level: no mark.
        verify(!box.modified)
        mouseClick(box)
        compare(card.levelsModel.powerOnLevelUi, 255)
        verify(box.modified)
        verify(findNamed(line, "levelSpinBox").contentModified)
    }

    function test_stagedValuesLiveInTheGear() {
        const card = makeCard(3)
        typeInto(spin(card, "maxLine"), 180)
        compare(card.levelsModel.maxLevelUi, 180)
        verify(spin(card, "maxLine").contentModified)
        card.gearTarget = gearAt(5)
        tryCompare(spin(card, "maxLine"), "value", 254)
        verify(!spin(card, "maxLine").contentModified)
        compare(gearAt(3).levelsModel.maxLevelUi, 180)
        card.gearTarget = gearAt(3)
        tryCompare(spin(card, "maxLine"), "value", 180)
        verify(spin(card, "maxLine").contentModified)
        // Going to a gear whose maximum is lower than the shown minimum
        // wrote nothing into either gear.
        compare(gearAt(5).levelsModel.minLevelUi, 1)
    }

    // Each Save on the DT6 gear: the frames on the bus, then the gear's
    // memory and the card read back.
    function test_saveOnDt6_data() {
        return [
            // The reaction levels follow the lower maximum (they are ticked).
            { tag: "max 200", edits: { maxLevelUi: 200 },
              frames: ["A3C8", "072A", "072A", "07A1>C8", "A3C8", "072D", "072D", "07A3>C8",
                       "A3C8", "072C", "072C", "07A4>C8"],
              gear: { maxLevel: 200, powerOnLevel: 200, systemFailureLevel: 200 } },
            { tag: "min 30 and failure 90", edits: { minLevelUi: 30, systemFailureLevelUi: 90 },
              frames: ["A31E", "072B", "072B", "07A2>1E", "A35A", "072C", "072C", "07A4>5A"],
              gear: { minLevel: 30, systemFailureLevel: 90 } },
            { tag: "power on MASK", edits: { powerOnLevelUi: 255 },
              frames: ["A3FF", "072D", "072D", "07A3>FF"],
              gear: { powerOnLevel: 255 } }
        ]
    }
    function test_saveOnDt6(data) {
        const card = makeCard(3)
        for (const field in data.edits)
            card.levelsModel[field] = data.edits[field]
        shellRig.clearFrames()
        clickNamed(card, "saveButton")
        compare(busFrames(), data.frames)
        const memory = shellRig.simGear(3)
        for (const field in data.gear)
            compare(memory[field], data.gear[field], field)
        for (const field in data.edits)
            compare(card.levelsModel[field], data.edits[field], field)
        for (const name of ["minLine", "maxLine", "powerOnLine", "systemFailureLine"])
            verify(!spin(card, name).contentModified, name)
    }

    // A level typed and not confirmed: Save and the line's play button,
    // which take no keys, act on what the field shows.
    function test_typedWithoutEnter_data() {
        return [
            { tag: "min, Save", line: "minLine", text: "30", button: "saveButton", gear: { minLevel: 30 } },
            { tag: "max, Save", line: "maxLine", text: "180", button: "saveButton", gear: { maxLevel: 180 } },
            { tag: "min, play", line: "minLine", text: "30", button: "playButton", frames: ["0709", "061E"] },
            { tag: "max, play", line: "maxLine", text: "180", button: "playButton", frames: ["0709", "06B4"] }
        ]
    }
    function test_typedWithoutEnter(data) {
        const card = makeCard(3)
        typeIntoSpinBox(spin(card, data.line), data.text, false)
        shellRig.clearFrames()
        clickNamed(data.button === "saveButton" ? card : findNamed(card, data.line), data.button)
        const frames = busFrames()
        if (data.frames !== undefined)
            compare(frames, data.frames)
        const memory = shellRig.simGear(3)
        for (const field in data.gear)
            compare(memory[field], data.gear[field], field)
        compare(spin(card, data.line).value, Number(data.text))
    }

    function test_restoreFactory() {
        const card = makeCard(3)
        card.levelsModel.maxLevelUi = 150
        card.levelsModel.minLevelUi = 20
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        shellRig.clearFrames()
        shellRig.clearConsole()
        clickNamed(card, "restoreFactoryButton")
        compare(busFrames(), ["A301", "072B", "072B", "07A2>01", "A3FE", "072A", "072A", "07A1>FE",
                              "A3FF", "072D", "072D", "07A3>FF", "A3FE", "072C", "072C", "07A4>FE"])
        compare(shellRig.consoleLines().length, 4)
        const memory = shellRig.simGear(3)
        compare([memory.minLevel, memory.maxLevel, memory.powerOnLevel, memory.systemFailureLevel], [1, 254, 255, 254])
        compare(spin(card, "minLine").value, 1)
        compare(spin(card, "maxLine").value, 254)
        verify(!findNamed(findNamed(card, "powerOnLine"), "enableCheckBox").checked)
        compare(spin(card, "systemFailureLine").value, 254)
        for (const name of ["minLine", "maxLine", "powerOnLine", "systemFailureLine"])
            verify(!spin(card, name).contentModified, name)
    }

    function test_playButtons_data() {
        return [
            { tag: "physical minimum", line: "physicalMinLine", button: "physicalMinPlayButton", frames: ["0709", "0601"] },
            { tag: "max", line: "maxLine", button: "playButton", frames: ["0709", "06FE"] },
            { tag: "power on", line: "powerOnLine", button: "playButton", frames: ["0709", "06FE"] }
        ]
    }
    function test_playButtons(data) {
        const card = makeCard(3)
        shellRig.clearFrames()
        clickNamed(findNamed(card, data.line), data.button)
        compare(busFrames(), data.frames)
        // Nothing is stored.
        verify(!spin(card, "maxLine").contentModified)
    }

    // The DT8 gear: max level and the power-on colour saved, read again
    // from the bus and still shown.
    function test_colourGearSaveAndRefresh() {
        const card = makeCard(5)
        typeInto(spin(card, "maxLine"), 230)
        const swatch = findNamed(findNamed(card, "powerOnLine"), "colorSwatch")
        const warm = createTemporaryObject(cctComponent, testCase, { kelvinValue: 2700 })
        swatch.daliColor = warm
        swatch.daliColorModified()
        verify(card.levelsModel.powerOnLevelUiModified)
        verify(spin(card, "powerOnLine").contentModified)
        shellRig.clearFrames()
        clickNamed(card, "saveButton")
        // Max, then the temporary colour temperature (370 mirek) and the
        // power-on level that stores it, then the failure level the lower
        // maximum moved; each read back.
        compare(busFrames(), ["A3E6", "0B2A", "0B2A", "0BA1>E6",
                              "A372", "C301", "C108", "0BE7",
                              "A3E6", "0B2D", "0B2D", "0BA3>E6", "A3F0", "C108", "0BFA>20", "A3E2", "C108", "0BFA>01",
                              "0B98>72",
                              "A3E6", "0B2C", "0B2C", "0BA4>E6", "A3F0", "C108", "0BFA>FF"])
        const memory = shellRig.simGear(5)
        compare(memory.maxLevel, 230)
        compare(memory.powerOnColourType, 0x20)
        compare(memory.powerOnColourTc, Math.floor(1000000 / 2700))
        verify(!card.levelsModel.powerOnLevelUiModified)
        card.gearTarget.refreshGearInfos()
        verify(shellRig.drainBus())
        compare(spin(card, "maxLine").value, 230)
        compare(card.levelsModel.powerOnColorUi.colorMode, DaliColor.CM_CCT)
        compare(card.levelsModel.powerOnColorUi.mirekValue, Math.floor(1000000 / 2700))
        verify(!spin(card, "powerOnLine").contentModified)
    }

    // An RGBWAF colour stored on gear with three RGBWAF channels reads back
    // as stored: the gear reports the channels it lacks as "no change"
    // (255), which the swatch neither lists nor mixes into its preview, and
    // which the selector hands back as they came.
    function test_threeChannelColourReadsBackAsStored_data() {
        return [{ tag: "power on", line: "powerOnLine" }, { tag: "system failure", line: "systemFailureLine" }]
    }
    function test_threeChannelColourReadsBackAsStored(data) {
        openWith([{ address: 6, types: [8], colourFeatures: 3 << 5 }])
        const card = makeCard(6)
        const swatch = findNamed(findNamed(card, data.line), "colorSwatch")
        pickColourInSwatch(swatch, 2, [[["RSpinBox"], 10], [["GSpinBox"], 200], [["BSpinBox"], 30]])
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        card.gearTarget.refreshGearInfos()
        verify(shellRig.drainBus())
        tryCompare(findNamed(swatch, "colorValueText"), "text", "#0AC81E")
        verify(Qt.colorEqual(swatch.daliColor.render, "#0AC81E"), String(swatch.daliColor.render))
        verify(!spin(card, data.line).contentModified)
        // Taken again in the selector unchanged, it leaves nothing to save.
        pickColourInSwatch(swatch, 2, [])
        verify(!spin(card, data.line).contentModified)
        shellRig.clearFrames()
        clickNamed(card, "saveButton")
        compare(busFrames(), [])
    }

    // A primary-N colour stored on gear with three primaries reads back with
    // the levels picked: the selector's byte levels reach the gear at the
    // scale its stored colours are read with. The primaries the gear lacks
    // (reported as "no change") stay out of the swatch's text, and taking
    // the read colour again in the selector leaves nothing to save.
    function test_primariesReadBackAsStored_data() {
        return [{ tag: "power on", line: "powerOnLine", colour: "powerOnColorUi", levels: [100, 0, 40] },
                { tag: "system failure", line: "systemFailureLine", colour: "systemFailureColorUi",
                  levels: [100, 0, 40] },
                { tag: "power on, lowest levels", line: "powerOnLine", colour: "powerOnColorUi", levels: [0, 1, 128] },
                { tag: "system failure, highest levels", line: "systemFailureLine", colour: "systemFailureColorUi",
                  levels: [254, 128, 1] }]
    }
    function test_primariesReadBackAsStored(data) {
        openWith([{ address: 6, types: [8], colourFeatures: 3 << 2 }])
        const card = makeCard(6)
        const swatch = findNamed(findNamed(card, data.line), "colorSwatch")
        const fields = []
        for (let c = 0; c < 3; ++c)
            fields.push([["channel" + c + "Row", "spinBox"], data.levels[c]])
        pickColourInSwatch(swatch, 4, fields)
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        card.gearTarget.refreshGearInfos()
        verify(shellRig.drainBus())
        const read = card.levelsModel[data.colour]
        compare(read.colorMode, DaliColor.CM_PRIMARY_N)
        compare([read.getChannel(0), read.getChannel(1), read.getChannel(2)], data.levels)
        const text = data.levels.map((level) => level.toString(16).toUpperCase()).join(", ")
        tryCompare(findNamed(swatch, "colorValueText"), "text", text)
        verify(!spin(card, data.line).contentModified)
        pickColourInSwatch(swatch, 4, [])
        verify(!spin(card, data.line).contentModified)
        shellRig.clearFrames()
        clickNamed(card, "saveButton")
        compare(busFrames(), [])
    }

    // The power-on and system-failure colours are kept one byte a primary:
    // their selectors offer the levels a byte holds, 255 ("no change") aside.
    function test_reactionColourPrimariesFitAByte_data() {
        return [{ tag: "power on", line: "powerOnLine" }, { tag: "system failure", line: "systemFailureLine" }]
    }
    function test_reactionColourPrimariesFitAByte(data) {
        const card = makeCard(5)
        const swatch = findNamed(findNamed(card, data.line), "colorSwatch")
        mouseClick(swatch)
        const window = findChild(swatch, "colorPickerWindow")
        tryVerify(() => window.visible)
        const picker = findChild(swatch, "colorPicker")
        waitForFrame(picker)
        compare(findChild(findChild(picker, "channel0Row"), "spinBox").to, 254)
        mouseClick(findChild(picker, "cancelButton"))
        tryVerify(() => !window.visible)
    }

    // A reaction colour of primaries is picked one byte a primary, as a
    // scene's: the gear keeps it (or, played, shows it) at the same share of
    // its full level, and the card shows the picked levels again once read
    // back.
    function test_reactionPrimariesReachTheGear_data() {
        return [{ tag: "power on", line: "powerOnLine", held: "powerOnColourPrimaries", ui: "powerOnColorUi" },
                { tag: "system failure", line: "systemFailureLine", held: "systemFailureColourPrimaries",
                  ui: "systemFailureColorUi" },
                { tag: "power on played", line: "powerOnLine", play: true },
                { tag: "system failure, lowest, middle and no change", line: "systemFailureLine",
                  held: "systemFailureColourPrimaries", ui: "systemFailureColorUi", levels: [1, 128, 255],
                  words: [258, 33024, 65535] }]
    }
    function test_reactionPrimariesReachTheGear(data) {
        openWith([{ address: 5, types: [8], colourFeatures: 3 << 2 }])
        const card = makeCard(5)
        const swatch = findNamed(findNamed(card, data.line), "colorSwatch")
        const picked = createTemporaryObject(primaryComponent, testCase)
        const levels = data.levels !== undefined ? data.levels : [100, 254, 0]
        for (let c = 0; c < 3; ++c)
            picked.setChannel(c, levels[c])
        swatch.daliColor = picked
        swatch.daliColorModified()
        if (data.play) {
            // The temporary primaries go out as 16-bit levels, low byte in
            // DTR0 and high byte in DTR1: 25800 (0x64C8) and 65532 (0xFFFC).
            shellRig.clearFrames()
            clickNamed(findNamed(card, data.line), "playButton")
            verify(shellRig.drainBus())
            const frames = busFrames().join(" ")
            verify(frames.indexOf("A3C8 C364") >= 0, frames)
            verify(frames.indexOf("A3FC C3FF") >= 0, frames)
            return
        }
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        compare(shellRig.simGear(5)[data.held].slice(0, 3),
                data.words !== undefined ? data.words : [100 * 258, 254 * 258, 0])
        card.gearTarget.refreshGearInfos()
        verify(shellRig.drainBus())
        const shown = card.levelsModel[data.ui]
        compare(shown.colorMode, DaliColor.CM_PRIMARY_N)
        compare([shown.getChannel(0), shown.getChannel(1), shown.getChannel(2)], levels)
    }

    function test_noTargetIsInert() {
        const card = makeShown(cardComponent, {})
        compare(findNamed(card, "physicalMinText").text, "")
        compare([spin(card, "minLine").from, spin(card, "minLine").to], [0, 0])
        compare(findNamed(findNamed(card, "powerOnLine"), "playToolTip").toolTip, "Test configured level (quick fade)")
        clickNamed(card, "saveButton")
        clickNamed(card, "restoreFactoryButton")
        compare(shellRig.consoleLines(), [])
    }
}
