import QtQuick
import GearwickTheme
import Gearwick_Module

// The "Gear settings" tab: the settings of the gear chosen in the tree, a
// notice for a group or the broadcast, or a request to choose a target.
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

    Component {
        id: gearSettingsGearPageComponent

        GW_GearSettingsGearPage {
            objectName: "gearSettingsGearPage"
            anchors.fill: parent
            gearTarget: root.currentGear
            visible: root.currentGearAvailable
        }
    }

    Component {
        id: notYetSupportedText

        Text {
            objectName: "notYetSupportedText"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            visible: root.currentGroupAvailable || root.currentBroadcastAvailable
            textFormat: Text.PlainText
            text: "😕 Changing settings for several gears at once is not supported.\n Please select a Gear."
            font: Theme.fonts.textBig
            color: Theme.colors.textBase
        }
    }

    Loader {
        id: pageLoader
        objectName: "pageLoader"
        anchors.fill: parent
        sourceComponent: {
            if (!root.currentTargetAvailable)
                return null
            if (root.currentGearAvailable)
                return gearSettingsGearPageComponent
            if (root.currentGroupAvailable || root.currentBroadcastAvailable)
                return notYetSupportedText
            return null
        }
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
