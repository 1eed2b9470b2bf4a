import QtQuick
import QtQuick.Controls
import GearwickTheme
import Gearwick_Module

// The commissioning tab: one card per bus of the current device with its
// discoveries; a bus whose discovery found gear offers to go on to its
// configuration.
Rectangle {
    id: root
    color: Theme.colors.backGroundGrey

    signal configureBusClicked()

    readonly property var daliInterface: typeof deviceManager !== "undefined" && deviceManager !== null
                                         && deviceManager.currentDevice !== null
                                         ? deviceManager.currentDevice.daliInterface : null

    Text {
        anchors.centerIn: parent
        visible: busList.count === 0
        text: "No DALI bus available"
        font: Theme.fonts.textBig
        color: Theme.colors.textBase
    }

    ListView {
        id: busList
        objectName: "busList"
        anchors.fill: parent
        anchors.margins: 10
        clip: true
        spacing: 10
        model: root.daliInterface !== null && root.daliInterface.isAvailable ? root.daliInterface.daliUniverseModel
                                                                           : null
        delegate: Rectangle {
            id: busCard
            required property var object
            required property string universeName
            required property int gearCount
            required property int busStatus
            required property bool discoveryRunning
            required property int discoveryProgressValue
            required property int discoveryProgressValueMax
            width: ListView.view.width
            height: 90
            radius: 5
            color: Theme.colors.cardBackground
            Column {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 6
                Text {
                    textFormat: Text.PlainText
                    text: busCard.universeName + " - " + busCard.gearCount + " gear"
                          + (busCard.busStatus === GW_DaliUniverse.BS_POWER_DOWN ? " - not powered" : "")
                    font: Theme.fonts.titleBig
                    color: Theme.colors.textBase
                }
                ProgressBar {
                    width: parent.width
                    from: 0
                    to: Math.max(1, busCard.discoveryProgressValueMax)
                    value: busCard.discoveryProgressValue
                    visible: busCard.discoveryRunning
                }
                Row {
                    spacing: 6
                    Button {
                        text: "Full discovery"
                        enabled: !busCard.discoveryRunning
                        onClicked: busCard.object.startFullDiscover()
                    }
                    Button {
                        text: "Partial"
                        enabled: !busCard.discoveryRunning
                        onClicked: busCard.object.startPartialDiscover()
                    }
                    Button {
                        text: "Passive"
                        enabled: !busCard.discoveryRunning
                        onClicked: busCard.object.startPassiveDiscover()
                    }
                    Button {
                        text: "Configure BUS"
                        enabled: !busCard.discoveryRunning && busCard.gearCount > 0
                        onClicked: root.configureBusClicked()
                    }
                }
            }
        }
    }
}
