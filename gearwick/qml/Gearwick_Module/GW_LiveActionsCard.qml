import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickComponents
import GearwickTheme
import Gearwick_Module

// "Live Actions": the standard level commands sent straight to the target
// (a gear, a group or the broadcast of a bus). Nothing is read back.
Card {
    id: root

    property var daliTarget: null
    readonly property bool daliTargetAvailable: daliTarget !== null && daliTarget !== undefined

    readonly property string iconPath: "qrc:/qt/qml/Gearwick_Module/images/FadesIcons/"

    // The continuous relative commands exist from DALI 3 on; a group or the
    // broadcast may hold such gear.
    function continuousAvailableFor(target) {
        if (target === null || target === undefined)
            return false
        switch (target.targetType) {
        case GW_DaliTarget.TT_Gear:
            return target.daliVersionMajor >= 3
        case GW_DaliTarget.TT_Group:
        case GW_DaliTarget.TT_Broadcast:
            return true
        default:
            return false
        }
    }

    onDaliTargetChanged: {
        upDownContinuousCheckBox.continuousIsAvailable = continuousAvailableFor(daliTarget)
        if (!upDownContinuousCheckBox.continuousIsAvailable)
            upDownContinuousCheckBox.checked = false
    }

    Item {
        id: liveCardContent
        width: parent.width
        height: liveCardColumn.implicitHeight

        Text {
            anchors.left: parent.left
            anchors.top: parent.top
            text: "Live Actions"
            font: Theme.fonts.titleGiant
            color: Theme.colors.textBase
        }

        Column {
            id: liveCardColumn
            objectName: "liveCardColumn"
            anchors.top: parent.top
            anchors.right: parent.right
            width: parent.width * 2 / 3
            spacing: 7

            LabeledControl {
                id: recallRow
                objectName: "recallRow"
                anchors.left: parent.left
                anchors.right: parent.right
                titleText: "Recall"
                icon.source: root.iconPath + "icons-GW-NoFade.svg"
                icon.sourceSize.width: 13
                icon.sourceSize.height: 10
                // The row icon explains the fade the row's commands use.
                GlobalToolTipArea {
                    parent: recallRow.icon
                    toolTip: "No Fade"
                    toolTipManager: globalToolTipManager
                }

                Row {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 10
                        Button {
                            objectName: "offButton"
                            text: "OFF"
                            implicitWidth: 40
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    root.daliTarget.sendOff()
                            }
                            GlobalToolTipArea {
                                toolTip: "Send OFF command"
                                toolTipManager: globalToolTipManager
                            }
                        }
                        Button {
                            objectName: "minButton"
                            text: "MIN"
                            implicitWidth: 40
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    root.daliTarget.sendRecallMinLevel()
                            }
                            GlobalToolTipArea {
                                toolTip: "Send RECALL_MIN_LEVEL command"
                                toolTipManager: globalToolTipManager
                            }
                        }
                        Button {
                            objectName: "maxButton"
                            text: "MAX"
                            implicitWidth: 40
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    root.daliTarget.sendRecallMaxLevel()
                            }
                            GlobalToolTipArea {
                                toolTip: "Send RECALL_MAX_LEVEL command"
                                toolTipManager: globalToolTipManager
                            }
                        }
                }
            }

            LabeledControl {
                id: dapcRow
                objectName: "dapcRow"
                anchors.left: parent.left
                anchors.right: parent.right
                titleText: "Dimmer level (DAPC)"
                icon.source: root.iconPath + "icons-GW-FadeTime.svg"
                icon.sourceSize.width: 13
                icon.sourceSize.height: 10
                // The row icon explains the fade the row's commands use.
                GlobalToolTipArea {
                    parent: dapcRow.icon
                    toolTip: "Use Fade Time"
                    toolTipManager: globalToolTipManager
                }

                Row {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 10

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "0"
                            font: Theme.fonts.text
                            color: Theme.colors.textDisabled
                        }
                        Slider {
                            id: dapcSlider
                            objectName: "dapcSlider"
                            anchors.verticalCenter: parent.verticalCenter
                            implicitWidth: 180
                            orientation: Qt.Horizontal
                            from: 0
                            to: 254
                            value: 0
                            // Only the user's moves reach the spin box: the two never echo.
                            onMoved: dapcSpinBox.value = Math.floor(value)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "254"
                            font: Theme.fonts.text
                            color: Theme.colors.textDisabled
                        }
                    }
                    SpinBox {
                        id: dapcSpinBox
                        objectName: "dapcSpinBox"
                        anchors.verticalCenter: parent.verticalCenter
                        from: 0
                        to: 254
                        value: 0
                        editable: true
                        // Typed digits become the value before any Enter and report
                        // no valueModified until the edit ends (a click on a play
                        // button ends none): the slider follows the value itself.
                        // Set only where the slider's whole part differs, it keeps
                        // the fraction of a drag, and the two never echo each other.
                        onValueChanged: {
                            if (Math.floor(dapcSlider.value) !== value)
                                dapcSlider.value = value
                        }
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5
                        PlayButton {
                            objectName: "dapcPlayButton"
                            implicitWidth: 20
                            implicitHeight: 20
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    root.daliTarget.sendDapc(dapcSpinBox.value)
                            }
                            GlobalToolTipArea {
                                toolTip: "Set DAPC to " + dapcSpinBox.value + " (with fade time)"
                                toolTipManager: globalToolTipManager
                            }
                        }
                        PlayInstantButton {
                            objectName: "dapcPlayInstantButton"
                            implicitWidth: 20
                            implicitHeight: 20
                            // Both jobs go in one handler: nothing of the bus comes between.
                            onClicked: {
                                if (!root.daliTargetAvailable)
                                    return
                                root.daliTarget.sendEnableDapcSequence()
                                root.daliTarget.sendDapc(dapcSpinBox.value)
                            }
                            GlobalToolTipArea {
                                toolTip: "Set DAPC to " + dapcSpinBox.value + " (quick fade)"
                                toolTipManager: globalToolTipManager
                            }
                        }
                    }
                }
            }

            LabeledControl {
                id: stepsRow
                objectName: "stepsRow"
                anchors.left: parent.left
                anchors.right: parent.right
                titleText: "Steps"
                icon.source: root.iconPath + "icons-GW-NoFade.svg"
                icon.sourceSize.width: 13
                icon.sourceSize.height: 10
                // The row icon explains the fade the row's commands use.
                GlobalToolTipArea {
                    parent: stepsRow.icon
                    toolTip: "No Fade"
                    toolTipManager: globalToolTipManager
                }

                Row {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 7
                        Button {
                            objectName: "stepDownButton"
                            text: "Step DOWN"
                            implicitWidth: 80
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    stepIncludeOffCheckBox.checked ? root.daliTarget.sendStepDownAndOff() : root.daliTarget.sendStepDown()
                            }
                            GlobalToolTipArea {
                                toolTip: "Send STEP_DOWN/STEP_DOWN_AND_OFF command"
                                toolTipManager: globalToolTipManager
                            }
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Button {
                            objectName: "stepUpButton"
                            text: "Step UP"
                            implicitWidth: 80
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    stepIncludeOffCheckBox.checked ? root.daliTarget.sendOnAndStepUp() : root.daliTarget.sendStepUp()
                            }
                            GlobalToolTipArea {
                                toolTip: "Send STEP_UP/ON_AND_STEP_UP command"
                                toolTipManager: globalToolTipManager
                            }
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        CheckBox {
                            id: stepIncludeOffCheckBox
                            objectName: "stepIncludeOffCheckBox"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Include OFF state"
                            checked: true
                            GlobalToolTipArea {
                                toolTip: "If Gear is at Minimum level, Step DOWN will put light OFF, and vice-versa for Step UP"
                                toolTipManager: globalToolTipManager
                            }
                        }
                }
            }

            LabeledControl {
                id: relativeRow
                objectName: "relativeRow"
                anchors.left: parent.left
                anchors.right: parent.right
                titleText: "Relative"
                icon.source: root.iconPath + "icons-GW-FadeRate.svg"
                icon.sourceSize.width: 13
                icon.sourceSize.height: 10
                // The row icon explains the fade the row's commands use.
                GlobalToolTipArea {
                    parent: relativeRow.icon
                    toolTip: "Use Fade Rate"
                    toolTipManager: globalToolTipManager
                }

                Row {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 7
                        Button {
                            objectName: "downButton"
                            text: "DOWN"
                            implicitWidth: 50
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    upDownContinuousCheckBox.checked ? root.daliTarget.sendContinuousDown() : root.daliTarget.sendDown()
                            }
                            GlobalToolTipArea {
                                toolTip: "Put level down during 200ms/until Minimum level, according to Fade Rate"
                                toolTipManager: globalToolTipManager
                            }
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Button {
                            objectName: "upButton"
                            text: "UP"
                            implicitWidth: 50
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    upDownContinuousCheckBox.checked ? root.daliTarget.sendContinuousUp() : root.daliTarget.sendUp()
                            }
                            GlobalToolTipArea {
                                toolTip: "Put level up during 200ms/until Maximum level, according to fade rate"
                                toolTipManager: globalToolTipManager
                            }
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        CheckBox {
                            id: upDownContinuousCheckBox
                            objectName: "upDownContinuousCheckBox"
                            property bool continuousIsAvailable: false
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Continuous"
                            checked: false
                            enabled: continuousIsAvailable
                            GlobalToolTipArea {
                                toolTip: "Put level down or up until it reaches Minimum or Maximum level instead of 200ms (from DALI v3.0)"
                                toolTipManager: globalToolTipManager
                            }
                        }
                }
            }

            LabeledControl {
                id: scenesRow
                objectName: "scenesRow"
                anchors.left: parent.left
                anchors.right: parent.right
                titleText: "Scenes"
                icon.source: root.iconPath + "icons-GW-FadeTime.svg"
                icon.sourceSize.width: 13
                icon.sourceSize.height: 10
                // The row icon explains the fade the row's commands use.
                GlobalToolTipArea {
                    parent: scenesRow.icon
                    toolTip: "Use Fade Time"
                    toolTipManager: globalToolTipManager
                }

                Grid {
                    id: sceneGrid
                    objectName: "sceneGrid"
                    Layout.alignment: Qt.AlignVCenter
                    columnSpacing: 1
                    rowSpacing: 1
                    verticalItemAlignment: Grid.AlignVCenter
                    // One line of 16 where the row's control area holds it, else two of 8.
                    columns: parent.width <= 16 * 32 + 15 * columnSpacing ? 8 : 16

                    Repeater {
                        model: 16
                        delegate: Button {
                            id: sceneButtonDelegate
                            required property int index
                            objectName: "sceneButton" + index
                            text: String(index)
                            implicitWidth: 32
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    root.daliTarget.sendGoToScene(index)
                            }
                            Binding {
                                target: sceneButtonDelegate
                                property: "variation"
                                when: sceneButtonDelegate.hasOwnProperty("variation")
                                value: 2
                            }
                            GlobalToolTipArea {
                                toolTip: "Recall Gear's scene " + sceneButtonDelegate.index + " (with fade time)"
                                toolTipManager: globalToolTipManager
                            }
                        }
                    }
                }
            }

            LabeledControl {
                id: otherRow
                objectName: "otherRow"
                anchors.left: parent.left
                anchors.right: parent.right
                titleText: "Other"

                Row {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 7
                        Button {
                            objectName: "stopFadeButton"
                            text: "Stop fade"
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    root.daliTarget.sendDapc(255)
                            }
                            GlobalToolTipArea {
                                toolTip: "Stop an eventual fade (level will stay at current step)"
                                toolTipManager: globalToolTipManager
                            }
                        }
                        Button {
                            objectName: "lastActiveLevelButton"
                            text: "Go to last active level"
                            onClicked: {
                                if (root.daliTargetAvailable)
                                    root.daliTarget.sendGoToLastActiveLevel()
                            }
                            GlobalToolTipArea {
                                toolTip: "Put level to last level change request (OFF not included)"
                                toolTipManager: globalToolTipManager
                            }
                        }
                }
            }
        }
    }
}
