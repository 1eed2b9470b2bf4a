import QtQuick
import GearwickTheme
import Gearwick_Module

// The "Live" tab: the live page of the target chosen in the tree, or a
// request to choose one. The one live page follows every target in turn.
Rectangle {
    id: root

    readonly property bool managerAvailable: typeof targetManager !== "undefined" && targetManager !== null
    readonly property int targetType: managerAvailable ? targetManager.currentTargetType : GW_DaliTarget.TT_Invalid
    readonly property var currentTarget: managerAvailable ? targetManager.currentTarget : null
    readonly property var currentGear: managerAvailable ? targetManager.currentGear : null
    readonly property var currentGroup: managerAvailable ? targetManager.currentGroup : null
    readonly property var currentBroadcast: managerAvailable ? targetManager.currentBroadcast : null
    readonly property bool currentTargetAvailable: currentTarget !== null && currentTarget !== undefined
    readonly property bool currentGearAvailable: currentGear !== null && currentGear !== undefined
    readonly property bool currentGroupAvailable: currentGroup !== null && currentGroup !== undefined
    readonly property bool currentBroadcastAvailable: currentBroadcast !== null && currentBroadcast !== undefined

    color: Theme.colors.backGroundGrey

    GW_TargetLivePage {
        id: targetLivePage
        objectName: "targetLivePage"
        anchors.fill: parent
        daliTarget: root.currentTarget
        visible: root.currentTargetAvailable
    }

    Text {
        objectName: "noTargetText"
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        visible: !root.currentTargetAvailable
        textFormat: Text.PlainText
        text: "Please select a target in Tree"
        font: Theme.fonts.textBig
        color: Theme.colors.textBase
    }
}
