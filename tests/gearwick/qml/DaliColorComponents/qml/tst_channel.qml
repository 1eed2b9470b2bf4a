import QtQuick
import QtTest
import DaliColorComponents
import "ColorTestHelpers.js" as Helpers

ColorTestCase {
    id: testCase
    name: "SliderAndSpinBoxChannel"

    Component {
        id: channelComponent
        Item {
            property alias channel: channel
            property alias elsewhere: elsewhere
            width: 500
            height: 40
            SliderAndSpinBoxChannel {
                id: channel
                anchors.left: parent.left
                anchors.right: parent.right
                channelName: "R"
            }
            Item {
                id: elsewhere
            }
        }
    }

    SignalSpy {
        id: modifiedSpy
        signalName: "valueModified"
    }
    SignalSpy {
        id: changedSpy
        signalName: "valueChanged"
    }

    function makeChannel(properties) {
        const page = createTemporaryObject(channelComponent, testCase)
        verify(page)
        for (const key in properties)
            page.channel[key] = properties[key]
        modifiedSpy.clear()
        changedSpy.clear()
        modifiedSpy.target = page.channel
        changedSpy.target = page.channel
        return {
            page: page,
            channel: page.channel,
            slider: findChild(page.channel, "slider"),
            spinBox: findChild(page.channel, "spinBox")
        }
    }

    function test_outside_data() {
        return [
            { tag: "300 of 255", to: 255, value: 300, shown: 255 },
            { tag: "65535 of 65534", to: 65534, value: 65535, shown: 65534 },
            { tag: "-5", to: 255, value: -5, shown: 0 },
            { tag: "inside", to: 255, value: 17, shown: 17 }
        ]
    }

    function test_outside(data) {
        const c = makeChannel({ to: data.to })
        c.channel.value = data.value
        compare(c.channel.value, data.value)
        compare(c.spinBox.value, data.shown)
        compare(c.slider.value, data.shown)
        compare(modifiedSpy.count, 0)
        // Leaving the field keeps a level it can only show clamped.
        Helpers.focusAndLeave(c.spinBox, c.page.elsewhere)
        compare(c.channel.value, data.value)
    }

    function test_typed_data() {
        return [
            { tag: "typed 100", text: "100", value: 100 },
            { tag: "typed 0", text: "0", value: 0 },
            { tag: "typed 255", text: "255", value: 255 }
        ]
    }

    function test_typed(data) {
        const c = makeChannel({ value: 7 })
        Helpers.typeInto(testCase, c.spinBox, data.text)
        compare(c.channel.value, data.value)
        compare(c.slider.value, data.value)
        verify(modifiedSpy.count >= 1)
    }

    function test_sliderDragTruncates() {
        const c = makeChannel({ to: 255 })
        const y = c.slider.height / 2
        mousePress(c.slider, c.slider.leftPadding + 1, y)
        for (let x = 10; x <= c.slider.width / 2; x += 10)
            mouseMove(c.slider, x, y, 10)
        mouseRelease(c.slider, c.slider.width / 2, y)
        verify(modifiedSpy.count > 0)
        compare(c.channel.value, Math.trunc(c.slider.value))
        compare(c.spinBox.value, c.channel.value)
    }

    function test_sameValueNotifiesNothing() {
        const c = makeChannel({ value: 42 })
        changedSpy.clear()
        c.channel.value = 42
        compare(changedSpy.count, 0)
    }

    function test_widths_data() {
        return [
            { tag: "name 20", nameWidth: 20 },
            { tag: "name 100", nameWidth: 100 }
        ]
    }

    function test_widths(data) {
        const c = makeChannel({ channelNameWidth: data.nameWidth, channelName: "Primary channel 0" })
        waitForFrame(c.page)
        let label = null
        for (let i = 0; i < c.spinBox.parent.children.length; ++i) {
            const child = c.spinBox.parent.children[i]
            if (child.text === "Primary channel 0")
                label = child
        }
        verify(label)
        compare(label.width, data.nameWidth)
        compare(c.spinBox.width, c.spinBox.implicitWidth)
    }

    Component {
        id: preset
        SliderAndSpinBoxChannel {
            value: 33
        }
    }

    function test_valueBeforeCompletion() {
        const c = createTemporaryObject(preset, testCase)
        compare(findChild(c, "spinBox").value, 33)
        compare(findChild(c, "slider").value, 33)
    }
}
