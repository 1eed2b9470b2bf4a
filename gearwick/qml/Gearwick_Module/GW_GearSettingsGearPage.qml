import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The settings of one gear under its target header: the Levels, Fades,
// Scenes and (for device type 6) Other options cards in one scrolling
// column.
GW_TargetAbstractPage {
    id: root

    required property var gearTarget
    readonly property bool gearTargetAvailable: gearTarget !== null && gearTarget !== undefined

    daliTarget: gearTarget
    enabled: gearTargetAvailable && gearTarget.parentUniverse !== null && gearTarget.parentUniverse !== undefined
             && !gearTarget.parentUniverse.discoveryRunning
    onRefresh: {
        if (gearTargetAvailable)
            gearTarget.refreshGearInfos()
    }

    MouseArea {
        objectName: "focusArea"
        anchors.fill: parent
        onPressed: parent.forceActiveFocus()
    }

    ScrollView {
        id: scrollView
        objectName: "cardsScrollView"
        anchors.fill: parent
        leftPadding: 25
        rightPadding: 25
        topPadding: 0
        bottomPadding: 0
        contentWidth: availableWidth
        contentHeight: cardsColumn.anchors.topMargin + cardsColumn.implicitHeight + cardsColumn.anchors.bottomMargin
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        ColumnLayout {
            id: cardsColumn
            objectName: "cardsColumn"
            anchors.fill: parent
            anchors.topMargin: 20
            anchors.bottomMargin: 20
            spacing: 15

            GW_GearLevelsSettingsCard {
                objectName: "levelsCard"
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                gearTarget: root.gearTarget
            }
            GW_GearFadesCard {
                objectName: "fadesCard"
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                gearTarget: root.gearTarget
            }
            GW_GearScenesCard {
                objectName: "scenesCard"
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                gearTarget: root.gearTarget
            }
            GW_GearOtherOptionsCard {
                id: otherOptionsCard
                objectName: "otherOptionsCard"
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
                visible: hasOtherOptions
                gearTarget: root.gearTarget
            }
        }
    }
}
