import QtQuick
import QtTest
import DaliColorComponents

ColorTestCase {
    id: testCase
    name: "XyChartPicker"

    Component {
        id: chartComponent
        XyChartPicker {
            width: 600
            height: 400
            xChartMin: 0.0
            xChartMax: 0.8
            yChartMin: 0.0
            yChartMax: 0.9
            xChartMinItemXRatio: 0.14507
            xChartMaxItemXRatio: 0.92745
            yChartMinItemYRatio: 0.90725
            yChartMaxItemYRatio: 0.02972
            backgroundChartPathUri: "resources/images/CIE1931xy_blank.svg"
        }
    }

    property int xChanges: 0
    property int yChanges: 0

    function makeChart(properties) {
        const chart = createTemporaryObject(chartComponent, testCase, properties)
        verify(chart)
        xChanges = 0
        yChanges = 0
        chart.pickerChartXChanged.connect(() => ++xChanges)
        chart.pickerChartYChanged.connect(() => ++yChanges)
        return chart
    }

    function test_geometry() {
        const chart = makeChart({})
        compare(chart.picture_TopLeft, Qt.point(100, 0))
        compare(chart.picture_realSize, Qt.size(400, 400))
        compare(chart.xChartMinItemX, 158)
        compare(chart.xChartMaxItemX, 470)
        compare(chart.yChartMinItemY, 362)
        compare(chart.yChartMaxItemY, 11)
        chart.pickerChartX = 0.4
        chart.pickerChartY = 0.45
        compare(chart.pickerItemPoint, Qt.point(314, 186.5))
        const cursor = findChild(chart, "pickerCursor")
        compare(cursor.x, 304)
        compare(cursor.y, 176.5)
    }

    function test_mapping_data() {
        return [
            { tag: "top left", ix: 158, iy: 11, x: 0.0, y: 0.9 },
            { tag: "middle", ix: 314, iy: 186.5, x: 0.4, y: 0.45 },
            { tag: "beyond right", ix: 600, iy: 186.5, x: 0.8, y: 0.45 },
            { tag: "above", ix: 314, iy: -20, x: 0.4, y: 0.9 },
            { tag: "below left", ix: 0, iy: 400, x: 0.0, y: 0.0 }
        ]
    }

    function test_mapping(data) {
        const chart = makeChart({})
        fuzzyCompare(chart.chartXFromItemX(data.ix), data.x, 1e-12)
        fuzzyCompare(chart.chartYFromItemY(data.iy), data.y, 1e-12)
    }

    function test_press_data() {
        return [
            { tag: "top left", ix: 158, iy: 11, x: 0.0, y: 0.9 },
            { tag: "middle", ix: 314, iy: 187, x: 0.4, y: (362 - 187) / 351 * 0.9 },
            { tag: "near bottom right", ix: 469, iy: 361, x: 311 / 312 * 0.8, y: 0.9 / 351 }
        ]
    }

    function test_press(data) {
        const chart = makeChart({})
        mouseClick(chart, data.ix, data.iy)
        fuzzyCompare(chart.pickerChartX, data.x, 1e-12)
        fuzzyCompare(chart.pickerChartY, data.y, 1e-12)
        const x = xChanges
        const y = yChanges
        mouseClick(chart, data.ix, data.iy)
        compare(xChanges, x)
        compare(yChanges, y)
    }

    function test_drag_data() {
        return [
            { tag: "right of the box", to: [560, 200], x: 0.8, followsY: true },
            { tag: "above the box", to: [300, -40], y: 0.9, followsX: true }
        ]
    }

    function test_drag(data) {
        const chart = makeChart({})
        mousePress(chart, 300, 200)
        for (let i = 1; i <= 5; ++i)
            mouseMove(chart, 300 + (data.to[0] - 300) * i / 5, 200 + (data.to[1] - 200) * i / 5, 10)
        if (data.x !== undefined) {
            compare(chart.pickerChartX, data.x)
            fuzzyCompare(chart.pickerChartY, chart.chartYFromItemY(200), 1e-12)
        } else {
            compare(chart.pickerChartY, data.y)
            fuzzyCompare(chart.pickerChartX, chart.chartXFromItemX(300), 1e-12)
        }
        mouseRelease(chart, data.to[0], data.to[1])
    }

    function test_outsideValues_data() {
        return [
            { tag: "x 1.0", x: 1.0, y: 0.3, cursorX: 470 },
            { tag: "x -0.5", x: -0.5, y: 0.3, cursorX: 158 }
        ]
    }

    function test_outsideValues(data) {
        const chart = makeChart({})
        chart.pickerChartX = data.x
        chart.pickerChartY = data.y
        compare(chart.pickerItemPoint.x, data.cursorX)
        compare(chart.pickerChartX, data.x)
    }

    function test_otherButtons() {
        const chart = makeChart({ pickerChartX: 0.1, pickerChartY: 0.2 })
        mouseClick(chart, 300, 200, Qt.RightButton)
        mouseClick(chart, 300, 200, Qt.MiddleButton)
        compare(chart.pickerChartX, 0.1)
        compare(chart.pickerChartY, 0.2)
    }

    function test_zeroSize() {
        const chart = makeChart({ width: 0, height: 0 })
        compare(chart.chartXFromItemX(10), 0.8)
        compare(chart.itemXFromChartX(0.4), 0)
        verify(isFinite(chart.chartYFromItemY(0)))
    }
}
