import QtQuick
import QtTest
import Gearwick_Module
import GearwickTheme

// The main tab bar over a pages model: tab places, the white band, enabling
// by the rows and the current index.
ShellTestCase {
    id: testCase
    name: "MainTabBar"

    ListModel { id: fourPages }
    ListModel { id: noPages }

    Component {
        id: barComponent
        GW_MainTabBar { width: 1280 }
    }

    function fill() {
        fourPages.clear()
        fourPages.append({ name: "Commissioning", showTargetTree: false, pageEnabled: true })
        fourPages.append({ name: "Live", showTargetTree: true, pageEnabled: false })
        fourPages.append({ name: "BUS config", showTargetTree: true, pageEnabled: false })
        fourPages.append({ name: "Gear settings", showTargetTree: true, pageEnabled: false })
    }

    function tab(bar, name) { return findNamed(bar, "tab_" + name) }

    function test_fourTabs() {
        fill()
        const bar = createTemporaryObject(barComponent, testCase, { model: fourPages })
        compare(bar.implicitHeight, 36)
        compare(bar.currentIndex, 0)
        const names = ["Commissioning", "Live", "BUS config", "Gear settings"]
        for (let i = 0; i < 4; ++i) {
            const t = tab(bar, names[i])
            verify(t)
            compare(t.mapToItem(bar, 0, 0).x, i * 101)
            compare(t.width, 100)
            // Each name is read whole, inside its tab.
            compare(t.contentItem.text, names[i])
            verify(!t.contentItem.truncated, names[i])
            verify(t.contentItem.implicitWidth <= t.contentItem.width,
                   names[i] + ": " + t.contentItem.implicitWidth + " in " + t.contentItem.width)
            verify(t.contentItem.x >= 0 && t.contentItem.x + t.contentItem.width <= t.width, names[i])
            compare(t.enabled, i === 0)
            compare(t.checked, i === 0)
        }
        const band = findNamed(bar, "toolBarArea")
        compare(band.x, 403)
        compare(band.width, 1280 - 403)
    }

    function test_noRows() {
        const bar = createTemporaryObject(barComponent, testCase, { model: noPages })
        compare(findNamed(bar, "toolBarArea").x, 0)
    }

    // The tabs follow the rows' pageEnabled; the current tab stays current
    // when it is disabled.
    function test_enabling_data() {
        return [
            { tag: "enabled", value: true },
            { tag: "disabled", value: false }
        ]
    }
    function test_enabling(data) {
        fill()
        const bar = createTemporaryObject(barComponent, testCase, { model: fourPages })
        for (let i = 1; i <= 3; ++i)
            fourPages.setProperty(i, "pageEnabled", true)
        mouseClick(tab(bar, "Gear settings"))
        compare(bar.currentIndex, 3)
        for (let i = 1; i <= 3; ++i)
            fourPages.setProperty(i, "pageEnabled", data.value)
        compare(tab(bar, "Live").enabled, data.value)
        compare(tab(bar, "Gear settings").enabled, data.value)
        compare(bar.currentIndex, 3)
        compare(tab(bar, "Gear settings").checked, true)
        // A disabled tab takes no click.
        mouseClick(tab(bar, "BUS config"))
        compare(bar.currentIndex, data.value ? 2 : 3)
        bar.setCurrentIndex(0)
        compare(bar.currentIndex, 0)
        compare(tab(bar, "Commissioning").checked, true)
    }
}
