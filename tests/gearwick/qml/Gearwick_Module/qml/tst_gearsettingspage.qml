import QtQuick
import QtTest
import DaliColorComponents
import Gearwick_Module

// The "Gear settings" tab over the simulated bus: the hints for no target
// and for the broadcast, the gear page with its cards, the page kept from
// gear to gear, the refresh button and the page disabled by a discovery.
GearSettingsTestCase {
    id: testCase
    name: "GearSettingsPage"
    width: 900
    height: 700

    Component {
        id: pageComponent
        GW_GearSettingsPage { width: 900; height: 700 }
    }
    Component {
        id: cctComponent
        DaliColorCct { }
    }

    function gearPage(page) { return findNamed(page, "gearSettingsGearPage") }

    function test_noTarget() {
        const page = makeShown(pageComponent, {})
        const hint = findNamed(page, "noTargetText")
        verify(hint.visible)
        compare(hint.text, "Please select a target in Tree")
        compare(findNamed(page, "pageLoader").item, null)
        compare(hint.x + hint.width / 2, page.width / 2)
    }

    function test_broadcastNotice() {
        const page = makeShown(pageComponent, {})
        select(busRows)
        const notice = findNamed(page, "notYetSupportedText")
        verify(notice && notice.visible)
        compare(notice.text, "\u{1F615} Changing settings for several gears at once is not supported.\n Please select a Gear.")
        compare(notice.text.codePointAt(0), 0x1F615)
        verify(!findNamed(page, "noTargetText").visible)
        compare(gearPage(page), null)
        compare(findNamed(page, "headerBar"), null)
    }

    function test_cardsOfAGear_data() {
        return [
            { tag: "DT6 gear", rows: dt6Rows, name: "Gear 3", otherOptions: true },
            { tag: "DT8 gear", rows: dt8Rows, name: "Gear 5", otherOptions: false }
        ]
    }
    function test_cardsOfAGear(data) {
        const page = makeShown(pageComponent, {})
        select(data.rows)
        const gear = gearPage(page)
        verify(gear)
        compare(findNamed(gear, "nameText").text, data.name)
        verify(findNamed(gear, "headerRefreshButton").visible)
        verify(gear.enabled)
        const names = ["levelsCard", "fadesCard", "scenesCard", "otherOptionsCard"]
        let y = 20
        for (const name of names) {
            const card = findNamed(gear, name)
            verify(card, name)
            const shown = name !== "otherOptionsCard" || data.otherOptions
            compare(card.visible, shown, name)
            if (!shown)
                continue
            const content = findNamed(gear, "pageArea")
            const at = card.mapToItem(content, 0, 0)
            compare(at.x, 25, name)
            compare(Math.round(at.y), y, name)
            compare(card.width, content.width - 50, name)
            y += card.height + 15
        }
    }

    function test_sameGearPageForAnotherGear() {
        const page = makeShown(pageComponent, {})
        select(dt6Rows)
        const first = gearPage(page)
        select(dt8Rows)
        compare(gearPage(page), first)
        compare(first.gearTarget.shortAddress, 5)
        compare(findNamed(first, "levelsCard").gearTarget, first.gearTarget)
        compare(findNamed(first, "scenesCard").gearTarget, first.gearTarget)
        // Gear, broadcast, gear: a new page.
        select(busRows)
        compare(gearPage(page), null)
        select(dt6Rows)
        verify(gearPage(page) !== null)
        verify(gearPage(page) !== first)
    }

    function test_refreshReadsTheGearAgain() {
        const page = makeShown(pageComponent, {})
        select(dt6Rows)
        const gear = gearPage(page)
        clickNamed(gear, "headerRefreshButton")
        verify(shellRig.drainBus())
        compare(shellRig.consoleLines(), ["[BUS 1][Gear 3] Refresh informations from BUS...",
                                          "[BUS 1][Gear 3] Informations up to date"])
    }

    // The check box of preset row `preset` in scene column `scene` of the
    // Scenes card.
    function sceneBox(gear, preset, scene) {
        const list = findNamed(findNamed(gear, "scenesCard"), "presetList")
        list.forceLayout()
        waitForFrame(list)
        const row = findNamed(list, "presetRow" + preset)
        return row ? findNamed(row, "sceneCheckBox" + scene) : null
    }

    // A scene stored behind the page's back (a raw SET_SCENE_3 line) shows
    // after the header's refresh: the gear's scene levels are queried, the
    // level gets a preset and that preset's box in column S3 is checked; a
    // later change replaces the stale value at the next refresh.
    function test_refreshReadsTheScenes() {
        const page = makeShown(pageComponent, {})
        select(dt6Rows)
        const gear = gearPage(page)
        sendLine(gear.gearTarget, "SET_SCENE_3", 77)
        compare(shellRig.simGear(3).scenes[3], 77)
        compare(levelPresetsModel.size, 0)
        shellRig.clearFrames()
        clickNamed(gear, "headerRefreshButton")
        const frames = busFrames()
        for (let scene = 0; scene < 16; ++scene) {
            const query = "07B" + scene.toString(16).toUpperCase()
            verify(frames.indexOf(query + (scene === 3 ? ">4D" : ">FF")) >= 0, query + " in " + frames.join(" "))
        }
        tryCompare(levelPresetsModel, "size", 1)
        compare(levelPresetsModel.get(0).dapcValue, 77)
        const box = sceneBox(gear, 0, 3)
        verify(box.checked)
        verify(!box.modified)
        for (const other of [0, 2, 4, 15])
            verify(!sceneBox(gear, 0, other).checked, "S" + other)
        compare(findNamed(findNamed(gear, "scenesCard"), "sceneLabel3").color, Qt.color("#555555"))
        // Changed again behind the page: 77 stays shown until the refresh.
        sendLine(gear.gearTarget, "SET_SCENE_3", 60)
        compare(shellRig.simGear(3).scenes[3], 60)
        verify(sceneBox(gear, 0, 3).checked)
        clickNamed(gear, "headerRefreshButton")
        verify(shellRig.drainBus())
        tryCompare(levelPresetsModel, "size", 2)
        compare(levelPresetsModel.get(1).dapcValue, 60)
        verify(sceneBox(gear, 1, 3).checked)
        verify(!sceneBox(gear, 0, 3).checked)
        verify(!sceneBox(gear, 1, 3).modified)
    }

    // The Levels card's Save after the header's refresh, on the DT6 gear
    // holding 254 for its maximum, power-on and failure levels. A maximum
    // lowered behind the page's back (a raw SET_MAX_LEVEL line) is shown
    // with the reaction levels held within it, but nothing is staged: Save
    // sends nothing and the gear keeps its 254. A maximum the user types
    // goes out; it moves a reaction level with it only where the typed
    // bound passed that level (the gear's 254 above the earlier 150 stays).
    function test_saveAfterRefresh_data() {
        const max = v => ["A3" + v, "072A", "072A", "07A1>" + v]
        return [
            { tag: "refresh alone", behind: 150, typed: "", frames: [], gear: [150, 254, 254] },
            { tag: "new page after the refresh", behind: 150, again: true, typed: "", frames: [],
              gear: [150, 254, 254] },
            { tag: "maximum typed after the refresh", behind: 150, typed: "120", frames: max("78"),
              gear: [120, 254, 254] },
            { tag: "maximum typed", behind: 0, typed: "150",
              frames: max("96").concat(["A396", "072D", "072D", "07A3>96", "A396", "072C", "072C", "07A4>96"]),
              gear: [150, 150, 150] }
        ]
    }
    function test_saveAfterRefresh(data) {
        const page = makeShown(pageComponent, {})
        select(dt6Rows)
        let gear = gearPage(page)
        if (data.behind > 0)
            sendLine(gear.gearTarget, "SET_MAX_LEVEL", data.behind)
        clickNamed(gear, "headerRefreshButton")
        verify(shellRig.drainBus())
        if (data.again) {
            // By the broadcast: the tab makes a new gear page.
            select(busRows)
            select(dt6Rows)
            gear = gearPage(page)
            waitForFrame(gear)
        }
        const levels = findNamed(gear, "levelsCard")
        const model = levels.levelsModel
        const maxSpin = findNamed(levels, "maxLine").spinBox
        const powerOnSpin = findNamed(findNamed(levels, "powerOnLine"), "levelSpinBox")
        const failureSpin = findNamed(findNamed(levels, "systemFailureLine"), "levelSpinBox")
        const shownMax = data.behind > 0 ? data.behind : 254
        tryCompare(maxSpin, "value", shownMax)
        compare(powerOnSpin.value, shownMax)
        compare(failureSpin.value, shownMax)
        compare([model.powerOnLevelUi, model.systemFailureLevelUi], [254, 254])
        for (const spin of [maxSpin, powerOnSpin, failureSpin])
            verify(!spin.contentModified, spin.objectName)
        verify(!model.powerOnLevelUiModified)
        verify(!model.systemFailureLevelUiModified)
        if (data.typed !== "") {
            typeIntoSpinBox(maxSpin, data.typed)
            compare(model.maxLevelUi, Number(data.typed))
            compare(powerOnSpin.value, Number(data.typed))
            verify(maxSpin.contentModified)
        }
        shellRig.clearFrames()
        clickNamed(levels, "saveButton")
        compare(busFrames(), data.frames)
        const memory = shellRig.simGear(3)
        compare([memory.maxLevel, memory.powerOnLevel, memory.systemFailureLevel], data.gear)
        for (const spin of [maxSpin, powerOnSpin, failureSpin])
            verify(!spin.contentModified, spin.objectName)
    }

    function test_discoveryDisablesThePage() {
        const page = makeShown(pageComponent, {})
        select(dt6Rows)
        const gear = gearPage(page)
        const bus = gear.gearTarget.parentUniverse
        const seen = []
        const watch = function() { seen.push([gear.enabled, bus.discoveryRunning]) }
        bus.discoveryStateChanged.connect(watch)
        bus.startPassiveDiscover()
        tryVerify(function() { return seen.length >= 2 }, 10000)
        bus.discoveryStateChanged.disconnect(watch)
        // The page follows each report of the bus (the reports arrive
        // queued, so the state read at the first one may already be the
        // end); once the discovery is over it is usable again.
        compare(seen[seen.length - 1][1], false)
        verify(gear.enabled)
        verify(!findNamed(gear, "disabledVeil").visible)
        // The tab disabled by the main window disables the gear page too.
        page.enabled = false
        verify(!gear.enabled)
        verify(findNamed(gear, "disabledVeil").visible)
    }

    function shoot(item, step) {
        const image = grabImage(item)
        if (gearSettingsShotPath !== "")
            image.save(gearSettingsShotPath.replace(/\.png$/, "") + "-" + step + ".png")
        return image
    }

    // A new user's walk: the DT8 gear's Max level and power-on colour
    // changed, saved and refreshed; two presets assigned to scenes and
    // saved; a scene recalled; the broadcast's notice.
    function test_walkThrough() {
        const page = makeShown(pageComponent, {})
        select(dt8Rows)
        waitForFrame(page)
        const gear = gearPage(page)
        const levels = findNamed(gear, "levelsCard")
        const maxSpin = findNamed(levels, "maxLine").spinBox
        mouseClick(maxSpin, 10, maxSpin.height / 2)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (const digit of "200")
            keyClick(digit)
        keyClick(Qt.Key_Return)
        compare(levels.levelsModel.maxLevelUi, 200)
        const swatch = findNamed(findNamed(levels, "powerOnLine"), "colorSwatch")
        swatch.daliColor = createTemporaryObject(cctComponent, testCase, { kelvinValue: 3000 })
        swatch.daliColorModified()
        waitForFrame(page)
        const edited = shoot(page, "1-edited")
        // The Save button is drawn in the theme blue.
        const save = findNamed(levels, "saveButton")
        const at = save.mapToItem(page, 3, 3)
        compare(edited.pixel(at.x, at.y), "#0980fd")
        mouseClick(save)
        verify(shellRig.drainBus())
        clickNamed(gear, "headerRefreshButton")
        verify(shellRig.drainBus())
        compare(maxSpin.value, 200)
        verify(!maxSpin.contentModified)
        compare(shellRig.simGear(5).maxLevel, 200)
        compare(swatch.daliColor.textualValue, "3003K")
        const scenes = findNamed(gear, "scenesCard")
        clickNamed(scenes, "addPresetButton")
        clickNamed(scenes, "addPresetButton")
        levelPresetsModel.get(0).dapcValueUi = 150
        levelPresetsModel.get(1).dapcValueUi = 50
        const list = findNamed(scenes, "presetList")
        list.forceLayout()
        waitForFrame(page)
        mouseClick(findNamed(findNamed(list, "presetRow0"), "sceneCheckBox2"))
        mouseClick(findNamed(findNamed(list, "presetRow1"), "sceneCheckBox3"))
        const scroll = findNamed(gear, "cardsScrollView")
        scroll.contentItem.contentY = scenes.y
        waitForFrame(page)
        shoot(page, "2-scenes-staged")
        clickNamed(scenes, "saveButton")
        verify(shellRig.drainBus())
        compare(shellRig.simGear(5).scenes[2], 150)
        compare(shellRig.simGear(5).scenes[3], 50)
        gear.gearTarget.sendGoToScene(3)
        tryVerify(function() { return shellRig.simGear(5).actualLevel === 50 }, 10000)
        waitForFrame(page)
        shoot(page, "3-scenes-saved")
        select(busRows)
        waitForFrame(page)
        shoot(page, "4-broadcast")
        verify(findNamed(page, "notYetSupportedText").visible)
    }
}
