import QtQuick
import QtQuick.Layouts
import DaliColorComponents
import GearwickComponents
import GearwickTheme

// Edits a CIE 1931 chromaticity: a point picked on the chart or x and y typed
// with five decimals, each beside its 16-bit DALI value.
Item {
    id: root

    required property var backend

    ColumnLayout {
        anchors.fill: parent
        spacing: 7

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10

            Item {
                id: xyChartPickerPanel
                Layout.fillWidth: true
                Layout.fillHeight: true

                XyChartPicker {
                    id: xyChartPicker
                    objectName: "xyChartPicker"
                    anchors.fill: parent
                    xChartMin: 0.0
                    xChartMax: 0.8
                    yChartMin: 0.0
                    yChartMax: 0.9
                    xChartMinItemXRatio: 0.14507
                    xChartMaxItemXRatio: 0.92745
                    yChartMinItemYRatio: 0.90725
                    yChartMaxItemYRatio: 0.02972
                    backgroundChartPathUri: "resources/images/CIE1931xy_blank.svg"
                    pickerBorderColor: Theme.colors.widgetBackBase
                    pickerPreviewEnabled: true

                    onPickerChartXChanged: root.backend.xDouble = pickerChartX
                    onPickerChartYChanged: root.backend.yDouble = pickerChartY
                    Component.onCompleted: {
                        pickerChartX = root.backend.xDouble
                        pickerChartY = root.backend.yDouble
                        pickerPreviewColor = root.backend.render
                    }

                    // The colour keeps the chart's own pick as picked, so
                    // the cursor's disc follows every change, that one too.
                    Connections {
                        target: root.backend
                        function onXDoubleChanged() {
                            if (xyChartPicker.pickerChartX !== root.backend.xDouble)
                                xyChartPicker.pickerChartX = root.backend.xDouble
                            xyChartPicker.pickerPreviewColor = root.backend.render
                        }
                        function onYDoubleChanged() {
                            if (xyChartPicker.pickerChartY !== root.backend.yDouble)
                                xyChartPicker.pickerChartY = root.backend.yDouble
                            xyChartPicker.pickerPreviewColor = root.backend.render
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
                    anchors.top: parent.top
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10

                    Column {
                        spacing: 7

                        Row {
                            spacing: 7
                            Text {
                                width: 56
                                text: "DALI value"
                                font: Theme.fonts.text
                                color: Theme.colors.textBase
                            }
                            Text {
                                width: 64
                                text: "Real value"
                                font: Theme.fonts.text
                                color: Theme.colors.textBase
                            }
                        }

                        Row {
                            spacing: 7
                            Text {
                                objectName: "xBinaryText"
                                width: 56
                                anchors.verticalCenter: parent.verticalCenter
                                text: String(root.backend.xBinary)
                                font: Theme.fonts.hexadecimalLabel
                                color: Theme.colors.textDisabled
                            }
                            DecimalSpinBox {
                                id: xSpinBox
                                objectName: "xSpinBox"
                                decimals: 5
                                implicitWidth: 64
                                from: fromDecimal(root.backend.xMin)
                                to: fromDecimal(root.backend.xMax)
                                editable: true
                                // Only a number the user changed goes to the
                                // colour: the end of an edit reports the shown
                                // number again, which must not round a value
                                // of more than five decimals.
                                onValueModified: {
                                    if (value !== fromDecimal(root.backend.xDouble))
                                        root.backend.xDouble = realValue
                                }
                                Component.onCompleted: setDecimalValue(root.backend.xDouble)
                                Connections {
                                    target: root.backend
                                    function onXDoubleChanged() {
                                        xSpinBox.setDecimalValue(root.backend.xDouble)
                                    }
                                }
                            }
                            Text {
                                width: 20
                                anchors.verticalCenter: parent.verticalCenter
                                text: "x"
                                font: Theme.fonts.text
                                color: Theme.colors.textBase
                            }
                        }

                        Row {
                            spacing: 7
                            Text {
                                objectName: "yBinaryText"
                                width: 56
                                anchors.verticalCenter: parent.verticalCenter
                                text: String(root.backend.yBinary)
                                font: Theme.fonts.hexadecimalLabel
                                color: Theme.colors.textDisabled
                            }
                            DecimalSpinBox {
                                id: ySpinBox
                                objectName: "ySpinBox"
                                decimals: 5
                                implicitWidth: 64
                                from: fromDecimal(root.backend.yMin)
                                to: fromDecimal(root.backend.yMax)
                                editable: true
                                onValueModified: {
                                    if (value !== fromDecimal(root.backend.yDouble))
                                        root.backend.yDouble = realValue
                                }
                                Component.onCompleted: setDecimalValue(root.backend.yDouble)
                                Connections {
                                    target: root.backend
                                    function onYDoubleChanged() {
                                        ySpinBox.setDecimalValue(root.backend.yDouble)
                                    }
                                }
                            }
                            Text {
                                width: 20
                                anchors.verticalCenter: parent.verticalCenter
                                text: "y"
                                font: Theme.fonts.text
                                color: Theme.colors.textBase
                            }
                        }
                    }
                }
            }
        }

        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Picker preview and chart are based on CIE-1931 color space chromaticity diagram, rendered for sRGB gamut, centered on D65 white point."
            font: Theme.fonts.hexadecimalLabel
            color: Theme.colors.textDisabled
        }
    }
}
