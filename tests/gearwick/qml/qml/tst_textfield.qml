import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's text field: the placeholder rule, sizes, the modified mark
// and the disabled field that looks enabled.
GearwickTestCase {
    id: testCase
    name: "StyleTextField"

    Component {
        id: fieldComponent
        TextField {
            x: 20
            y: 20
        }
    }

    Component {
        id: otherComponent
        TextField {
            x: 20
            y: 60
        }
    }

    function placeholderOf(field) {
        for (let i = 0; i < field.children.length; ++i) {
            if (field.children[i].text === field.placeholderText && field.children[i] !== field.background)
                return field.children[i]
        }
        return null
    }

    // Visible exactly when the field is empty, nothing is being composed,
    // and it has no focus or is not centred.
    function test_placeholderRule_data() {
        return [
            { tag: "empty, unfocused", text: "", focus: false, align: Qt.AlignLeft, visible: true },
            { tag: "empty, focused, left", text: "", focus: true, align: Qt.AlignLeft, visible: true },
            { tag: "empty, focused, right", text: "", focus: true, align: Qt.AlignRight, visible: true },
            { tag: "empty, focused, centred", text: "", focus: true, align: Qt.AlignHCenter, visible: false },
            { tag: "empty, unfocused, centred", text: "", focus: false, align: Qt.AlignHCenter, visible: true },
            { tag: "text, unfocused", text: "FF8800", focus: false, align: Qt.AlignLeft, visible: false },
            { tag: "text, focused", text: "FF8800", focus: true, align: Qt.AlignLeft, visible: false }
        ]
    }

    function test_placeholderRule(data) {
        const field = createTemporaryObject(fieldComponent, testCase, { text: data.text, horizontalAlignment: data.align })
        const other = createTemporaryObject(otherComponent, testCase)
        if (data.focus)
            field.forceActiveFocus()
        else
            other.forceActiveFocus()
        const placeholder = placeholderOf(field)
        verify(placeholder)
        compare(placeholder.visible, data.visible)
    }

    function test_typingHidesAndDeletingShows() {
        const field = createTemporaryObject(fieldComponent, testCase)
        const placeholder = placeholderOf(field)
        field.forceActiveFocus()
        verify(placeholder.visible)
        keyClick(Qt.Key_A)
        verify(!placeholder.visible)
        keyClick(Qt.Key_Backspace)
        verify(placeholder.visible)
    }

    function test_placeholderLook() {
        const field = createTemporaryObject(fieldComponent, testCase, { width: 200, height: 30 })
        const placeholder = placeholderOf(field)
        compare(field.placeholderText, "Enter text here...")
        compare(placeholder.color, Theme.colors.textTabUnselected)
        compare(placeholder.x, 5)
        compare(placeholder.y, field.topPadding)
        compare(placeholder.width, 190)
        compare(placeholder.height, 30)
        compare(placeholder.elide, Text.ElideRight)
        compare(placeholder.font.family, "Poppins")
        field.contentModified = true
        compare(placeholder.color, Theme.colors.textTabUnselected)
        field.placeholderText = ""
        compare(placeholder.text, "")
    }

    function test_sizes() {
        const field = createTemporaryObject(fieldComponent, testCase, { text: "A text much wider than the field itself" })
        compare(field.implicitWidth, 120)
        compare(field.implicitHeight, 18)
        compare(field.leftPadding, 5)
        compare(field.rightPadding, 5)
        field.implicitWidth = 70
        compare(field.width, 70)
    }

    Component {
        id: bareComponent
        TextField {
            background: Item {}
        }
    }

    // Without a background width the field grows with its text and never
    // shrinks below the placeholder.
    function test_contentWidthRule() {
        const field = createTemporaryObject(bareComponent, testCase)
        const placeholder = placeholderOf(field)
        compare(field.implicitWidth, placeholder.implicitWidth + 10)
        field.text = "A text much wider than the placeholder of the field"
        compare(field.implicitWidth, field.contentWidth + 10)
        verify(field.implicitWidth > placeholder.implicitWidth + 10)
    }

    function test_colours_data() {
        return [
            { tag: "plain", modified: false, enabled: true, text: Theme.colors.textDisabled },
            { tag: "modified", modified: true, enabled: true, text: Theme.colors.widgetBlue },
            { tag: "disabled", modified: false, enabled: false, text: Theme.colors.textDisabled },
            { tag: "disabled modified", modified: true, enabled: false, text: Theme.colors.widgetBlue }
        ]
    }

    // A disabled field looks like an enabled one; hovering changes nothing.
    function test_colours(data) {
        const field = createTemporaryObject(fieldComponent, testCase,
                                            { text: "FF8800", contentModified: data.modified, enabled: data.enabled, hoverEnabled: true })
        mouseMove(field, field.width / 2, field.height / 2)
        compare(field.color, data.text)
        compare(field.opacity, 1)
        compare(field.background.color, Theme.colors.backGroundWhite)
        compare(field.background.border.color, Theme.colors.widgetBorder)
        compare(field.background.border.width, 1)
        compare(field.background.radius, 2)
        compare(field.font.family, "Poppins")
        compare(field.font.pixelSize, Theme.fonts.controlText.pixelSize)
        compare(field.verticalAlignment, TextInput.AlignVCenter)
    }

    function test_acceptedOnReturn() {
        const field = createTemporaryObject(fieldComponent, testCase)
        let accepted = ""
        field.accepted.connect(function () { accepted = field.text })
        field.forceActiveFocus()
        keyClick(Qt.Key_F)
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_Return)
        compare(accepted, "f0")
    }
}
