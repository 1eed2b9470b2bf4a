import QtQuick
import QtQuick.Controls
import GearwickTheme
import "MiscFunctions.js" as MiscFunctions

// A labelled row with an integer spin box (0 to 255 unless the page changes
// the range), the value in hexadecimal and, on request, a test button. Pages
// ignore value changes while spinBox.isCompleted is false: those come from
// building the row, not from the user.
LabeledControl {
    id: root

    property bool showHexadecimal: true
    property alias spinBox: encapsulatedSpinBox
    property bool showTestButton: false

    signal testButtonClicked()

    Row {
        spacing: 7

        SpinBox {
            id: encapsulatedSpinBox
            objectName: "encapsulatedSpinBox"

            property bool isCompleted: false

            anchors.verticalCenter: parent.verticalCenter
            from: 0
            to: 255
            Component.onCompleted: isCompleted = true
        }
        Text {
            id: hexadecimal
            objectName: "hexadecimal"
            anchors.verticalCenter: parent.verticalCenter
            width: 25
            visible: root.showHexadecimal
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: MiscFunctions.hexadecimalString(encapsulatedSpinBox.from, encapsulatedSpinBox.to,
                                                  encapsulatedSpinBox.value)
            font: Theme.fonts.hexadecimalLabel
            color: Theme.colors.textDisabled
        }
        PlayInstantButton {
            id: playButton
            objectName: "playButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showTestButton
            onClicked: root.testButtonClicked()
        }
    }
}
