pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickComponents
import GearwickTheme
import Gearwick_Module

// "Commands Sequence": the target's own list of raw DALI commands, built
// here, reordered by dragging, switched on and off line by line, and sent one
// line at once or whole. The lines belong to the target.
Card {
    id: root

    property var daliTarget: null
    readonly property bool daliTargetAvailable: daliTarget !== null && daliTarget !== undefined
    readonly property var sequenceModel: daliTargetAvailable ? daliTarget.sequenceListModel : null
    readonly property int sequenceSize: sequenceModel ? sequenceModel.size : 0

    Item {
        id: sequenceCardContent
        width: parent.width
        height: sequenceCardColumn.implicitHeight

        Column {
            id: sequenceCardColumn
            objectName: "sequenceCardColumn"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 10

            Text {
                text: "Commands Sequence"
                font: Theme.fonts.titleGiant
                color: Theme.colors.textBase
            }

            Rectangle {
                width: parent.width
                height: 30
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.cardBorder
                radius: 5

                RowLayout {
                    id: commandSelectorRow
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 10

                    Row {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                        spacing: 10
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Command to add"
                            font: Theme.fonts.text
                            color: Theme.colors.textBase
                        }
                        ComboBox {
                            id: commandSelectorCommandComboBox
                            objectName: "commandSelectorCommandComboBox"
                            anchors.verticalCenter: parent.verticalCenter
                            model: root.daliTargetAvailable ? root.daliTarget.daliCommandsForTarget : null
                            textRole: "commandName"
                            valueRole: "takesValue"
                            implicitContentWidthPolicy: ComboBox.WidestText
                        }
                    }
                    Rectangle {
                        Layout.alignment: Qt.AlignVCenter
                        implicitWidth: 1
                        implicitHeight: 18
                        color: Theme.colors.cardBorder
                        visible: commandSelectorValueRow.visible
                    }
                    // A command that takes no value shows none (none chosen:
                    // the value stays).
                    Row {
                        id: commandSelectorValueRow
                        objectName: "commandSelectorValueRow"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                        spacing: 10
                        visible: commandSelectorCommandComboBox.currentIndex < 0
                                 || commandSelectorCommandComboBox.currentValue !== false
                        Text {
                            objectName: "commandSelectorValueLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Value"
                            font: Theme.fonts.text
                            color: Theme.colors.textBase
                        }
                        SpinBox {
                            id: commandSelectorValueSpinBox
                            objectName: "commandSelectorValueSpinBox"
                            anchors.verticalCenter: parent.verticalCenter
                            from: 0
                            to: 255
                            value: 0
                            editable: true
                        }
                        Text {
                            objectName: "commandSelectorValueHex"
                            anchors.verticalCenter: parent.verticalCenter
                            text: MiscFunctions.hexadecimalString(0, 255, commandSelectorValueSpinBox.value)
                            font: Theme.fonts.hexadecimalLabel
                            color: Theme.colors.textDisabled
                        }
                    }
                    PlusButton {
                        objectName: "addCommandButton"
                        Layout.alignment: Qt.AlignVCenter
                        onClicked: {
                            if (root.daliTargetAvailable)
                                root.sequenceModel.addCommand(commandSelectorCommandComboBox.currentText,
                                                              commandSelectorValueSpinBox.value)
                        }
                        GlobalToolTipArea {
                            toolTip: "Add command to sequence list"
                            toolTipManager: globalToolTipManager
                        }
                    }
                }
            }

            RowLayout {
                id: sequenceHeadersRow
                objectName: "sequenceHeadersRow"
                width: parent.width - 10
                height: 16
                spacing: 10

                Item { implicitWidth: 30 }
                Item { implicitWidth: 20 }
                Item { implicitWidth: 12 }
                Text {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    text: "Command"
                    font: Theme.fonts.controlText
                    color: Theme.colors.textBase
                }
                Text {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    text: "Value"
                    font: Theme.fonts.controlText
                    color: Theme.colors.textBase
                }
                Item { implicitWidth: 20 }
                Item { implicitWidth: 20 }
                TrashButton {
                    id: clearSequenceButton
                    objectName: "clearSequenceButton"
                    onClicked: {
                        if (root.daliTargetAvailable)
                            root.sequenceModel.clear()
                    }
                    GlobalToolTipArea {
                        toolTip: "Clear sequence list"
                        toolTipManager: globalToolTipManager
                    }
                }
            }

            Label {
                objectName: "sequenceEmptyLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Sequence empty"
                visible: root.daliTargetAvailable && root.sequenceSize === 0
            }

            ListView {
                id: sequenceListView
                objectName: "sequenceListView"
                width: parent.width
                height: Math.min(18 * 30, contentHeight)
                orientation: ListView.Vertical
                clip: true
                model: root.sequenceModel
                visible: model !== null && model !== undefined
                boundsBehavior: Flickable.StopAtBounds

                ScrollBar.vertical: ScrollBar {
                    objectName: "sequenceScrollBar"
                    active: sequenceListView.contentHeight > sequenceListView.height
                    visible: sequenceListView.contentHeight > sequenceListView.height
                }

                addDisplaced: Transition {
                    NumberAnimation { properties: "y"; duration: 200; easing.type: Easing.OutQuad }
                    NumberAnimation { property: "opacity"; to: 1.0; duration: 200; easing.type: Easing.OutQuad }
                }
                moveDisplaced: Transition {
                    NumberAnimation { properties: "y"; duration: 200; easing.type: Easing.OutQuad }
                }
                remove: Transition {
                    NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.OutQuad }
                    NumberAnimation { properties: "y"; duration: 200; easing.type: Easing.OutQuad }
                }
                removeDisplaced: Transition {
                    NumberAnimation { properties: "y"; duration: 200; easing.type: Easing.OutQuad }
                }
                displaced: Transition {
                    NumberAnimation { properties: "y"; duration: 200; easing.type: Easing.OutQuad }
                }

                delegate: GW_LiveCommandSequenceLine {
                    daliTarget: root.daliTarget
                    listView: sequenceListView
                }
            }

            Row {
                id: sequenceButtonsRow
                objectName: "sequenceButtonsRow"
                anchors.right: parent.right
                spacing: 10

                Text {
                    objectName: "commandCountLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.daliTargetAvailable ? "Command count : " + root.sequenceSize : "No commands"
                    font: Theme.fonts.text
                    color: Theme.colors.textBase
                }
                PlayButton {
                    objectName: "playSequenceButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Play sequence"
                    highlighted: true
                    framing: IconButton.Framing.ButtonBackground
                    enabled: root.daliTargetAvailable && root.sequenceSize > 0
                    onClicked: {
                        if (root.daliTargetAvailable)
                            root.daliTarget.sendSequence()
                    }
                    GlobalToolTipArea {
                        toolTip: "Send this command sequence on BUS"
                        toolTipManager: globalToolTipManager
                    }
                }
            }
        }
    }
}
