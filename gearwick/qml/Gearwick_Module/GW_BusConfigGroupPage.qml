import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The "BUS config" page of one DALI group: how many gears it holds and
// which short addresses of the bus belong to it, written to the bus.
GW_TargetAbstractPage {
    id: root

    required property var groupTarget
    readonly property bool groupTargetAvailable: root.groupTarget !== null && root.groupTarget !== undefined

    daliTarget: root.groupTarget
    enabled: !!root.groupTarget && !!root.groupTarget.parentUniverse
             && !root.groupTarget.parentUniverse.discoveryRunning

    onRefresh: {
        if (root.groupTargetAvailable)
            root.groupTarget.refreshGroupInfos()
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
                            contentText: root.groupTarget ? String(root.groupTarget.gearsCount) : "-"
                        }
                    }
                }
            }

            Card {
                id: gearsCard
                objectName: "gearsCard"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop

                Item {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: gearsCheckBoxLayout.implicitHeight

                    Text {
                        anchors.top: parent.top
                        anchors.left: parent.left
                        text: "Gears"
                        font: Theme.fonts.titleGiant
                        color: Theme.colors.textBase
                    }
                    Column {
                        id: gearsCheckBoxLayout
                        objectName: "gearsCheckBoxLayout"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        spacing: 10

                        Grid {
                            objectName: "gearsGrid"
                            columns: 4
                            columnSpacing: 15
                            rowSpacing: 2
                            flow: Grid.LeftToRight

                            Repeater {
                                id: gearsRepeater
                                objectName: "gearsRepeater"
                                model: root.groupTarget ? root.groupTarget.gearsInGroupListModel : 0
                                delegate: GW_MembershipCheckBox {
                                    required property int gearAddress
                                    required property bool isAvailable
                                    text: "Gear " + gearAddress
                                    enabled: isAvailable
                                }
                            }
                        }
                        Row {
                            anchors.right: parent.right
                            spacing: 10

                            TrashButton {
                                objectName: "restoreGroupButton"
                                text: "Restore factory"
                                framing: IconButton.Framing.ButtonBackground
                                onClicked: {
                                    if (root.groupTargetAvailable)
                                        root.groupTarget.resetGroup()
                                }
                                GlobalToolTipArea {
                                    toolTip: "Remove Gears from this group (on BUS)"
                                    toolTipManager: typeof globalToolTipManager !== "undefined"
                                                    ? globalToolTipManager : null
                                }
                            }
                            SendButton {
                                objectName: "saveGroupButton"
                                text: "Save"
                                highlighted: true
                                onClicked: {
                                    if (root.groupTargetAvailable)
                                        root.groupTarget.updateGearsFromUi()
                                }
                                GlobalToolTipArea {
                                    toolTip: "Apply changes to BUS"
                                    toolTipManager: typeof globalToolTipManager !== "undefined"
                                                    ? globalToolTipManager : null
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
