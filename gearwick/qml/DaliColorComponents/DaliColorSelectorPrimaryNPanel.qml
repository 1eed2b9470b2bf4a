pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import GearwickTheme

// Edits the levels of up to six primaries, one row a primary; rows at or above
// the target's channel count take no input.
Item {
    id: root

    required property var backend
    // The highest level a row offers. A level preset stores one byte a
    // primary, where 255 means "no change", so its pages lower this to 254.
    property int channelTo: 65534
    readonly property int channelFrom: 0
    readonly property int channelSpinBoxWidth: 64
    readonly property int channelNameWidth: 100

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Repeater {
            id: rows
            model: 6

            delegate: SliderAndSpinBoxChannel {
                id: row
                required property int index
                objectName: "channel" + index + "Row"
                Layout.fillWidth: true
                enabled: root.backend.channelCount > index
                from: root.channelFrom
                to: root.channelTo
                channelSpinBoxWidth: root.channelSpinBoxWidth
                channelNameWidth: root.channelNameWidth
                channelName: "Primary channel " + index
                value: root.backend.getChannel(index)
                onValueChanged: root.backend.setChannel(index, value)

                Connections {
                    target: root.backend
                    function onColorChanged() {
                        row.value = root.backend.getChannel(row.index)
                    }
                }
            }
        }

        Text {
            Layout.fillWidth: true
            text: "Color preview is not supported for Primary-N mode"
            font: Theme.fonts.hexadecimalLabel
            color: Theme.colors.textDisabled
        }
    }
}
