import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's slider: groove, fill and handle in every orientation and
// direction, drags that reach the template through the hover-only mouse
// areas, and the two hover rules of the dot and the fill.
GearwickTestCase {
    id: testCase
    name: "StyleSlider"

    Component {
        id: sliderComponent
        Slider {
            x: 20
            y: 20
            from: 0
            to: 100
            hoverEnabled: true
        }
    }
    Component {
        id: signalSpy
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
    }

    function fillOf(slider) {
        return slider.background.children[0]
    }
    function dotOf(slider) {
        return slider.handle.children[0]
    }

    function test_implicitSizes_data() {
        return [
            { tag: "horizontal", orientation: Qt.Horizontal, width: 200, height: 26 },
            { tag: "vertical", orientation: Qt.Vertical, width: 26, height: 200 }
        ]
    }

    function test_implicitSizes(data) {
        const slider = createTemporaryObject(sliderComponent, testCase, { orientation: data.orientation })
        compare(slider.implicitWidth, data.width)
        compare(slider.implicitHeight, data.height)
        compare(slider.padding, 6)
        compare(slider.handle.width, 14)
        compare(slider.handle.height, 14)
        verify(slider.handle.clip)
        compare(slider.background.thickness, 3)
        compare(slider.background.implicitLenght, 200)
    }

    // Geometry for W by H, the paddings 6.
    function test_geometry_data() {
        const rows = []
        for (const p of [0, 0.25, 1]) {
            rows.push({ tag: "horizontal at " + p, vertical: false, mirrored: false, p: p, w: 200, h: 26 })
            rows.push({ tag: "horizontal, mirrored, at " + p, vertical: false, mirrored: true, p: p, w: 200, h: 26 })
            rows.push({ tag: "vertical at " + p, vertical: true, mirrored: false, p: p, w: 26, h: 200 })
            rows.push({ tag: "vertical, mirrored, at " + p, vertical: true, mirrored: true, p: p, w: 26, h: 200 })
        }
        rows.push({ tag: "horizontal, taller and wider", vertical: false, mirrored: false, p: 0.5, w: 300, h: 40 })
        return rows
    }

    function test_geometry(data) {
        const slider = createTemporaryObject(sliderComponent, testCase, {
            orientation: data.vertical ? Qt.Vertical : Qt.Horizontal, value: data.p * 100,
            width: data.w, height: data.h, "LayoutMirroring.enabled": data.mirrored })
        const W = data.w, H = data.h, p = data.p
        const visual = data.vertical || data.mirrored ? 1 - p : p
        compare(slider.visualPosition, visual)
        const groove = slider.background
        const handle = slider.handle
        const fill = fillOf(slider)
        if (!data.vertical) {
            compare([groove.x, groove.y, groove.width, groove.height], [6, 6 + (H - 15) / 2, W - 12, 3])
            compare([handle.x, handle.y], [6 + visual * (W - 26), 6 + (H - 26) / 2])
            compare([fill.x, fill.y, fill.width, fill.height], [0, 0, p * (W - 12), 3])
            compare(groove.scale, data.mirrored ? -1 : 1)
        } else {
            compare([groove.x, groove.y, groove.width, groove.height], [6 + (W - 15) / 2, 6, 3, H - 12])
            compare([handle.x, handle.y], [6 + (W - 26) / 2, 6 + visual * (H - 26)])
            compare([fill.x, fill.y, fill.width, fill.height], [0, (1 - p) * (H - 12), 3, p * (H - 12)])
            compare(groove.scale, 1)
        }
        compare(groove.radius, groove.height / 2)
        compare(fill.radius, fill.height / 2)
        // Where the user sees the fill end: under the handle, at most 7
        // from its centre.
        const handleCentre = data.vertical ? handle.y + 7 : handle.x + 7
        let fillEnd
        if (data.vertical)
            fillEnd = groove.y + fill.y
        else if (data.mirrored)
            fillEnd = groove.x + groove.width - fill.width
        else
            fillEnd = groove.x + fill.width
        verify(Math.abs(fillEnd - handleCentre) <= 7 * Math.abs(1 - 2 * p) + 1e-9,
               "fill end " + fillEnd + ", handle centre " + handleCentre)
    }

    // The fill as drawn: a mirrored slider fills from the right end.
    function test_picture_data() {
        return [
            { tag: "left to right", mirrored: false },
            { tag: "mirrored", mirrored: true }
        ]
    }

    function test_picture(data) {
        const slider = createTemporaryObject(sliderComponent, testCase,
                                             { value: 25, "LayoutMirroring.enabled": data.mirrored })
        mouseMove(testCase, 1, 1)
        waitForFrame(slider)
        const image = grabImage(slider)
        // A quarter of the groove is filled, from the minimum end.
        const filledX = data.mirrored ? 180 : 20
        const emptyX = data.mirrored ? 20 : 180
        compare(image.pixel(filledX, 13), Theme.colors.widgetBlue)
        compare(String(image.pixel(emptyX, 13)), String(slider.palette.midlight))
    }

    // Dragging the handle moves the value, press by press on the template.
    function test_dragHandle_data() {
        return [
            { tag: "horizontal", vertical: false, mirrored: false },
            { tag: "horizontal, mirrored", vertical: false, mirrored: true },
            { tag: "vertical", vertical: true, mirrored: false }
        ]
    }

    function test_dragHandle(data) {
        const slider = createTemporaryObject(sliderComponent, testCase, {
            orientation: data.vertical ? Qt.Vertical : Qt.Horizontal, value: 50,
            "LayoutMirroring.enabled": data.mirrored })
        const moved = spy(slider, "moved")
        waitForFrame(slider)
        const start = slider.handle.mapToItem(slider, 7, 7)
        mousePress(slider, start.x, start.y)
        verify(slider.pressed)
        tryCompare(dotOf(slider), "width", 11.2)
        compare(dotOf(slider).x, 1.4)
        compare(dotOf(slider).radius, 5.6)
        // Towards the maximum end.
        const dx = data.vertical ? 0 : (data.mirrored ? -40 : 40)
        const dy = data.vertical ? -40 : 0
        mouseMove(slider, start.x + dx / 2, start.y + dy / 2)
        mouseMove(slider, start.x + dx, start.y + dy)
        mouseRelease(slider, start.x + dx, start.y + dy)
        verify(!slider.pressed)
        verify(slider.value > 50, slider.value)
        verify(moved.count > 0)
        tryCompare(dotOf(slider), "width", 14)
        compare(dotOf(slider).x, 0)
    }

    // Presses on the groove away from the handle and in the paddings reach
    // the template as well.
    function test_pressesReachTheTemplate_data() {
        return [
            { tag: "groove", x: 150, y: 13, value: (150 - 13) / 174 * 100 },
            { tag: "padding below the groove", x: 60, y: 23, value: (60 - 13) / 174 * 100 }
        ]
    }

    function test_pressesReachTheTemplate(data) {
        const slider = createTemporaryObject(sliderComponent, testCase, { value: 0 })
        const moved = spy(slider, "moved")
        waitForFrame(slider)
        mousePress(slider, data.x, data.y)
        verify(slider.pressed)
        tryCompare(dotOf(slider), "width", 11.2)
        mouseRelease(slider, data.x, data.y)
        fuzzyCompare(slider.value, data.value, 1)
        compare(moved.count, 1)
    }

    // A page writing the value moves handle and fill at once, silently.
    function test_valueFromPage() {
        const slider = createTemporaryObject(sliderComponent, testCase, { value: 0 })
        const moved = spy(slider, "moved")
        slider.value = 75
        compare(slider.handle.x, 6 + 0.75 * 174)
        compare(fillOf(slider).width, 0.75 * 188)
        compare(moved.count, 0)
    }

    // The dot lights with the pointer anywhere over the control, the fill
    // only over the handle or the groove; a disabled slider never lights.
    function test_hover_data() {
        const c = Theme.colors
        return [
            { tag: "away", x: -1, y: -1, enabled: true, dot: c.widgetBlue, fill: c.widgetBlue },
            { tag: "in the padding", x: 150, y: 24, enabled: true, dot: c.widgetBlueHover, fill: c.widgetBlue },
            { tag: "over the handle", x: 100, y: 13, enabled: true, dot: c.widgetBlueHover, fill: c.widgetBlueHover },
            { tag: "over the groove", x: 40, y: 13, enabled: true, dot: c.widgetBlueHover, fill: c.widgetBlueHover },
            { tag: "disabled, over the groove", x: 40, y: 13, enabled: false, dot: c.widgetBlue, fill: c.widgetBlue },
            { tag: "disabled, over the handle", x: 100, y: 13, enabled: false, dot: c.widgetBlue, fill: c.widgetBlue }
        ]
    }

    function test_hover(data) {
        const slider = createTemporaryObject(sliderComponent, testCase, { value: 50, enabled: data.enabled })
        waitForFrame(slider)
        if (data.x < 0)
            mouseMove(testCase, 1, 1)
        else
            mouseMove(slider, data.x, data.y)
        compare(dotOf(slider).color, data.dot)
        compare(fillOf(slider).color, data.fill)
        compare(slider.background.color, slider.palette.midlight)
        compare(slider.opacity, data.enabled ? 1 : 0.5)
        compare(dotOf(slider).border.color, Theme.colors.buttonBorder)
        compare(dotOf(slider).width, 14)
    }
}
