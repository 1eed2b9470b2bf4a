import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import DaliColorComponents
import GearwickComponents
import GearwickTheme

// One named level preset of the program's list: its name, its colour and
// its level (or MASK), edited on the preset, tried on the shown gear,
// dropped or stored.
Item {
    id: root

    required property var levelPreset
    property var gearTarget: null
    readonly property bool gearTargetAvailable: gearTarget !== null && gearTarget !== undefined
    property int preferredColorSettingsWidth: 80
    readonly property alias implicitColorSettingsWidth: colorSwatch.implicitWidth
    readonly property int colorSettingX: Math.trunc(rowLayout.x + colorColumn.x)
    readonly property int levelSettingX: Math.trunc(rowLayout.x + levelColumn.x)

    readonly property bool presetAvailable: levelPreset !== null && levelPreset !== undefined
    readonly property bool uiModified: presetAvailable && levelPreset.uiModified
    readonly property bool levelMasked: presetAvailable && levelPreset.dapcIgnoredUi

    implicitHeight: 30

    Connections {
        target: root.presetAvailable ? root.levelPreset : null
        function onNameChanged() { nameInput.updateValueFromBackend() }
        function onColorUiChanged() { colorSwatch.updateValueFromBackend() }
        function onDapcIgnoredUiChange() { enableCheckBox.updateValueFromBackend() }
        function onDapcValueUiChange() { levelSpinBox.updateValueFromBackend() }
    }

    RowLayout {
        id: rowLayout
        anchors.fill: parent
        spacing: 7

        Item {
            Layout.minimumWidth: 60
            Layout.preferredWidth: 160
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            TextInput {
                id: nameInput
                objectName: "nameInput"

                readonly property bool textModified: root.presetAvailable && root.levelPreset.name !== text

                function updateValueFromBackend() {
                    if (root.presetAvailable)
                        text = root.levelPreset.name
                }

                anchors.fill: parent
                horizontalAlignment: TextInput.AlignLeft
                verticalAlignment: TextInput.AlignVCenter
                font: Theme.fonts.title
                color: textModified ? Theme.colors.widgetBlue : Theme.colors.textBase
                selectByMouse: true
                Component.onCompleted: updateValueFromBackend()
                onAccepted: {
                    if (!root.presetAvailable)
                        return
                    root.levelPreset.name = text
                    // The preset may refuse or change the name.
                    updateValueFromBackend()
                }
                onActiveFocusChanged: {
                    if (!activeFocus)
                        updateValueFromBackend()
                }
                Keys.onEscapePressed: focus = false
            }
        }

        RowLayout {
            id: colorColumn
            Layout.minimumWidth: 80
            Layout.preferredWidth: root.preferredColorSettingsWidth
            Layout.maximumWidth: root.preferredColorSettingsWidth
            Layout.fillHeight: true
            spacing: 0
            clip: true

            DaliColorTinyItem {
                id: colorSwatch
                objectName: "colorSwatch"

                function updateValueFromBackend() {
                    if (root.presetAvailable)
                        daliColor = root.levelPreset.colorUi
                }

                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                editable: true
                // A preset is stored one byte a primary, 255 being "no change".
                primaryNChannelTo: 254
                colorParameterName: "Preset \"" + (root.presetAvailable ? root.levelPreset.name : "") + "\""
                Component.onCompleted: updateValueFromBackend()
                onDaliColorModified: {
                    if (root.presetAvailable)
                        root.levelPreset.colorUi = daliColor
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }

        RowLayout {
            id: levelColumn
            Layout.minimumWidth: 64
            Layout.preferredWidth: 64
            Layout.maximumWidth: 64
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
            spacing: 0
            clip: true

            Row {
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                spacing: 7

                CheckBox {
                    id: enableCheckBox
                    objectName: "enableCheckBox"

                    readonly property bool valueModified: root.uiModified

                    function updateValueFromBackend() {
                        if (root.presetAvailable)
                            checked = !root.levelPreset.dapcIgnoredUi
                    }

                    anchors.verticalCenter: parent.verticalCenter
                    text: ""
                    Component.onCompleted: {
                        updateValueFromBackend()
                        modified = valueModified
                    }
                    onClicked: {
                        if (root.presetAvailable)
                            root.levelPreset.dapcIgnoredUi = !checked
                    }
                    onValueModifiedChanged: {
                        if (modified !== undefined)
                            modified = valueModified
                    }
                }
                SpinBox {
                    id: levelSpinBox
                    objectName: "levelSpinBox"

                    // Not valueModified: that is the spin box's own signal, which the
                    // style emits at the end of a typed edit.
                    readonly property bool changePending: root.uiModified

                    function updateValueFromBackend() {
                        if (root.presetAvailable && root.levelPreset.dapcValueUi < 0xFF)
                            value = root.levelPreset.dapcValueUi
                    }

                    anchors.verticalCenter: parent.verticalCenter
                    from: 0
                    to: 254
                    visible: !root.levelMasked
                    Component.onCompleted: {
                        updateValueFromBackend()
                        contentModified = changePending
                    }
                    onValueChanged: {
                        if (root.presetAvailable && !root.levelPreset.dapcIgnoredUi)
                            root.levelPreset.dapcValueUi = value
                    }
                    onChangePendingChanged: {
                        if (contentModified !== undefined)
                            contentModified = changePending
                    }
                }
                Text {
                    objectName: "maskText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.levelMasked
                    text: "MASK"
                    font: Theme.fonts.text
                    color: root.uiModified ? Theme.colors.widgetBlue : Theme.colors.textDisabled
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }

        PlayInstantButton {
            objectName: "playButton"
            Layout.alignment: Qt.AlignVCenter
            enabled: root.presetAvailable
                     && (!root.levelPreset.dapcIgnoredUi
                         || (root.levelPreset.colorUi !== null && root.levelPreset.colorUi !== undefined
                             && root.levelPreset.colorUi.colorMode !== DaliColor.CM_NO_COLOR))
            onClicked: {
                if (enabled && root.gearTargetAvailable)
                    root.gearTarget.playPresetUi(root.levelPreset.name)
            }

            GlobalToolTipArea {
                toolTipManager: globalToolTipManager
                toolTip: "Test configured level, and color if supported (quick fade)"
            }
        }
        RefreshButton {
            objectName: "refreshButton"
            Layout.alignment: Qt.AlignVCenter
            enabled: root.uiModified
            onClicked: {
                if (enabled)
                    root.levelPreset.refreshUiFromBackend()
            }
        }
        SendButton {
            objectName: "sendButton"
            Layout.alignment: Qt.AlignVCenter
            enabled: root.uiModified
            onClicked: {
                if (enabled)
                    root.levelPreset.updateBackendFromUi()
            }
        }
    }
}
