import QtQuick
import GearwickTheme

// The white panel of the pages. Its content places itself in the inner
// frame, with its top at 0 and a height of its own: the card is as tall as
// its content plus the two vertical margins.
Rectangle {
    id: card

    readonly property int verticalMargins: 20
    readonly property int horizontalMargins: 25
    default property alias frame: innerFrame.data

    implicitWidth: 620
    implicitHeight: verticalMargins + innerFrame.childrenRect.height + verticalMargins
    color: Theme.colors.cardBackground
    radius: 10
    border.width: 0
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: innerFrame
        color: "transparent"
        anchors.fill: parent
        anchors.leftMargin: card.horizontalMargins
        anchors.rightMargin: card.horizontalMargins
        anchors.topMargin: card.verticalMargins
        anchors.bottomMargin: card.verticalMargins
    }
}
