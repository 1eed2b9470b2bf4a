import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's check box: the ten looks of enabled, checked, hovered and
// the modified mark, its sizes and its default text.
GearwickTestCase {
    id: testCase
    name: "StyleCheckBox"

    Component {
        id: checkBoxComponent
        CheckBox {
            x: 20
            y: 20
            text: "Include OFF"
            // The template's default follows the platform's hover setting,
            // which the offscreen platform leaves off.
            hoverEnabled: true
        }
    }

    function test_looks_data() {
        const c = Theme.colors
        // enabled, checked, hovered, modified: fill, border, text, mark
        // (0 hidden, else its opacity)
        const rows = [
            [true, false, false, false, c.backGroundWhite, c.widgetBorder, c.textBase, 0],
            [true, false, true, false, c.backGroundGrey, c.widgetBackBaseHover, c.widgetBackBaseHover, 0],
            [true, true, false, false, c.widgetBorder, c.widgetBorder, c.textBase, 1],
            [true, true, true, false, c.widgetBorderHover, c.widgetBorderHover, c.widgetBorderHover, 1],
            [true, false, false, true, c.backGroundWhite, c.widgetBlue, c.widgetBlue, 0],
            [true, true, false, true, c.widgetBlue, c.widgetBlue, c.widgetBlue, 1],
            [true, false, true, true, c.backGroundGrey, c.widgetBlue, c.widgetBlue, 0],
            [true, true, true, true, c.widgetBlueHover, c.widgetBlueHover, c.widgetBlueHover, 1],
            [false, false, true, true, c.backGroundGrey, c.widgetBorder, c.textBase, 0],
            [false, true, true, true, c.widgetBorder, c.widgetBorder, c.textBase, 0.5]
        ]
        const data = []
        for (const r of rows) {
            data.push({
                tag: (r[0] ? "enabled" : "disabled") + (r[1] ? " checked" : " unchecked")
                     + (r[2] ? " hovered" : "") + (r[3] ? " modified" : ""),
                enabled: r[0], checked: r[1], hovered: r[2], modified: r[3],
                fill: r[4], border: r[5], text: r[6], mark: r[7]
            })
        }
        // The disabled looks depend on checked alone.
        data.push({ tag: "disabled unchecked plain", enabled: false, checked: false, hovered: false, modified: false,
                    fill: Theme.colors.backGroundGrey, border: Theme.colors.widgetBorder, text: Theme.colors.textBase, mark: 0 })
        data.push({ tag: "disabled checked plain", enabled: false, checked: true, hovered: false, modified: false,
                    fill: Theme.colors.widgetBorder, border: Theme.colors.widgetBorder, text: Theme.colors.textBase, mark: 0.5 })
        return data
    }

    function test_looks(data) {
        const box = createTemporaryObject(checkBoxComponent, testCase,
                                          { enabled: data.enabled, checked: data.checked, modified: data.modified })
        waitForFrame(box)
        if (data.hovered)
            mouseMove(box, box.width / 2, box.height / 2)
        else
            mouseMove(testCase, 1, 1)
        const indicator = box.indicator
        const mark = indicator.children[0]
        compare(indicator.color, data.fill)
        compare(indicator.border.color, data.border)
        compare(indicator.border.width, 1)
        compare(indicator.radius, 2)
        compare(box.contentItem.color, data.text)
        compare(box.contentItem.opacity, 1)
        compare(mark.visible, data.mark > 0)
        if (data.mark > 0)
            compare(mark.opacity, data.mark)
    }

    function test_mark() {
        const box = createTemporaryObject(checkBoxComponent, testCase, { checked: true })
        const mark = box.indicator.children[0]
        compare(String(mark.source), "qrc:/qt/qml/GearwickControls/Images/CheckBoxIcon.svg")
        compare(mark.sourceSize, Qt.size(6, 4))
        tryCompare(mark, "status", Image.Ready)
        compare(mark.fillMode, Image.PreserveAspectFit)
    }

    // The box and the spacing count twice: once directly and once in the
    // text item's left padding.
    function test_widthCountsBoxAndSpacingTwice() {
        const box = createTemporaryObject(checkBoxComponent, testCase)
        compare(box.contentItem.leftPadding, 17)
        compare(box.implicitWidth, 12 + 5 + box.contentItem.implicitWidth)
        const metrics = createTemporaryQmlObject("import QtQuick; TextMetrics {}", testCase)
        metrics.font = box.font
        metrics.text = box.text
        fuzzyCompare(box.implicitWidth, 34 + metrics.advanceWidth, 1)
    }

    function test_emptyText() {
        const box = createTemporaryObject(checkBoxComponent, testCase, { text: "" })
        compare(box.implicitWidth, 12)
        verify(!box.contentItem.visible)
        // The hidden text still keeps one line's height.
        compare(box.implicitHeight, Math.max(12, box.contentItem.implicitHeight))
        verify(box.implicitHeight > 12)
        compare(box.indicator.y, (box.height - 12) / 2)
    }

    function test_defaultText() {
        const plain = createTemporaryQmlObject("import QtQuick.Controls; CheckBox {}", testCase)
        compare(plain.text, "Select option")
        compare(plain.font.family, "Poppins")
        compare(plain.font.pixelSize, Theme.fonts.controlText.pixelSize)
        compare(plain.spacing, 5)
        compare(plain.padding, 0)
    }

    function test_tallerBoxStaysCentred() {
        const box = createTemporaryObject(checkBoxComponent, testCase, { height: 60 })
        compare(box.indicator.y, 24)
        compare(box.contentItem.verticalAlignment, Text.AlignVCenter)
    }

    function test_mirroredKeepsTheBoxLeft() {
        const box = createTemporaryObject(checkBoxComponent, testCase, { "LayoutMirroring.enabled": true })
        compare(box.indicator.x, box.leftPadding)
        compare(box.contentItem.leftPadding, 17)
    }

    function test_clickToggles() {
        const box = createTemporaryObject(checkBoxComponent, testCase)
        waitForFrame(box)
        mouseMove(box, 6, box.height / 2)
        mouseClick(box, 6, box.height / 2)
        verify(box.checked)
        compare(box.state, "ON Hovered")
    }
}
