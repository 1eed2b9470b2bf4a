import QtQuick
import QtTest
import DaliColorComponents

ColorTestCase {
    id: testCase
    name: "LinearGradiantColorSelector"

    Component {
        id: barComponent
        LinearGradiantColorSelector {
            backgroundSvgGradientPathUri: "resources/images/CCT_range_Gradient_1000K_to_12000K.svg"
        }
    }

    SignalSpy {
        id: movedSpy
        signalName: "handleMoved"
    }

    function makeBar(properties) {
        const bar = createTemporaryObject(barComponent, testCase, properties)
        verify(bar)
        movedSpy.clear()
        movedSpy.target = bar
        return bar
    }

    function test_geometry_data() {
        return [
            { tag: "horizontal 0.25", orientation: Qt.Horizontal, w: 810, h: 100, ratio: 0.25, coordinate: 205 },
            { tag: "horizontal 0", orientation: Qt.Horizontal, w: 810, h: 100, ratio: 0.0, coordinate: 5 },
            { tag: "horizontal 1", orientation: Qt.Horizontal, w: 810, h: 100, ratio: 1.0, coordinate: 805 },
            { tag: "vertical 0.25", orientation: Qt.Vertical, w: 100, h: 810, ratio: 0.25, coordinate: 605 },
            { tag: "vertical 1", orientation: Qt.Vertical, w: 100, h: 810, ratio: 1.0, coordinate: 5 },
            { tag: "vertical 0", orientation: Qt.Vertical, w: 100, h: 810, ratio: 0.0, coordinate: 805 }
        ]
    }

    function test_geometry(data) {
        const bar = makeBar({ orientation: data.orientation, width: data.w, height: data.h })
        compare(bar.coordinateFromRatio(data.ratio), data.coordinate)
        compare(bar.ratioFromCoordinate(data.coordinate), data.ratio)
        bar.handleRatio = data.ratio
        compare(bar.handlePointingCoordinate, data.coordinate)
        compare(movedSpy.count, 0)
    }

    function test_implicitSize() {
        const h = makeBar({})
        compare(h.implicitWidth, 800)
        compare(h.implicitHeight, 100)
        const v = makeBar({ orientation: Qt.Vertical })
        compare(v.implicitWidth, 100)
        compare(v.implicitHeight, 800)
    }

    function test_press_data() {
        return [
            { tag: "quarter", lower: 0.0, higher: 1.0, x: 205, ratio: 0.25 },
            { tag: "start", lower: 0.0, higher: 1.0, x: 5, ratio: 0.0 },
            { tag: "below range", lower: 0.2, higher: 0.8, x: 85, ratio: 0.2 },
            { tag: "above range", lower: 0.2, higher: 0.8, x: 765, ratio: 0.8 },
            { tag: "inverted range", lower: 0.7, higher: 0.3, x: 405, ratio: 0.7 }
        ]
    }

    function test_press(data) {
        const bar = makeBar({ width: 810, height: 100, lowerRatio: data.lower, higherRatio: data.higher })
        mousePress(bar, data.x, 40)
        compare(bar.handleRatio, data.ratio)
        compare(movedSpy.count, 1)
        mouseRelease(bar, data.x, 40)
        // Pressing the handle's own position still reports one move.
        mouseClick(bar, bar.handlePointingCoordinate, 40)
        compare(bar.handleRatio, data.ratio)
        compare(movedSpy.count, 2)
    }

    function test_verticalPress() {
        const bar = makeBar({ orientation: Qt.Vertical, width: 100, height: 810 })
        mouseClick(bar, 40, 605)
        compare(bar.handleRatio, 0.25)
        compare(movedSpy.count, 1)
    }

    function test_drag_data() {
        return [
            { tag: "to 0.75", orientation: Qt.Horizontal, from: [205, 40], to: [605, 40], ratio: 0.75 },
            { tag: "beyond the end", orientation: Qt.Horizontal, from: [205, 40], to: [900, 40], ratio: 1.0 },
            { tag: "before the start", orientation: Qt.Horizontal, from: [405, 40], to: [-50, 40], ratio: 0.0 },
            { tag: "across the bar", orientation: Qt.Horizontal, from: [205, 20], to: [205, 80], ratio: 0.25 },
            { tag: "vertical up", orientation: Qt.Vertical, from: [40, 605], to: [40, 205], ratio: 0.75 }
        ]
    }

    function test_drag(data) {
        const horizontal = data.orientation === Qt.Horizontal
        const bar = makeBar({ orientation: data.orientation, width: horizontal ? 810 : 100, height: horizontal ? 100 : 810 })
        mousePress(bar, data.from[0], data.from[1])
        const steps = 10
        for (let i = 1; i <= steps; ++i)
            mouseMove(bar, data.from[0] + (data.to[0] - data.from[0]) * i / steps,
                      data.from[1] + (data.to[1] - data.from[1]) * i / steps, 10)
        fuzzyCompare(bar.handleRatio, data.ratio, 1e-9)
        mouseRelease(bar, data.to[0], data.to[1])
        verify(movedSpy.count >= 1)
    }

    function test_boundedDrag() {
        const bar = makeBar({ width: 810, height: 100, lowerRatio: 0.2, higherRatio: 0.8 })
        mousePress(bar, 405, 40)
        for (let x = 420; x <= 900; x += 40)
            mouseMove(bar, x, 40, 10)
        const count = movedSpy.count
        mouseMove(bar, 950, 40, 10)
        compare(bar.handleRatio, 0.8)
        compare(movedSpy.count, count + 1)
        mouseRelease(bar, 950, 40)
    }

    function test_wheel_data() {
        return [
            { tag: "one notch", enabled: true, start: 0.5, delta: 120, ratio: 0.51, moved: 1 },
            { tag: "half a notch", enabled: true, start: 0.5, delta: 60, ratio: 0.505, moved: 1 },
            { tag: "backwards", enabled: true, start: 0.5, delta: -120, ratio: 0.49, moved: 1 },
            { tag: "at the end", enabled: true, start: 1.0, delta: 120, ratio: 1.0, moved: 1 },
            { tag: "disabled", enabled: false, start: 0.5, delta: 120, ratio: 0.5, moved: 0 }
        ]
    }

    function test_wheel(data) {
        const bar = makeBar({ width: 810, height: 100, wheelEnabled: data.enabled })
        bar.handleRatio = data.start
        mouseWheel(bar, 300, 40, 0, data.delta)
        fuzzyCompare(bar.handleRatio, data.ratio, 1e-9)
        compare(movedSpy.count, data.moved)
    }

    function test_assignedOutsideRange() {
        const bar = makeBar({ width: 810, height: 100 })
        bar.handleRatio = 1.5
        compare(bar.handleRatio, 1.5)
        compare(movedSpy.count, 0)
        mouseClick(bar, 405, 40)
        compare(bar.handleRatio, 0.5)
    }

    function test_completionTakesLowerRatio() {
        const bar = makeBar({ lowerRatio: 0.3 })
        compare(bar.handleRatio, 0.3)
    }

    function test_labels_data() {
        return [
            { tag: "start", ratio: 0.0, align: Text.AlignLeft },
            { tag: "middle", ratio: 0.5, align: Text.AlignHCenter },
            { tag: "end", ratio: 1.0, align: Text.AlignRight }
        ]
    }

    function test_labels(data) {
        const bar = makeBar({ width: 810, height: 100 })
        bar.specialValuesList.append({ ratio: data.ratio, text: "1 MireK\n1000000K" })
        waitForFrame(bar)
        const labels = []
        function collect(item) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.text === "1 MireK\n1000000K")
                    labels.push(child)
                collect(child)
            }
        }
        collect(bar)
        compare(labels.length, 1)
        compare(labels[0].horizontalAlignment, data.align)
        const strip = labels[0].parent
        verify(labels[0].x >= 0)
        verify(labels[0].x + labels[0].width <= strip.width + 0.5)
        if (data.ratio === 0.0)
            compare(labels[0].x, 0)
        if (data.ratio === 1.0)
            fuzzyCompare(labels[0].x + labels[0].width, strip.width, 0.5)
    }

    function test_emptyLabelsKeepTheGap() {
        const bar = makeBar({ width: 810, height: 100 })
        // The bar (from y 5, 85 high) stops the label spacing short of where
        // the empty strip begins.
        mouseClick(bar, 405, 92)
        compare(movedSpy.count, 0)
        mouseClick(bar, 405, 88)
        compare(movedSpy.count, 1)
    }
}
