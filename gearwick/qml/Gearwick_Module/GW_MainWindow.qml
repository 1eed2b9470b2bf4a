import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The least main window: the devices, the buses of the current device with
// their discoveries, the target tree and the console.
Window {
    id: mainWindow
    objectName: "gearwickMainWindow"
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    title: qsTr("Gearwick")
    color: "#1e1f24"

    readonly property var currentDevice: deviceManager.currentDevice
    readonly property var daliInterface: currentDevice ? currentDevice.daliInterface : null
    property string statusText: ""

    Connections {
        target: deviceManager
        function onGui_openFail(msg) {
            mainWindow.statusText = qsTr("Cannot open the device: ") + (msg !== "" ? msg : libFrlk.lastErrorDescription)
        }
        function onGui_openFail_deviceAlreadyUsed(softName) {
            mainWindow.statusText = qsTr("The device is used by ") + softName
        }
        function onGui_openFail_needPassword() {
            mainWindow.statusText = qsTr("The device asks for its password")
        }
        function onGui_openFail_firmwareVersionError() {
            mainWindow.statusText = qsTr("The device's firmware is too old")
        }
    }
    Connections {
        target: appManager
        function onMessage(aTitle, aMessage) {
            mainWindow.statusText = aTitle + " " + aMessage
        }
        function onError(aError, aTitle, aEventMessage, aErrorUserDescription) {
            mainWindow.statusText = aTitle + " " + aEventMessage + " Error : " + aError + " "
                    + Frlk.getErrorDescription(aError)
        }
    }

    component PanelTitle: Text {
        color: "#e6e6e6"
        font.pixelSize: 15
        font.bold: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10

            ColumnLayout {
                Layout.preferredWidth: 420
                Layout.maximumWidth: 420
                Layout.fillWidth: false
                Layout.fillHeight: true
                spacing: 6

                PanelTitle { text: qsTr("Devices") + (libFrlk.isEnumerating ? qsTr(" (searching...)") : "") }
                ListView {
                    id: deviceList
                    objectName: "deviceList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 140
                    clip: true
                    model: libFrlk.deviceListModel
                    delegate: Rectangle {
                        required property string name
                        required property string typeName
                        required property string pathUid
                        required property string source
                        required property var model
                        width: ListView.view.width
                        height: 48
                        radius: 4
                        color: mainWindow.currentDevice && mainWindow.currentDevice.pathUid === pathUid
                               ? "#2f4f7f" : "#2a2c33"
                        Column {
                            anchors.fill: parent
                            anchors.margins: 6
                            Text { text: name; color: "#ffffff"; font.pixelSize: 14 }
                            Text {
                                text: typeName + " - " + source + " - "
                                      + (model.state === Frlk.Frlk_DS_Open ? qsTr("open") : qsTr("closed"))
                                color: "#b0b0b0"
                                font.pixelSize: 12
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: deviceManager.setCurrentDevicePathUid(pathUid)
                            GlobalToolTipArea {
                                toolTip: qsTr("Click to open this device")
                                toolTipManager: globalToolTipManager
                            }
                        }
                    }
                }

                PanelTitle { text: qsTr("Buses") }
                ListView {
                    id: busList
                    objectName: "busList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 6
                    model: mainWindow.daliInterface ? mainWindow.daliInterface.daliUniverseModel : null
                    delegate: Rectangle {
                        required property var object
                        required property string universeName
                        required property int gearCount
                        required property int busStatus
                        required property bool discoveryRunning
                        required property int discoveryProgressValue
                        required property int discoveryProgressValueMax
                        width: ListView.view.width
                        height: 86
                        radius: 4
                        color: "#2a2c33"
                        Column {
                            anchors.fill: parent
                            anchors.margins: 6
                            spacing: 4
                            Text {
                                text: universeName + " - " + gearCount + qsTr(" gear - ")
                                      + (busStatus === GW_DaliUniverse.BS_POWER_DOWN ? qsTr("not powered")
                                                                                      : qsTr("powered"))
                                color: "#ffffff"
                                font.pixelSize: 13
                            }
                            ProgressBar {
                                width: parent.width
                                from: 0
                                to: Math.max(1, discoveryProgressValueMax)
                                value: discoveryProgressValue
                                visible: discoveryRunning
                            }
                            Row {
                                spacing: 6
                                Button {
                                    text: qsTr("Full discovery")
                                    enabled: !discoveryRunning
                                    onClicked: object.startFullDiscover()
                                }
                                Button {
                                    text: qsTr("Partial")
                                    enabled: !discoveryRunning
                                    onClicked: object.startPartialDiscover()
                                }
                                Button {
                                    text: qsTr("Passive")
                                    enabled: !discoveryRunning
                                    onClicked: object.startPassiveDiscover()
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 6

                PanelTitle { text: qsTr("Targets") }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    color: "#2a2c33"
                    radius: 4
                    TreeView {
                        id: targetTree
                        objectName: "targetTree"
                        anchors.fill: parent
                        anchors.margins: 6
                        clip: true
                        model: targetTreeModel
                        delegate: Item {
                            id: treeDelegate
                            required property TreeView treeView
                            required property bool expanded
                            required property int hasChildren
                            required property int depth
                            required property string itemName
                            required property int nodeType
                            implicitWidth: targetTree.width
                            implicitHeight: 22
                            Text {
                                x: treeDelegate.depth * 18
                                anchors.verticalCenter: parent.verticalCenter
                                text: (treeDelegate.hasChildren ? (treeDelegate.expanded ? "\u25BE " : "\u25B8 ") : "   ")
                                      + treeDelegate.itemName
                                color: treeDelegate.nodeType === GW_TargetTreeModel.NT_Bus ? "#8fc1ff" : "#e6e6e6"
                                font.pixelSize: 13
                                font.bold: treeDelegate.nodeType === GW_TargetTreeModel.NT_Bus
                            }
                            TapHandler {
                                onTapped: treeDelegate.treeView.toggleExpanded(row)
                            }
                        }
                    }
                    Connections {
                        target: targetTreeModel
                        function onRowsInserted() { Qt.callLater(targetTree.expandRecursively) }
                        function onModelReset() { Qt.callLater(targetTree.expandRecursively) }
                    }
                }
            }
        }

        PanelTitle { text: qsTr("Console") }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            color: "#141518"
            radius: 4
            ListView {
                id: consoleView
                objectName: "consoleView"
                anchors.fill: parent
                anchors.margins: 6
                clip: true
                model: ConsoleManager.allLogs
                delegate: Text {
                    required property string modelData
                    width: ListView.view.width
                    text: modelData
                    color: Theme.colors.consoleText
                    font: Theme.fonts.consoleLog
                    elide: Text.ElideRight
                }
                onCountChanged: positionViewAtEnd()
            }
        }

        Text {
            Layout.fillWidth: true
            text: mainWindow.statusText !== "" ? mainWindow.statusText
                  : globalToolTipManager.toolTip !== "" ? globalToolTipManager.toolTip
                  : !mainWindow.currentDevice && deviceList.count > 0 ? qsTr("Click a device to open it.")
                  : ""
            objectName: "statusLine"
            color: "#f0c060"
            font: Theme.fonts.toolTip
            elide: Text.ElideRight
        }
    }
}
