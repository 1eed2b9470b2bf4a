pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import DaliColorComponents
import GearwickTheme

// Edits an RGBWAF colour on two tabs: hue, saturation and brightness with a
// square, a hue bar, a hexadecimal code and spin boxes; or channel by channel
// with a check box a channel that says whether it is used.
Item {
    id: root

    required property var backend
    property bool isDaliColorPicker: false

    // One channel: a check box (checked while the channel is used) and its
    // level on a slider with a spin box.
    component ChannelRowControl: RowLayout {
        id: row

        property bool channelIgnored: false
        property int channelValue: 0
        required property string channelName

        signal valueModified()

        onChannelIgnoredChanged: ignoredCheckBox.checked = !channelIgnored
        onChannelValueChanged: valueControls.value = channelValue

        CheckBox {
            id: ignoredCheckBox
            objectName: "ignoredCheckBox"
            text: ""
            Layout.fillWidth: false
            onCheckedChanged: row.channelIgnored = !checked
            Component.onCompleted: checked = !row.channelIgnored
        }

        SliderAndSpinBoxChannel {
            id: valueControls
            objectName: "valueControls"
            Layout.fillWidth: true
            from: 0
            to: 254
            channelName: row.channelName
            channelNameWidth: 20
            enabled: row.enabled && !row.channelIgnored
            // The controls show at most 254; the level itself is kept, so a
            // stored 255 stays 255 until the user picks another number.
            Component.onCompleted: value = row.channelValue
            onValueModified: {
                if (!row.channelIgnored)
                    row.channelValue = value
                row.valueModified()
            }
        }
    }

    ListModel {
        id: pagesModel
    }

    Component.onCompleted: {
        pagesModel.append({ name: "RGB picker" })
        pagesModel.append({ name: "Channel edit" })
    }

    TabBar {
        id: tabBar
        objectName: "tabBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        currentIndex: 0
        background: Rectangle {
            color: Theme.colors.backGroundGrey
        }

        Repeater {
            model: pagesModel

            delegate: TabButton {
                required property int index
                required property string name
                width: 100
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                text: name
                checked: tabBar.currentIndex === index
            }
        }
    }

    StackLayout {
        id: pagesLayout
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        currentIndex: tabBar.currentIndex

        Item {
            id: rgbPickerPage

            RowLayout {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: textFooter.top
                anchors.margins: 7
                spacing: 10

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    SaturationBrightness2DPicker {
                        id: saturationAndBrightnessPicker
                        objectName: "saturationAndBrightnessPicker"
                        anchors.fill: parent
                        pickerBorderColor: Theme.colors.widgetBackBase
                        showBrightness: !root.isDaliColorPicker

                        onCursorPositionModified: {
                            root.backend.rgbHsvSaturation = xRatio * 255.0
                            root.backend.rgbHsvBrightness = showBrightness ? yRatio * 255.0 : 255.0
                        }

                        function pRead() {
                            if (hueRatio !== root.backend.rgbHue / 359.0)
                                hueRatio = root.backend.rgbHue / 359.0
                            if (xRatio !== root.backend.rgbHsvSaturation / 255.0)
                                xRatio = root.backend.rgbHsvSaturation / 255.0
                            if (!root.isDaliColorPicker && yRatio !== root.backend.rgbHsvBrightness / 255.0)
                                yRatio = root.backend.rgbHsvBrightness / 255.0
                        }

                        Component.onCompleted: pRead()
                        Connections {
                            target: root.backend
                            function onColorChanged() {
                                saturationAndBrightnessPicker.pRead()
                            }
                        }
                    }
                }

                Item {
                    Layout.preferredWidth: 50
                    Layout.fillHeight: true

                    LinearGradiantColorSelector {
                        id: hueSlider
                        objectName: "hueSlider"
                        readonly property int minHue: 0
                        readonly property int maxHue: 359

                        function ratioToHue(ratio) {
                            return valueAtRatio(minHue, maxHue, ratio)
                        }
                        function hueToRatio(hue) {
                            if (hue > maxHue)
                                return 1.0
                            if (hue < minHue)
                                return 0.0
                            return (hue - minHue) / (maxHue - minHue)
                        }
                        function pRead() {
                            const hue = root.backend.rgbHue
                            if (ratioToHue(handleRatio) === hue)
                                return
                            handleRatio = hueToRatio(hue)
                            handlePreviewColor = Qt.hsla(Math.max(0, hue) / 360.0, 1.0, 0.5, 1.0)
                        }

                        anchors.fill: parent
                        leftPadding: 0
                        rightPadding: 0
                        topPadding: 0
                        bottomPadding: 0
                        orientation: Qt.Vertical
                        backgroundSvgGradientPathUri: "resources/images/RGB_hue_verticalGradient.svg"
                        handleColor: Theme.colors.widgetBackBase
                        specialValuesList: ListModel {
                            ListElement { ratio: 0.0; text: "0°" }
                            ListElement { ratio: 1.0; text: "360°" }
                        }
                        specialValuesLabelsFont: Theme.fonts.textSmall
                        specialValuesLabelsColor: Theme.colors.textInfo
                        wheelRatioStep: 1.0 / (maxHue - minHue)

                        onHandleMoved: root.backend.rgbHue = ratioToHue(handleRatio)
                        Component.onCompleted: handleRatio = hueToRatio(root.backend.rgbHue)
                        Connections {
                            target: root.backend
                            function onColorChanged() {
                                hueSlider.pRead()
                            }
                        }
                    }
                }

                Item {
                    Layout.fillHeight: true
                    Layout.minimumWidth: controlsColumn.implicitWidth
                    implicitWidth: controlsColumn.implicitWidth

                    Column {
                        id: controlsColumn
                        property int spinBoxesLabelsBestWidth: 0
                        anchors.top: parent.top
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 10

                        TextField {
                            id: htmlCode
                            objectName: "htmlCode"
                            implicitWidth: 70
                            anchors.left: parent.left
                            anchors.right: parent.right
                            // Text that names no colour keeps the colour; the
                            // field then shows the colour's code again.
                            onAccepted: {
                                let parsed = null
                                try {
                                    parsed = Qt.color(text)
                                } catch (error) {
                                    parsed = null
                                }
                                if (parsed === null || !parsed.valid) {
                                    text = root.backend.rgbHtmlCode
                                    return
                                }
                                if (Qt.colorEqual(parsed, root.backend.rgbHtmlCode)) {
                                    text = root.backend.rgbHtmlCode
                                    return
                                }
                                root.backend.rgbHtmlCode = text
                            }
                            Component.onCompleted: text = root.backend.rgbHtmlCode
                            Connections {
                                target: root.backend
                                function onColorChanged() {
                                    htmlCode.text = root.backend.rgbHtmlCode
                                }
                            }
                        }

                        Column {
                            spacing: 7
                            Repeater {
                                model: [
                                    { label: "H", top: 359, property: "rgbHue" },
                                    { label: "S", top: 255, property: "rgbHsvSaturation" },
                                    { label: "V", top: 255, property: "rgbHsvBrightness" }
                                ]
                                delegate: spinBoxRow
                            }
                        }

                        Column {
                            spacing: 7
                            Repeater {
                                model: [
                                    { label: "R", top: 255, property: "red", setter: "setRgbRed" },
                                    { label: "G", top: 255, property: "green", setter: "setRgbGreen" },
                                    { label: "B", top: 255, property: "blue", setter: "setRgbBlue" }
                                ]
                                delegate: spinBoxRow
                            }
                        }
                    }
                }
            }

            Text {
                id: textFooter
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                wrapMode: Text.Wrap
                text: "In DALI, RGB color values are encoded in [0-254] range. So '255' will apply '254'."
                font: Theme.fonts.hexadecimalLabel
                color: Theme.colors.textDisabled
            }
        }

        Item {
            id: channelEditPage

            ColumnLayout {
                anchors.fill: parent
                spacing: 10

                Repeater {
                    model: [
                        { name: "R", level: "red", flag: "redIgnored" },
                        { name: "G", level: "green", flag: "greenIgnored" },
                        { name: "B", level: "blue", flag: "blueIgnored" },
                        { name: "W", level: "white", flag: "whiteIgnored" },
                        { name: "A", level: "amber", flag: "amberIgnored" },
                        { name: "F", level: "freeColor", flag: "freeColorIgnored" }
                    ]

                    delegate: ChannelRowControl {
                        id: channelRow
                        required property int index
                        required property var modelData
                        objectName: modelData.level + "Row"
                        Layout.fillWidth: true
                        channelName: modelData.name
                        enabled: root.backend.channelCount >= index + 1

                        function pRead() {
                            channelValue = root.backend[modelData.level]
                            channelIgnored = root.backend[modelData.flag]
                        }

                        onValueModified: {
                            if (root.backend[modelData.level] !== channelValue)
                                root.backend[modelData.level] = channelValue
                        }
                        onChannelIgnoredChanged: root.backend[modelData.flag] = channelIgnored
                        Component.onCompleted: pRead()
                        Connections {
                            target: root.backend
                            function onColorChanged() {
                                channelRow.pRead()
                            }
                        }
                    }
                }

                Text {
                    Layout.fillWidth: true
                    text: "FreeColor and Ignored channels are ignored in preview"
                    font: Theme.fonts.hexadecimalLabel
                    color: Theme.colors.textDisabled
                }
            }
        }
    }

    // One spin box with its label; in DALI-picker mode the brightness is held
    // at full and cannot be edited.
    Component {
        id: spinBoxRow

        Row {
            id: spinRow
            required property var modelData
            readonly property bool heldBrightness: root.isDaliColorPicker && modelData.property === "rgbHsvBrightness"
            spacing: 7

            function pShown() {
                return Math.max(0, Math.min(root.backend[modelData.property], modelData.top))
            }
            function pRead() {
                if (!heldBrightness)
                    spin.value = root.backend[modelData.property]
            }

            SpinBox {
                id: spin
                objectName: spinRow.modelData.label + "SpinBox"
                from: 0
                to: spinRow.modelData.top
                editable: true
                enabled: !spinRow.heldBrightness
                // The end of an edit reports the shown number again: only a
                // number that differs from the colour's is written.
                onValueModified: {
                    if (value === spinRow.pShown())
                        return
                    if (spinRow.modelData.setter)
                        root.backend[spinRow.modelData.setter](value)
                    else
                        root.backend[spinRow.modelData.property] = value
                }
                Component.onCompleted: {
                    if (spinRow.heldBrightness) {
                        value = 255
                        root.backend.rgbHsvBrightness = 255
                    } else {
                        spinRow.pRead()
                    }
                }
                Connections {
                    target: root.backend
                    function onColorChanged() {
                        spinRow.pRead()
                    }
                }
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: controlsColumn.spinBoxesLabelsBestWidth
                text: spinRow.modelData.label
                font: Theme.fonts.text
                color: Theme.colors.textBase
                Component.onCompleted: controlsColumn.spinBoxesLabelsBestWidth
                                       = Math.max(controlsColumn.spinBoxesLabelsBestWidth, implicitWidth)
            }
        }
    }
}
