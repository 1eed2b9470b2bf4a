import QtQuick

IconButton {
    framing: IconButton.Framing.ButtonBackground
    iconSource: GearwickComponents_Constants.imagePath + "Restore_Icon.svg"
    iconSource_hovered: GearwickComponents_Constants.imagePath + "Restore_Icon-ColorInverted.svg"
    iconSource_higlighted: iconSource
    iconSource_higlightedHovered: iconSource
    iconSize: Qt.size(12, 12)
    iconPosition: Qt.point(4, 4)
    highlighted: false
}
