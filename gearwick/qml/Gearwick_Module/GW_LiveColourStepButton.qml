import QtQuick
import QtQuick.Controls
import GearwickComponents

// A colour step button of the colour change card: every button of one row
// takes the width of the widest, fixed when the buttons are made.
Button {
    id: root

    required property var widthRow
    property string toolTip: ""

    width: widthRow.maxButtonWidth
    Component.onCompleted: widthRow.maxButtonWidth = Math.max(widthRow.maxButtonWidth, Math.ceil(implicitWidth))

    GlobalToolTipArea {
        toolTip: root.toolTip
        toolTipManager: globalToolTipManager
    }
}
