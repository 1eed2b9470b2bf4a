import QtQuick
import QtQuick.Controls
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The current interface device: a title bar with the button that shows and
// hides the device list, and below it the connection switch, the device's
// name and connection state, how it is connected, its type and serial
// number, one box per DALI bus with its status and the device's picture.
Rectangle {
    id: root
    color: "transparent"

    property bool inChange: false
    readonly property bool currentDeviceAvailable: typeof deviceManager !== "undefined" && deviceManager !== null
                                                    && deviceManager.currentDevice !== null
    readonly property var currentDevice: currentDeviceAvailable ? deviceManager.currentDevice : null
    readonly property bool daliInterfaceAvailable: currentDevice !== null && currentDevice.daliInterface !== null
                                                   && currentDevice.daliInterface.isAvailable
    readonly property bool daliUniverseModelAvailable: daliInterfaceAvailable
                                                       && currentDevice.daliInterface.daliUniverseModel !== null
    readonly property var daliUniverseModel: daliUniverseModelAvailable ? currentDevice.daliInterface.daliUniverseModel
                                                                        : 0
    // The device's state, read again at each of its state announcements.
    readonly property int deviceState: currentDevice !== null ? currentDevice.state : Frlk.Frlk_DS_UNKNOWN
    // A picture larger than this is not shown.
    readonly property int pictureLimit: 256 * 1024

    signal changeDeviceClicked()

    implicitHeight: header.height + currentDeviceView.anchors.topMargin + currentDeviceView.implicitHeight

    function statusIcon(state) {
        const folder = "images/DeviceConnexionStatusIcons/deviceConnexionStatus_"
        switch (state) {
        case Frlk.Frlk_DS_Open:
            return folder + "Connected.svg"
        case Frlk.Frlk_DS_NotInitialised:
        case Frlk.Frlk_DS_NeedFirmwareUpgrade:
        case Frlk.Frlk_DS_NeedFirmwareDowngrade:
        case Frlk.Frlk_DS_OpenPartial:
        case Frlk.Frlk_DS_Restarting:
            return folder + "Warning.svg"
        case Frlk.Frlk_DS_UNKNOWN:
        case Frlk.Frlk_DS_Error:
        case Frlk.Frlk_DS_Error_Disconnected:
            return folder + "Error.svg"
        case Frlk.Frlk_DS_Closed:
        case Frlk.Frlk_DS_Destroyed:
        case Frlk.Frlk_DS_ClosedAndBusy:
            return folder + "Disconnected.svg"
        }
        return ""
    }

    function busColor(available, status) {
        if (!available)
            return Theme.colors.busStatusNotAvailable
        switch (status) {
        case GW_DaliUniverse.BS_UNKNOWN:
            return Theme.colors.busStatusUnknown
        case GW_DaliUniverse.BS_IDLE:
            return Theme.colors.busStatusIdle
        case GW_DaliUniverse.BS_TRANSMIT:
            return Theme.colors.busStatusTransmitting
        case GW_DaliUniverse.BS_BUSY:
            return Theme.colors.busStatusBusy
        case GW_DaliUniverse.BS_POWER_DOWN:
            return Theme.colors.busStatusNotPowered
        case GW_DaliUniverse.BS_CALIBRATE:
            return Theme.colors.busStatusCalibrate
        }
        console.error("Invalid Bus Status : " + status)
        return Theme.colors.busStatusNotAvailable
    }

    function pictureSource(svg) {
        if (svg === undefined || svg === null || svg === "" || svg.length > pictureLimit)
            return ""
        return "data:image/svg+xml;utf8," + encodeURIComponent(svg)
    }

    Rectangle {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 24
        color: Theme.colors.backGroundWhite

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: "Device connected"
            font: Theme.fonts.controlText
            color: Theme.colors.textBase
        }

        Button {
            id: changeButton
            objectName: "changeDeviceButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: !root.currentDeviceAvailable ? qsTr("Select") : root.inChange ? qsTr("Cancel") : qsTr("Change")
            onClicked: root.changeDeviceClicked()
            // The style's Small variation, only where the button has one.
            Binding {
                target: changeButton
                property: "variation"
                when: changeButton.hasOwnProperty("variation")
                value: 2
            }
        }
    }

    Rectangle {
        id: currentDeviceView
        anchors.top: header.bottom
        anchors.topMargin: 1
        anchors.left: parent.left
        anchors.right: parent.right
        implicitHeight: 83
        height: implicitHeight
        color: Theme.colors.backGroundWhite

        Item {
            id: firstLine
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: devicePicture.left
            anchors.rightMargin: 10
            anchors.top: parent.top
            anchors.topMargin: 8
            height: 14

            Switch {
                id: connexionSwitch
                objectName: "connexionSwitch"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 14
                visible: root.currentDeviceAvailable
                // Read from the device itself, so that every state
                // announcement sets the switch back to the real state.
                checked: root.currentDevice !== null && root.currentDevice.state === Frlk.Frlk_DS_Open
                onClicked: {
                    if (!root.currentDeviceAvailable)
                        return
                    if (checked)
                        root.currentDevice.open()
                    else
                        root.currentDevice.close()
                }
                Binding {
                    target: connexionSwitch
                    property: "checkedBackgroundColor"
                    when: connexionSwitch.hasOwnProperty("checkedBackgroundColor")
                    value: Theme.colors.greenValid
                }
                Binding {
                    target: connexionSwitch
                    property: "checkedHoveredBackgroundColor"
                    when: connexionSwitch.hasOwnProperty("checkedHoveredBackgroundColor")
                    value: Theme.colors.greenValidHovered
                }

                GlobalToolTipArea {
                    toolTipManager: globalToolTipManager
                    toolTip: connexionSwitch.checked ? "Close device connection" : "Open device connection"
                }
            }

            Text {
                id: deviceName
                objectName: "deviceName"
                anchors.left: connexionSwitch.right
                anchors.leftMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, firstLine.width - connexionSwitch.width - 5 - connexionStatus.width - 5)
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font: Theme.fonts.titleBig
                color: Theme.colors.textBase
                visible: root.currentDeviceAvailable
                text: root.currentDevice !== null ? root.currentDevice.name : "NaN"
            }

            Image {
                id: connexionStatus
                objectName: "connexionStatus"
                anchors.left: deviceName.right
                anchors.leftMargin: 5
                anchors.verticalCenter: connexionSwitch.verticalCenter
                sourceSize.width: 6
                sourceSize.height: 10
                fillMode: Image.PreserveAspectFit
                visible: root.currentDeviceAvailable
                source: root.currentDevice !== null ? root.statusIcon(root.deviceState) : ""
            }
        }

        Text {
            id: deviceSource
            objectName: "deviceSource"
            x: 10
            y: 27
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            font: Theme.fonts.textSmall
            color: Theme.colors.textBase
            visible: root.currentDeviceAvailable
            text: root.currentDevice !== null ? root.currentDevice.source : "NaN"
        }

        Text {
            id: deviceSerialNumber
            objectName: "deviceSerialNumber"
            readonly property var serialNumberInterface: root.currentDevice !== null
                                                         && root.currentDevice.serialNumberInterface !== undefined
                                                         ? root.currentDevice.serialNumberInterface : null
            readonly property bool serialNumberAvailable: serialNumberInterface !== null
                                                          && serialNumberInterface.isAvailable === true
            x: 10
            y: 39
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            font: Theme.fonts.textSmall
            color: Theme.colors.textBase
            visible: root.currentDeviceAvailable
            // "SN NaN" where the device gives no serial number.
            text: (root.currentDevice !== null ? root.currentDevice.typeName : "NaN") + " - " + "SN "
                  + (serialNumberAvailable ? serialNumberInterface.serialNumber : "NaN")
        }

        Row {
            id: busStatusLayout
            objectName: "busStatusLayout"
            x: 10
            y: 54
            width: 130
            height: 20
            spacing: 5

            Repeater {
                model: root.daliUniverseModel
                delegate: Rectangle {
                    id: busDelegate
                    required property var model
                    objectName: "busBox_" + model.universeName
                    readonly property color dotColor: root.busColor(model.isAvailable, model.busStatus)
                    anchors.top: parent ? parent.top : undefined
                    anchors.bottom: parent ? parent.bottom : undefined
                    implicitWidth: 54
                    color: "transparent"
                    radius: 5
                    border.width: 1
                    border.color: Theme.colors.cardBorder

                    Rectangle {
                        width: 8
                        height: width
                        radius: width / 2
                        x: 7
                        anchors.verticalCenter: parent.verticalCenter
                        color: busDelegate.dotColor
                    }
                    Text {
                        x: 20
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        font: Theme.fonts.title
                        color: busDelegate.model.isAvailable ? Theme.colors.textBase : Theme.colors.cardBorder
                        text: busDelegate.model.universeName
                    }
                }
            }
        }

        Image {
            id: devicePicture
            objectName: "devicePicture"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 72
            height: implicitHeight
            sourceSize.width: currentDeviceView.width
            sourceSize.height: currentDeviceView.width
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignHCenter
            verticalAlignment: Image.AlignVCenter
            antialiasing: true
            visible: root.currentDeviceAvailable
            source: root.currentDevice !== null ? root.pictureSource(root.currentDevice.svgPath) : ""
        }

        Rectangle {
            id: noDeviceView
            objectName: "noDeviceView"
            anchors.fill: parent
            visible: !root.currentDeviceAvailable

            Text {
                anchors.centerIn: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Please select a device")
                font: Theme.fonts.textBig
                color: Theme.colors.textDisabled
            }
        }
    }
}
