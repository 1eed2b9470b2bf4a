import QtQuick
import GearwickTheme

IconButton {
    framing: IconButton.Framing.ButtonBackground
    iconSource: GearwickComponents_Constants.imagePath + "Send_Icon.svg"
    iconSource_hovered: GearwickComponents_Constants.imagePath + "Send_Icon-ColorInverted.svg"
    iconSource_higlighted: GearwickComponents_Constants.imagePath + "Send_Icon-ColorInverted.svg"
    iconSource_higlightedHovered: GearwickComponents_Constants.imagePath + "Send_Icon-ColorInverted.svg"
    iconSize: Qt.size(12, 12)
    iconPosition: Qt.point(4, 4)
    backgroundColor_hovered: Theme.colors.widgetBlue
    highlighted: false
}
