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
