import QtQuick
import QtQuick.Templates as T
import GearwickTheme

// The tool's on/off switch: a pill-shaped track and a round dot that springs,
// with an overshoot and a short damped wobble, to the right end when on and
// back to the left end when off. The switch draws no text. A form: bindings
// and states only. A disabled switch that is on keeps the lighter hovered
// colour of its track.
T.Switch {
    id: control

    property color uncheckedBackgroundColor: Theme.colors.switchBackgroundBase
    property color uncheckedHoveredBackgroundColor: Theme.colors.widgetBorder
    property color checkedBackgroundColor: Theme.colors.widgetBlue
    property color checkedHoveredBackgroundColor: Theme.colors.widgetBlueHover
    property color handleDotColor: Theme.colors.backGroundWhite
    readonly property real dotSizeRatio: 0.7

    implicitWidth: 20
    implicitHeight: 14
    leftPadding: 4
    checked: false

    background: Rectangle {
        id: backgroundItem
        implicitWidth: control.width
        implicitHeight: control.height
        radius: height / 2
        color: control.uncheckedBackgroundColor
    }

    indicator: Rectangle {
        id: switchHandle
        implicitWidth: control.height * control.dotSizeRatio
        implicitHeight: width
        x: control.height * (1 - control.dotSizeRatio) / 2
        y: control.height * (1 - control.dotSizeRatio) / 2
        radius: height / 2
        color: control.handleDotColor
        border.width: 0

        Behavior on x {
            PropertyAnimation {
                duration: 100
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.0388, 0.452, 0.032, 1.15, 0.0631, 1.22,
                                     0.112, 1.15, 0.147, 0.892, 0.193, 0.859,
                                     0.236, 0.905, 0.301, 1.08, 0.364, 1.04,
                                     0.45, 0.94, 0.636, 0.997, 0.682, 1.02,
                                     0.746, 1.04, 0.775, 0.99, 1, 1]
            }
        }
    }

    states: [
        State {
            name: "On"
            when: control.checked && !control.hovered && control.enabled
            PropertyChanges {
                target: backgroundItem
                color: control.checkedBackgroundColor
            }
            PropertyChanges {
                target: switchHandle
                x: switchHandle.parent.width - switchHandle.parent.height / 2 - switchHandle.width / 2
            }
        },
        State {
            name: "OffHovered"
            when: !control.checked && control.hovered && control.enabled
            PropertyChanges {
                target: backgroundItem
                color: control.uncheckedHoveredBackgroundColor
            }
        },
        State {
            name: "OnHovered"
            when: control.checked && control.hovered && control.enabled
            PropertyChanges {
                target: backgroundItem
                color: control.checkedHoveredBackgroundColor
            }
            PropertyChanges {
                target: switchHandle
                x: switchHandle.parent.width - switchHandle.parent.height / 2 - switchHandle.width / 2
            }
        },
        State {
            name: "OnDisabled"
            when: control.checked && !control.enabled
            extend: "OnHovered"
            PropertyChanges {
                target: switchHandle
                opacity: 0.5
            }
        },
        State {
            name: "OffDisabled"
            when: !control.checked && !control.enabled
            PropertyChanges {
                target: switchHandle
                opacity: 0.5
            }
        }
    ]
}
