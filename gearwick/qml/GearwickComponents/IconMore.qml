import QtQuick
import GearwickTheme

// The pill that tells how many more items a row has no room for: "..." or
// "+N".
Rectangle {
    id: root

    property int moreCount: 0
    property font font: Theme.fonts.text

    implicitHeight: 20
    implicitWidth: height / 3 + moreText.width + height / 3
    color: Theme.colors.widgetBackBase
    radius: height / 2

    Text {
        id: moreText
        objectName: "moreText"
        x: root.height / 3
        anchors.verticalCenter: parent.verticalCenter
        text: root.moreCount === 0 ? "..." : "+" + root.moreCount
        font: root.font
        color: Theme.colors.textBase
    }
}
