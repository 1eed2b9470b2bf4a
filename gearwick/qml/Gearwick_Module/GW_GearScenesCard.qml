import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickComponents
import GearwickTheme

// The "Scenes" card of a gear: the program's named level presets, one row
// each, and one box per preset and scene that stages which preset the
// scene holds; the staged scenes are saved to, or cleared on, the gear.
Card {
    id: root

    property var gearTarget: null
    readonly property bool gearTargetAvailable: gearTarget !== null && gearTarget !== undefined
    readonly property var scenesModel: gearTargetAvailable ? gearTarget.scenesModel : null
    readonly property bool scenesModelAvailable: gearTargetAvailable
    property int presetColorSettingItemPreferredWidth: 80
    property int presetColorSettingColumnX: 0
    property int presetLevelSettingColumnX: 0

    Item {
        width: parent.width
        height: scenesColumn.implicitHeight

        MouseArea {
            objectName: "focusArea"
            anchors.fill: parent
            onPressed: scenesColumn.forceActiveFocus()
        }

        Column {
            id: scenesColumn
            width: parent.width
            spacing: 10

            Text {
                objectName: "scenesTitle"
                text: "Scenes"
                font: Theme.fonts.titleGiant
                color: Theme.colors.textBase
            }

            Item {
                id: headerLine
                objectName: "headerLine"
                width: parent.width - 10
                height: 16

                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Presets"
                    font: Theme.fonts.controlText
                    color: Theme.colors.textBase
                }
                Text {
                    objectName: "colorHeader"
                    x: root.presetColorSettingColumnX
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.presetColorSettingColumnX > 0
                    text: "Color"
                    font: Theme.fonts.controlText
                    color: Theme.colors.textBase
                }
                Text {
                    objectName: "levelHeader"
                    x: root.presetLevelSettingColumnX
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.presetLevelSettingColumnX > 0
                    text: "Level"
                    font: Theme.fonts.controlText
                    color: Theme.colors.textBase
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 7

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5

                        PlusButton {
                            objectName: "addPresetButton"
                            onClicked: levelPresetsModel.addPreset()

                            GlobalToolTipArea {
                                toolTipManager: globalToolTipManager
                                toolTip: "Add level preset"
                            }
                        }
                        TrashButton {
                            objectName: "clearPresetsButton"
                            onClicked: levelPresetsModel.clearPresets()

                            GlobalToolTipArea {
                                toolTipManager: globalToolTipManager
                                toolTip: "Clear level presets (WARNING! this also clear all linked scenes)"
                            }
                        }
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: 18
                        color: Theme.colors.cardBorder
                    }
                    Row {
                        objectName: "sceneLabelsRow"
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 7

                        Repeater {
                            model: root.scenesModel

                            Text {
                                required property int sceneIndex
                                required property string assignedPresetName
                                required property string assignedPresetNameUi
                                readonly property bool valueModified: assignedPresetNameUi !== assignedPresetName

                                objectName: "sceneLabel" + sceneIndex
                                width: 12
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: "S" + sceneIndex
                                font: Theme.fonts.controlText
                                color: valueModified ? Theme.colors.widgetBlue : Theme.colors.textBase
                            }
                        }
                    }
                }
            }

            ListView {
                id: presetList
                objectName: "presetList"
                width: parent.width
                height: Math.min(540, contentHeight)
                clip: true
                model: levelPresetsModel
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    objectName: "presetScrollBar"
                    policy: presetList.contentHeight > presetList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                delegate: Item {
                    id: presetRow

                    required property var model
                    required property int index
                    readonly property var presetItem: model

                    objectName: "presetRow" + index
                    width: presetList.width
                    height: 30

                    RowLayout {
                        anchors.fill: parent
                        anchors.rightMargin: 10
                        spacing: 5

                        GW_LevelPresetLine {
                            id: presetLine
                            objectName: "presetLine"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                            levelPreset: presetRow.presetItem.dataObject
                            gearTarget: root.gearTarget
                            preferredColorSettingsWidth: root.presetColorSettingItemPreferredWidth
                            onImplicitColorSettingsWidthChanged: {
                                root.presetColorSettingItemPreferredWidth = Math.max(implicitColorSettingsWidth,
                                                                                    root.presetColorSettingItemPreferredWidth)
                            }
                            onColorSettingXChanged: root.presetColorSettingColumnX = colorSettingX
                            onLevelSettingXChanged: root.presetLevelSettingColumnX = levelSettingX
                            Component.onCompleted: {
                                root.presetColorSettingItemPreferredWidth = Math.max(implicitColorSettingsWidth,
                                                                                    root.presetColorSettingItemPreferredWidth)
                                root.presetColorSettingColumnX = colorSettingX
                                root.presetLevelSettingColumnX = levelSettingX
                            }
                        }
                        Row {
                            Layout.alignment: Qt.AlignVCenter
                            spacing: 7

                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 5

                                DuplicateButton {
                                    objectName: "duplicateButton"
                                    onClicked: levelPresetsModel.duplicatePreset(presetRow.presetItem.name)

                                    GlobalToolTipArea {
                                        toolTipManager: globalToolTipManager
                                        toolTip: "Duplicate preset"
                                    }
                                }
                                TrashButton {
                                    objectName: "deleteButton"
                                    onClicked: levelPresetsModel.removePreset(presetRow.presetItem.name)

                                    GlobalToolTipArea {
                                        toolTipManager: globalToolTipManager
                                        toolTip: "Delete preset (WARNING! this also clear all linked scenes)"
                                    }
                                }
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 1
                                height: 18
                                color: Theme.colors.cardBorder
                            }
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 7

                                Repeater {
                                    model: root.scenesModel

                                    CheckBox {
                                        id: sceneCheckBox

                                        required property var model
                                        required property int sceneIndex
                                        required property string assignedPresetName
                                        required property string assignedPresetNameUi
                                        readonly property var sceneItem: model
                                        readonly property string presetName: presetRow.presetItem.name
                                        readonly property bool valueModified: assignedPresetNameUi !== assignedPresetName
                                                                              && (assignedPresetNameUi === presetName
                                                                                  || assignedPresetName === presetName)

                                        function updateValueFromBackend() {
                                            checked = assignedPresetNameUi === presetName
                                        }

                                        objectName: "sceneCheckBox" + sceneIndex
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: ""
                                        Component.onCompleted: {
                                            updateValueFromBackend()
                                            if (modified !== undefined)
                                                modified = valueModified
                                        }
                                        onAssignedPresetNameUiChanged: updateValueFromBackend()
                                        // A renamed preset tells the scenes first and its row
                                        // afterwards: the box compares again with the new name.
                                        onPresetNameChanged: updateValueFromBackend()
                                        onClicked: {
                                            sceneItem.assignedPresetNameUi = assignedPresetNameUi === presetName
                                                    ? "" : presetName
                                            // The box follows the staged name, not the click.
                                            updateValueFromBackend()
                                        }
                                        onValueModifiedChanged: {
                                            if (modified !== undefined)
                                                modified = valueModified
                                        }

                                        GlobalToolTipArea {
                                            toolTipManager: globalToolTipManager
                                            toolTip: "Assign this preset to this scene (no BUS change)"
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Rectangle {
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        width: parent.width - 10
                        height: 1
                        visible: presetRow.index < presetList.count - 1
                        color: Theme.colors.cardBorder
                    }
                }
            }

            Text {
                objectName: "noColourNote"
                width: parent.width
                wrapMode: Text.WordWrap
                visible: root.gearTargetAvailable && !root.gearTarget.colourControlSupported
                text: "* : As this Gear doesn't support color change, preset's color will be ignored"
                font: Theme.fonts.hexadecimalLabel
                color: Theme.colors.textDisabled
            }

            Row {
                objectName: "saveScenesButtonsRow"
                anchors.right: parent.right
                spacing: 10

                TrashButton {
                    objectName: "restoreFactoryButton"
                    text: "Restore factory"
                    framing: IconButton.Framing.ButtonBackground
                    onClicked: {
                        if (root.scenesModelAvailable)
                            root.scenesModel.resetScenes()
                    }

                    GlobalToolTipArea {
                        toolTipManager: globalToolTipManager
                        toolTip: "Clear all scenes for this Gear (on BUS)"
                    }
                }
                SendButton {
                    objectName: "saveButton"
                    text: "Save scenes"
                    highlighted: true
                    onClicked: {
                        if (root.scenesModelAvailable)
                            root.scenesModel.saveScenes()
                    }

                    GlobalToolTipArea {
                        toolTipManager: globalToolTipManager
                        toolTip: "Apply scenes changes on Gear (on BUS)"
                    }
                }
            }
        }
    }
}
