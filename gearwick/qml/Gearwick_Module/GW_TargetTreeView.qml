import QtQuick
import QtQuick.Controls
import GearwickTheme
import Gearwick_Module

// The target tree column: the buses of the current device with their gear,
// groups and broadcast target.
Rectangle {
    id: root
    width: 250
    color: Theme.colors.backGroundWhite
    clip: true

    TreeView {
        id: targetTree
        objectName: "targetTree"
        anchors.fill: parent
        anchors.margins: 6
        clip: true
        model: typeof targetTreeModel !== "undefined" ? targetTreeModel : null
        delegate: Item {
            id: treeDelegate
            required property TreeView treeView
            required property bool expanded
            required property int hasChildren
            required property int depth
            required property string itemName
            required property int nodeType
            implicitWidth: Math.max(targetTree.width, 1)
            implicitHeight: 22
            Text {
                x: treeDelegate.depth * 14
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: (treeDelegate.hasChildren ? (treeDelegate.expanded ? "\u25BE " : "\u25B8 ") : "   ")
                      + treeDelegate.itemName
                color: Theme.colors.textBase
                font: treeDelegate.nodeType === GW_TargetTreeModel.NT_Bus ? Theme.fonts.title : Theme.fonts.text
            }
            TapHandler {
                onTapped: treeDelegate.treeView.toggleExpanded(row)
            }
        }
    }
    Connections {
        target: typeof targetTreeModel !== "undefined" ? targetTreeModel : null
        function onRowsInserted() { Qt.callLater(targetTree.expandRecursively) }
        function onModelReset() { Qt.callLater(targetTree.expandRecursively) }
    }
}
