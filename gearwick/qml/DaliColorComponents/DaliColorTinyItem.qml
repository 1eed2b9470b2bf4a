import QtQuick
import QtQuick.Window
import DaliColorComponents
import GearwickTheme

// A small field that shows a stored DALI colour and edits it in a selector
// window of its own.
Item {
    id: root

    property bool editable: true
    readonly property alias defaultColor: defaultColorItem
    property var daliColor: defaultColor
    readonly property bool daliColorAvailable: daliColor !== undefined && daliColor !== null
    property color backgroundColor: Theme.colors.cardBackground
    property color borderColor: Theme.colors.cardBorder
    property font textFont: Theme.fonts.controlTextSmall
    property color textColor: Theme.colors.textBase
    property int contentHeight: height - topPadding - bottomPadding
    property int rowSpacing: 3
    property int topPadding: 2
    property int bottomPadding: 2
    property int leftPadding: 3
    property int rightPadding: 3
    property string colorParameterName: ""
    // The highest primary level that the selector offers; a page whose colour
    // is stored one byte a primary lowers it.
    property alias primaryNChannelTo: colorPicker.primaryNChannelTo

    signal daliColorModified()

    function updatePickerColorCapabilities(daliColorCapabilities) {
        colorPicker.backend.setDaliColorCapabilities(daliColorCapabilities)
    }

    clip: true
    implicitHeight: topPadding + Math.max(textFont.pixelSize, 16) + bottomPadding
    implicitWidth: leftPadding + contentRow.implicitWidth + rightPadding

    DaliColorMask {
        id: defaultColorItem
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: root.backgroundColor
        border.width: 1
        border.color: root.borderColor
        radius: 3
    }

    Item {
        id: contentItem
        x: root.leftPadding
        y: root.topPadding
        height: root.contentHeight
        width: contentRow.implicitWidth
        clip: true

        Row {
            id: contentRow
            x: 0
            height: parent.height
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.rowSpacing

            Item {
                id: colorModeIcon
                objectName: "colorModeIcon"
                width: contentRow.height
                height: contentRow.height
                visible: root.daliColorAvailable
            }

            Item {
                id: colorRender
                objectName: "colorRender"
                width: contentRow.height
                height: contentRow.height
                visible: root.daliColorAvailable && root.daliColor.renderAvailable

                Rectangle {
                    anchors.fill: parent
                    color: root.daliColorAvailable && root.daliColor.renderAvailable ? root.daliColor.render : "transparent"
                }
            }

            Item {
                id: colorValueTextItem
                height: contentRow.height
                width: colorValueText.implicitWidth

                Text {
                    id: colorValueText
                    objectName: "colorValueText"
                    x: 0
                    y: 0
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    font: root.textFont
                    color: root.textColor
                    text: root.daliColorAvailable ? root.daliColor.textualValue : "Invalid"
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.enabled && root.editable
        onClicked: {
            if (colorPickerWindow.active)
                return
            colorPicker.backend.setInitialColor(root.daliColorAvailable ? root.daliColor : null)
            colorPickerWindow.show()
        }
    }

    Window {
        id: colorPickerWindow
        objectName: "colorPickerWindow"
        minimumWidth: 480
        minimumHeight: 360
        width: minimumWidth
        height: minimumHeight
        flags: Qt.Dialog
        modality: Qt.WindowModal
        title: "Color selector" + (root.colorParameterName !== "" ? " (" + root.colorParameterName + ")" : "")
        color: Theme.colors.backGroundWhite

        DaliColorSelectorMainView {
            id: colorPicker
            objectName: "colorPicker"
            anchors.fill: parent
        }

        Connections {
            target: colorPicker.backend
            function onAccepted() {
                root.daliColor = colorPicker.backend.cloneNewColor()
                colorPickerWindow.close()
                root.daliColorModified()
            }
            function onCanceled() {
                colorPickerWindow.close()
            }
        }
    }
}
