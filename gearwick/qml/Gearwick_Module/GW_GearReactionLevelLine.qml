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

    // The staged range as this line last saw it, and whether the spin box
    // is being set from the model (a value shown, not an edit).
    property int lastFrom: 0
    property int lastTo: 0
    property bool showing: false

    signal playRequested()

    function updateValueFromBackend() {
        if (!modelAvailable)
            return
        if (levelUi < 0xFF) {
            enableCheckBox.checked = true
            showLevel()
        } else {
            enableCheckBox.checked = false
        }
    }

    // The staged level as the spin box can show it: a level the gear holds
    // outside the staged range (a maximum lowered behind the tool's back)
    // is shown at the nearest bound, as the gear applies it, and stays
    // staged as it is.
    function showLevel() {
        showing = true
        levelSpinBox.value = levelUi
        showing = false
    }

    // The staged minimum or maximum moved. A ticked level that was inside
    // the earlier range and that the moved bound passed follows that bound
    // in the model, when the bound is the user's edit (it differs from the
    // gear's); a range read from the gear, or a level already outside the
    // earlier range, only changes what is shown.
    function followRange() {
        const from = levelSpinBox.from
        const to = levelSpinBox.to
        const wasInside = levelUi >= lastFrom && levelUi <= lastTo
        lastFrom = from
        lastTo = to
        if (!modelAvailable || !enableCheckBox.checked || levelUi === 0xFF)
            return
        const byEditedBound = (levelUi < from && model.minLevelUiModified)
                              || (levelUi > to && model.maxLevelUiModified)
        if (card.canWrite && wasInside && byEditedBound)
            model[levelProperty] = Math.max(from, Math.min(to, levelUi))
        else
            showLevel()
    }

    Component.onCompleted: {
        lastFrom = levelSpinBox.from
        lastTo = levelSpinBox.to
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
            // The gear keeps this colour one byte a primary, 255 being "no change".
            primaryNChannelTo: 254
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
            // The range is followed before the spin box would clamp its
            // value itself.
            onFromChanged: line.followRange()
            onToChanged: line.followRange()
            // The user's edits; what followRange and the model show is not
            // one.
            onValueChanged: {
                if (!line.showing && enableCheckBox.checked && line.card.canWrite)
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
