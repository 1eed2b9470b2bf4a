import QtQuick

// Put inside any item that explains itself in the main window's help line:
// it reports its text to the tool-tip manager while the pointer is over it
// and hands every press, click, move and wheel turn on to the items below.
MouseArea {
    id: root

    property string toolTip: ""
    property var toolTipManager
    property bool clearOnExit: true
    readonly property string object_UID: generateUniqueId()

    function generateUniqueId() {
        return "UID_" + Math.random().toString(36)
    }

    anchors.fill: parent
    hoverEnabled: true
    preventStealing: true
    propagateComposedEvents: true

    onClicked: mouse => mouse.accepted = false
    onPressed: mouse => mouse.accepted = false
    onDoubleClicked: mouse => mouse.accepted = false
    onPositionChanged: mouse => mouse.accepted = false
    onPressAndHold: mouse => mouse.accepted = false
    onReleased: mouse => mouse.accepted = false
    onWheel: wheel => wheel.accepted = false

    onEntered: {
        if (toolTipManager)
            toolTipManager.addToolTip(object_UID, toolTip)
    }
    onExited: {
        if (toolTipManager && clearOnExit)
            toolTipManager.removeToolTip(object_UID)
    }
    // An area that goes away takes its text with it, or the help line would
    // keep showing the text of an item that is no longer there.
    Component.onDestruction: {
        if (toolTipManager)
            toolTipManager.removeToolTip(object_UID)
    }
}
