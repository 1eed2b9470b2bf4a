import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import GearwickTheme

// The tool's dialog: a modal rounded card centred on the window, at least
// half as wide as the window and never wider than the window less a margin,
// with the title in a bold header and the standard buttons in the style's
// button box. It closes by itself on Escape only. Return and the keypad's
// Enter accept it only while the box holds an enabled button that accepts
// (Ok, Open, Save, Yes and the like); otherwise the key goes on unhandled,
// so a dialog with only Cancel or Close is never reported accepted.
T.Dialog {
    id: control

    property int backgroundRadius: 10

    implicitWidth: {
        const overlayWidth = T.Overlay.overlay ? T.Overlay.overlay.width : 0
        const wanted = Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                implicitContentWidth + leftPadding + rightPadding,
                                implicitHeaderWidth,
                                implicitFooterWidth,
                                overlayWidth / 2)
        // The buttons stay inside a narrow window.
        return overlayWidth > 0 ? Math.min(wanted, Math.max(0, overlayWidth - 20)) : wanted
    }
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    anchors.centerIn: T.Overlay.overlay
    modal: true
    closePolicy: T.Popup.CloseOnEscape
    leftPadding: 20
    rightPadding: 20

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0.9; to: 1.0; easing.type: Easing.OutQuint; duration: 220 }
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; easing.type: Easing.OutCubic; duration: 150 }
    }

    // The same Out curves as on entry.
    exit: Transition {
        NumberAnimation { property: "scale"; from: 1.0; to: 0.9; easing.type: Easing.OutQuint; duration: 220 }
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; easing.type: Easing.OutCubic; duration: 150 }
    }

    // The box takes the focus inside the dialog unless an item of the
    // content asked for it (an input field): the content comes after the
    // box, so the box asks only once the dialog is about to show.
    onAboutToShow: {
        if (control.footer === buttonBox && !buttonBox.holdsFocus(control.contentItem))
            buttonBox.focus = true
    }

    // The focus can still reach the dialog and stop there: a list of the
    // content keeps a focused current row inside its own scope, which the
    // test above counts as asked for, and a pop-up that closes as this one
    // opens (the help menu) hands the focus back to the dialog itself.
    // Then the box takes it, so that Return is not lost.
    onActiveFocusChanged: {
        if (activeFocus && control.footer === buttonBox && buttonBox.visible && control.contentItem
                && control.contentItem.Window.activeFocusItem === control.contentItem.parent)
            buttonBox.forceActiveFocus()
    }

    background: Rectangle {
        radius: control.backgroundRadius
        color: Theme.colors.cardBackground
    }

    // Titles come from devices and messages: shown as written.
    header: Basic.Label {
        text: control.title
        textFormat: Text.PlainText
        visible: control.title !== ""
        elide: Text.ElideRight
        // Qt 6.4 lays an eliding text out again the first time its implicit
        // width is read; read here first, the dialog's width binding does not
        // see that as a loop.
        readonly property real naturalWidth: implicitWidth
        leftPadding: control.leftPadding
        rightPadding: control.rightPadding
        topPadding: 25
        bottomPadding: 25
        font: Theme.fonts.titleBig
        color: Theme.colors.textBase
        background: Rectangle {
            radius: control.backgroundRadius
            color: "transparent"
            clip: true
        }
    }

    footer: DialogButtonBox {
        id: buttonBox

        // Whether a button of the box accepts the dialog and can be pressed.
        function holdsEnabledAcceptButton() {
            for (let i = 0; i < count; ++i) {
                const button = itemAt(i)
                if (!button || !button.enabled || !button.visible)
                    continue
                const role = button.DialogButtonBox.buttonRole
                if (role === DialogButtonBox.AcceptRole || role === DialogButtonBox.YesRole)
                    return true
            }
            return false
        }

        // Whether an item of a tree asked for the focus.
        function holdsFocus(item) {
            if (!item)
                return false
            if (item.focus)
                return true
            for (let i = 0; i < item.children.length; ++i) {
                if (holdsFocus(item.children[i]))
                    return true
            }
            return false
        }

        function acceptByKey(event) {
            if (holdsEnabledAcceptButton())
                buttonBox.accepted()
            else
                event.accepted = false
        }

        leftPadding: control.leftPadding
        rightPadding: control.rightPadding
        visible: count > 0
        Keys.onReturnPressed: event => buttonBox.acceptByKey(event)
        Keys.onEnterPressed: event => buttonBox.acceptByKey(event)
    }

    T.Overlay.modal: PopupDimmer { strength: 0.5 }
    T.Overlay.modeless: PopupDimmer { strength: 0.2 }
}
