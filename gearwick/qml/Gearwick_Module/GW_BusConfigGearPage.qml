import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The "BUS config" page of one control gear: what the gear reports about
// itself, its group memberships written to the bus, and its operating mode
// and short address.
GW_TargetAbstractPage {
    id: root

    required property var gearTarget
    readonly property bool gearTargetAvailable: root.gearTarget !== null && root.gearTarget !== undefined

    daliTarget: root.gearTarget
    enabled: !!root.gearTarget && !!root.gearTarget.parentUniverse
             && !root.gearTarget.parentUniverse.discoveryRunning

    onRefresh: {
        if (root.gearTargetAvailable)
            root.gearTarget.refreshGearInfos()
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
                            objectName: "deviceTypeLabel"
                            Layout.fillWidth: true
                            titleText: "Device type"
                            contentText: root.gearTarget ? root.gearTarget.deviceTypeString : "-"
                        }
                        LabeledLabel {
                            objectName: "daliVersionLabel"
                            Layout.fillWidth: true
                            titleText: "DALI version"
                            contentText: root.gearTarget
                                         ? "%1.%2".arg(root.gearTarget.daliVersionMajor).arg(root.gearTarget.daliVersionMinor)
                                         : "-"
                        }
                        LabeledLabel {
                            objectName: "randomAddressLabel"
                            Layout.fillWidth: true
                            titleText: "Random address"
                            contentText: root.gearTarget
                                         ? "0x" + root.gearTarget.randomAddress.toString(16).toUpperCase() : "-"
                        }
                    }
                }
            }

            Card {
                id: groupsCard
                objectName: "groupsCard"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop

                Item {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: groupsCheckBoxLayout.implicitHeight

                    Text {
                        anchors.top: parent.top
                        anchors.left: parent.left
                        text: "Groups"
                        font: Theme.fonts.titleGiant
                        color: Theme.colors.textBase
                    }
                    Column {
                        id: groupsCheckBoxLayout
                        objectName: "groupsCheckBoxLayout"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        spacing: 10

                        Grid {
                            id: groupsGrid
                            objectName: "groupsGrid"
                            columns: 4
                            columnSpacing: 15
                            rowSpacing: 2
                            flow: Grid.LeftToRight

                            Repeater {
                                id: groupsRepeater
                                objectName: "groupsRepeater"
                                model: root.gearTarget ? root.gearTarget.groupListModel : 0
                                delegate: GW_MembershipCheckBox {
                                    required property int groupIndex
                                    text: "Group " + groupIndex
                                }
                            }
                        }
                        Row {
                            id: saveScenesButtonsRow
                            objectName: "saveScenesButtonsRow"
                            anchors.right: parent.right
                            spacing: 10

                            TrashButton {
                                id: restoreGroupsButton
                                objectName: "restoreGroupsButton"
                                text: "Restore factory"
                                framing: IconButton.Framing.ButtonBackground
                                onClicked: {
                                    if (root.gearTargetAvailable)
                                        root.gearTarget.resetGroups()
                                }
                                GlobalToolTipArea {
                                    toolTip: "Remove this fixture from all groups (on BUS)"
                                    toolTipManager: typeof globalToolTipManager !== "undefined"
                                                    ? globalToolTipManager : null
                                }
                            }
                            SendButton {
                                id: saveGroupsButton
                                objectName: "saveGroupsButton"
                                text: "Save"
                                highlighted: true
                                onClicked: {
                                    if (root.gearTargetAvailable)
                                        root.gearTarget.sendGroups()
                                }
                                GlobalToolTipArea {
                                    toolTip: "Apply changes on BUS"
                                    toolTipManager: typeof globalToolTipManager !== "undefined"
                                                    ? globalToolTipManager : null
                                }
                            }
                        }
                    }
                }
            }

            GW_BusConfigGearSettingsCard {
                id: settingsCard
                objectName: "settingsCard"
                page: root
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
            }
        }
    }
}
