import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickComponents
import GearwickTheme
import Gearwick_Module

// The "Fades" card of a gear: the kind of fade time (simple, extended or
// fast) with its value, and the fade rate, edited as the model's staged
// values, saved or restored on the bus.
Card {
    id: root

    property var gearTarget: null
    readonly property bool gearTargetAvailable: gearTarget !== null && gearTarget !== undefined
    readonly property var fadesModel: gearTargetAvailable ? gearTarget.fadesModel : null
    readonly property bool fadesModelAvailable: gearTargetAvailable

    // The model the editors were loaded from, and whether a load is under
    // way: an editor writes only a change of its own into that model, never
    // the value a load gave it (nor the one a range made of it).
    property var loadedModel: null
    property bool loading: false
    readonly property bool canWrite: fadesModelAvailable && loadedModel === fadesModel && !loading

    function hexadecimal(to, value) {
        return fadesModelAvailable ? MiscFunctions.hexadecimalString(0, to, value) : "NaN"
    }

    function loadEditors() {
        if (!fadesModelAvailable)
            return
        loading = true
        simpleFadeTimeComboBox.updateValueFromBackend()
        extendedFadeTimeBaseSpinBox.updateValueFromBackend()
        extendedFadeTimeMultiplierComboBox.updateValueFromBackend()
        fastFadeTimeComboBox.updateValueFromBackend()
        fadeRateComboBox.updateValueFromBackend()
        loading = false
    }

    function loadModes() {
        if (!fadesModelAvailable)
            return
        loading = true
        simpleFadeTimeRadioButton.updateValueFromBackend()
        extendedFadeTimeRadioButton.updateValueFromBackend()
        fastFadeTimeRadioButton.updateValueFromBackend()
        loading = false
    }

    function loadAll() {
        loadedModel = fadesModel
        loadEditors()
        loadModes()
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
        target: root.loadedModel !== null && root.loadedModel === root.fadesModel ? root.fadesModel : null
        function onSelectedFadeTimeTypeUiChanged() { root.loadModes() }
        function onSimpleFadeTimeUiChanged() { root.loadEditors() }
        function onExtandedFadeTimeBaseUiChanged() { root.loadEditors() }
        function onExtandedFadeTimeMultiplierUiChanged() { root.loadEditors() }
        function onFastFadeTimeUiChanged() { root.loadEditors() }
        function onFadeRateUiChanged() { root.loadEditors() }
    }

    ButtonGroup {
        id: fadeTimeButtonGroup

        readonly property bool valueModified: root.fadesModelAvailable
                                              && root.fadesModel.selectedFadeTimeTypeUi !== root.fadesModel.selectedFadeTimeType

        exclusive: true
        buttons: [simpleFadeTimeRadioButton, extendedFadeTimeRadioButton, fastFadeTimeRadioButton]
        onValueModifiedChanged: {
            for (const button of [simpleFadeTimeRadioButton, extendedFadeTimeRadioButton, fastFadeTimeRadioButton]) {
                if (button.contentModified !== undefined)
                    button.contentModified = valueModified
            }
        }
    }

    component ModeRadioButton: RadioButton {
        id: modeButton

        required property int mode
        property string toolTipText

        function updateValueFromBackend() {
            if (root.fadesModelAvailable && root.fadesModel.selectedFadeTimeTypeUi === mode)
                checked = true
        }

        Layout.fillWidth: true
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        onCheckedChanged: {
            if (checked && root.canWrite)
                root.fadesModel.selectedFadeTimeTypeUi = mode
        }

        GlobalToolTipArea {
            toolTipManager: globalToolTipManager
            toolTip: modeButton.toolTipText
        }
    }

    component StagedComboBox: ComboBox {
        id: stagedBox

        required property string stagedProperty
        required property string storedProperty
        readonly property bool valueModified: root.fadesModelAvailable
                                              && root.fadesModel[stagedProperty] !== root.fadesModel[storedProperty]

        function updateValueFromBackend() {
            if (root.fadesModelAvailable)
                currentIndex = root.fadesModel[stagedProperty]
        }

        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        implicitContentWidthPolicy: ComboBox.WidestText
        onCurrentIndexChanged: {
            if (root.canWrite)
                root.fadesModel[stagedProperty] = currentIndex
        }
        onValueModifiedChanged: {
            if (contentModified !== undefined)
                contentModified = valueModified
        }
    }

    component HexadecimalLabel: Text {
        Layout.preferredWidth: 25
        Layout.leftMargin: 7
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.fonts.hexadecimalLabel
        color: Theme.colors.textDisabled
    }

    Item {
        width: parent.width
        height: fadesColumn.implicitHeight

        Text {
            objectName: "fadesTitle"
            anchors.left: parent.left
            anchors.top: parent.top
            text: "Fades"
            font: Theme.fonts.titleGiant
            color: Theme.colors.textBase
        }

        Column {
            id: fadesColumn
            objectName: "fadesColumn"
            anchors.top: parent.top
            anchors.right: parent.right
            width: parent.width * 2 / 3
            spacing: 10

            GlobalToolTipArea {
                anchors.fill: undefined
                anchors.left: parent.left
                anchors.right: parent.right
                height: fadeTimeRectangle.height
                toolTipManager: globalToolTipManager
                toolTip: "Choose fade time (used by DAPC, Recall scenes, colour change commands)"

                Rectangle {
                    id: fadeTimeRectangle
                    objectName: "fadeTimeRectangle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: fadeTimeModeColumn.implicitHeight + 2 * 6
                    radius: 5
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.cardBorder

                    Column {
                        id: fadeTimeModeColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.topMargin: 6
                        spacing: 10

                        Row {
                            spacing: 5

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Fade time"
                                font: Theme.fonts.controlText
                                color: Theme.colors.textBase
                            }
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                source: "images/FadesIcons/icons-GW-FadeTime.svg"
                                sourceSize.width: 13
                                sourceSize.height: 10
                                width: sourceSize.width
                                height: sourceSize.height
                                fillMode: Image.PreserveAspectFit
                                horizontalAlignment: Image.AlignHCenter
                                verticalAlignment: Image.AlignVCenter
                            }
                        }

                        RowLayout {
                            id: simpleFadeTimeRow
                            objectName: "simpleFadeTimeRow"

                            readonly property bool selected: simpleFadeTimeRadioButton.checked

                            width: parent.width
                            height: 20

                            ModeRadioButton {
                                id: simpleFadeTimeRadioButton
                                objectName: "simpleFadeTimeRadioButton"
                                text: "Simple"
                                mode: GW_FadesModel.SIMPLE_FADE_TIME
                                toolTipText: "Choose one of the 16 values of simple fade time"
                                Component.onCompleted: fadeTimeButtonGroup.valueModifiedChanged()
                            }
                            StagedComboBox {
                                id: simpleFadeTimeComboBox
                                objectName: "simpleFadeTimeComboBox"
                                model: root.fadesModelAvailable ? root.fadesModel.simpleFadeTimeTextModel : []
                                stagedProperty: "simpleFadeTimeUi"
                                storedProperty: "simpleFadeTime"
                                enabled: simpleFadeTimeRow.selected
                            }
                            HexadecimalLabel {
                                objectName: "simpleFadeTimeValueLabel"
                                text: root.hexadecimal(16, root.fadesModelAvailable ? root.fadesModel.simpleFadeTimeUi : 0)
                            }
                        }

                        RowLayout {
                            id: extendedFadeTimeRow
                            objectName: "extendedFadeTimeRow"

                            readonly property bool selected: extendedFadeTimeRadioButton.checked

                            width: parent.width
                            height: 20
                            visible: root.fadesModelAvailable && root.gearTarget.daliVersionMajor >= 2

                            ModeRadioButton {
                                id: extendedFadeTimeRadioButton
                                objectName: "extendedFadeTimeRadioButton"
                                text: "Extended [recommended]"
                                mode: GW_FadesModel.EXTENDED_FADE_TIME
                                toolTipText: "Choose a more precise fade time using base and multiplier"
                            }
                            SpinBox {
                                id: extendedFadeTimeBaseSpinBox
                                objectName: "extendedFadeTimeBaseSpinBox"

                                // Not valueModified: that is the spin box's own signal, which the
                                // style emits at the end of a typed edit.
                                readonly property bool changePending: root.fadesModelAvailable
                                                                      && root.fadesModel.extandedFadeTimeBaseUi !== root.fadesModel.extandedFadeTimeBase

                                function updateValueFromBackend() {
                                    if (root.fadesModelAvailable)
                                        value = root.fadesModel.extandedFadeTimeBaseUi
                                }

                                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                                from: 1
                                to: 16
                                enabled: extendedFadeTimeRow.selected
                                onValueChanged: {
                                    if (root.canWrite)
                                        root.fadesModel.extandedFadeTimeBaseUi = value
                                }
                                onChangePendingChanged: {
                                    if (contentModified !== undefined)
                                        contentModified = changePending
                                }
                            }
                            Text {
                                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                                text: "x"
                                font: Theme.fonts.controlText
                                color: extendedFadeTimeRow.selected ? Theme.colors.textBase : Theme.colors.textDisabled
                            }
                            StagedComboBox {
                                id: extendedFadeTimeMultiplierComboBox
                                objectName: "extendedFadeTimeMultiplierComboBox"
                                model: root.fadesModelAvailable ? root.fadesModel.extandedFadeTimeMultiplierTextModel : []
                                stagedProperty: "extandedFadeTimeMultiplierUi"
                                storedProperty: "extandedFadeTimeMultiplier"
                                enabled: extendedFadeTimeRow.selected
                            }
                            Label {
                                objectName: "extendedFadeTimeResultLabel"
                                Layout.preferredWidth: 50
                                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                                horizontalAlignment: Text.AlignRight
                                verticalAlignment: Text.AlignVCenter
                                text: " =" + (root.fadesModelAvailable ? root.fadesModel.extendedFadeTimeUiResultString : "NaN")
                                font: Theme.fonts.controlText
                                color: !extendedFadeTimeRow.selected ? Theme.colors.textDisabled
                                     : (extendedFadeTimeBaseSpinBox.changePending
                                        || extendedFadeTimeMultiplierComboBox.valueModified)
                                       ? Theme.colors.widgetBlue : Theme.colors.textBase
                            }
                            HexadecimalLabel {
                                objectName: "extendedFadeTimeValueLabel"
                                text: root.hexadecimal(255, root.fadesModelAvailable ? root.fadesModel.extendedFadeTimeUiResultInt : 0)
                            }
                        }

                        RowLayout {
                            id: fastFadeTimeRow
                            objectName: "fastFadeTimeRow"

                            readonly property bool selected: fastFadeTimeRadioButton.checked

                            width: parent.width
                            height: 20
                            visible: root.fadesModelAvailable && root.gearTarget.deviceTypesList.indexOf(6) >= 0

                            ModeRadioButton {
                                id: fastFadeTimeRadioButton
                                objectName: "fastFadeTimeRadioButton"
                                text: "Fast (DT6)"
                                mode: GW_FadesModel.FAST_FADE_TIME
                                toolTipText: "Choose a fast fade time value (only available on DT6 Gears)"
                            }
                            StagedComboBox {
                                id: fastFadeTimeComboBox
                                objectName: "fastFadeTimeComboBox"
                                model: root.fadesModelAvailable ? root.fadesModel.fastFadeTimeTextModel : []
                                stagedProperty: "fastFadeTimeUi"
                                storedProperty: "fastFadeTime"
                                enabled: fastFadeTimeRow.selected
                            }
                            HexadecimalLabel {
                                objectName: "fastFadeTimeValueLabel"
                                text: root.hexadecimal(16, root.fadesModelAvailable ? root.fadesModel.fastFadeTimeUi : 0)
                            }
                        }
                    }
                }
            }

            GlobalToolTipArea {
                anchors.fill: undefined
                anchors.left: parent.left
                anchors.right: parent.right
                height: fadeRateRectangle.height
                toolTipManager: globalToolTipManager
                toolTip: "Choose fade rate (used by UP/DOWN commands)"

                Rectangle {
                    id: fadeRateRectangle
                    objectName: "fadeRateRectangle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: fadeRateRowLayout.implicitHeight + 2 * 6
                    radius: 5
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.cardBorder

                    RowLayout {
                        id: fadeRateRowLayout
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.topMargin: 6

                        Row {
                            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                            spacing: 5

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Fade Rate"
                                font: Theme.fonts.controlText
                                color: Theme.colors.textBase
                            }
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                source: "images/FadesIcons/icons-GW-FadeRate.svg"
                                sourceSize.width: 13
                                sourceSize.height: 10
                                width: sourceSize.width
                                height: sourceSize.height
                                fillMode: Image.PreserveAspectFit
                                horizontalAlignment: Image.AlignHCenter
                                verticalAlignment: Image.AlignVCenter
                            }
                        }
                        Row {
                            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                            spacing: 10

                            StagedComboBox {
                                id: fadeRateComboBox
                                objectName: "fadeRateComboBox"
                                anchors.verticalCenter: parent.verticalCenter
                                model: root.fadesModelAvailable ? root.fadesModel.fadeRateTextModel : []
                                stagedProperty: "fadeRateUi"
                                storedProperty: "fadeRate"
                            }
                            Text {
                                objectName: "fadeRateValueLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 25
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: root.hexadecimal(16, root.fadesModelAvailable ? root.fadesModel.fadeRateUi : 0)
                                font: Theme.fonts.hexadecimalLabel
                                color: Theme.colors.textDisabled
                            }
                        }
                    }
                }
            }

            Row {
                id: saveFadesButtonsRow
                objectName: "saveFadesButtonsRow"
                anchors.right: parent.right
                spacing: 10

                TrashButton {
                    objectName: "restoreFactoryButton"
                    text: "Restore factory"
                    framing: IconButton.Framing.ButtonBackground
                    onClicked: {
                        if (root.fadesModelAvailable)
                            root.fadesModel.resetFades()
                    }

                    GlobalToolTipArea {
                        toolTipManager: globalToolTipManager
                        toolTip: "Restore Factory settings for fades (no fade time, and max fade rate)"
                    }
                }
                SendButton {
                    objectName: "saveButton"
                    text: "Save"
                    highlighted: true
                    onClicked: {
                        if (root.fadesModelAvailable)
                            root.fadesModel.saveFades()
                    }

                    GlobalToolTipArea {
                        toolTipManager: globalToolTipManager
                        toolTip: "Apply fades changes on Gear"
                    }
                }
            }
        }
    }
}
