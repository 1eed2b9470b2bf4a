import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's switch: five named looks of checked, hovered and enabled, the
// dot's geometry at any size, and the page's own track colours.
GearwickTestCase {
    id: testCase
    name: "StyleSwitch"

    Component {
        id: switchComponent
        Switch {
            x: 20
            y: 20
            // The offscreen platform leaves hovering off by default.
            hoverEnabled: true
        }
    }

    function hover(control, over) {
        if (over)
            mouseMove(control, control.width / 2, control.height / 2)
        else
            mouseMove(testCase, 1, 1)
    }

    function test_defaults() {
        const control = createTemporaryObject(switchComponent, testCase)
        compare(control.implicitWidth, 20)
        compare(control.implicitHeight, 14)
        compare(control.leftPadding, 4)
        compare(control.checked, false)
        compare(control.dotSizeRatio, 0.7)
        compare(control.uncheckedBackgroundColor, Theme.colors.switchBackgroundBase)
        compare(control.uncheckedHoveredBackgroundColor, Theme.colors.widgetBorder)
        compare(control.checkedBackgroundColor, Theme.colors.widgetBlue)
        compare(control.checkedHoveredBackgroundColor, Theme.colors.widgetBlueHover)
        compare(control.handleDotColor, Theme.colors.backGroundWhite)
        compare(control.indicator.color, Theme.colors.backGroundWhite)
        compare(control.indicator.border.width, 0)
        // No text is drawn.
        control.text = "Identify"
        compare(control.contentItem, null)
    }

    function test_looks_data() {
        const c = Theme.colors
        return [
            { tag: "off", checked: false, hovered: false, enabled: true, state: "", track: c.switchBackgroundBase, on: false, opacity: 1 },
            { tag: "off hovered", checked: false, hovered: true, enabled: true, state: "OffHovered", track: c.widgetBorder, on: false, opacity: 1 },
            { tag: "on", checked: true, hovered: false, enabled: true, state: "On", track: c.widgetBlue, on: true, opacity: 1 },
            { tag: "on hovered", checked: true, hovered: true, enabled: true, state: "OnHovered", track: c.widgetBlueHover, on: true, opacity: 1 },
            { tag: "off disabled", checked: false, hovered: false, enabled: false, state: "OffDisabled", track: c.switchBackgroundBase, on: false, opacity: 0.5 },
            { tag: "off disabled hovered", checked: false, hovered: true, enabled: false, state: "OffDisabled", track: c.switchBackgroundBase, on: false, opacity: 0.5 },
            // A disabled switch that is on keeps the hovered colour.
            { tag: "on disabled", checked: true, hovered: false, enabled: false, state: "OnDisabled", track: c.widgetBlueHover, on: true, opacity: 0.5 },
            { tag: "on disabled hovered", checked: true, hovered: true, enabled: false, state: "OnDisabled", track: c.widgetBlueHover, on: true, opacity: 0.5 }
        ]
    }

    function test_looks(data) {
        const control = createTemporaryObject(switchComponent, testCase,
                                              { checked: data.checked, enabled: data.enabled })
        waitForFrame(control)
        hover(control, data.hovered)
        compare(control.state, data.state)
        compare(control.background.color, data.track)
        compare(control.background.radius, 7)
        compare(control.background.width, 20)
        compare(control.background.height, 14)
        tryCompare(control.indicator, "x", data.on ? 8.1 : 2.1)
        compare(control.indicator.y, 2.1)
        compare(control.indicator.opacity, data.opacity)
        compare(control.indicator.color, Theme.colors.backGroundWhite)
        compare(control.opacity, 1)
    }

    // The dot at any size: diameter 0.7 of the height, centred vertically,
    // half the height from the left end when off and from the right when on.
    function test_geometry_data() {
        return [
            { tag: "20 by 14", width: 20, height: 14, d: 9.8, y: 2.1, off: 2.1, on: 8.1, radius: 7 },
            { tag: "20 by 16", width: 20, height: 16, d: 11.2, y: 2.4, off: 2.4, on: 6.4, radius: 8 },
            { tag: "40 by 14", width: 40, height: 14, d: 9.8, y: 2.1, off: 2.1, on: 28.1, radius: 7 },
            { tag: "14 by 20", width: 14, height: 20, d: 14, y: 3, off: 3, on: -3, radius: 10 }
        ]
    }

    function test_geometry(data) {
        const control = createTemporaryObject(switchComponent, testCase, { width: data.width, height: data.height })
        const dot = control.indicator
        fuzzyCompare(dot.width, data.d, 1e-9)
        fuzzyCompare(dot.height, data.d, 1e-9)
        fuzzyCompare(dot.radius, data.d / 2, 1e-9)
        fuzzyCompare(dot.y, data.y, 1e-9)
        fuzzyCompare(dot.x, data.off, 1e-9)
        compare(control.background.radius, data.radius)
        control.checked = true
        tryVerify(function () { return Math.abs(dot.x - data.on) < 1e-9 }, 5000, "on at " + data.on + ", is " + dot.x)
        control.checked = false
        tryVerify(function () { return Math.abs(dot.x - data.off) < 1e-9 }, 5000, "off at " + data.off + ", is " + dot.x)
    }

    // A switch that is on follows a new size to its new on position.
    function test_resizeWhileOn() {
        const control = createTemporaryObject(switchComponent, testCase, { checked: true })
        tryCompare(control.indicator, "x", 8.1)
        control.width = 40
        tryCompare(control.indicator, "x", 28.1)
    }

    // A click turns it on and off; the dot moves to the end.
    function test_click() {
        const control = createTemporaryObject(switchComponent, testCase)
        waitForFrame(control)
        const clicked = []
        control.clicked.connect(function () { clicked.push(control.checked) })
        mouseClick(control)
        compare(control.checked, true)
        tryCompare(control.indicator, "x", 8.1)
        mouseClick(control)
        compare(control.checked, false)
        tryCompare(control.indicator, "x", 2.1)
        compare(clicked, [true, false])
    }

    // The connection page's green track: in force at once while on, and
    // shown only once the switch is on.
    function test_pageColours() {
        const control = createTemporaryObject(switchComponent, testCase)
        waitForFrame(control)
        mouseMove(testCase, 1, 1)
        verify(control.hasOwnProperty("checkedBackgroundColor"))
        verify(control.hasOwnProperty("checkedHoveredBackgroundColor"))
        control.checkedBackgroundColor = Theme.colors.greenValid
        control.checkedHoveredBackgroundColor = Theme.colors.greenValidHovered
        compare(control.background.color, Theme.colors.switchBackgroundBase)
        control.checked = true
        compare(control.background.color, Theme.colors.greenValid)
        hover(control, true)
        compare(control.background.color, Theme.colors.greenValidHovered)
        hover(control, false)
        control.checkedBackgroundColor = "#123456"
        compare(control.background.color, "#123456")
        control.handleDotColor = "#654321"
        compare(control.indicator.color, "#654321")
    }

    // What the user sees: the track's colour and the dot at its end.
    function test_picture() {
        const control = createTemporaryObject(switchComponent, testCase, { checked: true })
        mouseMove(testCase, 1, 1)
        tryCompare(control.indicator, "x", 8.1)
        waitForFrame(control)
        const image = grabImage(control)
        compare(image.pixel(4, 7), Theme.colors.widgetBlue)
        compare(image.pixel(13, 7), Theme.colors.backGroundWhite)
    }
}
