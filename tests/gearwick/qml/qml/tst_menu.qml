import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's menus: every entry, an Action's and a sub-menu's included, is
// the style's menu item with its text, check box and arrow; rows light up
// while highlighted and pressed; separators, the card and the dimmer.
GearwickTestCase {
    id: testCase
    name: "StyleMenu"

    Component {
        id: menuComponent
        Menu {
            id: menu
            x: 20
            y: 20
            property alias action: openAction
            property alias subMenu: subMenu
            property int triggered: 0
            MenuItem { text: "User manual" }
            Action {
                id: openAction
                text: "Open a project"
                onTriggered: menu.triggered++
            }
            MenuSeparator {}
            MenuItem { text: "Show the console"; checkable: true; checked: true }
            MenuItem { text: "Simulated interface"; checkable: true }
            Menu {
                id: subMenu
                title: "Language"
                MenuItem { text: "English" }
                MenuItem { text: "Deutsch" }
            }
        }
    }
    Component {
        id: signalSpy
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
    }

    function openMenu(menu) {
        menu.open()
        tryCompare(menu, "opened", true)
        waitForFrame(menu.contentItem)
    }

    // Every entry is drawn and found: the Action's and the sub-menu's too.
    function test_everyEntryShows() {
        const menu = createTemporaryObject(menuComponent, testCase)
        openMenu(menu)
        compare(menu.count, 6)
        const texts = ["User manual", "Open a project", "", "Show the console", "Simulated interface", "Language"]
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (i === 2) {
                compare(item.implicitWidth, 192)
                compare(item.implicitHeight, 13)
                continue
            }
            compare(item.text, texts[i])
            compare(item.contentItem.text, texts[i])
            compare(item.font.pixelSize, Theme.fonts.text.pixelSize)
            compare(item.implicitHeight, 30)
            verify(item.implicitWidth >= 180)
            compare(item.background.implicitWidth, 180)
            compare(item.padding, 6)
            verify(item.width > 0 && item.height > 0)
        }
        // The sub-menu's entry shows the drawn arrow at its trailing side.
        const entry = menu.itemAt(5)
        compare(entry.subMenu, menu.subMenu)
        const arrow = entry.arrow
        verify(arrow.visible)
        compare(arrow.width, 6)
        compare(arrow.height, 8)
        compare(arrow.x, entry.width - 6 - 6)
        compare(arrow.y, 6 + (entry.height - 12 - 8) / 2)
        compare(arrow.color, Theme.colors.textBase)
        compare(entry.contentItem.rightPadding, 12)
        // The others have none.
        verify(!menu.itemAt(0).arrow.visible)
        compare(menu.itemAt(0).contentItem.rightPadding, 0)
    }

    // Clicking the Action's entry triggers the action and closes the menu;
    // the sub-menu's entry opens the sub-menu.
    function test_actionAndSubMenu() {
        const menu = createTemporaryObject(menuComponent, testCase)
        openMenu(menu)
        mouseClick(menu.itemAt(1))
        compare(menu.triggered, 1)
        tryCompare(menu, "visible", false)
        openMenu(menu)
        mouseClick(menu.itemAt(5))
        tryCompare(menu.subMenu, "opened", true)
        compare(menu.subMenu.count, 2)
        compare(menu.subMenu.itemAt(1).text, "Deutsch")
    }

    // Check box: 12 by 12 at the leading side, filled and marked while
    // checked; the text starts 24 from the edge.
    function test_checkBoxes_data() {
        return [
            { tag: "checked", index: 3, mirrored: false },
            { tag: "unchecked", index: 4, mirrored: false },
            { tag: "plain", index: 0, mirrored: false },
            { tag: "checked, mirrored", index: 3, mirrored: true },
            { tag: "plain, mirrored", index: 0, mirrored: true },
            { tag: "sub-menu, mirrored", index: 5, mirrored: true }
        ]
    }

    function test_checkBoxes(data) {
        const menu = createTemporaryObject(menuComponent, testCase)
        menu.contentItem.LayoutMirroring.enabled = data.mirrored
        menu.contentItem.LayoutMirroring.childrenInherit = data.mirrored
        openMenu(menu)
        const item = menu.itemAt(data.index)
        compare(item.mirrored, data.mirrored)
        const box = item.indicator
        const label = item.contentItem
        compare(box.visible, item.checkable)
        compare(box.width, 12)
        compare(box.height, 12)
        compare(box.radius, 2)
        compare(box.border.color, Theme.colors.widgetBorder)
        compare(box.color, item.checked ? Theme.colors.widgetBorder : Theme.colors.backGroundWhite)
        compare(box.children[0].visible, item.checked)
        compare(box.x, data.mirrored ? item.width - 18 : 6)
        const checkRoom = item.checkable ? 18 : 0
        const arrowRoom = item.subMenu ? 12 : 0
        compare(label.leftPadding, data.mirrored ? arrowRoom : checkRoom)
        compare(label.rightPadding, data.mirrored ? checkRoom : arrowRoom)
        if (item.subMenu) {
            compare(item.arrow.x, 6)
            verify(item.arrow.mirror)
        }
    }

    // Row looks: dark while highlighted, blue while pressed.
    function test_rowLooks() {
        const menu = createTemporaryObject(menuComponent, testCase)
        openMenu(menu)
        const item = menu.itemAt(0)
        const other = menu.itemAt(4)
        compare(item.background.color, "#00000000")
        compare(item.contentItem.color, Theme.colors.textBase)
        // The pointer or the keyboard makes an entry the current one.
        menu.currentIndex = 0
        verify(item.highlighted)
        compare(item.background.color, Theme.colors.widgetBackBaseHover)
        compare(item.contentItem.color, Theme.colors.textInvert)
        compare(item.icon.color, Theme.colors.textInvert)
        mousePress(item, item.width / 2, item.height / 2)
        compare(item.background.color, Theme.colors.widgetBlue)
        compare(item.contentItem.color, Theme.colors.textInvert)
        mouseRelease(item, item.width / 2, item.height / 2)
        tryCompare(menu, "visible", false)
        // Pressed but not highlighted: blue with the base text.
        const loose = createTemporaryObject(bareItem, testCase, { text: "Loose", x: 300, y: 300 })
        waitForFrame(loose)
        mousePress(loose, 20, 10)
        verify(loose.down)
        verify(!loose.highlighted)
        compare(loose.background.color, Theme.colors.widgetBlue)
        compare(loose.contentItem.color, Theme.colors.textBase)
        mouseRelease(loose, 20, 10)
        compare(loose.background.color, "#00000000")
        // The fill stays one pixel inside the row.
        compare([other.background.x, other.background.y], [1, 1])
        compare(other.background.width, other.width - 2)
        compare(other.background.height, other.height - 2)
    }

    function test_card() {
        const menu = createTemporaryObject(menuComponent, testCase)
        compare(menu.margins, 0)
        compare(menu.overlap, 1)
        verify(menu.modal)
        compare(menu.background.color, Theme.colors.cardBackground)
        compare(menu.background.border.color, Theme.colors.cardBorder)
        compare(menu.background.border.width, 1)
        compare(menu.background.radius, 0)
        openMenu(menu)
        compare(menu.contentItem.currentIndex, menu.currentIndex)
        verify(menu.contentItem.clip)
        // Everything fits: the list does not flick.
        verify(!menu.contentItem.interactive)
        // The modal dimmer: the page grey at half strength in its colour
        // (the template writes the shown dimmer's opacity to 1).
        const dimmer = menu.Overlay.modal.createObject(testCase)
        verify(Qt.colorEqual(Qt.rgba(dimmer.color.r, dimmer.color.g, dimmer.color.b, 1), Theme.colors.backGroundGrey))
        fuzzyCompare(dimmer.color.a, 0.5, 0.01)
        compare(dimmer.opacity, 1)
        dimmer.destroy()
    }

    // A menu shorter than its entries flicks them; its current index stays
    // the list's.
    function test_shortMenuScrolls() {
        const menu = createTemporaryObject(menuComponent, testCase, { height: 80 })
        openMenu(menu)
        verify(menu.contentItem.interactive)
        menu.currentIndex = 4
        compare(menu.contentItem.currentIndex, 4)
        verify(menu.contentItem.ScrollIndicator.vertical)
    }

    Component {
        id: emptyMenu
        Menu {}
    }

    function test_emptyMenu() {
        const menu = createTemporaryObject(emptyMenu, testCase)
        compare(menu.implicitWidth, 200)
        compare(menu.implicitHeight, 40)
        verify(!menu.contentItem.interactive)
    }

    Component {
        id: bareItem
        MenuItem {}
    }

    function test_bareItem() {
        const item = createTemporaryObject(bareItem, testCase)
        compare(item.implicitWidth, 180)
        compare(item.implicitHeight, 30)
        compare(item.icon.width, 24)
        compare(item.icon.height, 24)
    }
}
