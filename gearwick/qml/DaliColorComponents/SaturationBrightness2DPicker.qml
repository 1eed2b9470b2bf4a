import QtQuick

// A square on which the user picks saturation (left to right) and brightness
// (bottom to top) of a colour whose hue is given from outside.
Item {
    id: root

    property real hueRatio: 0.0
    property real xRatio: 0.0
    property real yRatio: 0.0
    property color pickerBorderColor: "#DFDFDF"
    property color pickerPreviewColor: Qt.hsva(pHue, xRatio, showBrightness ? yRatio : 1.0, 1.0)
    property point pickedPoint: Qt.point(width * xRatio, height * (1.0 - yRatio))
    property bool showBrightness: true

    // The colour functions take hues from 0 to 1 only; an achromatic colour
    // hands in a negative hue.
    readonly property real pHue: Math.max(0.0, Math.min(1.0, hueRatio))

    signal xRatioModified()
    signal yRatioModified()
    signal cursorPositionModified()

    onCursorPositionModified: {
        xRatioModified()
        yRatioModified()
    }

    Rectangle {
        id: saturationBackground
        x: 0
        y: root.height
        width: root.height
        height: root.width
        rotation: -90
        transformOrigin: Item.TopLeft
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#FFFFFF" }
            GradientStop { position: 1.0; color: Qt.hsva(root.pHue, 1.0, 1.0, 1.0) }
        }
    }

    Rectangle {
        id: brightnessBackground
        x: 0
        y: 0
        width: root.width
        height: root.height
        visible: root.showBrightness
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#00000000" }
            GradientStop { position: 1.0; color: "#FF000000" }
        }
    }

    Rectangle {
        id: pickerCursor
        objectName: "pickerCursor"
        width: 20
        height: 20
        radius: 10
        x: root.pickedPoint.x - 10
        y: root.pickedPoint.y - 10
        color: root.pickerBorderColor

        Rectangle {
            x: 2
            y: 2
            width: 16
            height: 16
            radius: 8
            color: root.pickerPreviewColor
        }
    }

    MouseArea {
        x: 0
        y: 0
        width: root.width
        height: root.height
        acceptedButtons: Qt.LeftButton
        hoverEnabled: false
        propagateComposedEvents: false
        preventStealing: true

        function handleMouse(mouse) {
            if (!(mouse.buttons & Qt.LeftButton))
                return
            root.xRatio = width > 0 ? Math.max(0, Math.min(mouse.x, width)) / width : 0
            root.yRatio = height > 0 ? 1.0 - Math.max(0, Math.min(mouse.y, height)) / height : 0
            mouse.accepted = true
            root.cursorPositionModified()
        }

        onPressed: (mouse) => handleMouse(mouse)
        onPositionChanged: (mouse) => handleMouse(mouse)
    }
}
