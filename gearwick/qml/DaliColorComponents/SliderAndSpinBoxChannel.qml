import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme

// One integer level edited with a slider and a spin box that always show the
// same whole number, and the level's name at the right end of the row.
Item {
    id: root

    property int from: 0
    property int to: 255
    property int value: 0
    property string channelName
    property int channelSpinBoxWidth: -1
    property int channelNameWidth: -1

    signal valueModified()

    implicitHeight: mainLayout.implicitHeight

    function pShownLevel() {
        return Math.max(Math.min(root.from, root.to), Math.min(root.value, Math.max(root.from, root.to)))
    }

    onValueChanged: {
        spinBox.value = root.value
        slider.value = root.value
    }
    Component.onCompleted: valueChanged()

    RowLayout {
        id: mainLayout
        anchors.fill: parent
        spacing: 10

        Slider {
            id: slider
            objectName: "slider"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            from: root.from
            to: root.to
            onMoved: {
                root.value = Math.trunc(slider.value)
                root.valueModified()
            }
        }

        SpinBox {
            id: spinBox
            objectName: "spinBox"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: root.channelSpinBoxWidth === -1 ? implicitWidth : root.channelSpinBoxWidth
            from: root.from
            to: root.to
            editable: true
            onValueModified: {
                // Leaving the field reports the shown number again; a level
                // beyond the range that the field can only show clamped is
                // kept until the user really picks another number.
                if (spinBox.value !== root.pShownLevel())
                    root.value = spinBox.value
                root.valueModified()
            }
        }

        Text {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: root.channelNameWidth === -1 ? implicitWidth : root.channelNameWidth
            text: root.channelName
            font: Theme.fonts.text
            color: Theme.colors.textBase
        }
    }
}
