import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's progress bar: a pill track with a bar cut at the position,
// grown from the right in a mirrored layout, each change of the value
// reached 400 ms later; an indeterminate bar has no busy animation.
GearwickTestCase {
    id: testCase
    name: "StyleProgressBar"

    Component {
        id: barComponent
        ProgressBar {
            x: 20
            y: 20
            from: 0
            to: 100
        }
    }

    function test_defaults() {
        const bar = createTemporaryObject(barComponent, testCase)
        compare(bar.implicitWidth, 200)
        compare(bar.implicitHeight, 10)
        compare(bar.padding, 0)
        compare(bar.background.color, Theme.colors.progressBarBackGround)
        compare(bar.background.radius, 5)
        compare(bar.background.height, 10)
    }

    // The clip window is position x width wide; the pill inside is always
    // as long as the control.
    function test_clipping_data() {
        return [
            { tag: "empty", value: 0, mirrored: false },
            { tag: "half of 164", value: 50, mirrored: false },
            { tag: "full", value: 100, mirrored: false },
            { tag: "quarter, mirrored", value: 25, mirrored: true },
            { tag: "half, mirrored", value: 50, mirrored: true },
            { tag: "full, mirrored", value: 100, mirrored: true }
        ]
    }

    function test_clipping(data) {
        const bar = createTemporaryObject(barComponent, testCase,
                                          { width: 164, value: data.value, "LayoutMirroring.enabled": data.mirrored })
        const p = data.value / 100
        compare(bar.position, p)
        const content = bar.contentItem
        compare(content.width, 164)
        compare(content.height, 10)
        compare(content.scale, data.mirrored ? -1 : 1)
        const window = content.children[0]
        verify(window.clip)
        compare(window.width, p * 164)
        compare(window.height, 10)
        const pill = window.children[0]
        compare(pill.width, 164)
        compare(pill.height, 10)
        compare(pill.radius, 5)
        compare(pill.color, Theme.colors.widgetBlue)
        waitForFrame(bar)
        const image = grabImage(bar)
        // Inside the bar blue, beyond its cut the grey track.
        for (let x = 6; x < 158; x += 4) {
            const covered = data.mirrored ? x > 164 - p * 164 + 1 : x < p * 164 - 1
            const beyond = data.mirrored ? x < 164 - p * 164 - 1 : x > p * 164 + 1
            if (covered)
                compare(image.pixel(x, 5), Theme.colors.widgetBlue, "x " + x)
            else if (beyond)
                compare(image.pixel(x, 5), Theme.colors.progressBarBackGround, "x " + x)
        }
    }

    // A value's change is under way at once and done after 400 ms; the
    // first value shows at once.
    function test_valueGlides() {
        const bar = createTemporaryObject(barComponent, testCase, { value: 40 })
        compare(bar.position, 0.4)
        bar.value = 90
        verify(bar.value < 90, bar.value)
        tryCompare(bar, "value", 90)
        compare(bar.position, 0.9)
        bar.value = 0
        tryCompare(bar, "position", 0)
        compare(bar.contentItem.children[0].width, 0)
    }

    // Changes of the range move the bar at once.
    function test_rangeIsNotAnimated() {
        const bar = createTemporaryObject(barComponent, testCase, { value: 50 })
        bar.to = 200
        compare(bar.position, 0.25)
    }

    // An indeterminate bar looks exactly like a determinate one at the same
    // value: its position, no busy animation.
    function test_indeterminate_data() {
        return [
            { tag: "at 30", value: 30 },
            { tag: "empty", value: 0 }
        ]
    }

    function test_indeterminate(data) {
        const busy = createTemporaryObject(barComponent, testCase, { value: data.value, indeterminate: true, width: 164 })
        const plain = createTemporaryObject(barComponent, testCase, { value: data.value, width: 164, y: 60 })
        compare(busy.contentItem.children[0].width, data.value / 100 * 164)
        compare(busy.contentItem.children.length, 1)
        compare(busy.contentItem.children[0].children.length, 1)
        waitForFrame(busy)
        const busyImage = grabImage(busy)
        const plainImage = grabImage(plain)
        for (let x = 0; x < 164; x += 2)
            compare(String(busyImage.pixel(x, 5)), String(plainImage.pixel(x, 5)), "x " + x)
        compare(String(busyImage.pixel(100, 5)), String(Theme.colors.progressBarBackGround))
        if (data.value > 0)
            compare(busyImage.pixel(20, 5), Theme.colors.widgetBlue)
    }

    function test_disabled() {
        const bar = createTemporaryObject(barComponent, testCase, { value: 30, enabled: false })
        compare(bar.opacity, 0.5)
        bar.value = 60
        tryCompare(bar, "position", 0.6)
        bar.enabled = true
        compare(bar.opacity, 1)
    }

    // A taller bar keeps the 10-high track centred; the bar takes the full
    // height.
    function test_taller() {
        const bar = createTemporaryObject(barComponent, testCase, { value: 50, height: 30 })
        compare(bar.background.height, 10)
        compare(bar.background.y, 10)
        compare(bar.contentItem.height, 30)
        const pill = bar.contentItem.children[0].children[0]
        compare(pill.height, 30)
        compare(pill.radius, 15)
    }
}
