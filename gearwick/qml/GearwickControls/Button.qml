import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import GearwickTheme

// The tool's push button: grey with a white hairline border, dark while
// hovered, blue when highlighted, shrinking slightly while pressed. The
// variation picks one of three heights and fonts.
T.Button {
    id: control

    enum ButtonVariations {
        Giant,
        Regular,
        Small
    }

    property int variation: Button.ButtonVariations.Regular

    // The background's implicit size does not count.
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: variation === Button.ButtonVariations.Giant ? 24
                  : variation === Button.ButtonVariations.Regular ? 20
                  : variation === Button.ButtonVariations.Small ? 16 : 0

    padding: 6
    horizontalPadding: padding + 2
    spacing: 6
    hoverEnabled: true
    icon.color: Theme.colors.textBase
    scale: pressed ? 0.95 : 1
    // Any other variation yields no value: the font is reset to the
    // inherited one.
    font: variation === Button.ButtonVariations.Giant ? Theme.fonts.controlTextGiant
        : variation === Button.ButtonVariations.Regular ? Theme.fonts.controlText
        : variation === Button.ButtonVariations.Small ? Theme.fonts.controlTextSmall : undefined

    Behavior on scale {
        PropertyAnimation {
            duration: 50
            easing.type: Easing.InOutQuad
        }
    }

    contentItem: IconLabel {
        id: iconLabel
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.icon.color
    }

    background: Rectangle {
        id: backRectangle
        radius: 4
        color: Theme.colors.widgetBackBase
        border.width: 1
        border.color: Theme.colors.buttonBorder
    }

    states: [
        State {
            name: "Hovered"
            when: !control.highlighted && control.hovered && control.enabled
            PropertyChanges {
                target: control
                icon.color: Theme.colors.textInvert
            }
            PropertyChanges {
                target: backRectangle
                color: Theme.colors.widgetBackBaseHover
            }
        },
        State {
            name: "Primary"
            when: control.highlighted && !control.hovered && control.enabled
            PropertyChanges {
                target: control
                icon.color: Theme.colors.textInvert
            }
            PropertyChanges {
                target: backRectangle
                color: Theme.colors.widgetBlue
            }
        },
        State {
            name: "Primary Hovered"
            when: control.highlighted && control.hovered && control.enabled
            PropertyChanges {
                target: control
                icon.color: Theme.colors.textInvert
            }
            PropertyChanges {
                target: backRectangle
                color: Theme.colors.widgetBlueHover
            }
        },
        State {
            name: "disabled"
            when: !control.highlighted && !control.enabled
            PropertyChanges {
                target: iconLabel
                opacity: 0.5
            }
        },
        State {
            name: "disabled highlighted"
            when: control.highlighted && !control.enabled
            extend: "Primary"
            PropertyChanges {
                target: iconLabel
                opacity: 0.5
            }
        }
    ]
}
