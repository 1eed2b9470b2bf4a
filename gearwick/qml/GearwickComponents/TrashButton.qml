import QtQuick

IconButton {
    framing: IconButton.Framing.NoBackground
    iconSource: GearwickComponents_Constants.imagePath + "Trash_Icon.svg"
    iconSource_hovered: GearwickComponents_Constants.imagePath
                        + (framing === IconButton.Framing.NoBackground ? "Trash_Icon-Darker.svg" : "Trash_Icon-ColorInverted.svg")
    iconSource_higlighted: ""
    iconSource_higlightedHovered: ""
    iconSize: Qt.size(14, 14)
    highlighted: false
}
