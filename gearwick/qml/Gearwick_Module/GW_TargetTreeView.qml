import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The target tree at the left of the window: the buses of the current
// device with their gears and groups. The current row chooses the target
// the other tabs work on. Below it the Identify box switches the identify
// mode of the target manager.
Rectangle {
    id: root
    width: 250
    color: Theme.colors.backGroundWhite

    readonly property bool hasTargetManager: typeof targetManager !== "undefined" && targetManager !== null

    // The picture of one device type, none (and a debug line) outside 0 to 8.
    function deviceTypeIconSource(deviceType) {
        for (let n = 0; n <= 8; ++n) {
            if (deviceType === n)
                return "images/DeviceTypesIcons/icons-GW-DT" + n + ".svg"
        }
        console.debug("Invalid device type index")
        return ""
    }

    TreeView {
        id: rootTreeView
        objectName: "rootTreeView"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: treeToolBox.top
        anchors.margins: 10
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        selectionBehavior: TableView.SelectCells
        model: typeof targetTreeModel !== "undefined" ? targetTreeModel : null
        selectionModel: root.hasTargetManager && targetManager.targetTreeSelectionModel
                        ? targetManager.targetTreeSelectionModel : null

        // Only one row is ever current: a tap moves the current index.
        function makeCurrent(row, column) {
            if (!rootTreeView.selectionModel)
                return
            rootTreeView.selectionModel.setCurrentIndex(rootTreeView.modelIndex(column, row),
                                                        ItemSelectionModel.NoUpdate)
        }

        delegate: Item {
            id: itemDelegate

            required property TreeView treeView
            required property var model
            required property bool expanded
            required property bool current
            required property int depth
            required property int row
            required property int column
            required property string itemName
            required property var itemData
            required property int nodeType
            required property int childrenCount

            readonly property int indentation: 10
            readonly property int padding: 5
            readonly property int deviceTypesIconsPadding: 50
            readonly property bool isGear: itemDelegate.nodeType === GW_TargetTreeModel.NT_GearTarget
            readonly property var deviceTypes: itemDelegate.isGear && itemDelegate.itemData
                                               && itemDelegate.itemData.deviceTypesList
                                               ? itemDelegate.itemData.deviceTypesList : null

            implicitWidth: Math.max(1, itemDelegate.treeView.width)
            implicitHeight: label.implicitHeight * 1.2

            Rectangle {
                objectName: "currentHighlight"
                anchors.fill: parent
                radius: height / 10
                color: Theme.colors.widgetBlue
                opacity: 0.14
                visible: itemDelegate.current
            }

            TapHandler {
                onTapped: rootTreeView.makeCurrent(itemDelegate.row, itemDelegate.column)
            }

            Text {
                id: indicator
                objectName: "indicator"
                x: itemDelegate.padding + itemDelegate.depth * itemDelegate.indentation
                anchors.verticalCenter: parent.verticalCenter
                text: "\u25B6"
                font: Theme.fonts.controlText
                color: Theme.colors.widgetBorder
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                visible: itemDelegate.childrenCount > 0
                rotation: itemDelegate.expanded ? 90 : 0

                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onSingleTapped: {
                        rootTreeView.makeCurrent(itemDelegate.row, itemDelegate.column)
                        itemDelegate.treeView.toggleExpanded(itemDelegate.row)
                    }
                }
            }

            Text {
                id: label
                objectName: "label"
                x: itemDelegate.padding + (itemDelegate.depth + 1) * itemDelegate.indentation
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(label.implicitWidth, deviceTypesIconsRow.x - label.x - 3)
                height: 12
                clip: true
                textFormat: Text.PlainText
                text: itemDelegate.itemName
                font: Theme.fonts.controlText
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                color: itemDelegate.current ? Theme.colors.widgetBlue
                     : itemDelegate.childrenCount > 0 ? Theme.colors.textBase
                     : Theme.colors.widgetBackBaseHover
            }

            Row {
                id: deviceTypesIconsRow
                objectName: "deviceTypesIconsRow"
                x: itemDelegate.padding + (itemDelegate.depth + 1) * itemDelegate.indentation
                   + itemDelegate.deviceTypesIconsPadding
                height: parent.height
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3

                Repeater {
                    model: itemDelegate.isGear && itemDelegate.deviceTypes ? itemDelegate.deviceTypes : []
                    delegate: Image {
                        required property var modelData
                        required property int index
                        height: deviceTypesIconsRow.height
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 14
                        sourceSize.height: 14
                        fillMode: Image.PreserveAspectFit
                        horizontalAlignment: Image.AlignLeft
                        verticalAlignment: Image.AlignVCenter
                        smooth: true
                        mipmap: true
                        visible: index < 2
                        source: root.deviceTypeIconSource(modelData)
                    }
                }
                IconMore {
                    objectName: "moreIcon"
                    height: 14
                    anchors.verticalCenter: parent.verticalCenter
                    font: Theme.fonts.textSmall
                    visible: itemDelegate.isGear && itemDelegate.deviceTypes !== null
                             && itemDelegate.deviceTypes.length > 2
                    moreCount: itemDelegate.deviceTypes ? itemDelegate.deviceTypes.length - 2 : 0
                }
                Image {
                    id: groupItemIcon
                    objectName: "groupItemIcon"
                    height: deviceTypesIconsRow.height
                    anchors.verticalCenter: parent.verticalCenter
                    sourceSize.width: 14
                    sourceSize.height: 14
                    fillMode: Image.PreserveAspectFit
                    horizontalAlignment: Image.AlignLeft
                    verticalAlignment: Image.AlignVCenter
                    smooth: true
                    mipmap: true
                    visible: itemDelegate.nodeType === GW_TargetTreeModel.NT_Bus
                             || itemDelegate.nodeType === GW_TargetTreeModel.NT_GroupTarget
                    source: itemDelegate.nodeType === GW_TargetTreeModel.NT_GroupTarget
                            ? "images/DeviceTypesIcons/icons-GW-GROUPS.svg"
                            : itemDelegate.nodeType === GW_TargetTreeModel.NT_Bus
                              ? "images/DeviceTypesIcons/icons-GW-BROADCAST.svg" : ""
                }
            }
        }
    }

    Rectangle {
        id: treeToolBox
        objectName: "treeToolBox"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: toolColumn.height + 10
        color: "transparent"

        Column {
            id: toolColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 15
            anchors.rightMargin: 10
            anchors.bottomMargin: 10

            Rectangle {
                id: identifyBox
                objectName: "identifyBox"
                readonly property bool hovered: identifyMouseArea.containsMouse
                width: toolColumn.width
                height: identifyLayout.implicitHeight + 2 * 9
                radius: 5
                border.width: 1
                border.color: Theme.colors.cardBorder
                color: identifyBox.hovered ? Theme.colors.widgetBackBaseHover : Theme.colors.backGroundWhite

                MouseArea {
                    id: identifyMouseArea
                    objectName: "identifyMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: mouse => {
                        identifySwitch.toggle()
                        identifySwitch.clicked()
                        mouse.accepted = true
                    }

                    GlobalToolTipArea {
                        anchors.fill: parent
                        toolTip: "Physically identify selected DALI target (MIN/MAX)"
                        toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                    }
                }

                RowLayout {
                    id: identifyLayout
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.topMargin: 9
                    anchors.leftMargin: 10
                    spacing: 10

                    Switch {
                        id: identifySwitch
                        objectName: "identifySwitch"
                        Layout.fillHeight: true
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                        Component.onCompleted: {
                            if (root.hasTargetManager)
                                checked = targetManager.identifyActivated
                        }
                        onClicked: {
                            if (root.hasTargetManager)
                                targetManager.identifyActivated = checked
                        }
                        Connections {
                            target: root.hasTargetManager ? targetManager : null
                            function onIdentifyActivateStateChanged() {
                                identifySwitch.checked = targetManager.identifyActivated
                            }
                        }
                    }
                    Text {
                        objectName: "identifyText"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: qsTr("Identify")
                        font: Theme.fonts.controlText
                        color: identifyBox.hovered ? Theme.colors.textInvert : Theme.colors.textBase
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
