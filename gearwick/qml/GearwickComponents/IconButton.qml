import QtQuick
import GearwickTheme

// The small push button of the pages: an icon, optionally followed by a
// label, on a rounded background. Mouse only; it never toggles; a press
// takes the keyboard focus from whatever held it. Objects
// declared inside it become children of its mouse area, so a tool-tip area
// placed there is hovered with the button and keeps working while the
// button is disabled.
Item {
    id: root

    enum Framing {
        NoBackground,
        ButtonBackground
    }

    property int framing: IconButton.Framing.ButtonBackground
    property string iconSource: ""
    property string iconSource_hovered: iconSource
    property string iconSource_higlighted: iconSource
    property string iconSource_higlightedHovered: iconSource
    property string text: ""
    property size iconSize: Qt.size(0.6 * implicitHeight, 0.6 * implicitHeight)
    property point iconPosition: Qt.point(height / 2 - iconSize.width / 2, height / 2 - iconSize.height / 2)
    property bool highlighted: false
    // The button's own switch: it stops hover and clicks and dims the icon
    // and label, but leaves the items declared inside the button enabled.
    property bool enabled: true
    property color backgroundColor: Theme.colors.widgetBackBase
    property color backgroundColor_highlighted: Theme.colors.widgetBlue
    property color backgroundColor_hovered: Theme.colors.widgetBackBaseHover
    property color backgroundColor_highlightedHovered: Theme.colors.widgetBlueHover
    property int spacing: 7
    readonly property bool hovered: mouseArea.containsMouse
    readonly property bool pressed: mouseArea.pressed
    default property alias content: mouseArea.data

    signal clicked()

    implicitHeight: 20
    implicitWidth: text === "" ? implicitHeight
                               : icon.x + icon.width + spacing + label.implicitWidth + spacing

    scale: pressed ? 0.95 : 1
    Behavior on scale {
        NumberAnimation {
            duration: 50
            easing.type: Easing.InOutQuad
        }
    }

    Rectangle {
        id: background
        objectName: "background"
        anchors.fill: parent
        radius: 4
        border.width: 0
        color: root.framing === IconButton.Framing.NoBackground ? "transparent"
             : root.highlighted ? (root.hovered ? root.backgroundColor_highlightedHovered : root.backgroundColor_highlighted)
             : (root.hovered ? root.backgroundColor_hovered : root.backgroundColor)
    }

    Image {
        id: icon
        objectName: "icon"
        x: root.iconPosition.x + (root.text !== "" ? root.spacing : 0)
        y: root.iconPosition.y
        source: root.highlighted ? (root.hovered ? root.iconSource_higlightedHovered : root.iconSource_higlighted)
              : (root.hovered ? root.iconSource_hovered : root.iconSource)
        // Rendered once at the size shown, not scaled at draw time.
        sourceSize.width: Math.floor(root.iconSize.width)
        sourceSize.height: Math.floor(root.iconSize.height)
        fillMode: Image.PreserveAspectFit
        mipmap: true
        antialiasing: true
        opacity: root.enabled ? 1 : 0.5
    }

    Text {
        id: label
        objectName: "label"
        x: icon.x + icon.width + root.spacing
        y: root.height / 2 - height / 2
        visible: root.text !== ""
        text: root.text
        wrapMode: Text.NoWrap
        font: Theme.fonts.controlText
        color: root.highlighted || root.hovered ? Theme.colors.textInvert : Theme.colors.textBase
        opacity: root.enabled ? 1 : 0.5
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        // Not disabled as an item, which would disable its children too.
        acceptedButtons: root.enabled ? Qt.LeftButton : Qt.NoButton
        hoverEnabled: root.enabled
        // A press takes the keys, as a push button's does: a field still
        // being edited ends its edit and commits what it shows before the
        // click acts on it.
        onPressed: root.forceActiveFocus(Qt.MouseFocusReason)
        onClicked: root.clicked()
    }
}
