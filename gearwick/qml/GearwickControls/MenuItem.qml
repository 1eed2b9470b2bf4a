import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import GearwickTheme

// One entry of a menu: a row at least 30 high, dark grey while highlighted
// and blue while pressed, a small check box at its leading side when
// checkable and an arrow at its trailing side when it opens a sub-menu.
T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    padding: 6
    spacing: 6

    icon.width: 24
    icon.height: 24
    icon.color: control.highlighted ? Theme.colors.textInvert : Theme.colors.textBase
    font: Theme.fonts.text

    contentItem: IconLabel {
        readonly property real arrowPadding: control.subMenu && control.arrow ? control.arrow.width + control.spacing : 0
        readonly property real indicatorPadding: control.checkable && control.indicator
                                                 ? control.indicator.width + control.spacing : 0
        leftPadding: !control.mirrored ? indicatorPadding : arrowPadding
        rightPadding: !control.mirrored ? arrowPadding : indicatorPadding

        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        alignment: Qt.AlignLeft

        icon: control.icon
        text: control.text
        font: control.font
        color: control.icon.color
    }

    indicator: Rectangle {
        implicitWidth: 12
        implicitHeight: 12
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 2
        border.width: 1
        border.color: Theme.colors.widgetBorder
        color: control.checked ? Theme.colors.widgetBorder : Theme.colors.backGroundWhite
        visible: control.checkable

        Image {
            anchors.centerIn: parent
            source: GearwickControls_Constants.imagePath + "CheckBoxIcon.svg"
            sourceSize.width: 6
            sourceSize.height: 4
            fillMode: Image.PreserveAspectFit
            visible: control.checked
        }
    }

    arrow: ColorImage {
        x: control.mirrored ? control.leftPadding : control.width - width - control.rightPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        visible: !!control.subMenu
        mirror: control.mirrored
        source: control.subMenu ? GearwickControls_Constants.imagePath + "MenuItemArrow.svg" : ""
        sourceSize.width: 6
        sourceSize.height: 8
        color: control.icon.color
    }

    // Placed by itself, one pixel inside the item on every side.
    background: Rectangle {
        implicitWidth: 180
        implicitHeight: 30
        x: 1
        y: 1
        width: control.width - 2
        height: control.height - 2
        color: control.down ? Theme.colors.widgetBlue
             : control.highlighted ? Theme.colors.widgetBackBaseHover : "transparent"
    }
}
