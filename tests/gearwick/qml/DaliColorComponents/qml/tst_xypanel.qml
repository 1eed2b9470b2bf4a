import QtQuick
import QtTest
import DaliColorComponents
import "ColorTestHelpers.js" as Helpers

ColorTestCase {
    id: testCase
    name: "DaliColorSelectorXyPanel"

    Component {
        id: panelComponent
        Item {
            property alias color: xy
            property alias elsewhere: elsewhere
            width: 700
            height: 420
            DaliColorXy {
                id: xy
            }
            DaliColorSelectorXyPanel {
                anchors.fill: parent
                backend: xy
            }
            Item {
                id: elsewhere
            }
        }
    }

    function makePanel() {
        const page = createTemporaryObject(panelComponent, testCase)
        verify(page)
        waitForFrame(page)
        return {
            page: page,
            color: page.color,
            chart: findChild(page, "xyChartPicker"),
            xField: findChild(page, "xSpinBox"),
            yField: findChild(page, "ySpinBox"),
            xBinary: findChild(page, "xBinaryText"),
            yBinary: findChild(page, "yBinaryText")
        }
    }

    function test_default() {
        const p = makePanel()
        compare(p.xField.displayText, Number(0.3).toLocaleString(p.xField.locale, "f", 5))
        compare(p.xBinary.text, "19660")
        compare(p.yBinary.text, "19660")
        compare(p.chart.pickerChartX, 0.3)
        compare(p.chart.pickerChartY, 0.3)
        compare(p.chart.pickerPreviewColor, p.color.render)
    }

    function test_loaded_data() {
        return [
            { tag: "19661/65536", x: 19661 / 65536, y: 0.3, xBinary: 19661, field: 30000 },
            { tag: "six decimals", x: 0.123456, y: 0.654321, xBinary: 8090, field: 12346 },
            { tag: "limit", x: 0.99997, y: 0.5, xBinary: 65534, field: 99997 }
        ]
    }

    function test_loaded(data) {
        const p = makePanel()
        p.color.xDouble = data.x
        p.color.yDouble = data.y
        // Loading shows the value and never writes a rounded one back.
        compare(p.color.xDouble, data.x)
        compare(p.color.yDouble, data.y)
        compare(p.xField.value, data.field)
        compare(p.xBinary.text, String(data.xBinary))
        compare(p.chart.pickerChartX, data.x)
        Helpers.focusAndLeave(p.xField, p.page.elsewhere)
        Helpers.focusAndLeave(p.yField, p.page.elsewhere)
        compare(p.color.xDouble, data.x)
        compare(p.color.yDouble, data.y)
    }

    function test_typed_data() {
        return [
            { tag: "x 0.45", field: "x", text: "0.45", value: 0.45, cursorOnEdge: false },
            { tag: "y 0.95", field: "y", text: "0.95", value: 0.95, cursorOnEdge: true },
            { tag: "x 0.12345", field: "x", text: "0.12345", value: 0.12345, cursorOnEdge: false }
        ]
    }

    function test_typed(data) {
        const p = makePanel()
        const field = data.field === "x" ? p.xField : p.yField
        const text = Number(data.value).toLocaleString(field.locale, "f", 5)
        Helpers.typeInto(testCase, field, text)
        const value = data.field === "x" ? p.color.xDouble : p.color.yDouble
        compare(value, data.value)
        compare(data.field === "x" ? p.chart.pickerChartX : p.chart.pickerChartY, data.value)
        if (data.cursorOnEdge)
            compare(p.chart.pickerItemPoint.y, p.chart.yChartMaxItemY)
        compare(p.chart.pickerPreviewColor, p.color.render)
    }

    function test_chartPress() {
        const p = makePanel()
        const ix = p.chart.itemXFromChartX(0.4) + 3
        const iy = p.chart.itemYFromChartY(0.45) + 2
        mouseClick(p.chart, ix, iy)
        const x = p.chart.chartXFromItemX(ix)
        const y = p.chart.chartYFromItemY(iy)
        compare(p.color.xDouble, x)
        compare(p.color.yDouble, y)
        compare(p.xField.value, p.xField.fromDecimal(x))
        compare(p.yField.value, p.yField.fromDecimal(y))
        compare(p.xBinary.text, String(Math.trunc(x * 65536)))
        // The cursor's disc shows the colour picked, as drawn.
        verify(p.color.render !== Qt.color("#ffffff"))
        compare(p.chart.pickerPreviewColor, p.color.render)
        waitForRendering(p.page)
        const picture = grabImage(p.chart)
        compare(picture.pixel(Math.round(p.chart.pickerItemPoint.x), Math.round(p.chart.pickerItemPoint.y)),
                p.color.render)
    }

    function test_dragStaysOnTheChart() {
        const p = makePanel()
        mousePress(p.chart, 300, 200)
        for (const point of [[900, 200], [900, -100], [-100, -100], [-100, 900]])
            mouseMove(p.chart, point[0], point[1], 10)
        mouseRelease(p.chart, -100, 900)
        compare(p.color.xDouble, 0.0)
        compare(p.color.yDouble, 0.0)
        mousePress(p.chart, 300, 200)
        mouseMove(p.chart, 900, -100, 10)
        compare(p.color.xDouble, 0.8)
        compare(p.color.yDouble, 0.9)
        mouseRelease(p.chart, 900, -100)
    }
}
