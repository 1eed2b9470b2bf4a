import QtQuick
import GearwickTheme

// The page of the "no colour" choice: nothing to edit.
Item {
    Text {
        anchors.centerIn: parent
        text: "No color change"
        font: Theme.fonts.text
        color: Theme.colors.textBase
    }
}
