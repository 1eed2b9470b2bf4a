import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's tab button: five named looks of checked, hovered and enabled,
// the caption's size rules, and tabs in a bar.
GearwickTestCase {
    id: testCase
    name: "StyleTabButton"

    Component {
        id: tabComponent
        TabButton {
            x: 20
            y: 20
            width: 100
            text: "Live"
            hoverEnabled: true
        }
    }

    function test_looks_data() {
        const c = Theme.colors
        return [
            { tag: "selected", checked: true, hovered: false, enabled: true, state: "", face: c.backGroundWhite, caption: c.widgetBlue, opacity: 1 },
            { tag: "selected hovered", checked: true, hovered: true, enabled: true, state: "Checked Hovered", face: c.backGroundGrey, caption: c.widgetBlue, opacity: 1 },
            { tag: "unselected hovered", checked: false, hovered: true, enabled: true, state: "Unchecked Hovered", face: c.backGroundGrey, caption: c.textBase, opacity: 1 },
            { tag: "unselected", checked: false, hovered: false, enabled: true, state: "Unselected", face: c.backGroundWhite, caption: c.textTabUnselected, opacity: 1 },
            { tag: "disabled selected", checked: true, hovered: false, enabled: false, state: "Disabled Selected", face: c.backGroundWhite, caption: c.widgetBlue, opacity: 0.5 },
            { tag: "disabled selected hovered", checked: true, hovered: true, enabled: false, state: "Disabled Selected", face: c.backGroundWhite, caption: c.widgetBlue, opacity: 0.5 },
            { tag: "disabled unselected", checked: false, hovered: false, enabled: false, state: "Disabled Unselected", face: c.backGroundWhite, caption: c.textTabUnselected, opacity: 0.5 },
            { tag: "disabled unselected hovered", checked: false, hovered: true, enabled: false, state: "Disabled Unselected", face: c.backGroundWhite, caption: c.textTabUnselected, opacity: 0.5 }
        ]
    }

    function test_looks(data) {
        const tab = createTemporaryObject(tabComponent, testCase, { checked: data.checked, enabled: data.enabled })
        waitForFrame(tab)
        if (data.hovered)
            mouseMove(tab, tab.width / 2, tab.height / 2)
        else
            mouseMove(testCase, 1, 1)
        compare(tab.state, data.state)
        compare(tab.background.color, data.face)
        compare(tab.background.border.width, 0)
        compare(tab.contentItem.color, data.caption)
        compare(tab.contentItem.opacity, data.opacity)
        compare(tab.background.opacity, 1)
        compare(tab.opacity, 1)
        compare(grabImage(tab).pixel(3, 3), data.face)
    }

    function test_sizes() {
        const tab = createTemporaryObject(bareTab, testCase, { text: "Live" })
        compare(tab.implicitHeight, 36)
        compare(tab.leftPadding, 10)
        compare(tab.rightPadding, 10)
        compare(tab.topPadding, 0)
        compare(tab.bottomPadding, 0)
        compare(tab.spacing, 6)
        compare(tab.layer.enabled, false)
        compare(tab.font.family, Theme.fonts.controlText.family)
        compare(tab.font.pixelSize, Theme.fonts.controlText.pixelSize)
        compare(tab.background.implicitWidth, 80)
        compare(tab.background.implicitHeight, 36)
        // The caption's natural width and 20, less than 80 for a short one.
        compare(tab.implicitWidth, tab.contentItem.implicitWidth + 20)
        verify(tab.implicitWidth < 80, tab.implicitWidth)
        compare(tab.contentItem.horizontalAlignment, Text.AlignHCenter)
        compare(tab.contentItem.verticalAlignment, Text.AlignVCenter)
        compare(tab.contentItem.x, 10)
        compare(tab.contentItem.height, 36)
    }

    Component {
        id: bareTab
        TabButton {}
    }

    function test_defaultCaption() {
        const tab = createTemporaryObject(bareTab, testCase)
        compare(tab.text, "Tab")
        compare(tab.contentItem.text, "Tab")
    }

    // A caption wider than 80 is cut at the right in a tab 100 wide.
    function test_longCaptionElided() {
        const tab = createTemporaryObject(tabComponent, testCase, { text: "Gear settings and dimming curves" })
        compare(tab.contentItem.width, 80)
        compare(tab.contentItem.elide, Text.ElideRight)
        verify(tab.contentItem.truncated)
        compare(tab.text, "Gear settings and dimming curves")
    }

    // A larger font keeps the height and centres the caption.
    function test_largerFont() {
        const tab = createTemporaryObject(tabComponent, testCase, { "font.pixelSize": 24 })
        compare(tab.implicitHeight, 36)
        compare(tab.contentItem.font.pixelSize, 24)
        compare(tab.contentItem.verticalAlignment, Text.AlignVCenter)
    }

    Component {
        id: barComponent
        TabBar {
            x: 20
            y: 100
            Repeater {
                model: ["Commissioning", "Live", "BUS config", "Gear settings"]
                TabButton {
                    required property string modelData
                    required property int index
                    text: modelData
                    width: 100
                    enabled: index !== 3
                    hoverEnabled: true
                }
            }
        }
    }

    // A click selects its tab; a disabled one takes no click.
    function test_bar() {
        const bar = createTemporaryObject(barComponent, testCase)
        waitForFrame(bar)
        compare(bar.implicitHeight, 36)
        mouseMove(testCase, 1, 1)
        compare(bar.itemAt(0).state, "")
        compare(bar.itemAt(1).state, "Unselected")
        mouseClick(bar.itemAt(1))
        compare(bar.currentIndex, 1)
        mouseMove(testCase, 1, 1)
        compare(bar.itemAt(0).state, "Unselected")
        compare(bar.itemAt(1).state, "")
        compare(bar.itemAt(3).state, "Disabled Unselected")
        mouseClick(bar.itemAt(3))
        compare(bar.currentIndex, 1)
    }
}
