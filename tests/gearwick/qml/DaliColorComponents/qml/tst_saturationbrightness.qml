import QtQuick
import QtTest
import DaliColorComponents

ColorTestCase {
    id: testCase
    name: "SaturationBrightness2DPicker"

    Component {
        id: pickerComponent
        SaturationBrightness2DPicker {
            width: 200
            height: 100
        }
    }

    property var order: []

    function makePicker(properties) {
        const picker = createTemporaryObject(pickerComponent, testCase, properties)
        verify(picker)
        order = []
        picker.cursorPositionModified.connect(() => order.push("cursor"))
        picker.xRatioModified.connect(() => order.push("x"))
        picker.yRatioModified.connect(() => order.push("y"))
        return picker
    }

    function test_press_data() {
        return [
            { tag: "top right", x: 200, y: 0, xRatio: 1, yRatio: 1 },
            { tag: "bottom left", x: 0, y: 100, xRatio: 0, yRatio: 0 },
            { tag: "middle", x: 100, y: 50, xRatio: 0.5, yRatio: 0.5 },
            { tag: "quarter", x: 50, y: 75, xRatio: 0.25, yRatio: 0.25 }
        ]
    }

    function test_press(data) {
        const picker = makePicker({})
        // Mouse positions are whole pixels and the far edges lie one pixel
        // outside the area.
        mousePress(picker, Math.min(data.x, 199), Math.min(data.y, 99))
        fuzzyCompare(picker.xRatio, data.xRatio, 0.011)
        fuzzyCompare(picker.yRatio, data.yRatio, 0.011)
        // The square's own handler of the cursor signal raises x and y
        // before an outside listener hears the cursor signal.
        compare(order, ["x", "y", "cursor"])
        mouseRelease(picker, Math.min(data.x, 199), Math.min(data.y, 99))
        compare(picker.pickedPoint, Qt.point(200 * picker.xRatio, 100 * (1 - picker.yRatio)))
    }

    function test_dragOutside_data() {
        return [
            { tag: "left and below", to: [-40, 160], xRatio: 0, yRatio: 0 },
            { tag: "right and above", to: [260, -30], xRatio: 1, yRatio: 1 }
        ]
    }

    function test_dragOutside(data) {
        const picker = makePicker({})
        mousePress(picker, 100, 50)
        for (let i = 1; i <= 5; ++i)
            mouseMove(picker, 100 + (data.to[0] - 100) * i / 5, 50 + (data.to[1] - 50) * i / 5, 10)
        compare(picker.xRatio, data.xRatio)
        compare(picker.yRatio, data.yRatio)
        mouseRelease(picker, data.to[0], data.to[1])
    }

    function test_rightButton() {
        const picker = makePicker({ xRatio: 0.3, yRatio: 0.6 })
        mouseClick(picker, 20, 20, Qt.RightButton)
        compare(picker.xRatio, 0.3)
        compare(picker.yRatio, 0.6)
        compare(order, [])
    }

    function test_writtenFromOutside() {
        const picker = makePicker({})
        picker.xRatio = 0.25
        compare(order, [])
        const cursor = findChild(picker, "pickerCursor")
        compare(cursor.x + 10, 50)
    }

    function test_withoutBrightness() {
        const picker = makePicker({ showBrightness: false, hueRatio: 0.0, xRatio: 1.0, yRatio: 0.0 })
        compare(picker.pickerPreviewColor, Qt.hsva(0, 1, 1, 1))
        mouseClick(picker, 50, 75)
        fuzzyCompare(picker.yRatio, 0.25, 1e-9)
    }

    function test_greyHueIsQuiet() {
        const picker = makePicker({ hueRatio: -1 / 359, xRatio: 0.5, yRatio: 1.0 })
        compare(picker.pickerPreviewColor, Qt.hsva(0, 0.5, 1, 1))
    }
}
