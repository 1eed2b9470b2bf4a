import QtQuick
import QtTest
import Gearwick_Module

// The "Fades" card over the simulated DT6 gear: the mode buttons and
// editors loaded from the staged values, the marks and echoes, and Save
// and Restore factory of simple, extended and fast fade times and of the
// fade rate as frames on the bus and the gear's memory read back.
GearSettingsTestCase {
    id: testCase
    name: "GearFadesCard"
    width: 900
    height: 700

    Component {
        id: cardComponent
        GW_GearFadesCard { width: 900 }
    }

    function makeCard(address) {
        return makeShown(cardComponent, { gearTarget: address === undefined ? null : shellRig.gearAt(address) })
    }

    function test_rowsAndEchoes() {
        const card = makeCard(3)
        // A DALI 2 DT6 gear without fade time: extended is its kind.
        verify(findNamed(card, "extendedFadeTimeRow").visible)
        verify(findNamed(card, "fastFadeTimeRow").visible)
        verify(findNamed(card, "extendedFadeTimeRadioButton").checked)
        verify(!findNamed(card, "simpleFadeTimeComboBox").enabled)
        compare(findNamed(card, "fadeRateComboBox").currentIndex, 7)
        compare(findNamed(card, "fadeRateValueLabel").text, " 0x07")
        const model = card.fadesModel
        model.simpleFadeTimeUi = 10
        compare(findNamed(card, "simpleFadeTimeComboBox").currentIndex, 10)
        compare(findNamed(card, "simpleFadeTimeValueLabel").text, " 0x0a")
        verify(findNamed(card, "simpleFadeTimeComboBox").contentModified)
        model.fastFadeTimeUi = 27
        compare(findNamed(card, "fastFadeTimeValueLabel").text, " 0x1b")
        model.extandedFadeTimeBaseUi = 16
        model.extandedFadeTimeMultiplierUi = 4
        compare(findNamed(card, "extendedFadeTimeResultLabel").text, " =16min0s")
        compare(findNamed(card, "extendedFadeTimeValueLabel").text, " 0x4f")
        compare(findNamed(card, "extendedFadeTimeResultLabel").color, Qt.color("#0980FD"))
        mouseClick(findNamed(card, "simpleFadeTimeRadioButton"))
        compare(model.selectedFadeTimeTypeUi, GW_FadesModel.SIMPLE_FADE_TIME)
        verify(findNamed(card, "simpleFadeTimeRadioButton").contentModified)
        compare(findNamed(card, "extendedFadeTimeResultLabel").color, Qt.color("#777777"))
        verify(!findNamed(card, "extendedFadeTimeBaseSpinBox").enabled)
    }

    // A base typed with the keys reaches the staged value without a warning.
    function test_typedExtendedBase() {
        const card = makeCard(3)
        const spin = findNamed(card, "extendedFadeTimeBaseSpinBox")
        typeIntoSpinBox(spin, "12")
        compare(spin.value, 12)
        compare(card.fadesModel.extandedFadeTimeBaseUi, 12)
        verify(spin.contentModified)
        compare(findNamed(card, "extendedFadeTimeResultLabel").color, Qt.color("#0980FD"))
    }

    function test_noTarget() {
        const card = makeCard()
        for (const name of ["simpleFadeTimeValueLabel", "extendedFadeTimeValueLabel", "fastFadeTimeValueLabel",
                            "fadeRateValueLabel"])
            compare(findNamed(card, name).text, "NaN", name)
        verify(!findNamed(card, "extendedFadeTimeRow").visible)
        verify(!findNamed(card, "fastFadeTimeRow").visible)
        compare(findNamed(card, "extendedFadeTimeResultLabel").text, " =NaN")
        clickNamed(card, "saveButton")
        clickNamed(card, "restoreFactoryButton")
        compare(shellRig.consoleLines(), [])
    }

    // Each Save: the staged kind and values, the frames and the gear.
    function test_save_data() {
        return [
            { tag: "simple 4, rate 9", kind: GW_FadesModel.SIMPLE_FADE_TIME, edits: { simpleFadeTimeUi: 4, fadeRateUi: 9 },
              frames: ["A304", "072E", "072E", "07A5>47", "A300", "0730", "0730", "07A8>00",
                       "A300", "C106", "07E4", "07E4", "C106", "07FD>00", "A309", "072F", "072F", "07A5>49"],
              gear: { fadeTime: 4, fadeRate: 9, extendedFadeTime: 0, fastFadeTime: 0 } },
            { tag: "extended 5 x 1s", kind: GW_FadesModel.EXTENDED_FADE_TIME,
              edits: { extandedFadeTimeBaseUi: 5, extandedFadeTimeMultiplierUi: 2 },
              frames: ["A300", "072E", "072E", "07A5>07", "A324", "0730", "0730", "07A8>24",
                       "A300", "C106", "07E4", "07E4", "C106", "07FD>00"],
              gear: { fadeTime: 0, extendedFadeTime: 0x24, fastFadeTime: 0 } },
            { tag: "fast 12", kind: GW_FadesModel.FAST_FADE_TIME, edits: { fastFadeTimeUi: 12 },
              frames: ["A300", "072E", "072E", "07A5>07", "A300", "0730", "0730", "07A8>00",
                       "A30C", "C106", "07E4", "07E4", "C106", "07FD>0C"],
              gear: { fadeTime: 0, extendedFadeTime: 0, fastFadeTime: 12 } }
        ]
    }
    function test_save(data) {
        const card = makeCard(3)
        const model = card.fadesModel
        model.selectedFadeTimeTypeUi = data.kind
        for (const field in data.edits)
            model[field] = data.edits[field]
        shellRig.clearFrames()
        clickNamed(card, "saveButton")
        compare(busFrames(), data.frames)
        const memory = shellRig.simGear(3)
        for (const field in data.gear)
            compare(memory[field], data.gear[field], field)
        compare(model.selectedFadeTimeType, data.kind)
        for (const field in data.edits)
            compare(model[field], data.edits[field], field)
        for (const name of ["simpleFadeTimeComboBox", "extendedFadeTimeBaseSpinBox", "extendedFadeTimeMultiplierComboBox",
                            "fastFadeTimeComboBox", "fadeRateComboBox", "simpleFadeTimeRadioButton"])
            verify(!findNamed(card, name).contentModified, name)
    }

    // The gear keeps fade rate 1 for the 0 a reset sends: no false mark.
    function test_restoreFactory() {
        const card = makeCard(3)
        const model = card.fadesModel
        model.selectedFadeTimeTypeUi = GW_FadesModel.SIMPLE_FADE_TIME
        model.simpleFadeTimeUi = 6
        model.fadeRateUi = 3
        clickNamed(card, "saveButton")
        shellRig.clearFrames()
        clickNamed(card, "restoreFactoryButton")
        compare(busFrames(), ["A300", "072E", "072E", "07A5>03", "A300", "072F", "072F", "07A5>01"])
        const memory = shellRig.simGear(3)
        compare([memory.fadeTime, memory.fadeRate, memory.extendedFadeTime, memory.fastFadeTime], [0, 1, 0, 0])
        compare(findNamed(card, "fadeRateComboBox").currentIndex, 1)
        verify(!findNamed(card, "fadeRateComboBox").contentModified)
        verify(!findNamed(card, "simpleFadeTimeComboBox").contentModified)
        verify(!findNamed(card, "extendedFadeTimeRadioButton").contentModified)
    }

    // A stored base of 0 (extended fade time off) is below the spin box's
    // range: the box shows its lowest value and writes nothing back.
    function test_clampedLoadIsNoEdit() {
        const card = makeCard(3)
        compare(card.fadesModel.extandedFadeTimeBase, 0)
        compare(card.fadesModel.extandedFadeTimeBaseUi, 0)
        const spin = findNamed(card, "extendedFadeTimeBaseSpinBox")
        compare(spin.value, 1)
        verify(!spin.contentModified)
        card.gearTarget = shellRig.gearAt(5)
        tryCompare(card, "loadedModel", shellRig.gearAt(5).fadesModel)
        card.gearTarget = shellRig.gearAt(3)
        tryCompare(card, "loadedModel", shellRig.gearAt(3).fadesModel)
        compare(card.fadesModel.extandedFadeTimeBaseUi, 0)
        verify(!spin.contentModified)
        // A user's step is an edit.
        mouseClick(spin, spin.width - 4, 3)
        compare(card.fadesModel.extandedFadeTimeBaseUi, 2)
        verify(spin.contentModified)
    }
}
