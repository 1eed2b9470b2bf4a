import QtQuick
import QtQuick.Controls
import QtTest
import QtQuick.Controls.Basic as Basic

// The program's controls configuration chooses the tool's own style: a
// page's plain Button, CheckBox, ComboBox, Dialog, Menu, ProgressBar,
// RadioButton, Slider, SpinBox, Switch, TabButton, TextField and the rest are
// the style's documents, and every other control comes from Basic.
GearwickTestCase {
    id: testCase
    name: "Style"

    Component {
        id: page
        Item {
            property alias button: button
            property alias checkBox: checkBox
            property alias comboBox: comboBox
            property alias spinBox: spinBox
            property alias textField: textField
            property alias radioButton: radioButton
            property alias switchControl: switchControl
            property alias slider: slider
            property alias progressBar: progressBar
            property alias tabButton: tabButton
            property alias dialog: dialog
            property alias menu: menu
            property alias menuItem: menuItem
            property alias label: label
            property alias delegate: delegate
            Column {
                Button { id: button; text: "Send" }
                CheckBox { id: checkBox }
                ComboBox { id: comboBox; model: ["one", "two"] }
                SpinBox { id: spinBox }
                TextField { id: textField }
                RadioButton { id: radioButton; text: "Simple" }
                Switch { id: switchControl }
                Slider { id: slider }
                ProgressBar { id: progressBar }
                TabButton { id: tabButton; text: "Live" }
                Label { id: label; text: "Level" }
                ItemDelegate { id: delegate; text: "Row" }
            }
            Dialog { id: dialog }
            Menu {
                id: menu
                MenuItem { id: menuItem; text: "Help" }
            }
        }
    }

    function test_configuration() {
        compare(testResources.text(":/qtquickcontrols2.conf"), "[Controls]\r\nStyle=GearwickControls\r\n")
        compare(controlsStyle.name(), "GearwickControls")
    }

    function test_pageControlsAreTheStyles_data() {
        return [
            { tag: "Button", item: "button", property: "variation", implicitHeight: 20 },
            { tag: "CheckBox", item: "checkBox", property: "modified", implicitHeight: -1 },
            { tag: "ComboBox", item: "comboBox", property: "contentModified", implicitHeight: 18 },
            { tag: "SpinBox", item: "spinBox", property: "valueChangeOnKeyPress", implicitHeight: 18 },
            { tag: "TextField", item: "textField", property: "contentModified", implicitHeight: 18 },
            { tag: "RadioButton", item: "radioButton", property: "contentModified", implicitHeight: -1 },
            { tag: "Switch", item: "switchControl", property: "checkedBackgroundColor", implicitHeight: 14 },
            { tag: "Slider", item: "slider", property: "", implicitHeight: 26 },
            { tag: "ProgressBar", item: "progressBar", property: "", implicitHeight: 10 },
            { tag: "TabButton", item: "tabButton", property: "", implicitHeight: 36 },
            { tag: "Dialog", item: "dialog", property: "backgroundRadius", implicitHeight: -1 },
            { tag: "Menu", item: "menu", property: "", implicitHeight: 40 },
            { tag: "MenuItem", item: "menuItem", property: "", implicitHeight: 30 }
        ]
    }

    function test_pageControlsAreTheStyles(data) {
        const item = createTemporaryObject(page, testCase)
        const control = item[data.item]
        if (data.property !== "")
            verify(control.hasOwnProperty(data.property), data.property)
        if (data.implicitHeight >= 0)
            compare(control.implicitHeight, data.implicitHeight)
    }

    Component {
        id: basicControls
        Item {
            property Basic.Button button: Basic.Button {}
            property Basic.ItemDelegate delegate: Basic.ItemDelegate {}
            property Basic.Label label: Basic.Label {}
        }
    }

    // The type behind an object: its name up to the address.
    function typeOf(object) {
        return String(object).replace(/\(0x[0-9a-f]+.*$/, "")
    }

    // Types the style does not define are Basic's own; the button is not.
    function test_otherControlsAreBasic() {
        const item = createTemporaryObject(page, testCase)
        const basic = createTemporaryObject(basicControls, testCase)
        compare(typeOf(item.delegate), typeOf(basic.delegate))
        compare(typeOf(item.label), typeOf(basic.label))
        verify(typeOf(item.button) !== typeOf(basic.button), typeOf(item.button))
        verify(!basic.button.hasOwnProperty("variation"))
    }

    property Button button: Button {}

    function test_enumThroughTheTypeName() {
        compare(Button.ButtonVariations.Giant, 0)
        compare(Button.ButtonVariations.Regular, 1)
        compare(Button.ButtonVariations.Small, 2)
        compare(button.variation, Button.ButtonVariations.Regular)
    }
}
