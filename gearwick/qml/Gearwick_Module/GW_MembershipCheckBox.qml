import QtQuick
import QtQuick.Controls

// One membership of a gear in a group, as a row of a membership list: it
// shows the choice the user prepares (isIn_ui), writes every change back and
// is marked while that choice is not yet on the bus (isIn).
CheckBox {
    id: box

    required property var model
    required property bool isIn
    required property bool isIn_ui
    readonly property bool valueModified: box.isIn_ui !== box.isIn

    function showModified() {
        if (box.hasOwnProperty("modified"))
            box["modified"] = box.valueModified
    }

    Component.onCompleted: {
        box.checked = box.isIn_ui
        box.showModified()
    }
    onCheckedChanged: {
        // A delegate that the view is letting go has no row any more.
        if (box.model === null || box.model === undefined)
            return
        if (box.model.isIn_ui !== box.checked)
            box.model.isIn_ui = box.checked
    }
    onIsIn_uiChanged: box.checked = box.isIn_ui
    onValueModifiedChanged: box.showModified()
}
