pragma Singleton
import QtQuick

// The folder of the style's icon images. A control appends an image's file
// name to it with nothing in between; a design tool that cannot read the
// program's resources points this one value at the module's Images folder.
QtObject {
    readonly property string imagePath: "qrc:/qt/qml/GearwickControls/Images/"
}
