import QtQuick
import QtQuick.Templates as T
import GearwickTheme

// A tab of the tool's tab bars: a flat white face with a centred caption,
// blue on the selected tab and grey on the others; the face turns grey under
// the pointer. A form: bindings and states only.
T.TabButton {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 36
    text: "Tab"
    layer.enabled: false
    leftPadding: 10
    rightPadding: 10
    font: Theme.fonts.controlText
    spacing: 6

    background: Rectangle {
        id: background
        implicitWidth: 80
        implicitHeight: 36
        color: Theme.colors.backGroundWhite
        border.width: 0
    }

    contentItem: Text {
        id: tabText
        text: control.text
        font: control.font
        color: Theme.colors.widgetBlue
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    states: [
        State {
            name: "Checked Hovered"
            when: control.checked && control.hovered && control.enabled
            PropertyChanges {
                target: background
                color: Theme.colors.backGroundGrey
            }
        },
        State {
            name: "Unchecked Hovered"
            when: !control.checked && control.hovered && control.enabled
            PropertyChanges {
                target: background
                color: Theme.colors.backGroundGrey
            }
            PropertyChanges {
                target: tabText
                color: Theme.colors.textBase
            }
        },
        State {
            name: "Unselected"
            when: !control.checked && !control.hovered && control.enabled
            PropertyChanges {
                target: tabText
                color: Theme.colors.textTabUnselected
            }
        },
        State {
            name: "Disabled Selected"
            when: control.checked && !control.enabled
            PropertyChanges {
                target: tabText
                opacity: 0.5
            }
        },
        State {
            name: "Disabled Unselected"
            when: !control.checked && !control.enabled
            PropertyChanges {
                target: tabText
                color: Theme.colors.textTabUnselected
                opacity: 0.5
            }
        }
    ]
}
