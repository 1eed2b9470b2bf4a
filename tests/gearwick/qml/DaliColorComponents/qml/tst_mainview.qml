import QtQuick
import QtTest
import DaliColorComponents

ColorTestCase {
    id: testCase
    name: "DaliColorSelectorMainView"

    Component {
        id: viewComponent
        Item {
            property alias view: view
            property alias capabilities: capabilities
            width: 640
            height: 420
            DaliColorSelectorMainView {
                id: view
                anchors.fill: parent
            }
            DaliColorCapabilities {
                id: capabilities
            }
        }
    }

    Component { id: cctComponent; DaliColorCct {} }
    Component { id: xyComponent; DaliColorXy {} }
    Component { id: rgbwafComponent; DaliColorRgbwaf {} }
    Component { id: primaryComponent; DaliColorPrimaryN {} }
    Component { id: noColorComponent; DaliColorNoColor {} }
    Component { id: maskComponent; DaliColorMask {} }

    SignalSpy {
        id: acceptedSpy
        signalName: "accepted"
    }

    function makeView(capabilities) {
        const page = createTemporaryObject(viewComponent, testCase)
        verify(page)
        if (capabilities) {
            for (const key in capabilities)
                page.capabilities[key] = capabilities[key]
            page.view.backend.setDaliColorCapabilities(page.capabilities)
        }
        acceptedSpy.clear()
        acceptedSpy.target = page.view.backend
        waitForFrame(page)
        return {
            page: page,
            view: page.view,
            backend: page.view.backend,
            radio: (i) => findChild(page, "modeRadio" + i),
            stack: findChild(page, "panelsStack"),
            ok: findChild(page, "okButton"),
            cancel: findChild(page, "cancelButton"),
            newPreview: findChild(page, "newPreview"),
            initialPreview: findChild(page, "initialPreview")
        }
    }

    function test_capabilities_data() {
        return [
            { tag: "defaults", caps: null, enabled: [true, true, true, true, true] },
            { tag: "colour temperature only", caps: { xyCapable: false, tcCapable: true, numberOfprimaries: 0, numberOfRgbwafChannels: 0 },
              enabled: [true, true, false, false, false] },
            { tag: "RGBWAF", caps: { xyCapable: false, tcCapable: false, numberOfprimaries: 0, numberOfRgbwafChannels: 6 },
              enabled: [true, false, true, false, false] },
            { tag: "xy", caps: { xyCapable: true, tcCapable: false, numberOfprimaries: 0, numberOfRgbwafChannels: 0 },
              enabled: [true, false, false, true, false] },
            { tag: "six primaries", caps: { xyCapable: false, tcCapable: false, numberOfprimaries: 6, numberOfRgbwafChannels: 0 },
              enabled: [true, false, false, false, true] }
        ]
    }

    function test_capabilities(data) {
        const v = makeView(data.caps)
        const texts = ["No Color", "CCT", "RGBWAF", "XY", "Primary N"]
        for (let i = 0; i < 5; ++i) {
            compare(v.radio(i).text, texts[i])
            compare(v.radio(i).enabled, data.enabled[i], texts[i])
            verify(!v.radio(i).checked)
        }
        compare(v.stack.currentIndex, -1)
        verify(!v.ok.enabled)
        // A click on a supported mode shows its page.
        const last = data.enabled.lastIndexOf(true)
        mouseClick(v.radio(last))
        verify(v.radio(last).checked)
        compare(v.stack.currentIndex, last)
        compare(v.backend.currentColorMode, last + 2)
        verify(v.ok.enabled)
    }

    function test_disabledModeOfInitialColour() {
        const v = makeView({ xyCapable: false })
        const xy = createTemporaryObject(xyComponent, testCase)
        v.backend.setInitialColor(xy)
        verify(!v.radio(3).enabled)
        verify(v.radio(3).checked)
        compare(v.stack.currentIndex, 3)
    }

    function roundTrip(v, color) {
        v.backend.setInitialColor(color)
        verify(v.ok.enabled)
        mouseClick(v.ok)
        compare(acceptedSpy.count, 1)
        return v.backend.cloneNewColor()
    }

    function test_roundTrip_data() {
        return [
            { tag: "mirek 1500", make: () => createTemporaryObject(cctComponent, testCase, { mirekValue: 1500 }),
              props: ["mirekValue", "kelvinValue"] },
            { tag: "kelvin 3000", make: () => createTemporaryObject(cctComponent, testCase, { kelvinValue: 3000 }),
              props: ["mirekValue", "kelvinValue"] },
            { tag: "xy 19661", make: () => createTemporaryObject(xyComponent, testCase, { xBinary: 19661, yBinary: 21000 }),
              props: ["xDouble", "yDouble", "xBinary", "yBinary"] },
            { tag: "rgbwaf", make: () => {
                const c = createTemporaryObject(rgbwafComponent, testCase)
                c.red = 255; c.green = 40; c.blue = 3; c.white = 200; c.amber = 17; c.freeColor = 99
                c.amberIgnored = true; c.freeColorIgnored = true
                return c
              }, props: ["red", "green", "blue", "white", "amber", "freeColor", "redIgnored", "amberIgnored",
                         "freeColorIgnored", "rgbHue", "textualValue"],
              // A level of 255 leaves the picker as the 254 it applies.
              applied: { red: 254 } },
            { tag: "grey rgbwaf", make: () => {
                const c = createTemporaryObject(rgbwafComponent, testCase)
                c.red = 50; c.green = 50; c.blue = 50
                return c
              }, props: ["red", "green", "blue", "rgbHue"] },
            { tag: "primary 65535", make: () => {
                const c = createTemporaryObject(primaryComponent, testCase)
                c.channel0 = 65535; c.channel3 = 1234; c.channel5 = 7
                return c
              }, props: ["channel0", "channel1", "channel3", "channel5"] },
            { tag: "no colour", make: () => createTemporaryObject(noColorComponent, testCase), props: ["textualValue"] }
        ]
    }

    function test_roundTrip(data) {
        const v = makeView(null)
        const color = data.make()
        const result = roundTrip(v, color)
        verify(result)
        compare(result.colorMode, color.colorMode)
        for (const name of data.props) {
            const applied = data.applied !== undefined && name in data.applied
            compare(result[name], applied ? data.applied[name] : color[name], name)
        }
    }

    function test_okWithoutModeIsOff() {
        const v = makeView(null)
        v.backend.setInitialColor(null)
        verify(!v.ok.enabled)
        mouseClick(v.ok)
        compare(acceptedSpy.count, 0)
    }

    function test_maskLeavesNoRadio() {
        const v = makeView(null)
        mouseClick(v.radio(1))
        compare(v.stack.currentIndex, 1)
        v.backend.setInitialColor(createTemporaryObject(maskComponent, testCase))
        for (let i = 0; i < 5; ++i)
            verify(!v.radio(i).checked)
        compare(v.stack.currentIndex, 1)
        compare(v.newPreview.color, Qt.color("grey"))
    }

    function test_preview_data() {
        return [
            { tag: "no initial colour", initial: null, x: 1, width: 0 },
            { tag: "cct initial", initial: "cct", x: 1 / 3, width: 2 / 3 }
        ]
    }

    function test_preview(data) {
        const v = makeView(null)
        v.backend.setInitialColor(data.initial === "cct" ? createTemporaryObject(cctComponent, testCase) : null)
        const w = v.initialPreview.width
        fuzzyCompare(v.newPreview.x, w * data.x, 1e-9)
        fuzzyCompare(v.newPreview.width, w - w * (1 - data.width), 1e-9)
        compare(v.initialPreview.color, data.initial ? v.backend.initialColor.render : Qt.color("black"))
    }

    function test_editSurvivesModeSwitch() {
        const v = makeView(null)
        mouseClick(v.radio(1))
        v.backend.cctColor.kelvinValue = 2700
        mouseClick(v.radio(2))
        compare(v.backend.newColor.colorMode, DaliColor.CM_RGBWAF)
        mouseClick(v.radio(1))
        compare(v.backend.newColor.kelvinValue, 2700)
    }

    function test_labelColour_data() {
        return [
            { tag: "white", background: "white", dark: false },
            { tag: "black", background: "black", dark: true },
            { tag: "grey", background: "grey", dark: true },
            { tag: "transparent", background: "transparent", dark: false },
            { tag: "yellow", background: "yellow", dark: false }
        ]
    }

    function test_labelColour(data) {
        const v = makeView(null)
        compare(v.view.isDarkColor(data.background), data.dark)
        compare(v.view.lightDark(data.background, "black", "white"), data.dark ? "white" : "black")
    }
}
