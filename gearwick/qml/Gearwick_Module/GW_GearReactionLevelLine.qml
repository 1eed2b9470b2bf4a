import QtQuick
import QtQuick.Controls
import DaliColorComponents
import GearwickComponents
import GearwickTheme

// One reaction level of the "Levels" card (power-on or system failure): the
// colour swatch of colour gear, the box that tells a level from MASK, the
// level within the staged minimum and maximum, its echo and its test
// button. The staged values are the card's model's properties named here.
LabeledControl {
    id: line

    required property var card
    required property string maskText
    required property string levelProperty
    required property string colorProperty
    required property string modifiedProperty

    readonly property var model: card.levelsModel
    readonly property bool modelAvailable: card.levelsModelAvailable
    readonly property int levelUi: modelAvailable ? model[levelProperty] : 0xFF
    readonly property var colorUi: modelAvailable ? model[colorProperty] : null
    readonly property bool valueModified: modelAvailable && model[modifiedProperty]

    signal playRequested()

    function updateValueFromBackend() {
        if (!modelAvailable)
            return
        if (levelUi < 0xFF) {
            enableCheckBox.checked = true
            levelSpinBox.value = levelUi
        } else {
            enableCheckBox.checked = false
        }
    }

    function updateColorFromBackend() {
        if (!modelAvailable)
            return
        swatch.daliColor = card.colourGear ? colorUi : swatch.defaultColor
    }

    function updateCapabilities() {
        if (card.gearTargetAvailable)
            swatch.updatePickerColorCapabilities(card.gearTarget.daliColorCapabilities)
    }

    onValueModifiedChanged: {
        if (levelSpinBox.contentModified !== undefined) // qmllint disable
            levelSpinBox.contentModified = valueModified // qmllint disable
        if (enableCheckBox.modified !== undefined)
            enableCheckBox.modified = valueModified
    }

    Row {
        spacing: line.spacing

        DaliColorTinyItem {
            id: swatch
            objectName: "colorSwatch"
            anchors.verticalCenter: parent.verticalCenter
            visible: line.card.colourGear
            editable: true
            colorParameterName: line.titleText
            onDaliColorModified: {
                if (line.card.canWrite && line.card.colourGear)
                    line.model[line.colorProperty] = daliColor
            }
        }
        CheckBox {
            id: enableCheckBox
            objectName: "enableCheckBox"
            anchors.verticalCenter: parent.verticalCenter
            text: ""
            onClicked: {
                if (!line.card.canWrite)
                    return
                line.model[line.levelProperty] = checked ? levelSpinBox.value : 0xFF
            }
        }
        SpinBox {
            id: levelSpinBox
            objectName: "levelSpinBox"
            anchors.verticalCenter: parent.verticalCenter
            from: line.modelAvailable ? line.model.minLevelUi : 0
            to: line.modelAvailable ? line.model.maxLevelUi : 0
            live: true // qmllint disable
            visible: line.modelAvailable && line.levelUi !== 0xFF
            // Also a value the range moved: a reaction level stays within
            // the staged minimum and maximum.
            onValueChanged: {
                if (enableCheckBox.checked && line.card.canWrite)
                    line.model[line.levelProperty] = value
            }
        }
        Text {
            objectName: "levelEcho"
            anchors.verticalCenter: parent.verticalCenter
            width: enableCheckBox.checked ? 25 : implicitWidth
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: enableCheckBox.checked
                  ? MiscFunctions.hexadecimalString(levelSpinBox.from, levelSpinBox.to, levelSpinBox.value)
                  : line.maskText
            font: Theme.fonts.hexadecimalLabel
            color: Theme.colors.textDisabled
        }
        PlayInstantButton {
            objectName: "playButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: enableCheckBox.checked
                     || (line.modelAvailable && line.colorUi !== null && line.colorUi !== undefined
                         && line.colorUi.colorMode !== DaliColor.CM_NO_COLOR)
            onClicked: {
                if (line.card.gearTargetAvailable)
                    line.playRequested()
            }

            GlobalToolTipArea {
                objectName: "playToolTip"
                toolTipManager: globalToolTipManager
                toolTip: "Test configured level" + (line.card.colourGear ? " and color" : "") + " (quick fade)"
            }
        }
    }
}
