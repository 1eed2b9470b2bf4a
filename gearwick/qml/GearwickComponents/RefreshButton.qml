import QtQuick

IconButton {
    framing: IconButton.Framing.ButtonBackground
    iconSource: GearwickComponents_Constants.imagePath + "Refresh_Icon.svg"
    iconSource_hovered: GearwickComponents_Constants.imagePath + "Refresh_Icon-ColorInverted.svg"
    iconSource_higlighted: iconSource
    iconSource_higlightedHovered: iconSource
    iconSize: Qt.size(12, 14)
    iconPosition: Qt.point(4, 3)
    highlighted: false
}
