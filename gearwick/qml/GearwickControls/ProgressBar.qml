import QtQuick
import QtQuick.Templates as T
import GearwickTheme

// The tool's progress bar: a grey pill-shaped track 10 high with a blue bar
// cut from a pill as long as the track, so the bar's start keeps its round
// end at every value. Each change of the value glides there in 400 ms. An
// indeterminate bar looks like a determinate one: no busy animation.
T.ProgressBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    opacity: enabled ? 1 : 0.5

    Behavior on value {
        NumberAnimation {
            duration: 400
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.77, 0, 0.175, 1, 1, 1]
        }
    }

    contentItem: Item {
        id: barArea
        implicitWidth: 200
        implicitHeight: 10
        // A right-to-left layout grows the bar from the right end.
        scale: control.mirrored ? -1 : 1

        Rectangle {
            id: clipWindow
            width: control.position * barArea.width
            height: barArea.height
            color: "transparent"
            border.width: 0
            clip: true

            Rectangle {
                width: control.width
                anchors.left: clipWindow.left
                anchors.top: clipWindow.top
                anchors.bottom: clipWindow.bottom
                radius: height / 2
                color: Theme.colors.widgetBlue
            }
        }
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 10
        y: (control.height - height) / 2
        height: implicitHeight
        color: Theme.colors.progressBarBackGround
        radius: height / 2
        border.width: 0
    }
}
