import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The "BUS config" page of a bus's broadcast target: how many control gears
// the bus holds.
GW_TargetAbstractPage {
    id: root

    required property var broadcastTarget
    readonly property bool broadcastTargetAvailable: root.broadcastTarget !== null
                                                     && root.broadcastTarget !== undefined

    daliTarget: root.broadcastTarget
    enabled: !!root.broadcastTarget && !!root.broadcastTarget.parentUniverse
             && !root.broadcastTarget.parentUniverse.discoveryRunning

    onRefresh: {
        if (root.broadcastTargetAvailable)
            root.broadcastTarget.refreshBroadcastInfos()
    }

    ScrollView {
        id: scrollView
        objectName: "scrollView"
        anchors.fill: parent
        leftPadding: 25
        rightPadding: 25
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: ScrollBar.AsNeeded
        contentWidth: availableWidth
        contentHeight: 20 + mainColumnLayout.implicitHeight + 20

        ColumnLayout {
            id: mainColumnLayout
            objectName: "mainColumnLayout"
            anchors.fill: parent
            anchors.topMargin: 20
            anchors.bottomMargin: 20
            spacing: 15

            Card {
                id: infosCard
                objectName: "infosCard"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop

                Item {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: infosLayout.implicitHeight

                    Text {
                        anchors.top: parent.top
                        anchors.left: parent.left
                        text: "Infos"
                        font: Theme.fonts.titleGiant
                        color: Theme.colors.textBase
                    }
                    ColumnLayout {
                        id: infosLayout
                        anchors.top: parent.top
                        anchors.right: parent.right
                        width: parent.width * 2 / 3
                        spacing: 10

                        LabeledLabel {
                            objectName: "gearsCountLabel"
                            Layout.fillWidth: true
                            titleText: "Gears count"
                            contentText: root.broadcastTarget ? String(root.broadcastTarget.gearsCount) : "-"
                        }
                    }
                }
            }
        }
    }
}
