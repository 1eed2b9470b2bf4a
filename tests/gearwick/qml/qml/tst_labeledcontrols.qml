import QtQuick
import QtTest
import GearwickComponents

GearwickTestCase {
    id: testCase
    name: "LabeledControls"

    function part(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    Component {
        id: labeledControl
        LabeledControl {
            width: 400
            titleText: "Operating mode"
            property alias content: content
            Rectangle {
                id: content
                implicitWidth: 40
                implicitHeight: 12
            }
        }
    }

    function test_controlHeight_data() {
        return [
            { tag: "content 12 high", content: 12, height: 30 },
            { tag: "content 26 high", content: 26, height: 36 }
        ]
    }

    function test_controlHeight(data) {
        const row = createTemporaryObject(labeledControl, testCase)
        row.content.implicitHeight = data.content
        tryCompare(row, "implicitHeight", data.height)
        compare(row.implicitWidth, 400)
    }

    function test_controlPlacement() {
        const row = createTemporaryObject(labeledControl, testCase)
        waitForFrame(row)
        const title = part(row, "titleLabel")
        compare(title.mapToItem(row, 0, 0).x, 10)
        fuzzyCompare(row.content.mapToItem(row, 0, 0).x + row.content.width, 400 - 10, 0.5)
        compare(title.font.weight, Font.DemiBold)
        compare(title.color, "#555555")
        compare(row.border.color, "#cccccc")
        compare(part(row, "titleRow").width, title.width)
        verify(!part(row, "titleIcon").visible)
    }

    function test_controlIcon() {
        const row = createTemporaryObject(labeledControl, testCase)
        row.icon.source = GearwickComponents_Constants.imagePath + "Info_Icon.svg"
        row.icon.sourceSize = Qt.size(13, 10)
        tryCompare(row.icon, "status", Image.Ready)
        waitForFrame(row)
        const title = part(row, "titleLabel")
        verify(row.icon.visible)
        compare(part(row, "titleRow").width, title.width + 5 + 13)
        compare(part(row, "encapsulatedControl").x, 10 + title.width + 5 + 13 + 7)
    }

    Component {
        id: labeledLabel
        LabeledLabel {
            width: 400
            titleText: "DALI version"
            contentText: "2.0"
        }
    }
    Component {
        id: clickSpy
        SignalSpy {
            signalName: "testButtonClicked"
        }
    }

    function test_labelTestButton_data() {
        return [
            { tag: "label without test button", component: labeledLabel, shown: false },
            { tag: "label with test button", component: labeledLabel, shown: true },
            { tag: "spin box without test button", component: labeledSpinBox, shown: false },
            { tag: "spin box with test button", component: labeledSpinBox, shown: true }
        ]
    }

    function test_labelTestButton(data) {
        const row = createTemporaryObject(data.component, testCase, { showTestButton: data.shown })
        const spy = createTemporaryObject(clickSpy, testCase, { target: row })
        const button = part(row, "playButton")
        compare(button.visible, data.shown)
        waitForFrame(row)
        const content = button.parent
        const widthWith = content.width
        if (data.shown) {
            mouseClick(button)
            compare(spy.count, 1)
            mouseClick(button)
            compare(spy.count, 2)
            row.showTestButton = false
            waitForFrame(row)
            compare(content.width, widthWith - 7 - 20)
        }
    }

    function test_labelText() {
        const row = createTemporaryObject(labeledLabel, testCase)
        const text = part(row, "contentLabel")
        compare(text.text, "2.0")
        compare(text.color, "#404040")
        compare(text.font.weight, Font.Normal)
    }

    Component {
        id: labeledSpinBox
        LabeledSpinBox {
            width: 400
            titleText: "Maximum level"
        }
    }

    function test_spinBoxHex_data() {
        return [
            { tag: "defaults", to: 255, value: 0, text: " 0x00" },
            { tag: "200", to: 255, value: 200, text: " 0xc8" },
            { tag: "255 of 1000", to: 1000, value: 255, text: " 0x00ff" },
            { tag: "clamped to the range", to: 255, value: 300, text: " 0xff" }
        ]
    }

    function test_spinBoxHex(data) {
        const row = createTemporaryObject(labeledSpinBox, testCase)
        verify(row.spinBox.isCompleted)
        compare(row.spinBox.from, 0)
        compare(row.spinBox.to, 255)
        row.spinBox.to = data.to
        row.spinBox.value = data.value
        const hex = part(row, "hexadecimal")
        compare(hex.text, data.text)
        compare(hex.font.italic, true)
        compare(hex.color, "#777777")
        compare(hex.width, 25)
        verify(hex.visible)
        row.showHexadecimal = false
        verify(!hex.visible)
    }

    // Value changes made while the row is built come before isCompleted;
    // the page's handler tells them from the user's.
    Component {
        id: pageSpinBox
        LabeledSpinBox {
            property var seen: []
            spinBox.value: 300
            spinBox.onValueChanged: seen.push(spinBox.isCompleted)
        }
    }

    function test_spinBoxCompletion() {
        const row = createTemporaryObject(pageSpinBox, testCase)
        compare(row.spinBox.value, 255)
        verify(row.seen.length > 0)
        verify(row.seen.every(completed => !completed), JSON.stringify(row.seen))
        row.spinBox.value = 12
        compare(row.seen[row.seen.length - 1], true)
    }

    function test_spinBoxTyped() {
        const row = createTemporaryObject(labeledSpinBox, testCase)
        const spin = row.spinBox
        // The tool's style makes spin boxes editable; Basic does not.
        spin.editable = true
        waitForFrame(row)
        spin.contentItem.forceActiveFocus()
        spin.contentItem.selectAll()
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_Return)
        compare(spin.value, 200)
        compare(part(row, "hexadecimal").text, " 0xc8")
        keyClick(Qt.Key_Up)
        compare(spin.value, 201)
    }

    Component {
        id: decimalSpinBox
        DecimalSpinBox {
            locale: Qt.locale("C")
        }
    }

    function test_decimalDefaults() {
        const spin = createTemporaryObject(decimalSpinBox, testCase)
        compare(spin.decimals, 2)
        compare(spin.decimalFactor, 100)
        compare(spin.from, 0)
        compare(spin.to, 100)
        compare(spin.displayText, "0.00")
        spin.increase()
        compare(spin.value, 1)
        compare(spin.realValue, 0.01)
        compare(spin.displayText, "0.01")
        spin.value = 100
        compare(spin.displayText, "1.00")
        compare(spin.validator.bottom, 0)
        compare(spin.validator.top, 100)
    }

    function test_decimalTexts_data() {
        return [
            { tag: "0.50 of 50", decimals: 2, value: 50, text: "0.50", real: 0.5 },
            { tag: "5 decimals", decimals: 5, value: 31270, text: "0.31270", real: 0.3127 },
            { tag: "no decimal", decimals: 0, value: 1, text: "1", real: 1 }
        ]
    }

    function test_decimalTexts(data) {
        const spin = createTemporaryObject(decimalSpinBox, testCase, { decimals: data.decimals })
        spin.value = data.value
        compare(spin.displayText, data.text)
        compare(spin.realValue, data.real)
    }

    function test_decimalFromText_data() {
        return [
            { tag: "0.75", decimals: 2, text: "0.75", value: 75 },
            { tag: "a half step goes up", decimals: 2, text: "0.125", value: 13 },
            { tag: "5 decimals", decimals: 5, text: "0.3127", value: 31270 },
            { tag: "unreadable keeps the value", decimals: 2, text: "", value: 40 }
        ]
    }

    function test_decimalFromText(data) {
        const spin = createTemporaryObject(decimalSpinBox, testCase, { decimals: data.decimals, value: 40 })
        compare(spin.valueFromText(data.text, spin.locale), data.value)
    }

    function test_fromDecimal_data() {
        return [
            { tag: "0.29", decimals: 2, decimal: 0.29, steps: 29 },
            { tag: "0.3127", decimals: 5, decimal: 0.3127, steps: 31270 },
            { tag: "rounded to the decimals", decimals: 2, decimal: 0.456, steps: 46 },
            { tag: "1", decimals: 5, decimal: 1, steps: 100000 }
        ]
    }

    function test_fromDecimal(data) {
        const spin = createTemporaryObject(decimalSpinBox, testCase, { decimals: data.decimals })
        spin.to = spin.fromDecimal(1)
        compare(spin.fromDecimal(data.decimal), data.steps)
        spin.setDecimalValue(data.decimal)
        compare(spin.value, data.steps)
    }

    Component {
        id: valueSpy
        SignalSpy {
            signalName: "valueChanged"
        }
    }

    function test_setDecimalValueOnce() {
        const spin = createTemporaryObject(decimalSpinBox, testCase)
        const spy = createTemporaryObject(valueSpy, testCase, { target: spin })
        spin.setDecimalValue(0.5)
        compare(spin.value, 50)
        compare(spy.count, 1)
        spin.setDecimalValue(0.5)
        compare(spy.count, 1)
    }

    // Typed entries go through the validator and the locale of the box.
    function test_decimalTyped_data() {
        return [
            { tag: "0.42", keys: [Qt.Key_0, Qt.Key_Period, Qt.Key_4, Qt.Key_2], value: 42, text: "0.42" },
            { tag: "a third decimal is refused", keys: [Qt.Key_0, Qt.Key_Period, Qt.Key_4, Qt.Key_2, Qt.Key_7], value: 42, text: "0.42" },
            { tag: "letters are refused", keys: [Qt.Key_0, Qt.Key_Period, Qt.Key_A, Qt.Key_3], value: 30, text: "0.30" }
        ]
    }

    function test_decimalTyped(data) {
        const spin = createTemporaryObject(decimalSpinBox, testCase)
        waitForFrame(spin)
        spin.contentItem.forceActiveFocus()
        spin.contentItem.selectAll()
        for (const key of data.keys)
            keyClick(key)
        keyClick(Qt.Key_Return)
        compare(spin.value, data.value)
        compare(spin.displayText, data.text)
    }
}
