pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickComponents
import GearwickTheme
import Gearwick_Module

// One line of a command sequence: its number, drag handle, check box,
// command, value, and its send, duplicate and remove buttons. The controls
// read the line when the row is made, write back every change of the user's
// and take every change of the line.
Item {
    id: root

    required property var model
    required property int index
    required property var daliTarget
    required property ListView listView
    readonly property var commandItem: model
    readonly property bool daliTargetAvailable: daliTarget !== null && daliTarget !== undefined
    // The line object itself, for the back end and its change signals.
    readonly property var lineObject: model ? model.dataObject : null

    width: listView.width
    height: 30

    function loadEnabled() {
        if (sequenceCommandEnabledCheckBox.checked !== root.commandItem.enabled)
            sequenceCommandEnabledCheckBox.checked = root.commandItem.enabled
    }
    // An unknown command leaves the box without a choice.
    function loadCommand() {
        const found = sequenceCommandComboBox.find(root.commandItem.commandName)
        if (sequenceCommandComboBox.currentIndex !== found)
            sequenceCommandComboBox.currentIndex = found
    }
    function loadValue() {
        if (sequenceCommandValueSpinBox.value !== root.commandItem.value)
            sequenceCommandValueSpinBox.value = root.commandItem.value
    }

    Component.onCompleted: {
        loadEnabled()
        loadCommand()
        loadValue()
    }

    // The line's check state, followed through its role.
    readonly property bool lineEnabled: commandItem ? commandItem.enabled : false
    onLineEnabledChanged: loadEnabled()

    Connections {
        target: root.lineObject
        function onCommandChanged() { root.loadCommand() }
        function onValueChanged() { root.loadValue() }
    }

    DropArea {
        anchors.fill: parent
        // The dragged line moves to this row; a line that went away in the
        // meantime (cleared, removed) moves nothing.
        onEntered: drag => {
            const source = drag.source
            if (!source || source.dragItemIndex === undefined || !root.listView.model)
                return
            const from = source.dragItemIndex
            const count = root.listView.model.size
            if (from < 0 || from >= count || root.index < 0 || root.index >= count || from === root.index)
                return
            root.listView.model.moveRow(from, root.index)
        }
    }

    Rectangle {
        id: sequenceCommandItem
        objectName: "sequenceCommandItem"
        readonly property int dragItemIndex: root.index

        anchors.left: parent.left
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 10
        height: 30
        color: Theme.colors.cardBackground
        border.width: 0
        radius: 5

        Drag.active: dragHandleArea.pressed
        Drag.source: sequenceCommandItem
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2

        states: State {
            when: dragHandleArea.pressed
            ParentChange {
                target: sequenceCommandItem
                parent: root.listView
            }
            AnchorChanges {
                target: sequenceCommandItem
                anchors.left: undefined
                anchors.verticalCenter: undefined
            }
        }

        GW_DragShadow {
            id: dragShadow
            objectName: "dragShadow"
            z: -1
            shown: dragHandleArea.pressed
            fillColor: sequenceCommandItem.color
            borderWidth: sequenceCommandItem.border.width
            radius: sequenceCommandItem.radius
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            spacing: 10

            Text {
                objectName: "sequenceIndexLabel"
                Layout.preferredWidth: 30
                Layout.alignment: Qt.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.index + 1
                font: Theme.fonts.text
                color: Theme.colors.textDisabled
            }

            Item {
                id: dragAndDropHandle
                objectName: "dragAndDropHandle"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 20
                implicitHeight: 20

                Column {
                    anchors.centerIn: parent
                    spacing: 3
                    Repeater {
                        model: 3
                        delegate: Rectangle {
                            width: dragAndDropHandle.width * 0.9
                            height: 1
                            radius: 1
                            color: dragHandleArea.containsMouse || dragHandleArea.pressed
                                   ? Theme.colors.widgetBackBaseHover : Theme.colors.widgetBackBase
                        }
                    }
                }

                MouseArea {
                    id: dragHandleArea
                    objectName: "dragHandleArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    drag.target: sequenceCommandItem
                    drag.axis: Drag.YAxis
                }
            }

            CheckBox {
                id: sequenceCommandEnabledCheckBox
                objectName: "sequenceCommandEnabledCheckBox"
                Layout.alignment: Qt.AlignVCenter
                text: ""
                onToggled: root.commandItem.enabled = checked
            }

            Row {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                spacing: 10
                ComboBox {
                    id: sequenceCommandComboBox
                    objectName: "sequenceCommandComboBox"
                    anchors.verticalCenter: parent.verticalCenter
                    model: root.daliTargetAvailable ? root.daliTarget.daliCommandsForTarget : null
                    textRole: "commandName"
                    implicitContentWidthPolicy: ComboBox.WidestText
                    onActivated: index => root.commandItem.commandName = textAt(index)
                    // The model arrives after the row: its entries pick the line's command.
                    onCountChanged: root.loadCommand()
                }
                Text {
                    objectName: "sequenceCommandCodeLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: MiscFunctions.hexadecimalString(0, 255, root.commandItem.commandCode)
                    font: Theme.fonts.hexadecimalLabel
                    color: Theme.colors.textDisabled
                }
            }

            Row {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                spacing: 10
                // A command that takes no value shows none.
                SpinBox {
                    id: sequenceCommandValueSpinBox
                    objectName: "sequenceCommandValueSpinBox"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.commandItem ? root.commandItem.takesValue === true : false
                    from: 0
                    to: 255
                    editable: true
                    onValueChanged: {
                        if (root.commandItem && root.commandItem.value !== value)
                            root.commandItem.value = value
                    }
                }
                Text {
                    objectName: "sequenceCommandValueHex"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sequenceCommandValueSpinBox.visible
                    text: MiscFunctions.hexadecimalString(0, 255, sequenceCommandValueSpinBox.value)
                    font: Theme.fonts.hexadecimalLabel
                    color: Theme.colors.textDisabled
                }
            }

            PlayInstantButton {
                objectName: "sequenceCommandPlayButton"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 20
                implicitHeight: 20
                onClicked: {
                    if (root.daliTargetAvailable && root.daliTarget.parentUniverse)
                        root.daliTarget.parentUniverse.sendDaliCommand(root.lineObject)
                }
                GlobalToolTipArea {
                    toolTip: "Send this specific command on BUS"
                    toolTipManager: globalToolTipManager
                }
            }
            DuplicateButton {
                objectName: "sequenceCommandDuplicateButton"
                Layout.alignment: Qt.AlignVCenter
                onClicked: {
                    if (root.daliTargetAvailable)
                        root.daliTarget.sequenceListModel.addCommand(root.lineObject)
                }
                GlobalToolTipArea {
                    toolTip: "Duplicate line"
                    toolTipManager: globalToolTipManager
                }
            }
            TrashButton {
                objectName: "sequenceCommandDeleteButton"
                Layout.alignment: Qt.AlignVCenter
                onClicked: {
                    if (root.daliTargetAvailable)
                        root.daliTarget.sequenceListModel.removeCommand(root.index)
                }
                GlobalToolTipArea {
                    toolTip: "Remove line"
                    toolTipManager: globalToolTipManager
                }
            }
        }
    }

    Rectangle {
        objectName: "sequenceListViewSeparator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.colors.cardBorder
        visible: root.index < root.listView.count - 1
    }
}
