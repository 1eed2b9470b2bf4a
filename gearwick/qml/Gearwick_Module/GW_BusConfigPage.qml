import QtQuick
import GearwickTheme
import Gearwick_Module

// The "BUS config" tab: the configuration page that fits the target chosen
// in the tree (a gear, a group or a bus's broadcast target), or a hint
// while there is none.
Rectangle {
    id: root
    color: Theme.colors.backGroundGrey

    readonly property bool hasTargetManager: typeof targetManager !== "undefined" && targetManager !== null
    readonly property int targetType: root.hasTargetManager ? targetManager.currentTargetType : GW_DaliTarget.TT_Invalid
    readonly property var currentTarget: root.hasTargetManager ? targetManager.currentTarget : null
    readonly property var currentGear: root.hasTargetManager ? targetManager.currentGear : null
    readonly property var currentGroup: root.hasTargetManager ? targetManager.currentGroup : null
    readonly property var currentBroadcast: root.hasTargetManager ? targetManager.currentBroadcast : null
    readonly property bool currentTargetAvailable: root.currentTarget !== null && root.currentTarget !== undefined
    readonly property bool currentGearAvailable: root.currentGear !== null && root.currentGear !== undefined
    readonly property bool currentGroupAvailable: root.currentGroup !== null && root.currentGroup !== undefined
    readonly property bool currentBroadcastAvailable: root.currentBroadcast !== null
                                                      && root.currentBroadcast !== undefined

    Component {
        id: busConfigGearPageComponent
        GW_BusConfigGearPage {
            anchors.fill: parent
            gearTarget: root.currentGear
            visible: root.currentGearAvailable
        }
    }
    Component {
        id: busConfigGroupPageComponent
        GW_BusConfigGroupPage {
            anchors.fill: parent
            groupTarget: root.currentGroup
            visible: root.currentGroupAvailable
        }
    }
    Component {
        id: busConfigBroadcastPageComponent
        GW_BusConfigBroadcastPage {
            anchors.fill: parent
            broadcastTarget: root.currentBroadcast
            visible: root.currentBroadcastAvailable
        }
    }

    Loader {
        id: pageLoader
        objectName: "pageLoader"
        anchors.fill: parent
        asynchronous: false
        active: true
        sourceComponent: !root.currentTargetAvailable ? null
                       : root.currentGearAvailable ? busConfigGearPageComponent
                       : root.currentGroupAvailable ? busConfigGroupPageComponent
                       : root.currentBroadcastAvailable ? busConfigBroadcastPageComponent
                       : null
    }

    Text {
        id: noTargetText
        objectName: "noTargetText"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.fonts.textBig
        color: Theme.colors.textBase
        text: "Please select a target in Tree"
        visible: !root.currentTargetAvailable
    }
}
