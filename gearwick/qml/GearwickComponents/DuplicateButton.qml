import QtQuick

IconButton {
    framing: IconButton.Framing.NoBackground
    iconSource: GearwickComponents_Constants.imagePath + "Duplicate_Icon.svg"
    iconSource_hovered: GearwickComponents_Constants.imagePath + "Duplicate_Icon-Darker.svg"
    iconSource_higlighted: ""
    iconSource_higlightedHovered: ""
    iconSize: Qt.size(14, 14)
    highlighted: false
}
