import QtQuick
import GearwickTheme

// The application log: a white "Console" header over a dark list of the
// console's lines, newest at the bottom. Each new line brings the list back
// to its end.
Rectangle {
    id: root
    color: "transparent"
    border.width: 0

    Rectangle {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 25
        color: Theme.colors.backGroundWhite
        border.width: 0

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Console")
            font: Theme.fonts.controlText
            color: Theme.colors.textBase
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: appConsole
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: "#252525"
        border.width: 0
        clip: true

        ListView {
            id: consoleListView
            objectName: "consoleView"
            anchors.fill: parent
            anchors.margins: 10
            spacing: 4
            boundsMovement: Flickable.StopAtBounds
            model: (typeof ConsoleManager !== "undefined" && ConsoleManager) ? ConsoleManager.logModel : 0

            delegate: Text {
                required property string line
                width: Math.min(implicitWidth, ListView.view.width)
                text: line
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.fonts.consoleLog
                color: Theme.colors.consoleText
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignTop
            }

            Timer {
                id: followTimer
                interval: 0
                onTriggered: consoleListView.follow()
            }

            function follow() {
                positionViewAtEnd()
                currentIndex = count - 1
            }

            Connections {
                target: (typeof ConsoleManager !== "undefined" && ConsoleManager) ? ConsoleManager : null
                enabled: target !== null
                // A burst of lines moves the list once, after the last.
                function onLogsChanged() { followTimer.restart() }
            }
        }
    }
}
