import QtQuick
import QtTest
import DaliColorComponents
import Gearwick_Module

// The "Live" tab page and the live page of one target: the hint without a
// target, the one live page following gear, group and broadcast with the
// colour card only where colour is supported, and the page disabled while a
// discovery runs on its bus.
LiveTestCase {
    id: testCase
    name: "LivePages"
    width: 1200
    height: 900

    Component {
        id: busLivePageComponent
        GW_BusLivePage { width: 1200; height: 900 }
    }

    function makePage() {
        return makeShown(busLivePageComponent, {})
    }

    function test_hintWithoutTarget() {
        const page = makePage()
        const hint = findNamed(page, "noTargetText")
        verify(hint.visible)
        compare(hint.text, "Please select a target in Tree")
        verify(!findNamed(page, "targetLivePage").visible)
    }

    function test_cardsByTarget_data() {
        return [
            { tag: "DT6 gear", rows: [0, 0, 0], colour: false },
            { tag: "DT8 gear", rows: [0, 0, 1], colour: true },
            { tag: "broadcast", rows: [0], colour: true }
        ]
    }
    function test_cardsByTarget(data) {
        const page = makePage()
        const live = findNamed(page, "targetLivePage")
        verify(shellRig.selectNode(data.rows))
        verify(live.visible)
        verify(!findNamed(page, "noTargetText").visible)
        compare(live.daliTarget, targetManager.currentTarget)
        verify(live.enabled)
        verify(!findNamed(live, "headerRefreshButton").visible)
        const actions = findNamed(live, "liveActionsCard")
        const colour = findNamed(live, "liveColourChangeCard")
        const sequence = findNamed(live, "liveCommandSequenceCard")
        compare(colour.visible, data.colour)
        waitForFrame(live)
        const below = data.colour ? colour : actions
        compare(sequence.y, below.y + below.height + 15)
        compare(actions.daliTarget, targetManager.currentTarget)
        compare(sequence.daliTarget, targetManager.currentTarget)
    }

    function test_onePageFollowsTargets() {
        const page = makePage()
        const live = findNamed(page, "targetLivePage")
        verify(shellRig.selectNode(dt8Rows))
        verify(findNamed(live, "liveColourChangeCard").visible)
        verify(shellRig.selectNode(dt6Rows))
        compare(findNamed(page, "targetLivePage"), live)
        verify(!findNamed(live, "liveColourChangeCard").visible)
        shellRig.clearSelection()
        verify(!live.visible)
        verify(findNamed(page, "noTargetText").visible)
        compare(live.daliTarget, null)
        verify(!live.enabled)
        verify(shellRig.selectNode(busRows))
        compare(findNamed(page, "targetLivePage"), live)
        verify(live.visible)
    }

    // A discovery held on the bus disables the page until it ends.
    function test_disabledWhileDiscovering() {
        // No level query of the gear may wait on the held bus ahead of the
        // discovery.
        targetManager.autoLevelMonitoringActivated = false
        verify(shellRig.drainBus())
        const page = makePage()
        const live = findNamed(page, "targetLivePage")
        verify(shellRig.selectNode(dt8Rows))
        verify(live.enabled)
        // No level query may be on the bus when it is held: the discovery
        // would wait behind it, before it tells anyone that it runs.
        targetManager.autoLevelMonitoringActivated = false
        verify(shellRig.drainBus())
        verify(live.enabled)
        const bus = targetManager.currentTarget.parentUniverse
        shellRig.holdBus(pathUid, 0, true)
        bus.startPassiveDiscover()
        // The bus tells of the discovery through a queued signal.
        tryVerify(() => bus.discoveryRunning && !live.enabled)
        verify(live.visible)
        verify(findNamed(live, "disabledVeil").visible)
        shellRig.clearFrames()
        mouseClick(findNamed(live, "offButton"))
        shellRig.holdBus(pathUid, 0, false)
        tryVerify(() => !bus.discoveryRunning, 10000)
        tryVerify(() => live.enabled)
        verify(!shellRig.frames().includes("0B00"))
    }

    Component {
        id: gearSettingsPageComponent
        GW_GearSettingsPage { width: 1200; height: 900 }
    }

    // Three lines chosen with the wheel and typed on the live page of a DT6
    // gear, played: each value reaches the gear through DTR0, whatever the
    // page's own read-back left there, and the gear's settings page reads
    // the new values back from the bus.
    function test_sequenceReachesTheGearPages() {
        const page = makePage()
        const live = findNamed(page, "targetLivePage")
        verify(shellRig.selectNode(dt6Rows))
        const gear = targetManager.currentTarget
        gear.refreshGearInfos()
        verify(shellRig.drainBus())
        const leftInDtr0 = shellRig.simGear(3).dtr0
        verify(![150, 120, 9].includes(leftInDtr0), "DTR0 holds " + leftInDtr0)
        const seq = findNamed(live, "liveCommandSequenceCard")
        const flick = findNamed(live, "liveCardsScrollView").contentItem
        flick.contentY = Math.min(seq.y, flick.contentHeight - flick.height)
        waitForFrame(live)
        const box = findNamed(seq, "commandSelectorCommandComboBox")
        const spin = findNamed(seq, "commandSelectorValueSpinBox")
        for (const [command, value] of [["SET_MAX_LEVEL", 150], ["SET_POWER_ON_LEVEL", 120], ["SET_FADE_RATE", 9]]) {
            chooseByWheel(box, command)
            typeIntoSpinBox(spin, String(value))
            compare(spin.value, value)
            mouseClick(findNamed(seq, "addCommandButton"))
        }
        compare(gear.sequenceListModel.size, 3)
        shellRig.clearFrames()
        shellRig.clearConsole()
        mouseClick(findNamed(seq, "playSequenceButton"))
        compare(busFrames(), ["A396", "072A", "072A", "A378", "072D", "072D", "A309", "072F", "072F"])
        tryVerify(() => consoleBodies().length === 4)
        const prefix = "[BUS 1][" + gear.name + "] "
        compare(consoleBodies(), [prefix + "Send command sequence :", prefix + "0 - SET_MAX_LEVEL(150)",
                                  prefix + "1 - SET_POWER_ON_LEVEL(120)", prefix + "2 - SET_FADE_RATE(9)"])
        const memory = shellRig.simGear(3)
        compare([memory.maxLevel, memory.powerOnLevel, memory.fadeRate], [150, 120, 9])
        // GEARWICK_GEAR_SETTINGS_PNG keeps a picture of the card's lines.
        if (gearSettingsShotPath !== "")
            grabImage(seq).save(gearSettingsShotPath.replace(/\.png$/, "") + "-live-sequence.png")

        // The gear's own pages, refreshed from the bus by their button.
        const settings = makeShown(gearSettingsPageComponent, {})
        const gearPage = findNamed(settings, "gearSettingsGearPage")
        verify(gearPage)
        mouseClick(findNamed(gearPage, "headerRefreshButton"))
        verify(shellRig.drainBus())
        const levels = findNamed(gearPage, "levelsCard")
        tryCompare(findNamed(levels, "maxLine").spinBox, "value", 150)
        tryCompare(findNamed(findNamed(levels, "powerOnLine"), "levelSpinBox"), "value", 120)
        tryCompare(findNamed(findNamed(gearPage, "fadesCard"), "fadeRateValueLabel"), "text", " 0x09")
        if (gearSettingsShotPath !== "")
            grabImage(settings).save(gearSettingsShotPath.replace(/\.png$/, "") + "-after-sequence.png")
    }

    // A colour line typed on the live page of the DT8 gear after the
    // colour card played an RGBWAF colour, which left DTR1 and DTR2 at 40
    // and 50: each register the command reads is loaded from the line's
    // value (a 16-bit value's high byte 0, a primary's number 0, the three
    // levels of RGB each the value), then ACTIVATE, and the gear takes it.
    function test_colourLineLoadsEveryRegister_data() {
        return [
            { tag: "colour temperature", command: "SET_TEMPORARY_COLOUR_TEMPERATURE_TC (DT8)", value: 200,
              frames: ["A3C8", "C300", "C108", "0BE7"], type: 0x20, field: "actualColourTc", expected: 200 },
            { tag: "x", command: "SET_TEMPORARY_X_COORDINATE (DT8)", value: 100,
              frames: ["A364", "C300", "C108", "0BE0"], type: 0x10, field: "actualColourX", expected: 100 },
            { tag: "RGB", command: "SET_TEMPORARY_RGB_DIMLEVEL (DT8)", value: 100,
              frames: ["A364", "C364", "C564", "C108", "0BEB"], type: 0x80, field: "actualColourRgbwaf",
              expected: [100, 100, 100, 30, 40, 50] },
            { tag: "primary N", command: "SET_TEMPORARY_PRIMARY_N_DIMLEVEL (DT8)", value: 100,
              frames: ["A364", "C300", "C500", "C108", "0BEA"], type: 0x40, field: "actualColourPrimary", first: 100 }
        ]
    }
    function test_colourLineLoadsEveryRegister(data) {
        targetManager.autoLevelMonitoringActivated = false
        const page = makePage()
        const live = findNamed(page, "targetLivePage")
        verify(shellRig.selectNode(dt8Rows))
        const gear = targetManager.currentTarget
        waitForFrame(live)
        const colourCard = findNamed(live, "liveColourChangeCard")
        mouseClick(findNamed(colourCard, "colourModeRadio2"))
        const rgbwaf = colourCard.pState.rgbwafColor
        rgbwaf.red = 10
        rgbwaf.green = 200
        rgbwaf.blue = 3
        rgbwaf.white = 30
        rgbwaf.amber = 40
        rgbwaf.freeColor = 50
        mouseClick(findNamed(colourCard, "colourPlayInstantButton"))
        verify(shellRig.drainBus())
        compare([shellRig.simGear(5).dtr1, shellRig.simGear(5).dtr2], [40, 50])
        const seq = findNamed(live, "liveCommandSequenceCard")
        const flick = findNamed(live, "liveCardsScrollView").contentItem
        flick.contentY = Math.min(seq.y, flick.contentHeight - flick.height)
        waitForFrame(live)
        const box = findNamed(seq, "commandSelectorCommandComboBox")
        const spin = findNamed(seq, "commandSelectorValueSpinBox")
        chooseByWheel(box, data.command)
        typeIntoSpinBox(spin, String(data.value))
        mouseClick(findNamed(seq, "addCommandButton"))
        chooseByWheel(box, "ACTIVATE (DT8)")
        mouseClick(findNamed(seq, "addCommandButton"))
        compare(gear.sequenceListModel.size, 2)
        shellRig.clearFrames()
        mouseClick(findNamed(seq, "playSequenceButton"))
        compare(busFrames(), data.frames.concat(["C108", "0BE2"]))
        const memory = shellRig.simGear(5)
        compare(memory.actualColourType, data.type)
        if (data.first !== undefined)
            compare(memory[data.field][0], data.first)
        else
            compare(memory[data.field], data.expected)
    }

    // From a colour-temperature gear with CCT chosen to a gear of RGBWAF
    // alone, straight or with no target between: the card leaves the mode
    // the new gear lacks for no colour, as its panel says, and Play sends
    // the masked colour temperature and ACTIVATE instead of nothing.
    function test_colourModeTheNewGearLacks_data() {
        return [{ tag: "straight", cleared: false }, { tag: "no target between", cleared: true }]
    }
    function test_colourModeTheNewGearLacks(data) {
        shellRig.reset()
        tryCompare(libFrlk.deviceListModel, "size", 0, 10000)
        pathUid = shellRig.plugGears(9502, [{ address: 2, types: [8], colourFeatures: 0x02 },
                                            { address: 4, types: [8], colourFeatures: 3 << 5 }])
        verify(shellRig.openAndDiscover())
        targetManager.autoLevelMonitoringActivated = false
        verify(shellRig.drainBus())
        const page = makePage()
        const live = findNamed(page, "targetLivePage")
        verify(shellRig.selectNode([0, 0, 0]))
        waitForFrame(live)
        const card = findNamed(live, "liveColourChangeCard")
        mouseClick(findNamed(card, "colourModeRadio1"))
        compare(card.currentColorMode, DaliColor.CM_CCT)
        if (data.cleared) {
            shellRig.clearSelection()
            waitForFrame(page)
        }
        verify(shellRig.selectNode([0, 0, 1]))
        compare(targetManager.currentTarget.shortAddress, 4)
        waitForFrame(live)
        verify(!findNamed(card, "colourModeRadio1").enabled)
        verify(findNamed(card, "colourModeRadio2").enabled)
        for (let i = 1; i <= 4; ++i)
            verify(!findNamed(card, "colourModeRadio" + i).checked, "radio " + i)
        compare(card.currentColorMode, DaliColor.CM_NO_COLOR)
        compare(findNamed(card, "colorEditorStackLayout").currentIndex, 0)
        verify(!findNamed(card, "colour_cct_extraCommands").visible)
        const play = findNamed(card, "colourPlayButton")
        verify(play.enabled)
        shellRig.clearFrames()
        mouseClick(play)
        compare(busFrames(), ["A3FF", "C3FF", "C108", "09E7", "C108", "09E2"])
        // The gear's own kind is there to pick.
        mouseClick(findNamed(card, "colourModeRadio2"))
        compare(card.currentColorMode, DaliColor.CM_RGBWAF)
        compare(findNamed(card, "colorEditorStackLayout").currentIndex, 2)
    }

    // The road of a new user: a DT8 gear, the slider, a colour, a sequence
    // of three lines; the simulated gear follows.
    function test_userRoad() {
        const page = makePage()
        const live = findNamed(page, "targetLivePage")
        verify(shellRig.selectNode(dt8Rows))
        const gear = targetManager.currentTarget
        waitForFrame(live)
        const slider = findNamed(live, "dapcSlider")
        mousePress(slider, 2, slider.height / 2)
        mouseMove(slider, slider.width / 2, slider.height / 2, -1, Qt.LeftButton)
        mouseMove(slider, slider.width + 20, slider.height / 2, -1, Qt.LeftButton)
        mouseRelease(slider, slider.width + 20, slider.height / 2)
        mouseClick(findNamed(live, "dapcPlayInstantButton"))
        verify(shellRig.drainBus())
        tryVerify(() => shellRig.simGear(5).actualLevel === 254)
        mouseClick(findNamed(live, "colourModeRadio1"))
        shellRig.clearFrames()
        mouseClick(findNamed(live, "colourPlayInstantButton"))
        verify(busFrames().includes("0BE2"))
        const colourCard = findNamed(live, "liveColourChangeCard")
        tryVerify(() => shellRig.simGear(5).actualColourTc === colourCard.pState.cctColor.mirekValue)
        const seq = findNamed(live, "liveCommandSequenceCard")
        // Scroll the sequence card into view, as the wheel does.
        const flick = findNamed(live, "liveCardsScrollView").contentItem
        flick.contentY = Math.min(seq.y, flick.contentHeight - flick.height)
        waitForFrame(live)
        const box = findNamed(seq, "commandSelectorCommandComboBox")
        for (const command of ["OFF", "RECALL_MAX_LEVEL", "RECALL_MIN_LEVEL"]) {
            box.currentIndex = box.find(command)
            mouseClick(findNamed(seq, "addCommandButton"))
        }
        compare(gear.sequenceListModel.size, 3)
        mouseClick(findNamed(seq, "playSequenceButton"))
        verify(shellRig.drainBus())
        tryVerify(() => shellRig.simGear(5).actualLevel === shellRig.simGear(5).minLevel)
    }
}
