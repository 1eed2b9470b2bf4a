import QtQuick
import GearwickTheme

// A labelled row showing one read-only value and, on request, a test button.
LabeledControl {
    id: root

    property string contentText: "Si si je te jure"
    property bool showTestButton: false

    signal testButtonClicked()

    Row {
        spacing: 7

        Text {
            id: contentLabel
            objectName: "contentLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.contentText
            font: Theme.fonts.text
            color: Theme.colors.textInfo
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
