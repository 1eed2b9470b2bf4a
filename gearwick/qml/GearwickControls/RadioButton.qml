import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import GearwickTheme

// One choice of an exclusive set: a small ring whose dot grows in when the
// button is checked, and a label. The modified mark colours the dot and the
// label blue.
T.RadioButton {
    id: control

    property bool contentModified: false

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 6
    spacing: 5
    opacity: enabled ? 1 : 0.5

    indicator: Rectangle {
        implicitWidth: 12
        implicitHeight: 12
        x: control.text !== ""
           ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
           : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: width / 2
        color: control.down ? Theme.colors.widgetBackBase : "transparent"
        border.width: 1
        // Hover colours only while hovered, unchecked and enabled.
        border.color: control.hovered && !control.checked && control.enabled
                      ? Theme.colors.widgetBorderHover : Theme.colors.widgetBorder

        Rectangle {
            anchors.centerIn: parent
            width: control.checked ? 8 : 0
            height: width
            radius: width / 2
            color: control.contentModified ? Theme.colors.widgetBlue : Theme.colors.widgetBorderHover
            visible: width > 0

            Behavior on width {
                NumberAnimation {
                    duration: 100
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.645, 0.045, 0.355, 1, 1, 1]
                }
            }
        }
    }

    contentItem: CheckLabel {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: Theme.fonts.controlText
        readonly property bool hoverLook: control.hovered && !control.checked && control.enabled
        color: control.contentModified
               ? (hoverLook ? Theme.colors.widgetBlueHover : Theme.colors.widgetBlue)
               : (hoverLook ? Theme.colors.widgetBorderHover : Theme.colors.textBase)
    }
}
