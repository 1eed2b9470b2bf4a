import QtQuick
import Qt5Compat.GraphicalEffects

// The shadow under a row being dragged, cast by a copy of the row's
// rectangle (never by the rectangle that holds the effect: that would draw
// itself). Shown while `shown`, fading in and out over 50 ms.
Item {
    id: root

    property bool shown: false
    property color fillColor: "white"
    property real borderWidth: 0
    property real radius: 0

    anchors.fill: parent
    enabled: shown
    opacity: shown ? 0.5 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: 50
        }
    }

    DropShadow {
        anchors.fill: shadowSourceItem
        source: shadowSourceItem
        transparentBorder: true
        radius: 10
        samples: 21
        color: "black"
        horizontalOffset: 0
        verticalOffset: 0
    }

    Rectangle {
        id: shadowSourceItem
        objectName: "shadowSourceItem"
        anchors.fill: parent
        color: root.fillColor
        border.width: root.borderWidth
        radius: root.radius
    }
}
