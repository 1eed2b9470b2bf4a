import QtQuick
import QtTest
import DaliColorComponents
import "ColorTestHelpers.js" as Helpers

ColorTestCase {
    id: testCase
    name: "DaliColorSelectorCctPanel"

    Component {
        id: panelComponent
        Item {
            property alias cct: cctColor
            property alias panel: cctPanel
            width: 700
            height: 300
            DaliColorCct {
                id: cctColor
            }
            DaliColorSelectorCctPanel {
                id: cctPanel
                anchors.fill: parent
                backend: cctColor
            }
            Item {
                id: elsewhere
                objectName: "elsewhere"
                focus: true
            }
        }
    }

    function makePanel() {
        const page = createTemporaryObject(panelComponent, testCase)
        verify(page)
        waitForFrame(page)
        return {
            page: page,
            cct: page.cct,
            mirekBar: findChild(page, "mirekPicker"),
            kelvinBar: findChild(page, "kelvinPicker"),
            mirekSpin: findChild(page, "mirekSpinBox"),
            kelvinSpin: findChild(page, "kelvinSpinBox"),
            elsewhere: findChild(page, "elsewhere")
        }
    }

    function test_startsFromTheColour() {
        const p = makePanel()
        compare(p.kelvinSpin.value, 6000)
        compare(p.mirekSpin.value, 166)
        fuzzyCompare(p.mirekBar.handleRatio, 165 / 1983, 1e-12)
        fuzzyCompare(p.kelvinBar.handleRatio, 5000 / 11000, 1e-12)
        compare(p.cct.kelvinValue, 6000)
        compare(p.cct.mirekValue, 166)
    }

    function test_typed_data() {
        return [
            { tag: "mirek 1500", field: "mirek", text: "1500", mirek: 1500, kelvin: 666,
              mirekRatio: 1499 / 1983, kelvinRatio: 0.0, preview: false },
            { tag: "mirek 0", field: "mirek", text: "0", mirek: 0, kelvin: 1000000,
              mirekRatio: 0.0, kelvinRatio: 1.0, preview: false },
            { tag: "mirek 2000", field: "mirek", text: "2000", mirek: 2000, kelvin: 500,
              mirekRatio: 1.0, kelvinRatio: 0.0, preview: false },
            { tag: "kelvin 20000", field: "kelvin", text: "20000", mirek: 50, kelvin: 20000,
              mirekRatio: 49 / 1983, kelvinRatio: 1.0, preview: false },
            { tag: "kelvin 3000", field: "kelvin", text: "3000", mirek: 333, kelvin: 3000,
              mirekRatio: 332 / 1983, kelvinRatio: 2000 / 11000, preview: true },
            { tag: "kelvin 5000", field: "kelvin", text: "5000", mirek: 200, kelvin: 5000,
              mirekRatio: 199 / 1983, kelvinRatio: 4000 / 11000, preview: true }
        ]
    }

    function test_typed(data) {
        const p = makePanel()
        Helpers.typeInto(testCase, data.field === "mirek" ? p.mirekSpin : p.kelvinSpin, data.text)
        compare(p.cct.mirekValue, data.mirek)
        compare(p.cct.kelvinValue, data.kelvin)
        compare(p.mirekSpin.value, data.mirek)
        compare(p.kelvinSpin.value, data.kelvin)
        fuzzyCompare(p.mirekBar.handleRatio, data.mirekRatio, 1e-12)
        fuzzyCompare(p.kelvinBar.handleRatio, data.kelvinRatio, 1e-12)
        compare(p.kelvinBar.handlePreviewEnabled, data.preview)
        compare(p.mirekBar.handlePreviewColor, p.cct.render)
    }

    function test_outOfRangeThenBack() {
        const p = makePanel()
        Helpers.typeInto(testCase, p.kelvinSpin, "20000")
        verify(!p.kelvinBar.handlePreviewEnabled)
        Helpers.typeInto(testCase, p.kelvinSpin, "5000")
        verify(p.kelvinBar.handlePreviewEnabled)
        fuzzyCompare(p.kelvinBar.handleRatio, 4000 / 11000, 1e-12)
        compare(p.mirekSpin.value, 200)
    }

    function test_pressedBar_data() {
        return [
            { tag: "mirek middle", bar: "mirek", ratio: 0.5, mirek: 992, kelvin: 1008,
              mirekRatio: 991 / 1983, kelvinRatio: 8 / 11000, preview: true },
            { tag: "mirek start", bar: "mirek", ratio: 0.0, mirek: 1, kelvin: 1000000,
              mirekRatio: 0.0, kelvinRatio: 1.0, preview: false },
            { tag: "mirek end", bar: "mirek", ratio: 1.0, mirek: 1984, kelvin: 504,
              mirekRatio: 1.0, kelvinRatio: 0.0, preview: false },
            { tag: "kelvin middle", bar: "kelvin", ratio: 0.5, mirek: 153, kelvin: 6500,
              mirekRatio: 152 / 1983, kelvinRatio: 0.5, preview: true },
            { tag: "kelvin end", bar: "kelvin", ratio: 1.0, mirek: 83, kelvin: 12000,
              mirekRatio: 82 / 1983, kelvinRatio: 1.0, preview: true }
        ]
    }

    function test_pressedBar(data) {
        const p = makePanel()
        const bar = data.bar === "mirek" ? p.mirekBar : p.kelvinBar
        // The bar's far end is reached by dragging beyond it.
        if (data.ratio === 1.0)
            Helpers.dragBar(testCase, bar, 0.8, 1.2)
        else
            Helpers.pressBarAt(testCase, bar, data.ratio)
        compare(p.cct.mirekValue, data.mirek)
        compare(p.cct.kelvinValue, data.kelvin)
        compare(p.mirekSpin.value, data.mirek)
        compare(p.kelvinSpin.value, data.kelvin)
        fuzzyCompare(p.mirekBar.handleRatio, data.mirekRatio, 1e-12)
        fuzzyCompare(p.kelvinBar.handleRatio, data.kelvinRatio, 1e-12)
        compare(p.kelvinBar.handlePreviewEnabled, data.preview)
        compare(p.kelvinBar.handlePreviewColor, p.cct.render)
    }

    // One wheel notch is one unit up or down, also where the ratio of the
    // step lands a hair short of the next whole number.
    function test_wheelStepsOneUnit_data() {
        return [
            { tag: "mirek 500 up", bar: "mirek", start: 500, delta: 120, value: 501 },
            { tag: "mirek 11 up", bar: "mirek", start: 11, delta: 120, value: 12 },
            { tag: "mirek 1004 up", bar: "mirek", start: 1004, delta: 120, value: 1005 },
            { tag: "mirek 8 down", bar: "mirek", start: 8, delta: -120, value: 7 },
            { tag: "kelvin 3800 up", bar: "kelvin", start: 3800, delta: 120, value: 3801 },
            { tag: "kelvin 3800 down", bar: "kelvin", start: 3800, delta: -120, value: 3799 },
            { tag: "kelvin 6502 down", bar: "kelvin", start: 6502, delta: -120, value: 6501 }
        ]
    }
    function test_wheelStepsOneUnit(data) {
        const p = makePanel()
        const mirek = data.bar === "mirek"
        const bar = mirek ? p.mirekBar : p.kelvinBar
        if (mirek)
            p.cct.mirekValue = data.start
        else
            p.cct.kelvinValue = data.start
        for (const step of [1, 2]) {
            mouseWheel(bar, bar.coordinateFromRatio(0.3), 10, 0, data.delta)
            const expected = data.value + (step - 1) * (data.value - data.start)
            compare(mirek ? p.cct.mirekValue : p.cct.kelvinValue, expected, "notch " + step)
            compare(mirek ? p.mirekSpin.value : p.kelvinSpin.value, expected, "notch " + step)
        }
    }

    function test_leavingAFieldWritesNothing() {
        const p = makePanel()
        p.cct.mirekValue = 1500
        compare(p.cct.kelvinValue, 666)
        Helpers.focusAndLeave(p.kelvinSpin, p.elsewhere)
        Helpers.focusAndLeave(p.mirekSpin, p.elsewhere)
        compare(p.cct.mirekValue, 1500)
        compare(p.cct.kelvinValue, 666)
    }
}
