import QtQuick
import GearwickComponents
import GearwickTheme

// The "Levels" card of a gear: the physical minimum, the minimum and maximum
// levels and the two reaction levels (with their colours on colour gear),
// edited as the model's staged values, tried on the bus, saved or restored.
Card {
    id: root

    property var gearTarget: null
    readonly property bool gearTargetAvailable: gearTarget !== null && gearTarget !== undefined
    readonly property var levelsModel: gearTargetAvailable ? gearTarget.levelsModel : null
    readonly property bool levelsModelAvailable: gearTargetAvailable
    readonly property bool colourGear: gearTargetAvailable && gearTarget.colourControlSupported

    // The model the controls were last loaded from; a control writes only
    // into that model, so that a range following a new gear before its
    // values arrive never writes into it.
    property var loadedModel: null
    readonly property bool canWrite: levelsModelAvailable && loadedModel === levelsModel

    function loadAll() {
        loadedModel = levelsModel
        if (!levelsModelAvailable)
            return
        minLine.updateValueFromBackend()
        maxLine.updateValueFromBackend()
        powerOnLine.updateValueFromBackend()
        systemFailureLine.updateValueFromBackend()
        powerOnLine.updateColorFromBackend()
        systemFailureLine.updateColorFromBackend()
        powerOnLine.updateCapabilities()
        systemFailureLine.updateCapabilities()
    }

    Component.onCompleted: loadAll()
    onGearTargetChanged: {
        loadedModel = null
        reloadTimer.restart()
    }

    // The new gear's values load once its ranges and lists are in place.
    Timer {
        id: reloadTimer
        interval: 0
        onTriggered: root.loadAll()
    }

    Connections {
        target: root.canWrite ? root.levelsModel : null
        function onMinLevelUiChanged() { minLine.updateValueFromBackend() }
        function onMaxLevelUiChanged() { maxLine.updateValueFromBackend() }
        function onPowerOnLevelUiChanged() {
            powerOnLine.updateValueFromBackend()
            powerOnLine.updateColorFromBackend()
        }
        function onSystemFailureLevelUiChanged() {
            systemFailureLine.updateValueFromBackend()
            systemFailureLine.updateColorFromBackend()
        }
    }

    Item {
        width: parent.width
        height: levelsColumn.implicitHeight

        Text {
            objectName: "levelsTitle"
            anchors.left: parent.left
            anchors.top: parent.top
            text: "Levels"
            font: Theme.fonts.titleGiant
            color: Theme.colors.textBase
        }

        Column {
            id: levelsColumn
            anchors.top: parent.top
            anchors.right: parent.right
            width: parent.width * 2 / 3
            spacing: 10

            LabeledControl {
                id: physicalMinLine
                objectName: "physicalMinLine"
                width: parent.width
                titleText: "Min level (Physical)"

                Row {
                    spacing: physicalMinLine.spacing

                    Text {
                        objectName: "physicalMinText"
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: root.levelsModelAvailable ? String(root.levelsModel.physicalMinLevel) : ""
                        font: Theme.fonts.text
                        color: Theme.colors.textInfo
                    }
                    Text {
                        objectName: "physicalMinHexadecimal"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 25
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: root.levelsModelAvailable
                              ? MiscFunctions.hexadecimalString(0, 0xFF, root.levelsModel.physicalMinLevel) : ""
                        font: Theme.fonts.hexadecimalLabel
                        color: Theme.colors.textDisabled
                    }
                    PlayInstantButton {
                        objectName: "physicalMinPlayButton"
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: {
                            if (root.levelsModelAvailable)
                                root.levelsModel.playPhysicalMinLevel()
                        }

                        GlobalToolTipArea {
                            toolTipManager: globalToolTipManager
                            toolTip: "Test configured level (quick fade)"
                        }
                    }
                }
            }

            LabeledSpinBox {
                id: minLine
                objectName: "minLine"

                readonly property bool valueModified: root.levelsModelAvailable && root.levelsModel.minLevelUiModified

                function updateValueFromBackend() {
                    if (root.levelsModelAvailable)
                        spinBox.value = root.levelsModel.minLevelUi
                }

                width: parent.width
                titleText: "Min level"
                showTestButton: true
                // A typed number counts once the edit ends: the digits on the
                // way ("2" of "230") would pull the reaction levels along.
                spinBox.live: false // qmllint disable
                spinBox.from: root.levelsModelAvailable ? root.levelsModel.physicalMinLevel : 0
                spinBox.to: root.levelsModelAvailable ? Math.min(254, root.levelsModel.maxLevelUi) : 0
                spinBox.onValueChanged: {
                    if (spinBox.isCompleted && root.canWrite)
                        root.levelsModel.minLevelUi = spinBox.value
                }
                onValueModifiedChanged: {
                    if (spinBox.contentModified !== undefined) // qmllint disable
                        spinBox.contentModified = valueModified // qmllint disable
                }
                onTestButtonClicked: {
                    if (root.levelsModelAvailable)
                        root.levelsModel.playMinLevel()
                }
            }

            LabeledSpinBox {
                id: maxLine
                objectName: "maxLine"

                readonly property bool valueModified: root.levelsModelAvailable && root.levelsModel.maxLevelUiModified

                function updateValueFromBackend() {
                    if (root.levelsModelAvailable)
                        spinBox.value = root.levelsModel.maxLevelUi
                }

                width: parent.width
                titleText: "Max level"
                showTestButton: true
                spinBox.live: false // qmllint disable
                spinBox.from: root.levelsModelAvailable
                              ? Math.max(root.levelsModel.physicalMinLevel, root.levelsModel.minLevelUi) : 0
                spinBox.to: root.levelsModelAvailable ? 254 : 0
                spinBox.onValueChanged: {
                    if (spinBox.isCompleted && root.canWrite)
                        root.levelsModel.maxLevelUi = spinBox.value
                }
                onValueModifiedChanged: {
                    if (spinBox.contentModified !== undefined) // qmllint disable
                        spinBox.contentModified = valueModified // qmllint disable
                }
                onTestButtonClicked: {
                    if (root.levelsModelAvailable)
                        root.levelsModel.playMaxLevel()
                }
            }

            GW_GearReactionLevelLine {
                id: powerOnLine
                objectName: "powerOnLine"
                width: parent.width
                card: root
                titleText: "Power ON level"
                maskText: "MASK (level at shutdown)"
                levelProperty: "powerOnLevelUi"
                colorProperty: "powerOnColorUi"
                modifiedProperty: "powerOnLevelUiModified"
                onPlayRequested: root.levelsModel.playPowerOnLevel()
            }

            GW_GearReactionLevelLine {
                id: systemFailureLine
                objectName: "systemFailureLine"
                width: parent.width
                card: root
                titleText: "System failure level"
                maskText: "MASK (no reaction)"
                levelProperty: "systemFailureLevelUi"
                colorProperty: "systemFailureColorUi"
                modifiedProperty: "systemFailureLevelUiModified"
                onPlayRequested: root.levelsModel.playSystemFailureLevel()
            }

            Row {
                objectName: "saveLevelsButtonsRow"
                anchors.right: parent.right
                spacing: 10

                TrashButton {
                    objectName: "restoreFactoryButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Restore factory"
                    framing: IconButton.Framing.ButtonBackground
                    onClicked: {
                        if (root.levelsModelAvailable)
                            root.levelsModel.resetLevels()
                    }
                }
                SendButton {
                    objectName: "saveButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Save"
                    highlighted: true
                    onClicked: {
                        if (root.levelsModelAvailable)
                            root.levelsModel.saveLevels()
                    }
                }
            }
        }
    }
}
