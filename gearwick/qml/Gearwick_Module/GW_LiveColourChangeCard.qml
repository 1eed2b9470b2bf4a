pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import DaliColorComponents
import GearwickComponents
import GearwickTheme
import Gearwick_Module

// "Colour change": a colour of one of the device type 8 kinds that the target
// supports, edited on its panel, previewed and sent with the target's fade
// time or a quick fade; colour temperature and xy also have their steps. The
// card keeps its own colours, so edits stay across targets and modes.
Card {
    id: root

    property var daliTarget: null
    property int currentColorMode: DaliColor.CM_NO_COLOR
    readonly property bool daliTargetAvailable: daliTarget !== null && daliTarget !== undefined

    // The backend hands its colours and mode list out as constant objects,
    // read through an untyped reference.
    readonly property var pState: colorSelectorBackend

    function stackIndexOf(mode) {
        switch (mode) {
        case DaliColor.CM_NO_COLOR: return 0
        case DaliColor.CM_CCT: return 1
        case DaliColor.CM_RGBWAF: return 2
        case DaliColor.CM_XY: return 3
        case DaliColor.CM_PRIMARY_N: return 4
        default: return -1
        }
    }

    // Whether the target offers that colour kind (no colour always).
    function targetSupports(mode) {
        if (!daliTargetAvailable)
            return false
        const capabilities = daliTarget.daliColorCapabilities
        switch (mode) {
        case DaliColor.CM_NO_COLOR: return true
        case DaliColor.CM_CCT: return capabilities.tcCapable
        case DaliColor.CM_RGBWAF: return capabilities.numberOfRgbwafChannels !== 0
        case DaliColor.CM_XY: return capabilities.xyCapable
        case DaliColor.CM_PRIMARY_N: return capabilities.numberOfprimaries !== 0
        default: return false
        }
    }

    onDaliTargetChanged: {
        if (daliTarget === null || daliTarget === undefined)
            return
        colorSelectorBackend.setDaliColorCapabilities(root.daliTarget.daliColorCapabilities)
        // A kind the new target lacks gives way to no colour also when no
        // button held its check (it went while no target was set): its
        // panel and Play would show and send nothing the target takes.
        if (!targetSupports(currentColorMode))
            colorModeRadioGroup.buttons[0].checked = true
    }
    onCurrentColorModeChanged: colorEditorStackLayout.currentIndex = stackIndexOf(currentColorMode)

    DaliColorSelectorMainBackend {
        id: colorSelectorBackend
    }

    ButtonGroup {
        id: colorModeRadioGroup
        exclusive: true
    }

    Item {
        id: colourCardContent
        width: parent.width
        height: colorModeContentItemColumn.height

        Text {
            anchors.left: parent.left
            anchors.top: parent.top
            text: "Colour change"
            font: Theme.fonts.titleGiant
            color: Theme.colors.textBase
        }

        Column {
            id: colorModeContentItemColumn
            objectName: "colorModeContentItemColumn"
            anchors.top: parent.top
            anchors.right: parent.right
            width: parent.width * 2 / 3
            spacing: 10

            Rectangle {
                id: colorModeSelectorItem
                objectName: "colorModeSelectorItem"
                width: parent.width
                height: 28
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.cardBorder
                radius: 5

                RowLayout {
                    id: colorTypeSelector
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10

                    Repeater {
                        model: root.pState.colorModesList

                        delegate: Item {
                            id: modeCell
                            required property int index
                            required property int mode
                            required property string modeString
                            required property bool isSupported
                            visible: mode !== DaliColor.CM_UNKNOWN && mode !== DaliColor.CM_MASK
                                     && mode !== DaliColor.CM_NO_COLOR
                            // Equal cells: Qt 6.4 has no uniform cell sizes.
                            Layout.fillWidth: true
                            Layout.preferredWidth: 0
                            Layout.preferredHeight: modeRadio.implicitHeight
                            implicitHeight: modeRadio.implicitHeight

                            RadioButton {
                                id: modeRadio
                                objectName: "colourModeRadio" + modeCell.index
                                anchors.centerIn: parent
                                text: modeCell.modeString
                                ButtonGroup.group: colorModeRadioGroup
                                enabled: modeCell.isSupported
                                onCheckedChanged: {
                                    if (!checked)
                                        return
                                    colorSelectorBackend.currentColorMode = modeCell.mode
                                    root.currentColorMode = colorSelectorBackend.currentColorMode
                                }
                                // A mode that goes away while checked hands the
                                // check to the first mode still offered; while
                                // the card is disabled none stays checked.
                                onEnabledChanged: {
                                    if (enabled || !checked)
                                        return
                                    checked = false
                                    // The whole card going off keeps its mode.
                                    if (!root.enabled)
                                        return
                                    const buttons = colorModeRadioGroup.buttons
                                    for (let i = 0; i < buttons.length; ++i) {
                                        if (buttons[i].enabled) {
                                            buttons[i].checked = true
                                            return
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: colorSelectorPickerItem
                objectName: "colorSelectorPickerItem"
                width: parent.width
                height: 360
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.cardBorder
                radius: 5

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 10

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        StackLayout {
                            id: colorEditorStackLayout
                            objectName: "colorEditorStackLayout"
                            anchors.fill: parent
                            Component.onCompleted: currentIndex = -1

                            DaliColorSelectorNoColorPanel {
                                enabled: colorEditorStackLayout.currentIndex === 0 && root.buttonEnabled(0)
                            }
                            DaliColorSelectorCctPanel {
                                backend: colorSelectorBackend.cctColor
                                enabled: colorEditorStackLayout.currentIndex === 1 && root.buttonEnabled(1)
                            }
                            DaliColorSelectorRgbwafPanel {
                                backend: colorSelectorBackend.rgbwafColor
                                isDaliColorPicker: true
                                enabled: colorEditorStackLayout.currentIndex === 2 && root.buttonEnabled(2)
                            }
                            DaliColorSelectorXyPanel {
                                backend: colorSelectorBackend.xyColor
                                enabled: colorEditorStackLayout.currentIndex === 3 && root.buttonEnabled(3)
                            }
                            DaliColorSelectorPrimaryNPanel {
                                backend: colorSelectorBackend.primaryNColor
                                enabled: colorEditorStackLayout.currentIndex === 4 && root.buttonEnabled(4)
                            }
                        }
                    }

                    Text {
                        objectName: "groupHint"
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignLeft
                        text: "If some Gears don't support color change or selected color mode, they will ignore commands"
                        font: Theme.fonts.hexadecimalLabel
                        color: Theme.colors.textDisabled
                        visible: root.daliTargetAvailable && (root.daliTarget.targetType === GW_DaliTarget.TT_Group
                                                              || root.daliTarget.targetType === GW_DaliTarget.TT_Broadcast)
                    }

                    RowLayout {
                        id: colorValidationBar
                        objectName: "colorValidationBar"
                        Layout.fillWidth: true
                        Layout.fillHeight: false
                        Layout.preferredHeight: 20
                        spacing: 10

                        Text {
                            Layout.fillHeight: true
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignLeft
                            text: "Preview"
                            font: Theme.fonts.text
                            color: Theme.colors.textBase
                        }
                        Rectangle {
                            id: colorRenderPreview
                            objectName: "colorRenderPreview"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            radius: 5
                            clip: true
                            color: !root.pState.newColor ? "black"
                                   : root.pState.newColor.renderAvailable ? root.pState.newColor.render : "grey"
                        }
                        Row {
                            spacing: 5
                            PlayButton {
                                objectName: "colourPlayButton"
                                implicitWidth: 20
                                implicitHeight: 20
                                onClicked: {
                                    if (root.daliTargetAvailable)
                                        root.daliTarget.playColorChange(root.pState.newColor, false)
                                }
                                GlobalToolTipArea {
                                    toolTip: "Change target's color (with fade time)"
                                    toolTipManager: globalToolTipManager
                                }
                            }
                            PlayInstantButton {
                                objectName: "colourPlayInstantButton"
                                implicitWidth: 20
                                implicitHeight: 20
                                onClicked: {
                                    if (root.daliTargetAvailable)
                                        root.daliTarget.playColorChange(root.pState.newColor, true)
                                }
                                GlobalToolTipArea {
                                    toolTip: "Change target's color (quick fade)"
                                    toolTipManager: globalToolTipManager
                                }
                            }
                        }
                    }
                }
            }

            LabeledControl {
                id: colorExtraCommandsItem
                objectName: "colorExtraCommandsItem"
                width: parent.width
                titleText: "Extra commands"

                Text {
                    objectName: "noExtraCommandsText"
                    Layout.alignment: Qt.AlignVCenter
                    text: "No Extra commands for this mode"
                    font: Theme.fonts.hexadecimalLabel
                    color: Theme.colors.textDisabled
                    visible: root.currentColorMode !== DaliColor.CM_CCT && root.currentColorMode !== DaliColor.CM_XY
                }

                Row {
                    id: colour_cct_extraCommands
                    objectName: "colour_cct_extraCommands"
                    property int maxButtonWidth: 0
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    spacing: 10
                    visible: root.currentColorMode === DaliColor.CM_CCT

                    GW_LiveColourStepButton {
                        objectName: "stepCoolerButton"
                        text: "Step COOLER"
                        widthRow: colour_cct_extraCommands
                        toolTip: "Put target's color 1 MireK cooler. Color mode is switched to CCT if needed"
                        onClicked: if (root.daliTargetAvailable) root.daliTarget.sendTcColorStepCooler()
                    }
                    GW_LiveColourStepButton {
                        objectName: "stepWarmerButton"
                        text: "Step WARMER"
                        widthRow: colour_cct_extraCommands
                        toolTip: "Put target's color 1 MireK warmer. Color mode is switched to CCT if needed"
                        onClicked: if (root.daliTargetAvailable) root.daliTarget.sendTcColorStepWarmer()
                    }
                }

                Row {
                    id: colour_xy_extraCommands
                    objectName: "colour_xy_extraCommands"
                    property int maxButtonWidth: 0
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    spacing: 10
                    visible: root.currentColorMode === DaliColor.CM_XY

                    Row {
                        spacing: 3
                        GW_LiveColourStepButton {
                            objectName: "xStepDownButton"
                            text: "x Step DOWN"
                            widthRow: colour_xy_extraCommands
                            toolTip: "Put target's color x-value 1/64534 step lower. Color mode is switched to xy if needed"
                            onClicked: if (root.daliTargetAvailable) root.daliTarget.sendXyColorXStepDown()
                        }
                        GW_LiveColourStepButton {
                            objectName: "xStepUpButton"
                            text: "x Step UP"
                            widthRow: colour_xy_extraCommands
                            toolTip: "Put target's color x-value 1/64534 step higher. Color mode is switched to xy if needed"
                            onClicked: if (root.daliTargetAvailable) root.daliTarget.sendXyColorXStepUp()
                        }
                    }
                    Row {
                        spacing: 3
                        GW_LiveColourStepButton {
                            objectName: "yStepDownButton"
                            text: "y Step DOWN"
                            widthRow: colour_xy_extraCommands
                            toolTip: "Put target's color y-value 1/64534 step lower. Color mode is switched to xy if needed"
                            onClicked: if (root.daliTargetAvailable) root.daliTarget.sendXyColorYStepDown()
                        }
                        GW_LiveColourStepButton {
                            objectName: "yStepUpButton"
                            text: "y Step UP"
                            widthRow: colour_xy_extraCommands
                            toolTip: "Put target's color y-value 1/64534 step higher. Color mode is switched to xy if needed"
                            onClicked: if (root.daliTargetAvailable) root.daliTarget.sendXyColorYStepUp()
                        }
                    }
                }
            }
        }
    }

    function buttonEnabled(index) {
        const buttons = colorModeRadioGroup.buttons
        return index >= 0 && index < buttons.length && buttons[index].enabled
    }
}
