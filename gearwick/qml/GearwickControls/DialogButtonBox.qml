import QtQuick
import QtQuick.Templates as T
import GearwickTheme

// The row of a dialog's standard buttons: the style's buttons, each at least
// 60 wide, held against the right padding on a strip of the card colour. A
// lone button makes the box ask for twice its width.
T.DialogButtonBox {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            (control.count === 1 ? implicitContentWidth * 2 : implicitContentWidth)
                            + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    contentWidth: buttonList.contentWidth

    spacing: 10
    padding: 20
    alignment: Qt.AlignRight

    delegate: Button {
        implicitWidth: Math.max(implicitContentWidth + leftPadding + rightPadding, 60)
    }

    contentItem: ListView {
        id: buttonList
        implicitWidth: contentWidth
        model: control.contentModel
        spacing: control.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
    }

    // Placed by itself, one pixel inside the box whatever its size.
    background: Rectangle {
        implicitHeight: 40
        x: 1
        y: 1
        width: control.width - 2
        height: control.height - 2
        color: Theme.colors.cardBackground
    }
}
