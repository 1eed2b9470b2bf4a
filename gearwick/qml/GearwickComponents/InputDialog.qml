import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme

// Asks the operator for one line of text, masked for a password. What is
// typed goes only to enteredText, for the dialog's user to read in its
// accepted handler; the dialog neither logs nor keeps it: a masked entry is
// cleared once the accepted handlers have run, and whenever the dialog
// closes.
Dialog {
    id: root

    property string text: ""
    property string inputTitle: ""
    property bool isPasswordInput: false
    property alias enteredText: textInput.text
    property alias inputMethodHints: textInput.inputMethodHints

    function clearMaskedEntry() {
        if (isPasswordInput)
            textInput.clear()
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape
    standardButtons: Dialog.Ok | Dialog.Cancel

    // The user's handlers of accepted run after this one and still read the
    // entry: it is cleared once they are done.
    onAccepted: clearAfterAccepted.restart()
    onClosed: clearMaskedEntry()

    Timer {
        id: clearAfterAccepted
        interval: 0
        onTriggered: root.clearMaskedEntry()
    }

    contentItem: RowLayout {
        id: body
        spacing: 40
        Keys.onReturnPressed: root.accept()
        Keys.onEnterPressed: root.accept()

        Text {
            id: message
            objectName: "message"
            visible: root.text !== ""
            text: root.text
            wrapMode: Text.WordWrap
            font: Theme.fonts.text
            color: Theme.colors.textBase
            Layout.fillWidth: true
            Layout.minimumHeight: body.implicitHeight
            Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        }
        Column {
            id: inputColumn
            objectName: "inputColumn"
            spacing: 4
            Layout.fillWidth: true
            Layout.minimumWidth: 100
            Layout.minimumHeight: body.implicitHeight
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter

            Text {
                id: caption
                objectName: "caption"
                visible: root.inputTitle !== ""
                text: root.inputTitle
                wrapMode: Text.NoWrap
                font: Theme.fonts.text
                color: Theme.colors.textBase
            }
            Rectangle {
                id: fieldFrame
                width: inputColumn.width
                implicitHeight: textInput.implicitHeight
                color: Theme.colors.cardBackground
                border.width: 1
                border.color: Theme.colors.cardBorder
                radius: 4

                TextInput {
                    id: textInput
                    objectName: "textInput"
                    anchors.fill: parent
                    padding: 4
                    focus: true
                    clip: true
                    font: Theme.fonts.text
                    color: Theme.colors.textBase
                    selectByMouse: true
                    mouseSelectionMode: TextInput.SelectCharacters
                    selectionColor: Theme.colors.selectionBackground
                    selectedTextColor: Theme.colors.selectedText
                    echoMode: root.isPasswordInput ? TextInput.Password : TextInput.Normal
                    inputMethodHints: root.isPasswordInput
                                      ? Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
                                        | Qt.ImhNoPredictiveText
                                      : Qt.ImhNone
                    Keys.onReturnPressed: root.accept()
                    Keys.onEnterPressed: root.accept()
                }
            }
        }
    }
}
