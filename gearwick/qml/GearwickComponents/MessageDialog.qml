import QtQuick
import QtQuick.Controls
import GearwickTheme

// Shows a message: an error, an information or a question answered with OK
// or Cancel, as its user sets standardButtons.
Dialog {
    id: root

    property string text: ""
    // The messages carry device, process and library texts: they are shown
    // as written unless the user asks for rich or styled text.
    property var textFormat: Text.PlainText

    // Only web addresses are handed to the system; any other scheme (file,
    // a program's own) is ignored.
    function openLink(link) {
        if (!/^https?:\/\//i.test(link))
            return false
        Qt.openUrlExternally(link)
        return true
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape

    contentItem: Text {
        id: messageText
        objectName: "messageText"
        text: root.text
        textFormat: root.textFormat
        wrapMode: Text.NoWrap
        font: Theme.fonts.text
        color: Theme.colors.textBase
        linkColor: Theme.colors.textLinkColor
        onLinkActivated: link => root.openLink(link)

        HoverHandler {
            enabled: messageText.hoveredLink !== ""
            cursorShape: Qt.PointingHandCursor
        }
    }
}
