import QtQuick
import QtQuick.Templates as T
import GearwickTheme

// The tool's check box: a small rounded box, filled and ticked while
// checked, and an optional one-line text. A form: bindings and states only.
// The text item's left padding already holds the box and the spacing, and
// the implicit width counts both once more: pages rely on that width.
T.CheckBox {
    id: checkBox

    property bool modified: false

    text: qsTr("Select option")
    font: Theme.fonts.controlText
    spacing: 5
    implicitHeight: topPadding + Math.max(indicatorRectangle.implicitHeight, checkBoxText.implicitHeight) + bottomPadding
    implicitWidth: leftPadding + indicatorRectangle.implicitWidth
                   + (text !== "" ? spacing + checkBoxText.implicitWidth : 0) + rightPadding

    indicator: Rectangle {
        id: indicatorRectangle
        implicitWidth: 12
        implicitHeight: 12
        x: checkBox.leftPadding
        anchors.verticalCenter: checkBox.verticalCenter
        radius: 2
        color: Theme.colors.backGroundWhite
        border.width: 1
        border.color: Theme.colors.widgetBorder

        Image {
            id: indicatorCheckMark
            anchors.centerIn: parent
            source: GearwickControls_Constants.imagePath + "CheckBoxIcon.svg"
            sourceSize.width: 6
            sourceSize.height: 4
            fillMode: Image.PreserveAspectFit
            visible: checkBox.checked
        }
    }

    contentItem: Text {
        id: checkBoxText
        text: checkBox.text
        font: checkBox.font
        color: Theme.colors.textBase
        verticalAlignment: Text.AlignVCenter
        leftPadding: indicatorRectangle.width + checkBox.spacing
        visible: text !== ""
    }

    states: [
        State {
            name: "OFF Hovered"
            when: !checkBox.checked && checkBox.hovered && !checkBox.modified && checkBox.enabled
            PropertyChanges {
                target: indicatorRectangle
                color: Theme.colors.backGroundGrey
                border.color: Theme.colors.widgetBackBaseHover
            }
            PropertyChanges {
                target: checkBoxText
                color: Theme.colors.widgetBackBaseHover
            }
        },
        State {
            name: "ON"
            when: checkBox.checked && !checkBox.hovered && !checkBox.modified && checkBox.enabled
            PropertyChanges {
                target: indicatorRectangle
                color: Theme.colors.widgetBorder
            }
        },
        State {
            name: "ON Hovered"
            when: checkBox.checked && checkBox.hovered && !checkBox.modified && checkBox.enabled
            extend: "ON"
            PropertyChanges {
                target: indicatorRectangle
                color: Theme.colors.widgetBorderHover
                border.color: Theme.colors.widgetBorderHover
            }
            PropertyChanges {
                target: checkBoxText
                color: Theme.colors.widgetBorderHover
            }
        },
        State {
            name: "Modified OFF"
            when: !checkBox.checked && !checkBox.hovered && checkBox.modified && checkBox.enabled
            PropertyChanges {
                target: indicatorRectangle
                border.color: Theme.colors.widgetBlue
            }
            PropertyChanges {
                target: checkBoxText
                color: Theme.colors.widgetBlue
            }
        },
        State {
            name: "Modified ON"
            when: checkBox.checked && !checkBox.hovered && checkBox.modified && checkBox.enabled
            PropertyChanges {
                target: indicatorRectangle
                color: Theme.colors.widgetBlue
                border.color: Theme.colors.widgetBlue
            }
            PropertyChanges {
                target: checkBoxText
                color: Theme.colors.widgetBlue
            }
        },
        State {
            name: "Modified OFF Hovered"
            when: !checkBox.checked && checkBox.hovered && checkBox.modified && checkBox.enabled
            extend: "Modified OFF"
            PropertyChanges {
                target: indicatorRectangle
                color: Theme.colors.backGroundGrey
            }
        },
        State {
            name: "Modified ON Hovered"
            when: checkBox.checked && checkBox.hovered && checkBox.modified && checkBox.enabled
            PropertyChanges {
                target: indicatorRectangle
                color: Theme.colors.widgetBlueHover
                border.color: Theme.colors.widgetBlueHover
            }
            PropertyChanges {
                target: checkBoxText
                color: Theme.colors.widgetBlueHover
            }
        },
        State {
            name: "Disabled OFF"
            when: !checkBox.checked && !checkBox.enabled
            PropertyChanges {
                target: indicatorRectangle
                color: Theme.colors.backGroundGrey
            }
        },
        State {
            name: "Disabled ON"
            when: checkBox.checked && !checkBox.enabled
            extend: "ON"
            PropertyChanges {
                target: indicatorCheckMark
                opacity: 0.5
            }
        }
    ]
}
