import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's combo box: widest-text sizing, icons in the closed box and
// the rows, the sliding list, the modified mark and plain-text rows.
GearwickTestCase {
    id: testCase
    name: "StyleComboBox"

    readonly property string checkIcon: "qrc:/qt/qml/GearwickControls/Images/CheckBoxIcon.svg"

    Component {
        id: comboComponent
        ComboBox {
            x: 20
            y: 200
            hoverEnabled: true
        }
    }

    Component {
        id: metricsComponent
        TextMetrics {}
    }

    function makeCombo(properties) {
        mouseMove(testCase, 1, 1)
        const combo = createTemporaryObject(comboComponent, testCase, properties)
        waitForFrame(combo)
        return combo
    }

    function openList(combo) {
        combo.popup.open()
        tryCompare(combo.popup, "opened", true)
        return combo.popup.contentItem
    }

    function test_emptyModel() {
        const combo = makeCombo({ model: [] })
        compare(combo.implicitWidth, 71)
        compare(combo.implicitHeight, 18)
        compare(combo.contentItem.text, "")
        compare(combo.contentItem.leftPadding, 0)
    }

    function test_widestText_data() {
        return [
            { tag: "short texts", model: ["a", "b"] },
            { tag: "one wide text", model: ["Fade 0.7 s", "Extended fade time multiplier", "x"] },
            { tag: "wide current text", model: ["Extended fade time multiplier", "x"] }
        ]
    }

    function test_widestText(data) {
        const combo = makeCombo({ model: data.model })
        const metrics = createTemporaryObject(metricsComponent, testCase, { font: Theme.fonts.title })
        let widest = 0
        for (const text of data.model) {
            metrics.text = text
            widest = Math.max(widest, metrics.advanceWidth)
        }
        // Qt's template measures the text with the text field's paddings.
        verify(combo.implicitContentWidth >= widest + 5, combo.implicitContentWidth + " " + widest)
        verify(combo.implicitContentWidth <= widest + 5 + 2, combo.implicitContentWidth + " " + widest)
        compare(combo.implicitFullContentWidth, Math.floor(combo.implicitContentWidth + 5))
        compare(combo.implicitWidth, Math.max(71, combo.implicitFullContentWidth + 15))
        compare(combo.contentItem.font.family, "Poppins")
        compare(combo.contentItem.font.bold, true)
    }

    function test_iconSizing() {
        const combo = makeCombo({ model: [{ name: "Logarithmic", iconPath: checkIcon }], textRole: "name" })
        const icon = combo.contentItem.children[0]
        verify(icon.visible)
        fuzzyCompare(icon.width, 14.4, 0.001)
        compare(icon.height, icon.width)
        fuzzyCompare(combo.contentItem.leftPadding, 19.4, 0.001)
        compare(combo.implicitFullContentWidth, Math.floor(combo.implicitContentWidth + 19.4 + 5))
        compare(combo.implicitWidth, Math.max(71, combo.implicitFullContentWidth + 15))
    }

    // What an item's icon path gives in the closed box and in its row.
    function test_icons_data() {
        return [
            { tag: "qrc address", path: checkIcon, closed: checkIcon, closedVisible: true, row: checkIcon, rowVisible: true },
            { tag: "resource path", path: ":/qt/qml/GearwickControls/Images/CheckBoxIcon.svg", closed: checkIcon, closedVisible: true, row: checkIcon, rowVisible: true },
            { tag: "file address", path: "file:///usr/share/icons/none.svg", closed: "file:///usr/share/icons/none.svg", closedVisible: true, row: "", rowVisible: true },
            { tag: "network address", path: "https://example.com/curve.svg", closed: "", closedVisible: true, row: "", rowVisible: true },
            { tag: "ftp address", path: "ftp://example.com/curve.svg", closed: "", closedVisible: true, row: "", rowVisible: true },
            { tag: "empty", path: "", closed: "", closedVisible: false, row: "", rowVisible: false },
            { tag: "missing", path: undefined, closed: "", closedVisible: false, row: "", rowVisible: false }
        ]
    }

    function test_icons(data) {
        const item = { name: "Linear" }
        if (data.path !== undefined)
            item.iconPath = data.path
        // A picture that is not there may warn while it loads; the rules
        // are about the addresses only.
        if (data.tag === "file address")
            ignoreWarning(new RegExp("none\\.svg"))
        const combo = makeCombo({ model: [item], textRole: "name" })
        const icon = combo.contentItem.children[0]
        compare(String(icon.source), data.closed)
        compare(icon.visible, data.closedVisible)
        compare(combo.contentItem.leftPadding, data.closedVisible ? icon.width + 5 : 0)
        const list = openList(combo)
        const row = list.itemAtIndex(0)
        verify(row)
        const rowIcon = row.contentItem.children[0]
        compare(String(rowIcon.source), data.row)
        compare(rowIcon.visible, data.rowVisible)
        compare(row.contentItem.children[1].text, "Linear")
    }

    ListModel {
        id: curves
        ListElement { name: "Logarithmic"; value: 0; iconPath: "qrc:/qt/qml/GearwickControls/Images/CheckBoxIcon.svg" }
        ListElement { name: "Linear"; value: 1; iconPath: "qrc:/qt/qml/GearwickControls/Images/ComboBoxIcon.svg" }
    }

    function test_listModelIcons() {
        const combo = makeCombo({ model: curves, textRole: "name", currentIndex: 1 })
        compare(combo.currentIconSource, "qrc:/qt/qml/GearwickControls/Images/ComboBoxIcon.svg")
        // Another role name makes both places read that role; a relative
        // path is taken from the style's folder, where there is no such file.
        ignoreWarning(/Cannot open: qrc:\/qt\/qml\/GearwickControls\/Linear/)
        combo.iconPathRole = "name"
        compare(combo.currentIconSource, "Linear")
        combo.iconPathRole = "iconPath"
        combo.currentIndex = -1
        compare(combo.currentIconSource, "")
        verify(!combo.contentItem.children[0].visible)
    }

    function test_textListHasNoIcons() {
        const combo = makeCombo({ model: ["0.7 s", "1.0 s"] })
        compare(combo.currentIconSource, undefined)
        verify(!combo.contentItem.children[0].visible)
        const list = openList(combo)
        verify(!list.itemAtIndex(1).contentItem.children[0].visible)
        compare(list.itemAtIndex(1).contentItem.children[1].text, "1.0 s")
    }

    // Rows and the closed box never read item texts as markup.
    function test_rowsArePlainText() {
        const combo = makeCombo({ model: ["<b>Bus</b> &amp; 1", "two"] })
        compare(combo.contentItem.text, "<b>Bus</b> &amp; 1")
        const list = openList(combo)
        const text = list.itemAtIndex(0).contentItem.children[1]
        compare(text.textFormat, Text.PlainText)
        compare(text.text, "<b>Bus</b> &amp; 1")
        compare(text.font.bold, true)
        compare(list.itemAtIndex(1).contentItem.children[1].font.bold, false)
    }

    function test_popupSlide_data() {
        return [
            { tag: "first item", currentIndex: 0 },
            { tag: "third item", currentIndex: 2 },
            { tag: "no current item", currentIndex: -1 }
        ]
    }

    function test_popupSlide(data) {
        const combo = makeCombo({ model: ["a", "b", "c", "d", "e"], currentIndex: data.currentIndex })
        const list = openList(combo)
        compare(combo.popup.y, -data.currentIndex * combo.implicitHeight)
        compare(combo.popup.height, Math.min(list.implicitHeight, testCase.height - 12))
        compare(combo.popup.width, combo.width)
        compare(list.itemAtIndex(0).height, combo.implicitHeight)
        combo.popup.close()
        tryCompare(combo.popup, "visible", false)
        compare(combo.popup.y, 0)
        compare(combo.popup.height, combo.height)
    }

    // A list taller than the window opens to the window less 12.
    function test_tallList() {
        const items = []
        for (let i = 0; i < 60; ++i)
            items.push("Command " + i)
        const combo = makeCombo({ model: items })
        openList(combo)
        compare(combo.popup.height, testCase.height - 12)
    }

    ListModel {
        id: buses
        ListElement { universeName: "BUS 1" }
    }

    // Items that come while the list is open make it taller.
    function test_countChangeWhileOpen() {
        buses.clear()
        buses.append({ universeName: "BUS 1" })
        const combo = makeCombo({ model: buses, textRole: "universeName" })
        const list = openList(combo)
        compare(combo.popup.height, 18)
        buses.append({ universeName: "BUS 2" })
        buses.append({ universeName: "BUS 3" })
        tryCompare(combo.popup, "height", 54)
        compare(list.count, 3)
        buses.remove(1, 2)
        tryCompare(combo.popup, "height", 18)
    }

    function test_colours_data() {
        const c = Theme.colors
        return [
            { tag: "plain", modified: false, hovered: false, text: c.widgetBorder, border: c.widgetBorder, chevron: "ComboBoxIcon.svg" },
            { tag: "plain hovered", modified: false, hovered: true, text: c.widgetBorderHover, border: c.widgetBorderHover, chevron: "ComboBoxIcon-Hover.svg" },
            { tag: "modified", modified: true, hovered: false, text: c.widgetBlue, border: c.widgetBorder, chevron: "ComboBoxIcon.svg" },
            { tag: "modified hovered", modified: true, hovered: true, text: c.widgetBlueHover, border: c.widgetBorderHover, chevron: "ComboBoxIcon-Hover.svg" },
            { tag: "disabled hovered", modified: false, hovered: true, enabled: false, text: c.widgetBorder, border: c.widgetBorder, chevron: "ComboBoxIcon.svg" },
            { tag: "disabled modified", modified: true, hovered: true, enabled: false, text: c.widgetBlue, border: c.widgetBorder, chevron: "ComboBoxIcon.svg" }
        ]
    }

    function test_colours(data) {
        const combo = makeCombo({ model: ["0.7 s"], contentModified: data.modified, enabled: data.enabled !== false })
        if (data.hovered)
            mouseMove(combo, combo.width / 2, combo.height / 2)
        compare(combo.contentItem.color, data.text)
        compare(combo.background.border.color, data.border)
        const chevron = combo.background.children[0]
        compare(String(chevron.source), "qrc:/qt/qml/GearwickControls/Images/" + data.chevron)
        compare(combo.opacity, data.enabled === false ? 0.5 : 1)
    }

    function test_chevron() {
        const combo = makeCombo({ model: ["0.7 s"], width: 120, height: 30 })
        const chevron = combo.background.children[0]
        compare(chevron.width, 6)
        compare(chevron.height, 3)
        compare(chevron.x, 120 - 6 - 5)
        compare(chevron.y, (30 - 3) / 2)
    }

    // Clicking a row chooses it and closes the list; the wheel steps.
    function test_chooseAndWheel() {
        const combo = makeCombo({ model: ["a", "b", "c"] })
        const list = openList(combo)
        const row = list.itemAtIndex(2)
        mouseClick(row, row.width / 2, row.height / 2)
        compare(combo.currentIndex, 2)
        tryCompare(combo.popup, "visible", false)
        mouseWheel(combo, combo.width / 2, combo.height / 2, 0, 120)
        compare(combo.currentIndex, 1)
    }
}
