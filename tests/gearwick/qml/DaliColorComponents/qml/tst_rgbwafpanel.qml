import QtQuick
import QtTest
import DaliColorComponents
import "ColorTestHelpers.js" as Helpers

ColorTestCase {
    id: testCase
    name: "DaliColorSelectorRgbwafPanel"

    Component {
        id: panelComponent
        Item {
            property alias backend: selector
            property alias capabilities: capabilities
            property alias elsewhere: elsewhere
            property alias panel: panelLoader.item
            property bool daliPicker: false
            width: 700
            height: 360
            DaliColorSelectorMainBackend {
                id: selector
            }
            DaliColorCapabilities {
                id: capabilities
            }
            Loader {
                id: panelLoader
                anchors.fill: parent
                active: false
                sourceComponent: DaliColorSelectorRgbwafPanel {
                    backend: selector.rgbwafColor
                    isDaliColorPicker: panelLoader.parent.daliPicker
                }
            }
            function load() {
                panelLoader.active = true
            }
            Item {
                id: elsewhere
            }
        }
    }

    function makePanel(daliPicker, setUp) {
        const page = createTemporaryObject(panelComponent, testCase, { daliPicker: daliPicker })
        verify(page)
        const color = page.backend.rgbwafColor
        if (setUp)
            setUp(color, page)
        page.load()
        waitForFrame(page)
        return {
            page: page,
            color: color,
            square: findChild(page, "saturationAndBrightnessPicker"),
            hue: findChild(page, "hueSlider"),
            hex: findChild(page, "htmlCode"),
            spin: (label) => findChild(page, label + "SpinBox"),
            row: (level) => findChild(page, level + "Row"),
            tabBar: findChild(page, "tabBar")
        }
    }

    function showChannels(p) {
        p.tabBar.currentIndex = 1
        waitForFrame(p.page)
    }

    function levels(color) {
        return [color.red, color.green, color.blue, color.white, color.amber, color.freeColor]
    }

    function flags(color) {
        return [color.redIgnored, color.greenIgnored, color.blueIgnored,
                color.whiteIgnored, color.amberIgnored, color.freeColorIgnored]
    }

    function setWaf(color) {
        color.white = 10
        color.amber = 20
        color.freeColor = 30
        color.amberIgnored = true
    }

    function test_daliPickerStartsWhite() {
        const p = makePanel(true)
        compare(levels(p.color), [255, 255, 255, 0, 0, 0])
        compare(p.spin("V").value, 255)
        verify(!p.spin("V").enabled)
        verify(!p.square.showBrightness)
    }

    function test_greyKeepsNoHue() {
        const p = makePanel(false, (color) => {
            color.red = 100
            color.green = 100
            color.blue = 100
        })
        compare(p.color.rgbHue, -1)
        compare(p.spin("H").value, 0)
        compare(p.hue.handleRatio, 0)
        compare(p.square.hueRatio, -1 / 359)
        Helpers.focusAndLeave(p.spin("H"), p.page.elsewhere)
        compare(p.color.rgbHue, -1)
        mouseClick(p.square, p.square.width / 2, p.square.height / 4)
        compare(p.color.rgbHue, -1)
        compare(p.color.red, p.color.green)
        compare(p.color.green, p.color.blue)
    }

    function test_hueBar_data() {
        return [
            { tag: "middle", ratio: 0.5, hue: 179 },
            { tag: "quarter", ratio: 0.25, hue: 89 },
            { tag: "bottom", ratio: -0.2, hue: 0 },
            { tag: "top", ratio: 1.2, hue: 359 }
        ]
    }

    function test_hueBar(data) {
        const p = makePanel(false, (color) => color.rgbHtmlCode = "#804020")
        // The ends of the bar are reached by dragging beyond them.
        if (data.ratio < 0 || data.ratio > 1)
            Helpers.dragBar(testCase, p.hue, 0.5, data.ratio)
        else
            Helpers.pressBarAt(testCase, p.hue, data.ratio)
        compare(p.color.rgbHue, data.hue)
        fuzzyCompare(p.hue.handleRatio, data.hue / 359, 1e-12)
        compare(p.spin("H").value, data.hue)
    }

    // One wheel notch over the hue bar is one degree.
    function test_hueWheel_data() {
        return [
            { tag: "100 up", start: 100, delta: 120, hue: 101 },
            { tag: "180 up", start: 180, delta: 120, hue: 181 },
            { tag: "47 down", start: 47, delta: -120, hue: 46 }
        ]
    }
    function test_hueWheel(data) {
        const p = makePanel(false, (color) => color.rgbHtmlCode = "#804020")
        p.color.rgbHue = data.start
        compare(p.spin("H").value, data.start)
        mouseWheel(p.hue, p.hue.width / 2, p.hue.coordinateFromRatio(0.5), 0, data.delta)
        compare(p.color.rgbHue, data.hue)
        compare(p.spin("H").value, data.hue)
    }

    function test_squarePress() {
        const p = makePanel(false, (color) => color.rgbHtmlCode = "#FF0000")
        mouseClick(p.square, p.square.width / 2, 0)
        compare(p.color.rgbHsvSaturation, 127)
        compare(p.square.xRatio, 127 / 255)
        compare(p.spin("S").value, 127)
    }

    // A grey start (the white of a fresh DALI picker, or grey levels) takes
    // a hue from the bar and then a saturation from the square: the hue
    // holds while the colour is still grey, so the square's press colours it.
    function test_greyTakesHueThenSaturation_data() {
        return [
            { tag: "white of the DALI picker", daliPicker: true, grey: null },
            { tag: "grey levels", daliPicker: false, grey: 100 }
        ]
    }

    function test_greyTakesHueThenSaturation(data) {
        const p = makePanel(data.daliPicker, (color) => {
            if (data.grey !== null) {
                color.red = data.grey
                color.green = data.grey
                color.blue = data.grey
            }
        })
        compare(p.color.rgbHue, -1)
        Helpers.pressBarAt(testCase, p.hue, 0.5)
        compare(p.color.rgbHue, 179)
        compare(p.spin("H").value, 179)
        fuzzyCompare(p.hue.handleRatio, 179 / 359, 1e-12)
        mouseClick(p.square, p.square.width / 2, p.square.height / 4)
        compare(p.color.rgbHue, 179)
        compare(p.color.rgbHsvSaturation, 127)
        compare(p.spin("S").value, 127)
        compare(p.square.xRatio, 127 / 255)
        verify(p.color.red < p.color.green, "the colour took the hue: " + p.color.rgbHtmlCode)
    }

    function test_hex_data() {
        return [
            { tag: "name", text: "red", code: "#FF0000", levels: [255, 0, 0, 0, 0, 0] },
            { tag: "lower case", text: "#00ff80", code: "#00FF80", levels: [0, 255, 128, 0, 0, 0] },
            { tag: "unreadable", text: "not a colour", code: "#102030", levels: [16, 32, 48, 10, 20, 30] },
            { tag: "unchanged", text: "#102030", code: "#102030", levels: [16, 32, 48, 10, 20, 30] }
        ]
    }

    function test_hex(data) {
        const p = makePanel(false, (color) => {
            color.rgbHtmlCode = "#102030"
            setWaf(color)
        })
        p.hex.forceActiveFocus()
        p.hex.selectAll()
        p.hex.insert(0, data.text)
        p.hex.remove(data.text.length, p.hex.length)
        keyClick(Qt.Key_Return)
        compare(p.color.rgbHtmlCode, data.code)
        compare(p.hex.text, data.code)
        compare(levels(p.color), data.levels)
    }

    function test_spinBoxes_data() {
        return [
            { tag: "R 255", label: "R", text: "255", check: (c) => c.red === 255 },
            { tag: "G 7", label: "G", text: "7", check: (c) => c.green === 7 },
            { tag: "H 120", label: "H", text: "120", check: (c) => c.rgbHue === 120 },
            { tag: "S 0", label: "S", text: "0", check: (c) => c.rgbHsvSaturation === 0 },
            { tag: "V 200", label: "V", text: "200", check: (c) => c.rgbHsvBrightness === 200 }
        ]
    }

    function test_spinBoxes(data) {
        const p = makePanel(false, (color) => {
            color.rgbHtmlCode = "#804020"
            setWaf(color)
        })
        Helpers.typeInto(testCase, p.spin(data.label), data.text)
        verify(data.check(p.color))
        // An edit on the first tab drops white, amber and free colour.
        compare(levels(p.color).slice(3), [0, 0, 0])
        compare(flags(p.color), [false, false, false, false, false, false])
    }

    function test_leavingFieldsKeepsTheColour_data() {
        return ["H", "S", "V", "R", "G", "B"].map((label) => ({ tag: label, label: label }))
    }

    function test_leavingFieldsKeepsTheColour(data) {
        const p = makePanel(false, (color) => {
            color.rgbHtmlCode = "#804020"
            setWaf(color)
        })
        Helpers.focusAndLeave(p.spin(data.label), p.page.elsewhere)
        compare(levels(p.color), [128, 64, 32, 10, 20, 30])
        compare(p.color.amberIgnored, true)
    }

    function test_redRowKeeps255() {
        const p = makePanel(false)
        Helpers.typeInto(testCase, p.spin("R"), "255")
        compare(p.color.red, 255)
        showChannels(p)
        const rowSpin = findChild(p.row("red"), "spinBox")
        compare(rowSpin.value, 254)
        Helpers.focusAndLeave(rowSpin, p.page.elsewhere)
        compare(p.color.red, 255)
    }

    function test_channelRowEdit_data() {
        return [
            { tag: "red", level: "red", index: 0 },
            { tag: "white", level: "white", index: 3 },
            { tag: "free colour", level: "freeColor", index: 5 }
        ]
    }

    function test_channelRowEdit(data) {
        const p = makePanel(false, (color) => {
            color.rgbHtmlCode = "#804020"
            setWaf(color)
        })
        showChannels(p)
        Helpers.typeInto(testCase, findChild(p.row(data.level), "spinBox"), "200")
        const expected = [128, 64, 32, 10, 20, 30]
        expected[data.index] = 200
        compare(levels(p.color), expected)
        compare(p.color.amberIgnored, true)
        if (data.level === "red") {
            compare(p.spin("R").value, 200)
            compare(p.hex.text, "#C84020")
        }
    }

    function test_ignoreWhite() {
        const p = makePanel(false, (color) => color.white = 90)
        showChannels(p)
        const row = p.row("white")
        const box = findChild(row, "ignoredCheckBox")
        const controls = findChild(row, "valueControls")
        verify(box.checked)
        mouseClick(box)
        compare(p.color.whiteIgnored, true)
        compare(p.color.white, 90)
        verify(!controls.enabled)
        mouseClick(box)
        compare(p.color.whiteIgnored, false)
        verify(controls.enabled)
        compare(controls.value, 90)
    }

    function test_channelCount_data() {
        return [
            { tag: "3", count: 3 },
            { tag: "5", count: 5 },
            { tag: "0", count: 0 }
        ]
    }

    function test_channelCount(data) {
        const p = makePanel(false, (color, page) => {
            page.capabilities.numberOfRgbwafChannels = data.count
            page.backend.setDaliColorCapabilities(page.capabilities)
        })
        showChannels(p)
        const names = ["red", "green", "blue", "white", "amber", "freeColor"]
        for (let i = 0; i < 6; ++i) {
            const row = p.row(names[i])
            compare(row.enabled, i < data.count, names[i])
            compare(findChild(row, "ignoredCheckBox").enabled, i < data.count, names[i])
        }
    }
}
