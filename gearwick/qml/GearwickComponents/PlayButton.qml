import QtQuick

IconButton {
    framing: IconButton.Framing.NoBackground
    iconSource: GearwickComponents_Constants.imagePath + "Play_Icon.svg"
    iconSource_hovered: GearwickComponents_Constants.imagePath + "Play_Icon-Darker.svg"
    iconSource_higlighted: GearwickComponents_Constants.imagePath + "Play_Icon-ColorInverted.svg"
    iconSource_higlightedHovered: GearwickComponents_Constants.imagePath + "Play_Icon-ColorInverted.svg"
    iconSize: Qt.size(14, 14)
    highlighted: false
}
