import QtQuick
import QtTest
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
        compare(findNamed(gear, "targetName").text, data.name)
        verify(findNamed(gear, "refreshButton").visible)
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
            const content = findNamed(gear, "contentArea")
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
        clickNamed(gear, "refreshButton")
        verify(shellRig.drainBus())
        compare(shellRig.consoleLines(), ["[BUS 1][Gear 3] Refresh informations from BUS...",
                                          "[BUS 1][Gear 3] Informations up to date"])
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
        for (const pair of seen)
            compare(pair[0], !pair[1])
        verify(gear.enabled)
        verify(!findNamed(gear, "disabledOverlay").visible)
        // The tab disabled by the main window disables the gear page too.
        page.enabled = false
        verify(!gear.enabled)
        verify(findNamed(gear, "disabledOverlay").visible)
    }
}
