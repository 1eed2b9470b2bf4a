import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The "Settings" card of the gear page: the gear's operating mode and short
// address, each prepared in a spin box loaded from the gear, echoed in
// hexadecimal, reset or applied on the bus.
Card {
    id: settingsCard

    // The gear page the card belongs to.
    required property var page
    readonly property var gearTarget: settingsCard.page ? settingsCard.page.gearTarget : null
    // Tested on the gear itself: while the page changes its gear, a flag
    // computed elsewhere may still tell of the one before.
    readonly property bool gearTargetAvailable: settingsCard.gearTarget !== null && settingsCard.gearTarget !== undefined
    readonly property int preferedSettingButtonsRowWidth: Math.trunc(Math.max(operatingModeLabeledControlButtonsRow.implicitWidth,
                                                                              shortAddressLabeledControlButtonsRow.implicitWidth))
    readonly property string gearName: settingsCard.gearTarget ? settingsCard.gearTarget.name : "[NaN]"

    function setModified(spinBox, modified) {
        if (spinBox.hasOwnProperty("contentModified"))
            spinBox["contentModified"] = modified
    }

    Connections {
        target: settingsCard.page
        function onDaliTargetChanged() {
            operatingModeLabeledControlEncapsulatedSpinBox.updateValueFromBackend()
            shortAddressLabeledControlEncapsulatedSpinBox.updateValueFromBackend()
        }
    }
    Connections {
        target: settingsCard.gearTarget ? settingsCard.gearTarget : null
        enabled: settingsCard.gearTargetAvailable
        function onOperatingModeChanged() { operatingModeLabeledControlEncapsulatedSpinBox.updateValueFromBackend() }
        function onShortAddressChanged() { shortAddressLabeledControlEncapsulatedSpinBox.updateValueFromBackend() }
        // A re-read of the gear announces its address this way.
        function onGearChanged() { shortAddressLabeledControlEncapsulatedSpinBox.updateValueFromBackend() }
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        height: settingsLayout.implicitHeight

        Text {
            anchors.top: parent.top
            anchors.left: parent.left
            text: "Settings"
            font: Theme.fonts.titleGiant
            color: Theme.colors.textBase
        }

        ColumnLayout {
            id: settingsLayout
            anchors.top: parent.top
            anchors.right: parent.right
            width: parent.width * 2 / 3
            spacing: 10

            LabeledControl {
                id: operatingModeLabeledControl
                objectName: "operatingModeLabeledControl"
                Layout.fillWidth: true
                titleText: "Operating mode"

                Row {
                    spacing: operatingModeLabeledControl.spacing

                    SpinBox {
                        id: operatingModeLabeledControlEncapsulatedSpinBox
                        objectName: "operatingModeSpinBox"
                        anchors.verticalCenter: parent.verticalCenter
                        from: 0
                        to: 255
                        // Not valueModified: that is the spin box's own signal, which the
                        // style emits at the end of a typed edit.
                        readonly property bool changePending: settingsCard.gearTarget
                                                              ? settingsCard.gearTarget.operatingMode !== value : false
                        function updateValueFromBackend() {
                            if (settingsCard.gearTarget)
                                value = settingsCard.gearTarget.operatingMode
                        }
                        onChangePendingChanged: settingsCard.setModified(this, changePending)
                    }
                    Text {
                        objectName: "operatingModeHexLabel"
                        width: 25
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.fonts.hexadecimalLabel
                        color: Theme.colors.textDisabled
                        text: MiscFunctions.hexadecimalString(operatingModeLabeledControlEncapsulatedSpinBox.from,
                                                              operatingModeLabeledControlEncapsulatedSpinBox.to,
                                                              operatingModeLabeledControlEncapsulatedSpinBox.value)
                    }
                    Row {
                        id: operatingModeLabeledControlButtonsRow
                        width: settingsCard.preferedSettingButtonsRowWidth
                        anchors.verticalCenter: parent.verticalCenter
                        layoutDirection: Qt.RightToLeft
                        spacing: 4

                        TrashButton {
                            id: operatingModeLabeledControlRestoreButton
                            objectName: "operatingModeRestoreButton"
                            framing: IconButton.Framing.ButtonBackground
                            onClicked: {
                                if (!settingsCard.gearTargetAvailable)
                                    return
                                changeOperatingModeConfirmDialog.operatingModeActionName = "reset"
                                changeOperatingModeConfirmDialog.open()
                            }
                            GlobalToolTipArea {
                                toolTip: "Reset Operating mode to 0 (on BUS)"
                                toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                            }
                        }
                        SendButton {
                            id: operatingModeLabeledControlSendButton
                            objectName: "operatingModeSendButton"
                            enabled: operatingModeLabeledControlEncapsulatedSpinBox.changePending
                            onClicked: {
                                if (!settingsCard.gearTargetAvailable)
                                    return
                                changeOperatingModeConfirmDialog.operatingModeActionName = "change"
                                changeOperatingModeConfirmDialog.open()
                            }
                            GlobalToolTipArea {
                                toolTip: "Apply new operating mode to Gear"
                                toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                            }
                        }
                    }
                }

                Dialog {
                    id: changeOperatingModeConfirmDialog
                    objectName: "changeOperatingModeConfirmDialog"
                    property string operatingModeActionName: ""
                    readonly property string operatingModeActionNameFirstLetterCapitalized:
                        operatingModeActionName.charAt(0).toUpperCase() + operatingModeActionName.slice(1)
                    standardButtons: Dialog.Ok | Dialog.Cancel
                    title: operatingModeActionNameFirstLetterCapitalized + " " + settingsCard.gearName + " operating mode"

                    Column {
                        spacing: 5
                        Text {
                            objectName: "operatingModeDialogText"
                            textFormat: Text.PlainText
                            font: Theme.fonts.text
                            color: Theme.colors.textBase
                            text: "Are you sure you want to " + changeOperatingModeConfirmDialog.operatingModeActionName
                                  + " operating mode of " + settingsCard.gearName + "\n"
                                  + "This may change gear identity on BUS, so we recommand to do a Partial discover after this operation."
                                  + "\n"
                        }
                        CheckBox {
                            id: followByPartialDiscoveryCheckBox
                            objectName: "followByPartialDiscoveryCheckBox"
                            text: qsTr("Follow by Partial Discover (recommended)")
                            checked: true
                        }
                    }

                    onAccepted: {
                        if (!settingsCard.gearTargetAvailable)
                            return
                        const gear = settingsCard.gearTarget
                        if (operatingModeActionName === "change")
                            gear.sendOperatingMode(operatingModeLabeledControlEncapsulatedSpinBox.value)
                        else if (operatingModeActionName === "reset")
                            gear.resetOperatingMode()
                        if (followByPartialDiscoveryCheckBox.checked && gear.parentUniverse)
                            gear.parentUniverse.startPartialDiscover()
                    }
                }
            }

            LabeledControl {
                id: shortAddressLabeledControl
                objectName: "shortAddressLabeledControl"
                Layout.fillWidth: true
                titleText: "Address (short)"

                Row {
                    spacing: shortAddressLabeledControl.spacing

                    SpinBox {
                        id: shortAddressLabeledControlEncapsulatedSpinBox
                        objectName: "shortAddressSpinBox"
                        anchors.verticalCenter: parent.verticalCenter
                        from: 0
                        to: 63
                        // The gear's address at the last load: the gear
                        // announces a new one by shortAddressChanged.
                        property int gearShortAddress: -1
                        // Not valueModified: that is the spin box's own signal, which the
                        // style emits at the end of a typed edit.
                        readonly property bool changePending: settingsCard.gearTarget ? gearShortAddress !== value : false
                        function updateValueFromBackend() {
                            if (!settingsCard.gearTarget)
                                return
                            gearShortAddress = settingsCard.gearTarget.shortAddress
                            value = settingsCard.gearTarget.shortAddress
                            valueChanged()
                        }
                        onChangePendingChanged: settingsCard.setModified(this, changePending)
                        onValueChanged: {
                            if (!settingsCard.gearTarget || !settingsCard.gearTarget.parentUniverse)
                                return
                            if (value === settingsCard.gearTarget.shortAddress)
                                shortAddressChangeButton.text = qsTr("Change")
                            else if (settingsCard.gearTarget.parentUniverse.hasGear(value))
                                shortAddressChangeButton.text = qsTr("Swap")
                            else
                                shortAddressChangeButton.text = qsTr("Change")
                        }
                    }
                    Text {
                        objectName: "shortAddressHexLabel"
                        width: 25
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.fonts.hexadecimalLabel
                        color: Theme.colors.textDisabled
                        text: MiscFunctions.hexadecimalString(shortAddressLabeledControlEncapsulatedSpinBox.from,
                                                              shortAddressLabeledControlEncapsulatedSpinBox.to,
                                                              shortAddressLabeledControlEncapsulatedSpinBox.value)
                    }
                    Row {
                        id: shortAddressLabeledControlButtonsRow
                        width: settingsCard.preferedSettingButtonsRowWidth
                        anchors.verticalCenter: parent.verticalCenter
                        layoutDirection: Qt.RightToLeft
                        spacing: 4

                        TrashButton {
                            objectName: "shortAddressRestoreButton"
                            anchors.verticalCenter: parent.verticalCenter
                            framing: IconButton.Framing.ButtonBackground
                            onClicked: {
                                if (settingsCard.gearTargetAvailable)
                                    resetShortAddressConfirmDialog.open()
                            }
                        }
                        Button {
                            id: shortAddressChangeButton
                            objectName: "shortAddressChangeButton"
                            width: 64
                            anchors.verticalCenter: parent.verticalCenter
                            enabled: shortAddressLabeledControlEncapsulatedSpinBox.changePending
                            text: ""
                            onClicked: {
                                if (settingsCard.gearTargetAvailable)
                                    settingsCard.gearTarget.sendShortAddress(shortAddressLabeledControlEncapsulatedSpinBox.value)
                            }
                            GlobalToolTipArea {
                                toolTip: "Apply new short address to Gear"
                                toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                            }
                        }
                    }
                }

                MessageDialog {
                    id: resetShortAddressConfirmDialog
                    objectName: "resetShortAddressConfirmDialog"
                    standardButtons: Dialog.Ok | Dialog.Cancel
                    title: "Reset " + settingsCard.gearName + " short Address"
                    text: "Are you sure you want to reset short address of " + settingsCard.gearName + "\n"
                          + "This gear will no longer be reachable unless you re-address it with a Full or Partial discover."
                          + "\n" + "This action cannot be revert."
                    onAccepted: {
                        if (settingsCard.gearTargetAvailable)
                            settingsCard.gearTarget.resetShortAddress()
                    }
                    GlobalToolTipArea {
                        toolTip: "Remove address of Gear"
                        toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                    }
                }
            }
        }
    }
}
