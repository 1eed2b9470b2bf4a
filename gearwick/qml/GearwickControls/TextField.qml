import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import GearwickTheme

// The tool's single-line text entry: a flat white box with a thin grey
// border. It has no hover, focus or disabled look of its own: a disabled
// field looks exactly like an enabled one and only stops taking input.
T.TextField {
    id: control

    property bool contentModified: false

    implicitWidth: {
        const box = implicitBackgroundWidth + leftInset + rightInset
        if (box !== 0 && !isNaN(box))
            return box
        return Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    }
    implicitHeight: implicitBackgroundHeight + topInset + bottomInset

    leftPadding: 5
    rightPadding: 5
    placeholderText: qsTr("Enter text here...")
    color: contentModified ? Theme.colors.widgetBlue : Theme.colors.textDisabled
    font: Theme.fonts.controlText
    selectionColor: control.palette.highlight
    selectedTextColor: control.palette.highlightedText
    placeholderTextColor: Theme.colors.textTabUnselected
    verticalAlignment: TextInput.AlignVCenter

    PlaceholderText {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: control.length === 0 && control.preeditText === ""
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
        renderType: control.renderType
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 18
        border.width: 1
        border.color: Theme.colors.widgetBorder
        color: Theme.colors.backGroundWhite
        radius: 2
    }
}
