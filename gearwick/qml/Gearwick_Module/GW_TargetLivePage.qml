import QtQuick
import QtQuick.Controls

// The live control of one target under its header: direct commands, colour
// change (where the target has colour control) and the command sequence in
// one scrolling column. Disabled while its bus is missing or discovering.
GW_TargetAbstractPage {
    id: root

    showRefreshButton: false
    enabled: targetAvailable && daliTarget.parentUniverse !== null && daliTarget.parentUniverse !== undefined
             && !daliTarget.parentUniverse.discoveryRunning

    MouseArea {
        objectName: "focusArea"
        anchors.fill: parent
        onPressed: parent.forceActiveFocus()
    }

    ScrollView {
        id: scrollView
        objectName: "liveCardsScrollView"
        anchors.fill: parent
        leftPadding: 25
        rightPadding: 25
        topPadding: 0
        bottomPadding: 0
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Column {
            id: liveCardsColumn
            objectName: "liveCardsColumn"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            topPadding: 20
            bottomPadding: 20
            spacing: 15

            GW_LiveActionsCard {
                objectName: "liveActionsCard"
                anchors.left: parent.left
                anchors.right: parent.right
                daliTarget: root.daliTarget
            }
            GW_LiveColourChangeCard {
                objectName: "liveColourChangeCard"
                anchors.left: parent.left
                anchors.right: parent.right
                daliTarget: root.daliTarget
                visible: root.targetAvailable && root.daliTarget.colourControlSupported
            }
            GW_LiveCommandSequenceCard {
                objectName: "liveCommandSequenceCard"
                anchors.left: parent.left
                anchors.right: parent.right
                daliTarget: root.daliTarget
            }
        }
    }
}
