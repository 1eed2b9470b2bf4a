import QtQuick
import GearwickComponents
import GearwickTheme

// The base of every target page: a header bar with the target's name and
// its refresh button, the content area below it, and a veil over both
// while the page is disabled.
Rectangle {
    id: root

    required property var daliTarget
    property bool showRefreshButton: true
    readonly property bool targetAvailable: daliTarget !== null && daliTarget !== undefined
    default property alias pageItem: contentArea.data

    signal refresh()

    color: Theme.colors.backGroundGrey
    Component.onCompleted: daliTargetChanged()

    Rectangle {
        id: headerBar
        objectName: "headerBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 50
        color: Theme.colors.cardBorder

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 25
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            Text {
                objectName: "nameText"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.targetAvailable ? root.daliTarget.name : "No target selected"
                font: Theme.fonts.titleGiant
                color: Theme.colors.textBase
            }
            RefreshButton {
                objectName: "headerRefreshButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showRefreshButton
                enabled: root.targetAvailable
                onClicked: root.refresh()

                GlobalToolTipArea {
                    toolTipManager: globalToolTipManager
                    toolTip: "Refresh target informations from BUS"
                }
            }
        }
    }

    Rectangle {
        id: contentArea
        objectName: "pageArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: headerBar.bottom
        anchors.bottom: parent.bottom
        color: Theme.colors.backGroundGrey
    }

    Rectangle {
        objectName: "disabledVeil"
        anchors.fill: parent
        color: Theme.colors.cardBorder
        opacity: 0.3
        visible: !root.enabled
    }
}
