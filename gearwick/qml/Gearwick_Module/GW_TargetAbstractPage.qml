import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The frame of every page about one DALI target: a header that names the
// target (kind icons, name), re-reads it, shows a gear's current level with
// the automatic level monitoring and sends OFF, MIN and MAX; below it the
// derived page's own content; a grey veil while the page is disabled; and an
// error dialog with the hardware library's last error.
Rectangle {
    id: root

    required property var daliTarget
    property bool showRefreshButton: true
    default property alias pageItem: pageArea.data

    readonly property bool targetAvailable: root.daliTarget !== null && root.daliTarget !== undefined
    readonly property bool isIdentifyRunning: typeof targetManager !== "undefined" && targetManager !== null
                                              && targetManager.identifyActivated
    // Each test reads the target itself: while the host changes the target,
    // targetAvailable may still tell of the one before.
    readonly property bool targetIsAGear: !!root.daliTarget && root.daliTarget.targetType === GW_DaliTarget.TT_Gear
    readonly property bool targetIsAGroup: !!root.daliTarget && root.daliTarget.targetType === GW_DaliTarget.TT_Group
    readonly property bool targetIsBroadcast: !!root.daliTarget
                                              && root.daliTarget.targetType === GW_DaliTarget.TT_Broadcast

    // The gear's device types, none for other targets.
    readonly property var deviceTypes: !!root.daliTarget && root.targetIsAGear && root.daliTarget.deviceTypesList
                                       ? root.daliTarget.deviceTypesList : null
    readonly property int currentLevel: !!root.daliTarget && root.targetIsAGear && root.daliTarget.levelsModel
                                        ? root.daliTarget.levelsModel.currentLevel : 0

    signal refresh()
    signal quickActionOff()
    signal quickActionMin()
    signal quickActionMax()

    // Opens the error dialog with the library's error of this moment.
    function showError(operation) {
        const what = (operation === undefined || operation === null || operation === "") ? "Operation" : operation
        const frlkAvailable = typeof libFrlk !== "undefined" && libFrlk !== null
        errorDialog.text = what + " failed" + "\n"
                + "Error : " + (frlkAvailable ? libFrlk.lastError : "") + "\n"
                + (frlkAvailable ? libFrlk.lastErrorDescription : "")
        errorDialog.open()
    }

    // The picture of one device type, none (and a debug line) outside 0 to 8.
    function deviceTypeIconSource(deviceType) {
        for (let n = 0; n <= 8; ++n) {
            if (deviceType === n)
                return "images/DeviceTypesIcons/icons-GW-DT" + n + ".svg"
        }
        console.debug("Invalid device type index")
        return ""
    }

    // Sends one quick action after its console line.
    function quickAction(text, send) {
        if (!root.targetAvailable)
            return
        if (typeof ConsoleManager !== "undefined" && ConsoleManager !== null)
            ConsoleManager.logFromTarget(root.daliTarget, text)
        send()
    }

    onQuickActionOff: root.quickAction("OFF", () => root.daliTarget.sendOff())
    onQuickActionMin: root.quickAction("RECALL MIN LEVEL", () => root.daliTarget.sendRecallMinLevel())
    onQuickActionMax: root.quickAction("RECALL MAX LEVEL", () => root.daliTarget.sendRecallMaxLevel())

    // Derived content that loads on a target change loads the first target too.
    Component.onCompleted: root.daliTargetChanged()

    color: Theme.colors.backGroundGrey

    Rectangle {
        id: headerBar
        objectName: "headerBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 50
        color: Theme.colors.cardBorder

        RowLayout {
            id: headerLayout
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 25
            anchors.rightMargin: 25

            Item {
                id: typeIconsSlot
                objectName: "typeIconsSlot"
                // The width left for the icons once name, options and actions
                // have theirs.
                readonly property int availableWidth: Math.trunc(headerLayout.width - nameSlot.width
                                                                 - optionsSlot.width - currentInfoSlot.width)
                readonly property int visibleIconCount: {
                    if (!root.targetAvailable || !root.deviceTypes)
                        return 0
                    const count = root.deviceTypes.length
                    if (Math.floor(availableWidth / 23) >= count)
                        return count
                    return Math.max(0, Math.floor((availableWidth - 40) / 23))
                }
                Layout.fillWidth: false
                Layout.preferredWidth: iconRow.implicitWidth
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                clip: true

                Row {
                    id: iconRow
                    objectName: "iconRow"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    height: 20
                    spacing: 3

                    Repeater {
                        id: deviceTypeRepeater
                        objectName: "deviceTypeRepeater"
                        model: root.targetIsAGear && root.deviceTypes ? root.deviceTypes : []
                        delegate: Image {
                            required property var modelData
                            required property int index
                            height: 20
                            anchors.verticalCenter: parent.verticalCenter
                            sourceSize.width: 20
                            sourceSize.height: 20
                            mipmap: true
                            smooth: true
                            antialiasing: true
                            fillMode: Image.PreserveAspectFit
                            horizontalAlignment: Image.AlignLeft
                            verticalAlignment: Image.AlignVCenter
                            visible: index < typeIconsSlot.visibleIconCount
                            source: root.deviceTypeIconSource(modelData)
                        }
                    }
                    IconMore {
                        id: moreIcon
                        objectName: "moreIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        moreCount: root.deviceTypes ? root.deviceTypes.length - typeIconsSlot.visibleIconCount : 0
                        visible: root.targetIsAGear && root.deviceTypes !== null
                                 && root.deviceTypes.length > typeIconsSlot.visibleIconCount
                    }
                    Image {
                        id: kindIcon
                        objectName: "kindIcon"
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: 20
                        sourceSize.height: 20
                        mipmap: true
                        smooth: true
                        antialiasing: true
                        fillMode: Image.PreserveAspectFit
                        horizontalAlignment: Image.AlignLeft
                        verticalAlignment: Image.AlignVCenter
                        visible: root.targetIsAGroup || root.targetIsBroadcast
                        source: root.targetIsAGroup ? "images/DeviceTypesIcons/icons-GW-GROUPS.svg"
                                                    : root.targetIsBroadcast ? "images/DeviceTypesIcons/icons-GW-BROADCAST.svg"
                                                                             : ""
                    }
                }
            }

            Item {
                id: nameSlot
                Layout.fillWidth: false
                Layout.fillHeight: true
                Layout.minimumWidth: 50
                Layout.preferredWidth: Math.max(50, nameText.implicitWidth)
                Layout.maximumWidth: Math.max(50, nameText.implicitWidth)
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                clip: true

                Text {
                    id: nameText
                    objectName: "nameText"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    font: Theme.fonts.titleGiant
                    color: Theme.colors.textBase
                    text: root.daliTarget ? root.daliTarget.name : "No target selected"
                }
            }

            Item {
                id: optionsSlot
                Layout.fillWidth: false
                Layout.fillHeight: true
                Layout.minimumWidth: headerRefreshButton.implicitWidth
                Layout.preferredWidth: headerRefreshButton.implicitWidth
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                clip: true

                RefreshButton {
                    id: headerRefreshButton
                    objectName: "headerRefreshButton"
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: root.targetAvailable
                    visible: root.showRefreshButton
                    onClicked: root.refresh()
                    GlobalToolTipArea {
                        toolTip: "Refresh target informations from BUS"
                        toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            Item {
                id: currentInfoSlot
                Layout.fillWidth: false
                Layout.fillHeight: true
                Layout.minimumWidth: actionRow.implicitWidth
                Layout.preferredWidth: actionRow.implicitWidth
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                clip: true

                Row {
                    id: actionRow
                    objectName: "actionRow"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    enabled: root.targetAvailable

                    Rectangle {
                        id: levelBox
                        objectName: "levelBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: levelRow.implicitWidth + 20
                        height: 24
                        color: Theme.colors.widgetBackBase
                        radius: 4
                        clip: true
                        visible: root.targetIsAGear

                        GlobalToolTipArea {
                            toolTip: "Current Gear level"
                            toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                        }

                        Row {
                            id: levelRow
                            anchors.centerIn: parent
                            height: parent.height
                            spacing: 5

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "DAPC "
                                font: Theme.fonts.text
                                color: Theme.colors.textBase
                            }
                            ProgressBar {
                                id: levelBar
                                objectName: "levelBar"
                                anchors.verticalCenter: parent.verticalCenter
                                implicitWidth: 180
                                from: 0
                                to: 254
                                value: root.targetIsAGear ? root.currentLevel : 0
                            }
                            Text {
                                id: levelText
                                objectName: "levelText"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 20
                                text: root.targetIsAGear ? String(root.currentLevel) : "NaN"
                                font: Theme.fonts.text
                                color: Theme.colors.textBase
                            }
                            RefreshButton {
                                id: levelRefreshButton
                                objectName: "levelRefreshButton"
                                anchors.verticalCenter: parent.verticalCenter
                                backgroundColor: "transparent"
                                backgroundColor_highlighted: "transparent"
                                onClicked: {
                                    if (root.targetIsAGear)
                                        root.daliTarget.levelsModel.updateCurrentLevel(true)
                                }
                                GlobalToolTipArea {
                                    toolTip: "Refresh Gear level"
                                    toolTipManager: typeof globalToolTipManager !== "undefined"
                                                    ? globalToolTipManager : null
                                }
                            }
                            Switch {
                                id: autoSwitch
                                objectName: "autoSwitch"
                                anchors.verticalCenter: parent.verticalCenter
                                Component.onCompleted: {
                                    if (typeof targetManager !== "undefined" && targetManager !== null)
                                        checked = targetManager.autoLevelMonitoringActivated
                                }
                                onClicked: {
                                    if (typeof targetManager !== "undefined" && targetManager !== null)
                                        targetManager.autoLevelMonitoringActivated = checked
                                }
                                Connections {
                                    target: typeof targetManager !== "undefined" ? targetManager : null
                                    function onAutoLevelMonitoringActivateStateChanged() {
                                        autoSwitch.checked = targetManager.autoLevelMonitoringActivated
                                    }
                                }
                                GlobalToolTipArea {
                                    toolTip: "Automatically update Gear level (periodically)"
                                    toolTipManager: typeof globalToolTipManager !== "undefined"
                                                    ? globalToolTipManager : null
                                }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Auto"
                                font: Theme.fonts.text
                                color: Theme.colors.textBase
                            }
                        }
                    }

                    Button {
                        id: offButton
                        objectName: "offButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "OFF"
                        enabled: root.targetAvailable && !root.isIdentifyRunning
                        onClicked: root.quickActionOff()
                        GlobalToolTipArea {
                            toolTip: "Send OFF command"
                            toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                        }
                    }
                    Button {
                        id: minButton
                        objectName: "minButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "MIN"
                        enabled: root.targetAvailable && !root.isIdentifyRunning
                        onClicked: root.quickActionMin()
                        GlobalToolTipArea {
                            toolTip: "Send RECALL_MIN_LEVEL command"
                            toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                        }
                    }
                    Button {
                        id: maxButton
                        objectName: "maxButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "MAX"
                        enabled: root.targetAvailable && !root.isIdentifyRunning
                        onClicked: root.quickActionMax()
                        GlobalToolTipArea {
                            toolTip: "Send RECALL_MAX_LEVEL command"
                            toolTipManager: typeof globalToolTipManager !== "undefined" ? globalToolTipManager : null
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: pageArea
        objectName: "pageArea"
        anchors.top: headerBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        color: Theme.colors.backGroundGrey
    }

    Rectangle {
        id: disabledVeil
        objectName: "disabledVeil"
        anchors.fill: parent
        color: Theme.colors.cardBorder
        opacity: 0.3
        border.width: 0
        visible: !root.enabled
    }

    MessageDialog {
        id: errorDialog
        objectName: "errorDialog"
        title: "Error !"
        standardButtons: Dialog.Ok
    }
}
