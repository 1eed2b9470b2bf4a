import QtQuick
import QtQuick.Templates as T
import GearwickTheme

// The tool's slider: a thin groove with a small round handle; the part of the
// groove from the minimum end to the handle is filled blue. The handle dot
// lights up while the pointer is over the control, the fill only while it is
// over the handle or the groove. The two mouse areas only watch the pointer:
// every press goes on to the template.
T.Slider {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitHandleHeight + topPadding + bottomPadding)

    padding: 6
    opacity: enabled ? 1 : 0.5

    handle: Item {
        id: sliderHandle

        readonly property bool hovered: handleMouseArea.containsMouse

        x: control.leftPadding + (control.horizontal
                                  ? control.visualPosition * (control.availableWidth - width)
                                  : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal
                                 ? (control.availableHeight - height) / 2
                                 : control.visualPosition * (control.availableHeight - height))
        implicitWidth: 14
        implicitHeight: implicitWidth
        clip: true

        Rectangle {
            x: sliderHandle.width / 2 - width / 2
            y: sliderHandle.height / 2 - height / 2
            width: control.pressed ? sliderHandle.width * 0.8 : sliderHandle.width
            height: width
            radius: width / 2
            color: control.hovered && control.enabled ? Theme.colors.widgetBlueHover : Theme.colors.widgetBlue
            border.width: 1
            border.color: Theme.colors.buttonBorder

            Behavior on width {
                PropertyAnimation {
                    duration: 50
                    easing.type: Easing.InOutQuad
                }
            }
        }

        MouseArea {
            id: handleMouseArea
            anchors.fill: sliderHandle
            hoverEnabled: true
            propagateComposedEvents: true
            onPressed: mouse => mouse.accepted = false
            onClicked: mouse => mouse.accepted = false
        }
    }

    background: Rectangle {
        id: backgroundRectangle

        readonly property int thickness: 3
        readonly property int implicitLenght: 200
        readonly property bool hovered: backgroundMouseArea.containsMouse

        x: control.leftPadding + (control.horizontal ? 0 : (control.availableWidth - width) / 2)
        y: control.topPadding + (control.horizontal ? (control.availableHeight - height) / 2 : 0)
        implicitWidth: control.horizontal ? implicitLenght : thickness
        implicitHeight: control.horizontal ? thickness : implicitLenght
        width: control.horizontal ? control.availableWidth : implicitWidth
        height: control.horizontal ? implicitHeight : control.availableHeight
        radius: height / 2
        color: control.palette.midlight
        // A mirrored horizontal slider fills from the right end.
        scale: control.horizontal && control.mirrored ? -1 : 1

        Rectangle {
            y: control.horizontal ? 0 : control.visualPosition * backgroundRectangle.height
            width: control.horizontal ? control.position * backgroundRectangle.width : backgroundRectangle.thickness
            height: control.horizontal ? backgroundRectangle.thickness : control.position * backgroundRectangle.height
            radius: height / 2
            color: (sliderHandle.hovered || backgroundRectangle.hovered) && control.enabled
                   ? Theme.colors.widgetBlueHover : Theme.colors.widgetBlue
        }

        MouseArea {
            id: backgroundMouseArea
            anchors.fill: backgroundRectangle
            hoverEnabled: true
            propagateComposedEvents: true
            onPressed: mouse => mouse.accepted = false
            onClicked: mouse => mouse.accepted = false
        }
    }
}
