import QtQuick
import QtTest
import DaliColorComponents
import Gearwick_Module

// The "Scenes" card and its preset rows over the simulated gear: presets
// added, named, duplicated and removed, assigned to scenes with the marks,
// saved and cleared as frames on the bus and the gear's scenes read back,
// and a preset's edits tried, dropped and stored.
GearSettingsTestCase {
    id: testCase
    name: "GearScenesCard"
    width: 1100
    height: 700

    Component {
        id: cardComponent
        GW_GearScenesCard { width: 1100 }
    }

    function makeCard(address) {
        return makeShown(cardComponent, { gearTarget: address === undefined ? null : shellRig.gearAt(address) })
    }

    function row(card, index) {
        const list = findNamed(card, "presetList")
        list.forceLayout()
        waitForFrame(list)
        return findNamed(list, "presetRow" + index)
    }

    function box(card, presetIndex, scene) { return findNamed(row(card, presetIndex), "sceneCheckBox" + scene) }

    function test_withoutGear() {
        const card = makeCard()
        compare(findNamed(card, "sceneLabelsRow").children.length, 1) // the repeater alone
        verify(!findNamed(card, "noColourNote").visible)
        clickNamed(card, "addPresetButton")
        compare(levelPresetsModel.size, 1)
        clickNamed(card, "saveButton")
        clickNamed(card, "restoreFactoryButton")
        compare(shellRig.consoleLines(), [])
        tryCompare(findNamed(card, "presetList"), "height", 30)
    }

    function test_sceneLabelsAndNote_data() {
        return [
            { tag: "DT6 gear", address: 3, note: true },
            { tag: "DT8 gear", address: 5, note: false }
        ]
    }
    function test_sceneLabelsAndNote(data) {
        const card = makeCard(data.address)
        for (let s = 0; s < 16; ++s)
            compare(findNamed(card, "sceneLabel" + s).text, "S" + s)
        compare(findNamed(card, "noColourNote").visible, data.note)
        compare(findNamed(card, "presetList").height, 0)
        verify(!findNamed(card, "colorHeader").visible)
    }

    function test_addAndDuplicateNames() {
        const card = makeCard(3)
        clickNamed(card, "addPresetButton")
        clickNamed(card, "addPresetButton")
        compare(levelPresetsModel.get(0).name, "Preset")
        compare(levelPresetsModel.get(1).name, "Preset(1)")
        clickNamed(row(card, 0), "duplicateButton")
        compare(levelPresetsModel.get(2).name, "Preset(2)")
        clickNamed(row(card, 2), "duplicateButton")
        compare(levelPresetsModel.get(3).name, "Preset(3)")
        verify(findNamed(card, "colorHeader").visible)
        verify(findNamed(card, "levelHeader").visible)
        tryCompare(findNamed(card, "presetList"), "height", 4 * 30)
    }

    function test_listHeightStopsAt18Rows() {
        const card = makeCard(3)
        for (let i = 0; i < 18; ++i)
            levelPresetsModel.addPreset()
        const list = findNamed(card, "presetList")
        tryCompare(list, "height", 540)
        compare(findNamed(card, "presetScrollBar").policy, 1) // ScrollBar.AlwaysOff
        levelPresetsModel.addPreset()
        tryCompare(list, "contentHeight", 570)
        compare(list.height, 540)
        compare(findNamed(card, "presetScrollBar").policy, 2) // ScrollBar.AlwaysOn
    }

    // Two presets assigned to S0 and S1, saved, read back and recalled.
    function test_assignSaveAndRecall() {
        const card = makeCard(3)
        clickNamed(card, "addPresetButton")
        clickNamed(card, "addPresetButton")
        levelPresetsModel.get(0).dapcValueUi = 100
        levelPresetsModel.get(1).dapcValueUi = 40
        mouseClick(box(card, 0, 0))
        mouseClick(box(card, 1, 1))
        verify(box(card, 0, 0).checked)
        verify(box(card, 0, 0).modified)
        compare(findNamed(card, "sceneLabel0").color, Qt.color("#0980FD"))
        compare(findNamed(card, "sceneLabel2").color, Qt.color("#555555"))
        shellRig.clearFrames()
        clickNamed(card, "saveButton")
        // The edited presets are stored first (no scene holds them yet),
        // then S0 and S1 are written and read back.
        compare(busFrames(), ["A364", "0740", "0740", "07B0>64", "A328", "0741", "0741", "07B1>28"])
        const scenes = shellRig.simGear(3).scenes
        compare(scenes[0], 100)
        compare(scenes[1], 40)
        compare(scenes[2], 255)
        verify(box(card, 0, 0).checked)
        verify(!box(card, 0, 0).modified)
        compare(findNamed(card, "sceneLabel0").color, Qt.color("#555555"))
        // Recalled as the Live tab's scene buttons do.
        card.gearTarget.sendGoToScene(1)
        verify(shellRig.drainBus())
        tryVerify(function() { return shellRig.simGear(3).actualLevel === 40 }, 10000)
        // Moving S1 to the first preset marks both boxes of S1.
        mouseClick(box(card, 0, 1))
        verify(box(card, 0, 1).checked)
        verify(!box(card, 1, 1).checked)
        verify(box(card, 0, 1).modified)
        verify(box(card, 1, 1).modified)
        // And back: no mark.
        mouseClick(box(card, 1, 1))
        verify(!box(card, 1, 1).modified)
        verify(!box(card, 0, 1).modified)
    }

    function test_deleteAndRestoreFactoryClearTheGear() {
        const card = makeCard(3)
        clickNamed(card, "addPresetButton")
        clickNamed(card, "addPresetButton")
        levelPresetsModel.get(0).dapcValueUi = 100
        levelPresetsModel.get(1).dapcValueUi = 40
        mouseClick(box(card, 0, 4))
        mouseClick(box(card, 1, 5))
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        compare(shellRig.simGear(3).scenes[4], 100)
        shellRig.clearFrames()
        clickNamed(row(card, 0), "deleteButton")
        compare(busFrames(), ["0754", "0754", "07B4>FF"])
        compare(levelPresetsModel.size, 1)
        compare(shellRig.simGear(3).scenes[4], 255)
        shellRig.clearFrames()
        clickNamed(card, "restoreFactoryButton")
        const frames = busFrames()
        compare(frames.length, 16 * 3)
        compare(frames.slice(15, 18), ["0755", "0755", "07B5>FF"])
        compare(shellRig.simGear(3).scenes[5], 255)
        verify(!box(card, 0, 5).checked)
    }

    // What a user does in a preset row: the level ticked and typed, the
    // colour chosen in the swatch's selector (a colour temperature typed in
    // kelvin), the edit stored with the row's Send button.
    function editPreset(card, index, level, kelvin) {
        const line = row(card, index)
        const enable = findNamed(line, "enableCheckBox")
        if (!enable.checked)
            mouseClick(enable)
        typeIntoSpinBox(findNamed(line, "levelSpinBox"), String(level))
        if (kelvin !== undefined) {
            pickColourInSwatch(findNamed(line, "colorSwatch"), 1, [[["kelvinSpinBox"], kelvin]])
        }
        clickNamed(row(card, index), "sendButton")
    }

    // A renamed preset keeps its scenes: the boxes stay ticked and the
    // next save takes nothing from the gear.
    function test_renamedPresetKeepsItsScene() {
        const card = makeCard(3)
        clickNamed(card, "addPresetButton")
        editPreset(card, 0, 100)
        mouseClick(box(card, 0, 2))
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        compare(shellRig.simGear(3).scenes[2], 100)
        const input = findNamed(row(card, 0), "nameInput")
        mouseClick(input)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (const c of "Warm")
            keyClick(c)
        keyClick(Qt.Key_Return)
        compare(levelPresetsModel.get(0).name, "Warm")
        verify(box(card, 0, 2).checked)
        verify(!box(card, 0, 2).modified)
        compare(findNamed(card, "sceneLabel2").color, Qt.color("#555555"))
        // The next clicks: S3 joins, S2 is left as it is.
        mouseClick(box(card, 0, 3))
        verify(box(card, 0, 2).checked)
        shellRig.clearConsole()
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        const scenes = shellRig.simGear(3).scenes
        compare(scenes[2], 100)
        compare(scenes[3], 100)
        compare(shellRig.consoleLines(), ["[BUS 1][Gear 3] Save scenes changes",
                                          "[BUS 1][Gear 3] -> Assign scene 3 to preset Warm"])
        verify(box(card, 0, 2).checked && box(card, 0, 3).checked)
    }

    // A colour temperature is stored on the gear in mirek: the scene read
    // back stays with the preset the user made, which keeps the kelvin the
    // user typed, and its later edits reach that scene.
    function test_colourTemperaturePresetKeepsItsScene_data() {
        return [
            { tag: "3000 K, 333 mirek read back as 3003 K", kelvin: 3000, mirek: 333, edited: 2700, editedMirek: 370 },
            { tag: "4000 K, exactly 250 mirek", kelvin: 4000, mirek: 250, edited: 6000, editedMirek: 166 }
        ]
    }
    function test_colourTemperaturePresetKeepsItsScene(data) {
        const card = makeCard(5)
        clickNamed(card, "addPresetButton")
        editPreset(card, 0, 120, data.kelvin)
        const preset = levelPresetsModel.get(0)
        compare(preset.color.kelvinValue, data.kelvin)
        mouseClick(box(card, 0, 1))
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        let gear = shellRig.simGear(5)
        compare(gear.scenes[1], 120)
        compare(gear.sceneColourTcs[1], data.mirek)
        // Read back: no second preset, the scene still the user's.
        compare(levelPresetsModel.size, 1)
        compare(card.gearTarget.scenesModel.get(1).assignedPresetName, "Preset")
        verify(box(card, 0, 1).checked)
        verify(!box(card, 0, 1).modified)
        compare(findNamed(findNamed(row(card, 0), "colorSwatch"), "colorValueText").text, data.kelvin + "K")
        // A refresh of the gear reads the same.
        card.gearTarget.refreshGearInfos()
        verify(shellRig.drainBus())
        compare(levelPresetsModel.size, 1)
        compare(card.gearTarget.scenesModel.get(1).assignedPresetName, "Preset")
        // A later edit of the preset reaches the scene.
        editPreset(card, 0, 90, data.edited)
        verify(shellRig.drainBus())
        gear = shellRig.simGear(5)
        compare(gear.scenes[1], 90)
        compare(gear.sceneColourTcs[1], data.editedMirek)
        compare(levelPresetsModel.size, 1)
        verify(box(card, 0, 1).checked)
    }

    // A duplicate holds its source's stored colour as the user gave it
    // (3000 K, not the 3003 K that 333 mirek reads as) and, like its
    // source, has nothing left to send.
    function test_duplicateKeepsTheStoredColour() {
        const card = makeCard(5)
        clickNamed(card, "addPresetButton")
        editPreset(card, 0, 100, 3000)
        verify(!findNamed(row(card, 0), "sendButton").enabled)
        clickNamed(row(card, 0), "duplicateButton")
        compare(levelPresetsModel.size, 2)
        const copy = levelPresetsModel.get(1)
        compare(copy.name, "Preset(1)")
        compare(copy.dapcValue, 100)
        compare(copy.color.colorMode, DaliColor.CM_CCT)
        compare(copy.color.kelvinValue, 3000)
        verify(!copy.uiModified)
        verify(!findNamed(row(card, 1), "sendButton").enabled)
        compare(findNamed(findNamed(row(card, 1), "colorSwatch"), "colorValueText").text, "3000K")
    }

    // A colour chosen in a preset row's selector: the mode's radio button,
    // then each field ([names leading to it], number) typed; the row's Send.
    function storeColourPreset(card, index, level, modeIndex, fields) {
        const line = row(card, index)
        const enable = findNamed(line, "enableCheckBox")
        if (!enable.checked)
            mouseClick(enable)
        typeIntoSpinBox(findNamed(line, "levelSpinBox"), String(level))
        pickColourInSwatch(findNamed(line, "colorSwatch"), modeIndex, fields)
        clickNamed(row(card, index), "sendButton")
    }

    // An RGBWAF or primary-N preset on gear with fewer channels or
    // primaries than the six a preset has: the gear reports those it lacks
    // as "no change" (255), and the scene read back stays with the user's
    // preset. A channel picked at 255 is stored as 254, as the picker says:
    // 255 would leave the gear's channel as it was when the scene is
    // recalled.
    function test_colourPresetKeepsItsScene_data() {
        const rgb = (r, g, b) => [[["RSpinBox"], r], [["GSpinBox"], g], [["BSpinBox"], b]]
        return [
            { tag: "white, three RGBWAF channels", features: 3 << 5, mode: DaliColor.CM_RGBWAF, radio: 2,
              fields: rgb(255, 255, 255), held: [254, 254, 254] },
            { tag: "red, three RGBWAF channels", features: 3 << 5, mode: DaliColor.CM_RGBWAF, radio: 2,
              fields: rgb(255, 0, 0), held: [254, 0, 0] },
            { tag: "a colour, three RGBWAF channels", features: 3 << 5, mode: DaliColor.CM_RGBWAF, radio: 2,
              fields: rgb(10, 200, 30), held: [10, 200, 30] },
            { tag: "a colour, six RGBWAF channels", features: 6 << 5, mode: DaliColor.CM_RGBWAF, radio: 2,
              fields: rgb(10, 200, 30), held: [10, 200, 30] },
            { tag: "three primaries", features: 3 << 2, mode: DaliColor.CM_PRIMARY_N, radio: 4,
              fields: [[["channel0Row", "spinBox"], 100], [["channel2Row", "spinBox"], 40]] },
            // A scene keeps one byte a primary (the gear scales it to its
            // own 16 bits), so the row offers 0 to 254: a fourth digit is
            // refused and a larger level is full, never its low byte, nor
            // 255, which would leave the primary as it was.
            { tag: "primaries typed above a byte", features: 3 << 2, mode: DaliColor.CM_PRIMARY_N, radio: 4,
              fields: [[["channel0Row", "spinBox"], 1000], [["channel1Row", "spinBox"], 32767],
                       [["channel2Row", "spinBox"], 40]],
              primaries: [100 * 258, 254 * 258, 40 * 258] }
        ]
    }
    function test_colourPresetKeepsItsScene(data) {
        openWith([{ address: 6, types: [8], colourFeatures: data.features }])
        const card = makeCard(6)
        clickNamed(card, "addPresetButton")
        storeColourPreset(card, 0, 120, data.radio, data.fields)
        compare(levelPresetsModel.get(0).color.colorMode, data.mode)
        mouseClick(box(card, 0, 1))
        clickNamed(card, "saveButton")
        verify(shellRig.drainBus())
        const gear = shellRig.simGear(6)
        compare(gear.scenes[1], 120)
        if (data.held !== undefined) {
            compare(gear.sceneColourRgbwafs[1].slice(0, 3), data.held)
            // Recalled, the gear takes the preset's colour.
            card.gearTarget.sendGoToScene(1)
            verify(shellRig.drainBus())
            tryVerify(() => shellRig.simGear(6).actualLevel === 120, 10000)
            compare(shellRig.simGear(6).actualColourRgbwaf.slice(0, 3), data.held)
        }
        if (data.primaries !== undefined) {
            compare(gear.sceneColourPrimaries[1].slice(0, 3), data.primaries)
            card.gearTarget.sendGoToScene(1)
            verify(shellRig.drainBus())
            tryVerify(() => shellRig.simGear(6).actualLevel === 120, 10000)
            compare(shellRig.simGear(6).actualColourPrimary.slice(0, 3), data.primaries)
        }
        for (let pass = 0; pass < 2; ++pass) {
            if (pass === 1) {
                card.gearTarget.refreshGearInfos()
                verify(shellRig.drainBus())
            }
            compare(levelPresetsModel.size, 1, "pass " + pass)
            compare(card.gearTarget.scenesModel.get(1).assignedPresetName, "Preset")
            verify(box(card, 0, 1).checked)
            verify(!box(card, 0, 1).modified)
        }
    }

    // A preset row: names, MASK, refresh and send, play.
    function test_presetNames() {
        const card = makeCard(3)
        levelPresetsModel.addPreset()
        levelPresetsModel.addPreset()
        const input = findNamed(row(card, 1), "nameInput")
        mouseClick(input)
        verify(input.activeFocus)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        keyClick(Qt.Key_Return)
        compare(input.text, "Preset(1)")
        levelPresetsModel.get(0).name = "Warm"
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (const c of "Warm")
            keyClick(c)
        keyClick(Qt.Key_Return)
        compare(levelPresetsModel.get(1).name, "Warm(1)")
        compare(input.text, "Warm(1)")
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (const c of "Warm")
            keyClick(c)
        compare(input.color, Qt.color("#0980FD"))
        keyClick(Qt.Key_Escape)
        compare(input.text, "Warm(1)")
        compare(input.color, Qt.color("#555555"))
    }

    // A level typed with the keys reaches the preset without a warning.
    function test_typedPresetLevel() {
        const card = makeCard(3)
        levelPresetsModel.addPreset()
        const preset = levelPresetsModel.get(0)
        const line = row(card, 0)
        mouseClick(findNamed(line, "enableCheckBox"))
        verify(!preset.dapcIgnoredUi)
        const spin = findNamed(line, "levelSpinBox")
        typeIntoSpinBox(spin, "77")
        compare(spin.value, 77)
        compare(preset.dapcValueUi, 77)
        verify(spin.contentModified)
        verify(findNamed(line, "sendButton").enabled)
    }

    function test_presetMaskRefreshAndSend() {
        const card = makeCard(3)
        levelPresetsModel.addPreset()
        const preset = levelPresetsModel.get(0)
        preset.dapcValueUi = 80
        findNamed(row(card, 0), "sendButton").clicked()
        compare(preset.dapcValue, 80)
        const line = row(card, 0)
        const enable = findNamed(line, "enableCheckBox")
        verify(enable.checked)
        verify(!findNamed(line, "refreshButton").enabled)
        mouseClick(enable)
        verify(preset.dapcIgnoredUi)
        verify(findNamed(line, "maskText").visible)
        compare(findNamed(line, "maskText").color, Qt.color("#0980FD"))
        verify(!findNamed(line, "levelSpinBox").visible)
        verify(enable.modified)
        verify(findNamed(line, "refreshButton").enabled)
        // A new preset's colour is the mask: masked, it still plays that.
        compare(preset.colorUi.colorMode, DaliColor.CM_MASK)
        verify(findNamed(line, "playButton").enabled)
        // Masked and without a colour: nothing to play.
        preset.colorUi = null
        verify(!findNamed(line, "playButton").enabled)
        clickNamed(line, "refreshButton")
        verify(!preset.dapcIgnoredUi)
        compare(preset.colorUi.colorMode, DaliColor.CM_MASK)
        compare(findNamed(line, "levelSpinBox").value, 80)
        verify(!enable.modified)
        verify(!findNamed(line, "sendButton").enabled)
    }

    function test_presetPlay() {
        const card = makeCard(3)
        levelPresetsModel.addPreset()
        levelPresetsModel.get(0).dapcValueUi = 60
        shellRig.clearFrames()
        clickNamed(row(card, 0), "playButton")
        compare(busFrames(), ["0709", "063C"])
        compare(shellRig.consoleLines(), ["[BUS 1][Gear 3] Test preset Preset (DAPC:60)"])
        compare(levelPresetsModel.get(0).dapcValue, 255)
    }
}
