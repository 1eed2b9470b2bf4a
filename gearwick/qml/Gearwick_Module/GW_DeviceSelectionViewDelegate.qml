import QtQuick
import QtQuick.Controls
import GearwickTheme
import GearwickComponents

// One found device in the device list: its name, how it is connected, its
// type and serial number, and the button that makes it the current device.
// Under the pointer the texts unfold to their whole length.
Rectangle {
    id: root

    required property string name
    required property string typeName
    required property string pathUid
    required property string source
    required property var model
    // The device's serial-number interface, when its row offers one.
    readonly property var serialNumberInterface: model.serialNumberInterface !== undefined
                                                 ? model.serialNumberInterface : null

    readonly property bool isCurrentDevice: typeof deviceManager !== "undefined" && deviceManager !== null
                                            && deviceManager.currentDevice !== null
                                            && deviceManager.currentDevice.pathUid === pathUid
    readonly property bool hovered: mainMouseArea.containsMouse || selectionButton.hovered
    readonly property var listView: ListView.view
    property int topPadding: 10
    property int bottomPadding: 10
    property int leftPadding: 15
    property int buttonLeftPadding: 15
    property int buttonRightPadding: 15

    objectName: "deviceRow_" + pathUid
    width: listView ? listView.contentItem.width : 0
    height: descriptionColumn.height + topPadding + bottomPadding
    color: Theme.colors.cardBackground
    radius: 10
    border.width: 0

    component UnfoldingText: Text {
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        textFormat: Text.PlainText
        clip: true
        wrapMode: root.hovered ? Text.Wrap : Text.NoWrap
        elide: root.hovered ? Text.ElideNone : Text.ElideRight
        height: implicitHeight
        Behavior on height {
            NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
        }
    }

    MouseArea {
        id: mainMouseArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        preventStealing: true
        propagateComposedEvents: true
        onClicked: mouse => mouse.accepted = false
        onDoubleClicked: mouse => mouse.accepted = false
        onPressAndHold: mouse => mouse.accepted = false
    }

    Column {
        id: descriptionColumn
        anchors.top: parent.top
        anchors.topMargin: root.topPadding
        anchors.left: parent.left
        anchors.leftMargin: root.leftPadding
        anchors.right: selectionButton.left
        anchors.rightMargin: root.buttonLeftPadding
        spacing: 0

        Item {
            width: descriptionColumn.width
            height: deviceName.height

            UnfoldingText {
                id: deviceName
                objectName: "deviceRowName"
                anchors.left: parent.left
                anchors.right: deviceStatus.left
                anchors.rightMargin: 5
                text: root.name
                font: Theme.fonts.titleBig
                color: Theme.colors.textBase
            }
            Image {
                id: deviceStatus
                anchors.right: parent.right
                anchors.verticalCenter: deviceName.verticalCenter
            }
        }
        Item { width: 1; height: 4 }
        UnfoldingText {
            id: deviceSource
            width: descriptionColumn.width
            text: root.source
            font: Theme.fonts.textSmall
            color: Theme.colors.textBase
        }
        Item { width: 1; height: 1 }
        UnfoldingText {
            id: deviceSerialNumber
            objectName: "deviceRowSerial"
            readonly property bool serialNumberAvailable: root.serialNumberInterface !== null
                                                          && root.serialNumberInterface.isAvailable === true
            width: descriptionColumn.width
            // "NaN" in place of "SN" and the number where the device gives none.
            text: root.typeName + " - " + (serialNumberAvailable ? "SN " + root.serialNumberInterface.serialNumber
                                                                 : "NaN")
            font: Theme.fonts.textSmall
            color: Theme.colors.textBase
        }
    }

    Button {
        id: selectionButton
        objectName: "selectButton"
        anchors.right: parent.right
        anchors.rightMargin: root.buttonRightPadding
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.isCurrentDevice
        text: root.isCurrentDevice ? qsTr("Selected") : qsTr("Select")
        // The style's Regular variation, only where the button has one.
        Binding {
            target: selectionButton
            property: "variation"
            when: selectionButton.hasOwnProperty("variation")
            value: 1
        }
        onClicked: deviceManager.setCurrentDevicePathUid(root.pathUid)

        GlobalToolTipArea {
            toolTipManager: globalToolTipManager
            toolTip: "Select this device"
        }
    }
}
