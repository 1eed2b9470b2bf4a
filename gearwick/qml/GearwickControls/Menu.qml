import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import GearwickTheme

// The tool's pop-up menu: a white card with a light grey border and square
// corners that dims the window behind it. Every entry, the ones made for an
// Action or a sub-menu included, is the style's menu item.
T.Menu {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: 0
    overlap: 1
    modal: true

    delegate: MenuItem {}

    contentItem: ListView {
        id: menuListView
        implicitHeight: contentHeight
        anchors.fill: parent
        model: control.contentModel
        // Flickable only while the entries do not fit the menu.
        interactive: Window.window
                     ? menuListView.contentHeight + control.topPadding + control.bottomPadding > control.height
                     : false
        clip: true
        currentIndex: control.currentIndex

        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {}
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        color: Theme.colors.cardBackground
        border.width: 1
        border.color: Theme.colors.cardBorder
    }

    T.Overlay.modal: PopupDimmer { strength: 0.5 }
    T.Overlay.modeless: PopupDimmer { strength: 0.2 }
}
