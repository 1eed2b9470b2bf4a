import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents

// Every component of GearwickComponents in each of its states, and the
// style's controls, on the tool's grey page background, with a sample of
// each font role. Used by
// tst_gallery.qml only.
Rectangle {
    id: gallery
    width: 1400
    height: 1320
    color: Theme.colors.backGroundGrey

    property alias hoverTarget: hoveredSend
    property alias inputDialog: inputDialog
    property alias messageDialog: messageDialog
    property alias sendHighlighted: sendHighlighted
    property alias styleHighlighted: styleHighlighted
    property alias styleCheckBox: styleCheckBox
    property alias styleSwitchOn: styleSwitchOn
    property alias styleProgress: styleProgress
    property alias styleTabBar: styleTabBar
    property alias styleMenu: styleMenu
    property alias styleSubMenu: styleSubMenu
    property alias styleDialog: styleDialog

    component Caption: Text {
        font: Theme.fonts.titleBig
        color: Theme.colors.textBase
    }

    Column {
        x: 10
        y: 10
        width: 690
        spacing: 8

        Caption { text: "Process card: the five states" }
        Repeater {
            model: [
                { state: ProcessExtendableCard.CardState.Base, confirm: false },
                { state: ProcessExtendableCard.CardState.SelectedNeedConfirm, confirm: true },
                { state: ProcessExtendableCard.CardState.InProcess, confirm: false },
                { state: ProcessExtendableCard.CardState.ProcessSucceed, confirm: false },
                { state: ProcessExtendableCard.CardState.ProcessFailed, confirm: false }
            ]
            delegate: ProcessExtendableCard {
                required property var modelData
                required property int index
                width: 690
                needConfirmation: modelData.confirm
                currentCardState: modelData.state
                processProgressValue: 37
                successMessage: "64 gear found on BUS 1"
                lastFailureError: "the bus is not powered"
                extended: index === 0
                visibleContentItem: Column {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    Text {
                        text: ["Full discovery", "Partial discovery", "Passive discovery", "Full discovery", "Partial discovery"][index]
                        font: Theme.fonts.titleGiant
                        color: Theme.colors.textBase
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: "Finds the gear of the bus and gives each one a short address."
                        font: Theme.fonts.text
                        color: Theme.colors.textDisabled
                    }
                }
                hiddenContentItem: Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    wrapMode: Text.WordWrap
                    text: "The short addresses of the gear already on the bus are given again."
                    font: Theme.fonts.text
                    color: Theme.colors.warning
                }
            }
        }

        Caption { text: "Cards" }
        Row {
            spacing: 10
            Card {
                width: 160
                Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    text: "A card"
                    font: Theme.fonts.text
                    color: Theme.colors.textBase
                }
            }
            Card {
                width: 180
                enabled: false
                Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    text: "A disabled card"
                    font: Theme.fonts.text
                    color: Theme.colors.textBase
                }
            }
            ExtendableCard {
                width: 110
                visibleContentItem: Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    text: "Closed"
                    font: Theme.fonts.text
                    color: Theme.colors.textBase
                }
                hiddenContentItem: Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    text: "Not shown"
                    font: Theme.fonts.textSmall
                    color: Theme.colors.textDisabled
                }
            }
            ExtendableCard {
                width: 220
                extended: true
                visibleContentItem: Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    text: "An extendable card, open"
                    font: Theme.fonts.text
                    color: Theme.colors.textBase
                }
                hiddenContentItem: Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    text: "Its hidden part"
                    font: Theme.fonts.textSmall
                    color: Theme.colors.textDisabled
                }
            }
        }

        // The style's own controls, as every page gets them.
        Caption { text: "Style controls" }
        Card {
            width: 690
            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 8
                Row {
                    spacing: 6
                    Button { text: "Giant"; variation: Button.ButtonVariations.Giant }
                    Button { text: "Regular" }
                    Button { text: "Small"; variation: Button.ButtonVariations.Small }
                    Button { id: styleHighlighted; text: "Highlighted"; highlighted: true }
                    Button { text: "Disabled"; enabled: false }
                    Button { text: "Disabled highlighted"; highlighted: true; enabled: false }
                }
                Row {
                    spacing: 12
                    CheckBox { text: "Off" }
                    CheckBox { text: "On"; checked: true }
                    CheckBox { text: "Modified"; modified: true }
                    CheckBox { id: styleCheckBox; text: "Modified on"; checked: true; modified: true }
                    CheckBox { text: "Disabled"; enabled: false }
                    CheckBox { text: "Disabled on"; checked: true; enabled: false }
                }
                Row {
                    spacing: 12
                    ComboBox {
                        model: ListModel {
                            ListElement { name: "Logarithmic"; iconPath: "qrc:/qt/qml/GearwickControls/Images/ComboBoxIcon.svg" }
                            ListElement { name: "Linear"; iconPath: "qrc:/qt/qml/GearwickControls/Images/SpinBoxUp.svg" }
                        }
                        textRole: "name"
                    }
                    ComboBox { model: ["0.7 s", "1.0 s"]; contentModified: true }
                    ComboBox { model: ["Disabled"]; enabled: false }
                    SpinBox { value: 42 }
                    SpinBox { value: 100; contentModified: true }
                    SpinBox { value: 7; enabled: false }
                    TextField { implicitWidth: 90 }
                    TextField { implicitWidth: 70; text: "FF8800"; contentModified: true }
                }
            }
        }

        Caption { text: "Style controls: choices, levels, tabs" }
        Card {
            width: 690
            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 8
                Row {
                    spacing: 8
                    RadioButton { text: "Off" }
                    RadioButton { text: "On"; checked: true }
                    RadioButton { text: "Modified"; contentModified: true }
                    RadioButton { text: "Modified on"; checked: true; contentModified: true }
                    RadioButton { text: "Disabled"; enabled: false }
                    RadioButton { text: "Disabled on"; checked: true; enabled: false }
                    RadioButton { text: "" ; checked: true; width: 30 }
                }
                Row {
                    spacing: 14
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Switches: off, on, disabled off, disabled on, connected"
                        font: Theme.fonts.text
                        color: Theme.colors.textBase
                    }
                    Switch { anchors.verticalCenter: parent.verticalCenter }
                    Switch { id: styleSwitchOn; anchors.verticalCenter: parent.verticalCenter; checked: true }
                    Switch { anchors.verticalCenter: parent.verticalCenter; enabled: false }
                    Switch { anchors.verticalCenter: parent.verticalCenter; checked: true; enabled: false }
                    Switch {
                        anchors.verticalCenter: parent.verticalCenter
                        checked: true
                        checkedBackgroundColor: Theme.colors.greenValid
                        checkedHoveredBackgroundColor: Theme.colors.greenValidHovered
                    }
                    Switch { anchors.verticalCenter: parent.verticalCenter; width: 40; height: 16; checked: true }
                }
                Row {
                    spacing: 12
                    Column {
                        spacing: 2
                        Slider { implicitWidth: 180; from: 0; to: 254; value: 80 }
                        Slider { implicitWidth: 180; from: 0; to: 254; value: 200; enabled: false }
                        Slider {
                            implicitWidth: 180
                            from: 0
                            to: 254
                            value: 64
                            LayoutMirroring.enabled: true
                        }
                    }
                    Slider { orientation: Qt.Vertical; implicitHeight: 84; value: 0.7 }
                    Column {
                        spacing: 9
                        topPadding: 6
                        ProgressBar { implicitWidth: 164; value: 0 }
                        ProgressBar { id: styleProgress; implicitWidth: 164; value: 0.37 }
                        ProgressBar { implicitWidth: 164; value: 1 }
                        ProgressBar { implicitWidth: 164; value: 0.6; enabled: false }
                    }
                    Column {
                        spacing: 9
                        topPadding: 6
                        ProgressBar { implicitWidth: 164; value: 0.25; LayoutMirroring.enabled: true }
                        ProgressBar { implicitWidth: 164; value: 0.5; indeterminate: true }
                        ProgressBar { implicitWidth: 164; height: 20; value: 0.8 }
                    }
                }
                Rectangle {
                    width: styleTabBar.width
                    height: styleTabBar.height
                    color: Theme.colors.backGroundGrey
                    TabBar {
                        id: styleTabBar
                        currentIndex: 1
                        background: Item {}
                        Repeater {
                            model: ["Commissioning", "Live", "BUS config", "Gear settings and curves", "Off"]
                            TabButton {
                                required property string modelData
                                required property int index
                                text: modelData
                                width: 100
                                enabled: index !== 4
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        x: 720
        y: 10
        width: 670
        spacing: 8

        Caption { text: "Icon buttons: normal, highlighted, disabled, labelled" }
        Card {
            width: 670
            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 6
                Repeater {
                    model: ["DuplicateButton", "PlayButton", "PlayInstantButton", "PlusButton",
                            "RefreshButton", "RestoreButton", "SendButton", "TrashButton"]
                    delegate: Row {
                        id: variantRow
                        required property string modelData
                        spacing: 12
                        Text {
                            width: 130
                            anchors.verticalCenter: parent.verticalCenter
                            text: variantRow.modelData
                            font: Theme.fonts.text
                            color: Theme.colors.textBase
                        }
                        Loader {
                            sourceComponent: gallery.variantComponents[variantRow.modelData]
                        }
                        Loader {
                            sourceComponent: gallery.variantComponents[variantRow.modelData]
                            onLoaded: item.highlighted = true
                        }
                        Loader {
                            sourceComponent: gallery.variantComponents[variantRow.modelData]
                            onLoaded: item.enabled = false
                        }
                        Loader {
                            sourceComponent: gallery.variantComponents[variantRow.modelData]
                            onLoaded: {
                                item.text = "Label"
                                item.framing = IconButton.Framing.ButtonBackground
                            }
                        }
                        Loader {
                            sourceComponent: gallery.variantComponents[variantRow.modelData]
                            onLoaded: {
                                item.text = "Label"
                                item.framing = IconButton.Framing.ButtonBackground
                                item.highlighted = true
                            }
                        }
                    }
                }
                Row {
                    spacing: 12
                    Text {
                        width: 130
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Hovered, footer"
                        font: Theme.fonts.text
                        color: Theme.colors.textBase
                    }
                    SendButton {
                        id: hoveredSend
                        text: "Send"
                    }
                    SendButton {
                        id: sendHighlighted
                        text: "Save"
                        highlighted: true
                    }
                    TrashButton {
                        text: "Delete"
                        framing: IconButton.Framing.ButtonBackground
                    }
                    IconButton {
                        iconSource: GearwickComponents_Constants.imagePath + "Info_Icon.svg"
                        iconSource_hovered: GearwickComponents_Constants.imagePath + "Info_Icon-Darker.svg"
                        framing: IconButton.Framing.NoBackground
                    }
                    IconMore {}
                    IconMore {
                        moreCount: 5
                    }
                    IconMore {
                        moreCount: 12
                        height: 14
                        font: Theme.fonts.textSmall
                    }
                    Rectangle {
                        width: 40
                        height: 20
                        color: Theme.colors.backGroundWhite
                        BorderHighlight {
                            anchors.fill: parent
                            borderColor: Theme.colors.error
                        }
                    }
                }
            }
        }

        Caption { text: "Labelled controls" }
        Card {
            width: 670
            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 6
                LabeledLabel {
                    width: parent.width
                    titleText: "Device type"
                    contentText: "LED module (6)"
                }
                LabeledLabel {
                    width: parent.width
                    titleText: "Physical minimum level"
                    contentText: "1"
                    showTestButton: true
                    icon.source: GearwickComponents_Constants.imagePath + "Info_Icon.svg"
                    icon.sourceSize: Qt.size(13, 13)
                }
                LabeledSpinBox {
                    width: parent.width
                    titleText: "Maximum level"
                    spinBox.value: 200
                    showTestButton: true
                }
                LabeledSpinBox {
                    width: parent.width
                    titleText: "Fade time (0 to 1000)"
                    spinBox.to: 1000
                    spinBox.value: 255
                }
                LabeledControl {
                    width: parent.width
                    titleText: "Colour x"
                    Row {
                        spacing: 7
                        DecimalSpinBox {
                            decimals: 5
                            value: 31270
                            implicitWidth: 150
                        }
                        RestoreButton {
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        SendButton {
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }

        Caption { text: "Font roles" }
        Card {
            width: 670
            Grid {
                anchors.left: parent.left
                anchors.right: parent.right
                columns: 2
                columnSpacing: 20
                rowSpacing: 2
                Repeater {
                    model: ["titleSmall", "title", "titleBig", "titleGiant", "controlTextSmall", "controlText",
                            "controlTextGiant", "textSmall", "text", "textBig", "hexadecimalLabel", "toolTip",
                            "consoleLog"]
                    delegate: Text {
                        required property string modelData
                        text: modelData + ": Gearwick 0x1f " + fontInfo.family + " " + fontInfo.styleName
                        font: Theme.fonts[modelData]
                        color: modelData === "consoleLog" ? Theme.colors.consoleText : Theme.colors.textBase
                    }
                }
            }
        }
    }

    property var variantComponents: ({
        "DuplicateButton": duplicate, "PlayButton": play, "PlayInstantButton": playInstant,
        "PlusButton": plus, "RefreshButton": refresh, "RestoreButton": restore,
        "SendButton": send, "TrashButton": trash
    })
    Component { id: duplicate; DuplicateButton {} }
    Component { id: play; PlayButton {} }
    Component { id: playInstant; PlayInstantButton {} }
    Component { id: plus; PlusButton {} }
    Component { id: refresh; RefreshButton {} }
    Component { id: restore; RestoreButton {} }
    Component { id: send; SendButton {} }
    Component { id: trash; TrashButton {} }

    Menu {
        id: styleMenu
        modal: false
        dim: false
        x: 990
        y: 1100
        MenuItem { text: "User manual" }
        Action { text: "Open a project" }
        MenuSeparator {}
        MenuItem { text: "Show the console"; checkable: true; checked: true }
        MenuItem { text: "Simulated interface"; checkable: true }
        Menu {
            id: styleSubMenu
            modal: false
            dim: false
            title: "Language"
            MenuItem { text: "English" }
            MenuItem { text: "Deutsch" }
        }
    }
    Dialog {
        id: styleDialog
        modal: false
        anchors.centerIn: undefined
        x: 720
        y: 1100
        width: 250
        title: "Firmware update of the interface finished"
        standardButtons: Dialog.Ok
        contentItem: Text {
            text: "The interface restarts with its new firmware."
            font: Theme.fonts.text
            color: Theme.colors.textBase
        }
    }

    InputDialog {
        id: inputDialog
        modal: false
        anchors.centerIn: undefined
        x: 720
        y: 850
        width: 330
        title: "Device password"
        text: "The device asks for its password."
        inputTitle: "Password"
        isPasswordInput: true
    }
    MessageDialog {
        id: messageDialog
        modal: false
        anchors.centerIn: undefined
        x: 1060
        y: 850
        title: "Error"
        standardButtons: Dialog.Ok | Dialog.Cancel
        textFormat: Text.RichText
        text: "Cannot open the device.<br>See <a href=\"https://help.quorvex.example/dali\">the help</a>."
    }
}
