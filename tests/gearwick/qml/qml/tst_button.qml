import QtQuick
import QtQuick.Controls
import QtTest
import QtQuick.Templates as T
import GearwickTheme

// The style's button: three sizes, five named looks and the press scale.
GearwickTestCase {
    id: testCase
    name: "StyleButton"

    Component {
        id: buttonComponent
        Button {
            x: 20
            y: 20
            text: "Start"
        }
    }

    function test_sizes_data() {
        return [
            { tag: "Giant", variation: Button.ButtonVariations.Giant, height: 24, font: Theme.fonts.controlTextGiant },
            { tag: "Regular", variation: Button.ButtonVariations.Regular, height: 20, font: Theme.fonts.controlText },
            { tag: "Small", variation: Button.ButtonVariations.Small, height: 16, font: Theme.fonts.controlTextSmall },
            { tag: "unknown", variation: 7, height: 0, font: inherited.font }
        ]
    }

    // What a control without a font of its own inherits.
    T.Control { id: inherited }

    function test_sizes(data) {
        const button = createTemporaryObject(buttonComponent, testCase, { variation: data.variation })
        compare(button.implicitHeight, data.height)
        compare(button.font.family, data.font.family)
        compare(button.font.pixelSize, data.font.pixelSize)
        compare(button.font.pointSize, data.font.pointSize)
        compare(button.font.weight, data.font.weight)
        compare(button.padding, 6)
        compare(button.leftPadding, 8)
        compare(button.rightPadding, 8)
        compare(button.topPadding, 6)
        compare(button.bottomPadding, 6)
        compare(button.implicitWidth, button.implicitContentWidth + 16)
    }

    function test_emptyButtonIsTheTwoPaddingsWide() {
        const button = createTemporaryObject(buttonComponent, testCase, { text: "" })
        compare(button.implicitWidth, 16)
    }

    function test_looks_data() {
        const c = Theme.colors
        return [
            { tag: "base", highlighted: false, enabled: true, hovered: false, state: "", back: c.widgetBackBase, content: c.textBase, opacity: 1 },
            { tag: "Hovered", highlighted: false, enabled: true, hovered: true, state: "Hovered", back: c.widgetBackBaseHover, content: c.textInvert, opacity: 1 },
            { tag: "Primary", highlighted: true, enabled: true, hovered: false, state: "Primary", back: c.widgetBlue, content: c.textInvert, opacity: 1 },
            { tag: "Primary Hovered", highlighted: true, enabled: true, hovered: true, state: "Primary Hovered", back: c.widgetBlueHover, content: c.textInvert, opacity: 1 },
            { tag: "disabled", highlighted: false, enabled: false, hovered: false, state: "disabled", back: c.widgetBackBase, content: c.textBase, opacity: 0.5 },
            { tag: "disabled hovered", highlighted: false, enabled: false, hovered: true, state: "disabled", back: c.widgetBackBase, content: c.textBase, opacity: 0.5 },
            { tag: "disabled highlighted", highlighted: true, enabled: false, hovered: false, state: "disabled highlighted", back: c.widgetBlue, content: c.textInvert, opacity: 0.5 },
            { tag: "disabled highlighted hovered", highlighted: true, enabled: false, hovered: true, state: "disabled highlighted", back: c.widgetBlue, content: c.textInvert, opacity: 0.5 }
        ]
    }

    function test_looks(data) {
        const button = createTemporaryObject(buttonComponent, testCase,
                                             { highlighted: data.highlighted, enabled: data.enabled })
        waitForFrame(button)
        if (data.hovered)
            mouseMove(button, button.width / 2, button.height / 2)
        else
            mouseMove(testCase, 1, 1)
        compare(button.state, data.state)
        compare(button.background.color, data.back)
        compare(button.background.border.color, Theme.colors.buttonBorder)
        compare(button.background.radius, 4)
        compare(button.icon.color, data.content)
        compare(button.contentItem.color, data.content)
        compare(button.contentItem.opacity, data.opacity)
        compare(button.opacity, 1)
    }

    // A page's icon colour serves the base look; the states lend theirs.
    function test_pageIconColour() {
        const button = createTemporaryObject(buttonComponent, testCase, { "icon.color": "#123456" })
        waitForFrame(button)
        mouseMove(testCase, 1, 1)
        compare(button.contentItem.color, "#123456")
        mouseMove(button, button.width / 2, button.height / 2)
        compare(button.contentItem.color, Theme.colors.textInvert)
        mouseMove(testCase, 1, 1)
        compare(button.contentItem.color, "#123456")
    }

    // Checked, flat and down do not change the look.
    function test_checkedAndFlatLookAlike() {
        const button = createTemporaryObject(buttonComponent, testCase, { checkable: true, checked: true, flat: true })
        compare(button.state, "")
        compare(button.background.color, Theme.colors.widgetBackBase)
        verify(button.background.visible)
    }

    function test_pressScale() {
        const button = createTemporaryObject(buttonComponent, testCase)
        waitForFrame(button)
        mouseMove(button, button.width / 2, button.height / 2)
        mousePress(button, button.width / 2, button.height / 2)
        verify(button.pressed)
        tryCompare(button, "scale", 0.95)
        // Hover colours stay while pressed.
        compare(button.background.color, Theme.colors.widgetBackBaseHover)
        mouseRelease(button, button.width / 2, button.height / 2)
        tryCompare(button, "scale", 1)
    }

    // The scale moves through the values between, not at once.
    function test_pressScaleIsAnimated() {
        const button = createTemporaryObject(buttonComponent, testCase)
        waitForFrame(button)
        const seen = []
        button.scaleChanged.connect(function () { seen.push(button.scale) })
        mousePress(button, button.width / 2, button.height / 2)
        tryCompare(button, "scale", 0.95)
        mouseRelease(button, button.width / 2, button.height / 2)
        tryCompare(button, "scale", 1)
        verify(seen.some(function (s) { return s > 0.95 && s < 1 }), JSON.stringify(seen))
    }
}
