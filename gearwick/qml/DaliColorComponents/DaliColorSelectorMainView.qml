pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import DaliColorComponents
import GearwickTheme

// The colour selector: a radio row of the colour modes that the target
// supports, one editing page a mode, a preview of the initial against the new
// colour, and Cancel and Ok.
Item {
    id: root

    readonly property alias backend: selectorBackend
    // The highest primary level that the primary-N page offers (see there).
    property alias primaryNChannelTo: primaryNPanel.channelTo

    function isDarkColor(background) {
        const c = Qt.darker(background, 1.0)
        const darkness = 1 - (0.299 * c.r + 0.587 * c.g + 0.114 * c.b)
        return c.a > 0 && darkness >= 0.3
    }

    function lightDark(background, lightColor, darkColor) {
        return isDarkColor(background) ? darkColor : lightColor
    }

    DaliColorSelectorMainBackend {
        id: selectorBackend
    }
    // The backend hands its colours and its mode list out as constant
    // objects, whose types the tooling of this Qt version cannot resolve;
    // they are read through an untyped reference.
    readonly property var pState: selectorBackend

    Item {
        id: content
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        anchors.bottomMargin: 10

        RowLayout {
            id: modeRow
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right

            ButtonGroup {
                id: modeGroup
                exclusive: true
            }

            Repeater {
                id: modeRepeater
                model: root.pState.colorModesList

                delegate: Item {
                    id: modeCell
                    required property int index
                    required property int mode
                    required property string modeString
                    required property bool isSupported
                    // Equal cells: Qt 6.4 has no uniform cell sizes.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    Layout.preferredHeight: childrenRect.height
                    implicitHeight: radio.implicitHeight

                    RadioButton {
                        id: radio
                        objectName: "modeRadio" + modeCell.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modeCell.modeString
                        ButtonGroup.group: modeGroup
                        enabled: modeCell.isSupported
                        onCheckedChanged: {
                            if (checked)
                                selectorBackend.setCurrentColorMode(modeCell.mode)
                        }
                    }
                }
            }
        }

        Item {
            id: editorArea
            anchors.top: modeRow.bottom
            anchors.topMargin: 10
            anchors.bottom: previewBar.top
            anchors.bottomMargin: 10
            anchors.left: parent.left
            anchors.right: parent.right

            StackLayout {
                id: panelsStack
                objectName: "panelsStack"
                anchors.fill: parent
                Component.onCompleted: currentIndex = -1

                DaliColorSelectorNoColorPanel {}
                DaliColorSelectorCctPanel {
                    backend: selectorBackend.cctColor
                }
                DaliColorSelectorRgbwafPanel {
                    backend: selectorBackend.rgbwafColor
                    isDaliColorPicker: true
                }
                DaliColorSelectorXyPanel {
                    backend: selectorBackend.xyColor
                }
                DaliColorSelectorPrimaryNPanel {
                    id: primaryNPanel
                    backend: selectorBackend.primaryNColor
                }
            }

            Connections {
                target: selectorBackend
                function onCurrentColorModeChanged() {
                    const mode = selectorBackend.currentColorMode
                    if (mode === DaliColor.CM_UNKNOWN || mode === DaliColor.CM_MASK) {
                        modeGroup.checkState = Qt.Unchecked
                        return
                    }
                    const index = root.pState.colorModesList.colorModeIndex(mode)
                    if (index >= 0 && index < modeGroup.buttons.length) {
                        modeGroup.buttons[index].checked = true
                        panelsStack.currentIndex = index
                    } else {
                        console.warn("cannot find color mode button at index : " + index)
                        modeGroup.checkState = Qt.Unchecked
                        panelsStack.currentIndex = -1
                    }
                }
            }
        }

        RowLayout {
            id: previewBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 30
            spacing: 10

            Text {
                Layout.fillWidth: false
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                text: "Preview"
                font: Theme.fonts.text
                color: Theme.colors.textBase
            }

            Rectangle {
                id: initialPreview
                objectName: "initialPreview"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                radius: 5
                clip: true
                color: !root.pState.initialColor ? "black"
                       : root.pState.initialColor.renderAvailable ? root.pState.initialColor.render : "grey"

                Text {
                    id: initialLabel
                    objectName: "initialLabel"
                    x: newPreview.x / 2 - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Initial"
                    font: Theme.fonts.controlText
                    color: root.lightDark(initialPreview.color, "black", "white")
                    Behavior on color {
                        ColorAnimation {
                            duration: 100
                        }
                    }
                }

                Rectangle {
                    id: newPreview
                    objectName: "newPreview"
                    height: parent.height
                    radius: 4
                    clip: true
                    readonly property real fullWidth: initialPreview.width
                    x: !root.pState.initialColor ? fullWidth : root.pState.newColor ? fullWidth / 3 : 0
                    width: !root.pState.initialColor ? 0 : root.pState.newColor ? fullWidth - fullWidth / 3 : fullWidth
                    color: !root.pState.newColor ? "black"
                           : root.pState.newColor.renderAvailable ? root.pState.newColor.render : "grey"

                    Text {
                        objectName: "newLabel"
                        anchors.centerIn: parent
                        text: "New"
                        font: Theme.fonts.controlText
                        color: root.lightDark(newPreview.color, "black", "white")
                        Behavior on color {
                            ColorAnimation {
                                duration: 100
                            }
                        }
                    }
                }
            }

            Row {
                Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                spacing: 5

                Button {
                    objectName: "cancelButton"
                    width: 80
                    text: qsTr("Cancel")
                    onClicked: selectorBackend.Cancel()
                }
                Button {
                    objectName: "okButton"
                    width: 80
                    text: qsTr("Ok")
                    // Without a chosen mode there is nothing to give back.
                    enabled: selectorBackend.currentColorMode !== DaliColor.CM_UNKNOWN
                    onClicked: selectorBackend.Accept()
                }
            }
        }
    }
}
