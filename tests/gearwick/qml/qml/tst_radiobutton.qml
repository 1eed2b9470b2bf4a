import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's radio button: ring, dot and label colours for every mix of
// modified, checked, hovered and enabled, the press fill, the dot's growth
// and the ring's place.
GearwickTestCase {
    id: testCase
    name: "StyleRadioButton"

    Component {
        id: radioComponent
        RadioButton {
            x: 20
            y: 20
            text: "Extended [recommended]"
            hoverEnabled: true
        }
    }

    function dotOf(control) {
        return control.indicator.children[0]
    }

    function test_looks_data() {
        const c = Theme.colors
        const rows = []
        // modified, checked, hovered, enabled -> ring border, label
        for (const modified of [false, true]) {
            for (const checked of [false, true]) {
                for (const hovered of [false, true]) {
                    for (const enabled of [true, false]) {
                        const hoverLook = hovered && !checked && enabled
                        rows.push({
                            tag: (modified ? "modified " : "") + (checked ? "checked" : "unchecked")
                                 + (hovered ? " hovered" : "") + (enabled ? "" : " disabled"),
                            modified: modified, checked: checked, hovered: hovered, enabled: enabled,
                            ring: hoverLook ? c.widgetBorderHover : c.widgetBorder,
                            label: modified ? (hoverLook ? c.widgetBlueHover : c.widgetBlue)
                                            : (hoverLook ? c.widgetBorderHover : c.textBase),
                            dot: modified ? c.widgetBlue : c.widgetBorderHover,
                            opacity: enabled ? 1 : 0.5
                        })
                    }
                }
            }
        }
        return rows
    }

    function test_looks(data) {
        const control = createTemporaryObject(radioComponent, testCase,
                                              { checked: data.checked, enabled: data.enabled, contentModified: data.modified })
        waitForFrame(control)
        if (data.hovered)
            mouseMove(control, control.width / 2, control.height / 2)
        else
            mouseMove(testCase, 1, 1)
        // A disabled button is hovered too; its looks ignore it.
        compare(control.hovered, data.hovered)
        compare(control.indicator.border.color, data.ring)
        compare(control.indicator.border.width, 1)
        compare(control.indicator.color, "#00000000")
        compare(control.contentItem.color, data.label)
        compare(control.opacity, data.opacity)
        const dot = dotOf(control)
        compare(dot.color, data.dot)
        compare(dot.width, data.checked ? 8 : 0)
        compare(dot.visible, data.checked)
        compare(dot.radius, dot.width / 2)
    }

    // The ring fills while pressed; the click that ends the press checks
    // the button, and the dot grows to 8.
    function test_pressAndCheck() {
        const control = createTemporaryObject(radioComponent, testCase)
        waitForFrame(control)
        mousePress(control, 10, control.height / 2)
        compare(control.indicator.color, Theme.colors.widgetBackBase)
        compare(dotOf(control).visible, false)
        mouseRelease(control, 10, control.height / 2)
        compare(control.checked, true)
        compare(control.indicator.color, "#00000000")
        tryCompare(dotOf(control), "width", 8)
        verify(dotOf(control).visible)
    }

    // Unchecking shrinks the dot to nothing and hides it; checking again
    // within the animation ends full-grown.
    function test_dotAnimation() {
        const control = createTemporaryObject(radioComponent, testCase, { checked: true })
        const dot = dotOf(control)
        compare(dot.width, 8)
        control.checked = false
        tryCompare(dot, "width", 0)
        compare(dot.visible, false)
        control.checked = true
        control.checked = false
        control.checked = true
        tryCompare(dot, "width", 8)
        compare(dot.height, 8)
        compare(dot.radius, 4)
    }

    function test_geometry_data() {
        return [
            { tag: "text", text: "Simple", mirrored: false, height: -1 },
            { tag: "text, mirrored", text: "Simple", mirrored: true, height: -1 },
            { tag: "no text", text: "", mirrored: false, height: -1 },
            { tag: "no text, mirrored", text: "", mirrored: true, height: -1 },
            { tag: "15 high", text: "Fast (DT6)", mirrored: false, height: 15 }
        ]
    }

    function test_geometry(data) {
        const properties = { text: data.text, "LayoutMirroring.enabled": data.mirrored, width: 160 }
        if (data.height > 0)
            properties.height = data.height
        const control = createTemporaryObject(radioComponent, testCase, properties)
        const ring = control.indicator
        const label = control.contentItem
        compare(ring.width, 12)
        compare(ring.height, 12)
        compare(ring.radius, 6)
        compare(control.padding, 6)
        compare(control.spacing, 5)
        if (data.text === "")
            compare(ring.x, 6 + (160 - 12 - 12) / 2)
        else
            compare(ring.x, data.mirrored ? 160 - 12 - 6 : 6)
        compare(ring.y, 6 + (control.height - 12 - 12) / 2)
        if (data.height === 15)
            compare(ring.y, 1.5)
        compare(label.leftPadding, data.mirrored ? 0 : 17)
        compare(label.rightPadding, data.mirrored ? 17 : 0)
        compare(label.font.pixelSize, Theme.fonts.controlText.pixelSize)
        compare(control.implicitWidth, label.implicitWidth + 12)
        compare(control.implicitHeight, Math.max(label.implicitHeight + 12, 24))
        verify(control.implicitHeight >= 24)
    }

    Component {
        id: noIndicator
        RadioButton {
            text: "Plain"
            indicator: null
        }
    }

    function test_withoutIndicator() {
        const control = createTemporaryObject(noIndicator, testCase)
        compare(control.contentItem.leftPadding, 0)
        compare(control.contentItem.rightPadding, 0)
    }

    Component {
        id: groupComponent
        Column {
            x: 20
            y: 20
            property alias group: group
            ButtonGroup { id: group }
            Repeater {
                model: ["Simple", "Extended [recommended]", "Fast (DT6)"]
                RadioButton {
                    required property string modelData
                    text: modelData
                    implicitHeight: 15
                    ButtonGroup.group: group
                }
            }
        }
    }

    // One choice of three: a click moves the dot.
    function test_exclusiveGroup() {
        const column = createTemporaryObject(groupComponent, testCase)
        waitForFrame(column)
        const buttons = column.group.buttons
        compare(buttons.length, 3)
        mouseClick(buttons[1], 8, buttons[1].height / 2)
        compare(column.group.checkedButton, buttons[1])
        mouseClick(buttons[2], 8, buttons[2].height / 2)
        compare(buttons[1].checked, false)
        tryCompare(dotOf(buttons[1]), "visible", false)
        tryCompare(dotOf(buttons[2]), "width", 8)
    }
}
