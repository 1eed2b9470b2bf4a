import QtQuick
import GearwickTheme

// The tab's page for the target chosen in the tree.
Rectangle {
    id: root
    color: Theme.colors.backGroundGrey

    readonly property var currentTarget: typeof targetManager !== "undefined" && targetManager !== null
                                         ? targetManager.currentTarget : null

    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: root.currentTarget ? root.currentTarget.name : "Please select a target in Tree"
        font: Theme.fonts.textBig
        color: Theme.colors.textBase
    }
}
