import QtQuick
import QtQuick.Controls
import GearwickComponents
import GearwickTheme
import Gearwick_Module

// The "Other options" card of a gear: the dimming curve of device type 6
// gear, chosen in its box and sent, or reset to logarithmic, on the bus.
Card {
    id: root

    property var gearTarget: null
    readonly property bool gearTargetAvailable: gearTarget !== null && gearTarget !== undefined
    readonly property bool supportDimmingCurve: gearTargetAvailable && gearTarget.deviceTypesList.indexOf(6) >= 0
    readonly property bool hasOtherOptions: supportDimmingCurve
    readonly property int preferedSettingButtonsRowWidth: Math.trunc(Math.max(dimmingCurveButtonsRow.implicitWidth, 0))

    Connections {
        target: root.gearTargetAvailable ? root.gearTarget : null
        function onDimmingCurveChanged() { dimmingCurveComboBox.updateValueFromBackend() }
    }
    onGearTargetChanged: dimmingCurveComboBox.updateValueFromBackend()

    Item {
        width: parent.width
        height: optionsColumn.implicitHeight

        Text {
            objectName: "otherOptionsTitle"
            anchors.left: parent.left
            anchors.top: parent.top
            text: "Other options"
            font: Theme.fonts.titleGiant
            color: Theme.colors.textBase
        }

        Column {
            id: optionsColumn
            anchors.top: parent.top
            anchors.right: parent.right
            width: parent.width * 2 / 3
            spacing: 10

            LabeledControl {
                id: dimmingCurveLine
                objectName: "dimmingCurveLine"
                width: parent.width
                titleText: "Dimming curve (DT6)"
                visible: root.supportDimmingCurve

                ListModel {
                    id: dimmingCurvesModel
                }

                Component.onCompleted: {
                    dimmingCurvesModel.append({
                        name: "Logarithmic (default)",
                        value: GW_DaliGear.DC_Logarithmic,
                        iconPath: "qrc:/qt/qml/Gearwick_Module/images/DimmingCurvesIcons/logarithmic.svg"
                    })
                    dimmingCurvesModel.append({
                        name: "Linear",
                        value: GW_DaliGear.DC_Linear,
                        iconPath: "qrc:/qt/qml/Gearwick_Module/images/DimmingCurvesIcons/linear.svg"
                    })
                    dimmingCurveComboBox.updateValueFromBackend()
                }

                Row {
                    spacing: dimmingCurveLine.spacing

                    ComboBox {
                        id: dimmingCurveComboBox
                        objectName: "dimmingCurveComboBox"

                        readonly property bool valueModified: root.supportDimmingCurve
                                                              && root.gearTarget.dimmingCurve !== currentValue

                        function updateValueFromBackend() {
                            if (!root.gearTargetAvailable)
                                return
                            currentIndex = indexOfValue(root.supportDimmingCurve ? root.gearTarget.dimmingCurve
                                                                                 : GW_DaliGear.DC_Logarithmic)
                        }

                        anchors.verticalCenter: parent.verticalCenter
                        model: dimmingCurvesModel
                        textRole: "name"
                        valueRole: "value"
                        editable: false
                        enabled: root.supportDimmingCurve
                        Component.onCompleted: updateValueFromBackend()
                        onValueModifiedChanged: {
                            if (contentModified !== undefined)
                                contentModified = valueModified
                        }
                    }

                    Row {
                        id: dimmingCurveButtonsRow
                        objectName: "dimmingCurveButtonsRow"
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.preferedSettingButtonsRowWidth
                        layoutDirection: Qt.RightToLeft
                        spacing: 4

                        TrashButton {
                            objectName: "resetDimmingCurveButton"
                            framing: IconButton.Framing.ButtonBackground
                            onClicked: {
                                if (root.gearTargetAvailable)
                                    root.gearTarget.resetDimmingCurve()
                            }

                            GlobalToolTipArea {
                                toolTipManager: globalToolTipManager
                                toolTip: "Reset dimming curve to Logarithmic (on BUS)"
                            }
                        }
                        SendButton {
                            objectName: "sendDimmingCurveButton"
                            enabled: dimmingCurveComboBox.valueModified
                            onClicked: {
                                // A gear reporting a curve the box does not list
                                // leaves no choice to send.
                                if (!enabled || !root.gearTargetAvailable || dimmingCurveComboBox.currentIndex < 0)
                                    return
                                root.gearTarget.changeDimmingCurve(dimmingCurveComboBox.currentValue)
                            }

                            GlobalToolTipArea {
                                toolTipManager: globalToolTipManager
                                toolTip: "Change Gear's dimming curve"
                            }
                        }
                    }
                }
            }
        }
    }
}
