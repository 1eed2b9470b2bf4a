pragma Singleton
import QtQml

// Where the components' images lie in the program's resources; users append
// a file name, as in imagePath + "Plus_Icon.svg".
QtObject {
    readonly property string imagePath: "qrc:/qt/qml/GearwickComponents/Images/"
}
