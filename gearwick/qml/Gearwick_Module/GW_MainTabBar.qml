import QtQuick
import QtQuick.Controls
import GearwickTheme

// The strip of page tabs across the top of the main window, one 100-wide
// tab per row of the model, and a white band from the last tab to the right
// edge on which the window places its tool buttons.
Rectangle {
    id: root

    required property var model
    readonly property alias currentIndex: subTabBar.currentIndex

    function setCurrentIndex(index) {
        subTabBar.setCurrentIndex(index)
    }

    color: Theme.colors.backGroundGrey
    border.width: 0
    implicitHeight: subTabBar.implicitHeight

    TabBar {
        id: subTabBar
        objectName: "subTabBar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1000
        background: Rectangle { color: "transparent" }

        Repeater {
            model: root.model
            delegate: TabButton {
                required property int index
                required property string name
                required property bool pageEnabled
                objectName: "tab_" + name
                width: 100
                // The style's paddings of 10 leave a 100-wide tab 80 for its
                // name, half a pixel short of "Commissioning" in the theme's
                // font: they give up what a name needs and no more, so every
                // name reads whole, centred, and the tabs keep their places.
                leftPadding: Math.max(0, Math.min(10, Math.floor((width - implicitContentWidth) / 2)))
                rightPadding: leftPadding
                text: name
                enabled: pageEnabled
                checked: index === subTabBar.currentIndex
            }
        }

        Component.onCompleted: setCurrentIndex(0)
    }

    Rectangle {
        id: toolBarArea
        objectName: "toolBarArea"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        x: subTabBar.x + Math.min(subTabBar.contentWidth, subTabBar.width)
        width: root.width - x
        color: Theme.colors.backGroundWhite
    }

    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        x: toolBarArea.x
        width: subTabBar.spacing
        color: root.color
    }
}
