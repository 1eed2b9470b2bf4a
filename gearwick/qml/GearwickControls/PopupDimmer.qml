import QtQuick
import GearwickTheme

// The page grey that a pop-up lays over the window behind it, `strength`
// of the way over what lies there. The pop-up template shows a dimmer by
// writing 1 to its opacity and hides it by writing 0, whatever the
// document declared, so the strength lies in the colour's alpha and the
// opacity only fades the dimmer in and out, over 150 ms.
Rectangle {
    property real strength: 0.5

    color: Qt.rgba(Theme.colors.backGroundGrey.r, Theme.colors.backGroundGrey.g, Theme.colors.backGroundGrey.b,
                   strength)
    Behavior on opacity { NumberAnimation { duration: 150 } }
}
