import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's spin box: typing rules, arrows, wheel, range, the modified
// mark, and valueModified only for what the user did.
GearwickTestCase {
    id: testCase
    name: "StyleSpinBox"

    Component {
        id: spinComponent
        SpinBox {
            x: 20
            y: 20
            hoverEnabled: true
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    // A box with spies on valueChanged and valueModified; the value seen by
    // each report is kept in reported.
    function makeBox(properties) {
        mouseMove(testCase, 1, 1)
        const box = createTemporaryObject(spinComponent, testCase, properties)
        const changed = createTemporaryObject(spyComponent, testCase, { target: box, signalName: "valueChanged" })
        const modified = createTemporaryObject(spyComponent, testCase, { target: box, signalName: "valueModified" })
        const reported = []
        box.valueModified.connect(function () { reported.push(box.value) })
        waitForFrame(box)
        return { box: box, changed: changed, modified: modified, reported: reported }
    }

    function typeInto(box, keys) {
        box.contentItem.forceActiveFocus()
        box.contentItem.selectAll()
        for (const key of keys)
            keyClick(key)
    }

    function test_defaults() {
        const t = makeBox({})
        const box = t.box
        compare(box.implicitWidth, 42)
        compare(box.implicitHeight, 18)
        compare(box.from, 0)
        compare(box.to, 100)
        compare(box.contentItem.text, "0")
        compare(box.contentItem.color, Theme.colors.textDisabled)
        compare(box.contentItem.width, 30)
        compare(box.contentItem.height, 18)
        compare(box.contentItem.horizontalAlignment, Qt.AlignHCenter)
        compare(box.up.indicator.color, Qt.color("transparent"))
        compare(box.down.indicator.color, Theme.colors.widgetBackDisabled)
        compare(box.up.indicator.x, 30)
        compare(box.up.indicator.height, 9)
        compare(box.down.indicator.y, 9)
        verify(box.live)
        verify(!box.valueChangeOnKeyPress)
        verify(!box.contentModified)
    }

    // The typing rules: what the field shows and the box holds after each
    // key, and what the end of the edit reports.
    function test_typing_data() {
        return [
            { tag: "in range, then Return", to: 255, keys: [Qt.Key_4, Qt.Key_2], values: [4, 42], text: "42",
              end: Qt.Key_Return, value: 42, reports: [42] },
            { tag: "above the range, then Enter", to: 255, keys: [Qt.Key_3, Qt.Key_0, Qt.Key_0], values: [3, 30, 30], text: "300",
              end: Qt.Key_Enter, value: 255, reports: [255] },
            { tag: "a fourth digit is refused", to: 255, keys: [Qt.Key_1, Qt.Key_2, Qt.Key_3, Qt.Key_4], values: [1, 12, 123, 123], text: "123",
              end: Qt.Key_Return, value: 123, reports: [123] },
            { tag: "letters and signs are refused", to: 255, keys: [Qt.Key_A, Qt.Key_5, Qt.Key_Minus, Qt.Key_Plus], values: [0, 5, 5, 5], text: "5",
              end: Qt.Key_Return, value: 5, reports: [5] },
            { tag: "above the range, then leaving", to: 255, keys: [Qt.Key_9, Qt.Key_9, Qt.Key_9], values: [9, 99, 99], text: "999",
              end: "leave", value: 255, reports: [255] },
            { tag: "on key press", to: 255, keyPress: true, keys: [Qt.Key_3, Qt.Key_0, Qt.Key_0], values: [3, 30, 30], text: "300",
              end: Qt.Key_Return, value: 255, reports: [3, 30, 255] },
            { tag: "not live", to: 255, live: false, keys: [Qt.Key_4, Qt.Key_2], values: [0, 0], text: "42",
              end: Qt.Key_Return, value: 42, reports: [42] },
            { tag: "not live, leaving", to: 255, live: false, keys: [Qt.Key_7], values: [0], text: "7",
              end: "leave", value: 7, reports: [7] }
        ]
    }

    Component {
        id: neighbourComponent
        TextField { x: 200; y: 20 }
    }

    function test_typing(data) {
        const t = makeBox({ to: data.to, valueChangeOnKeyPress: !!data.keyPress, live: data.live !== false })
        const neighbour = createTemporaryObject(neighbourComponent, testCase)
        const box = t.box
        box.contentItem.forceActiveFocus()
        box.contentItem.selectAll()
        for (let i = 0; i < data.keys.length; ++i) {
            keyClick(data.keys[i])
            compare(box.value, data.values[i], "after key " + i)
        }
        compare(box.contentItem.text, data.text)
        if (data.end === "leave")
            neighbour.forceActiveFocus()
        else
            keyClick(data.end)
        compare(box.value, data.value)
        compare(box.contentItem.text, String(data.value))
        compare(t.reported, data.reports)
        // Leaving the field afterwards reports nothing more.
        neighbour.forceActiveFocus()
        compare(t.reported, data.reports)
        verify(neighbour)
    }

    // Typed numbers change the value with valueChanged and no valueModified
    // until the edit ends.
    function test_typingReportsOnlyAtTheEnd() {
        const t = makeBox({ to: 255 })
        typeInto(t.box, [Qt.Key_1, Qt.Key_2])
        compare(t.changed.count, 2)
        compare(t.modified.count, 0)
        keyClick(Qt.Key_Return)
        compare(t.modified.count, 1)
    }

    // With valueChangeOnKeyPress an emptied field writes nothing.
    function test_unreadableTextWritesNothing() {
        const t = makeBox({ to: 255, value: 40, valueChangeOnKeyPress: true })
        t.box.contentItem.forceActiveFocus()
        t.box.contentItem.selectAll()
        keyClick(Qt.Key_Backspace)
        compare(t.box.contentItem.text, "")
        compare(t.box.value, 40)
        compare(t.modified.count, 0)
        keyClick(Qt.Key_6)
        compare(t.box.value, 6)
        compare(t.modified.count, 1)
    }

    Component {
        id: rowComponent
        Row {
            x: 20
            y: 60
            property alias first: first
            property alias second: second
            property alias third: third
            TextField { id: first }
            SpinBox { id: second; value: 12 }
            TextField { id: third }
        }
    }

    // Tabbing through the field resends nothing: the pages that write back
    // on valueModified rely on it.
    function test_tabThroughReportsNothing() {
        const row = createTemporaryObject(rowComponent, testCase)
        const modified = createTemporaryObject(spyComponent, testCase, { target: row.second, signalName: "valueModified" })
        waitForFrame(row)
        row.first.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(row.second.contentItem.activeFocus)
        keyClick(Qt.Key_Tab)
        verify(row.third.activeFocus)
        compare(modified.count, 0)
        compare(row.second.value, 12)
        // Back in, Return without typing: nothing either.
        row.second.contentItem.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(modified.count, 0)
    }

    // A step while the field has the focus counts as an edit.
    function test_stepThenLeaveReports() {
        const row = createTemporaryObject(rowComponent, testCase)
        const modified = createTemporaryObject(spyComponent, testCase, { target: row.second, signalName: "valueModified" })
        waitForFrame(row)
        row.second.contentItem.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(row.second.value, 13)
        compare(modified.count, 1)
        row.third.forceActiveFocus()
        compare(modified.count, 2)
    }

    function test_arrows() {
        const t = makeBox({ to: 2 })
        const box = t.box
        const up = box.up.indicator
        mouseMove(up, up.width / 2, up.height / 2)
        compare(up.color, Theme.colors.widgetBackBaseHover)
        compare(String(up.children[2].source), "qrc:/qt/qml/GearwickControls/Images/SpinBoxUp-ColorsInverted.svg")
        mouseClick(up, up.width / 2, up.height / 2)
        compare(box.value, 1)
        compare(t.modified.count, 1)
        compare(box.down.indicator.color, Qt.color("transparent"))
        mouseClick(up, up.width / 2, up.height / 2)
        compare(box.value, 2)
        compare(t.modified.count, 2)
        // At the limit the arrow is grey once the pointer moves, and steps
        // no further.
        mouseMove(up, up.width / 2 + 1, up.height / 2)
        compare(up.color, Theme.colors.widgetBackDisabled)
        compare(String(up.children[2].source), "qrc:/qt/qml/GearwickControls/Images/SpinBoxUp.svg")
        mouseClick(up, up.width / 2, up.height / 2)
        compare(box.value, 2)
        compare(t.modified.count, 2)
        const down = box.down.indicator
        mouseMove(down, down.width / 2, down.height / 2)
        compare(down.color, Theme.colors.widgetBackBaseHover)
        compare(String(down.children[2].source), "qrc:/qt/qml/GearwickControls/Images/SpinBoxDown-ColorsInverted.svg")
    }

    function test_pressedArrowShrinks() {
        const t = makeBox({})
        const up = t.box.up.indicator
        const icon = up.children[2]
        mousePress(up, up.width / 2, up.height / 2)
        tryCompare(icon, "scale", 0.8)
        mouseRelease(up, up.width / 2, up.height / 2)
        tryCompare(icon, "scale", 1)
        // Holding the Up key shrinks it too.
        t.box.contentItem.forceActiveFocus()
        keyPress(Qt.Key_Up)
        tryCompare(icon, "scale", 0.8)
        keyRelease(Qt.Key_Up)
        tryCompare(icon, "scale", 1)
    }

    function test_wheel() {
        const t = makeBox({ to: 2, value: 1 })
        const box = t.box
        mouseWheel(box, 10, 9, 0, 120)
        compare(box.value, 2)
        compare(t.modified.count, 1)
        mouseWheel(box, 10, 9, 0, 120)
        compare(box.value, 2)
        compare(t.modified.count, 1)
        mouseWheel(box, 10, 9, 0, -120)
        compare(box.value, 1)
        compare(t.modified.count, 2)
    }

    function test_range() {
        const t = makeBox({ value: 50 })
        const box = t.box
        box.to = 20
        compare(box.value, 20)
        compare(t.changed.count, 1)
        compare(t.modified.count, 0)
        compare(box.up.indicator.color, Theme.colors.widgetBackDisabled)
        compare(box.validator.top, 20)
        // One number only.
        box.from = 20
        compare(box.down.indicator.color, Theme.colors.widgetBackDisabled)
        compare(box.validator.bottom, 20)
    }

    // From above to: the validator spans both, the up arrow steps down.
    function test_reversedRange() {
        const t = makeBox({ from: 10, to: 0, value: 5 })
        const box = t.box
        compare(box.validator.bottom, 0)
        compare(box.validator.top, 10)
        const up = box.up.indicator
        mouseMove(up, up.width / 2, up.height / 2)
        mouseClick(up, up.width / 2, up.height / 2)
        compare(box.value, 4)
    }

    function test_modifiedMark_data() {
        const c = Theme.colors
        return [
            { tag: "plain", modified: false, hovered: false, number: c.textDisabled, frame: c.widgetBorder },
            { tag: "plain hovered", modified: false, hovered: true, number: c.widgetBackBaseHover, frame: c.widgetBackBaseHover },
            { tag: "modified", modified: true, hovered: false, number: c.widgetBlue, frame: c.widgetBorder },
            { tag: "modified hovered", modified: true, hovered: true, number: c.widgetBlue, frame: c.widgetBackBaseHover },
            { tag: "disabled hovered", modified: false, hovered: true, enabled: false, number: c.textDisabled, frame: c.widgetBorder },
            { tag: "disabled modified", modified: true, hovered: true, enabled: false, number: c.widgetBlue, frame: c.widgetBorder }
        ]
    }

    function test_modifiedMark(data) {
        const t = makeBox({ contentModified: data.modified, enabled: data.enabled !== false, value: 5 })
        const box = t.box
        if (data.hovered)
            mouseMove(box, 10, 9)
        else
            mouseMove(testCase, 1, 1)
        compare(box.contentItem.color, data.number)
        let frame = null
        for (let i = 0; i < box.children.length; ++i) {
            if (box.children[i].z === 1)
                frame = box.children[i]
        }
        verify(frame)
        compare(frame.border.color, data.frame)
        compare(box.opacity, data.enabled === false ? 0.5 : 1)
    }

    // A decimal box's own conversions: the typed text is not rewritten
    // while its number becomes the value.
    Component {
        id: decimalComponent
        SpinBox {
            x: 20
            y: 20
            to: 100
            validator: DoubleValidator { bottom: 0; top: 1; decimals: 2; notation: DoubleValidator.StandardNotation }
            textFromValue: function (value, locale) { return Number(value / 100).toLocaleString(locale, "f", 2) }
            valueFromText: function (text, locale) { return Math.round(Number.fromLocaleString(locale, text) * 100) }
        }
    }

    function test_typedTextIsKept() {
        const box = createTemporaryObject(decimalComponent, testCase)
        waitForFrame(box)
        typeInto(box, [Qt.Key_0, Qt.Key_Period, Qt.Key_4])
        compare(box.value, 40)
        compare(box.contentItem.text, "0.4")
        keyClick(Qt.Key_2)
        compare(box.value, 42)
        keyClick(Qt.Key_Return)
        compare(box.contentItem.text, "0.42")
        // A step shows the formatted value again.
        keyClick(Qt.Key_Up)
        compare(box.contentItem.text, "0.43")
    }
}
