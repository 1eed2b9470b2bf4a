import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme

// Edits a colour temperature in mirek and in kelvin: two gradient bars and
// two spin boxes, each writing to the colour object and following it.
Item {
    id: root

    required property var backend

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Item {
            id: pickerFrame
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            // Stretch factors arrive with Qt 6.5: the preferred heights share
            // the room three to two.
            Layout.preferredHeight: 300

            ColumnLayout {
                anchors.fill: parent
                spacing: 10

                LinearGradiantColorSelector {
                    id: cCT_Mirek_picker
                    objectName: "mirekPicker"
                    readonly property int minMirek: 1
                    readonly property int maxMirek: 1984

                    function ratioToMirek(ratio) {
                        return valueAtRatio(minMirek, maxMirek, ratio)
                    }
                    function mirekToRatio(mirek) {
                        if (mirek > maxMirek)
                            return 1.0
                        if (mirek < minMirek)
                            return 0.0
                        return (mirek - minMirek) / (maxMirek - minMirek)
                    }

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 50
                    Layout.minimumWidth: 200
                    backgroundSvgGradientPathUri: "resources/images/CCT_range_Gradient_1Mirek_to_1984Mirek.svg"
                    wheelRatioStep: 1.0 / (maxMirek - minMirek)
                    handleColor: Theme.colors.widgetBorder
                    handleHoveredColor: Theme.colors.widgetBorderHover
                    specialValuesLabelsFont: Theme.fonts.textSmall
                    specialValuesLabelsColor: Theme.colors.textInfo
                    specialValuesList: ListModel {
                        ListElement { ratio: 0.0; text: "1 MireK\n1000000K" }
                        ListElement { ratio: 0.503782; text: "1000 MireK\n1000K" }
                        ListElement { ratio: 1.0; text: "1984 - 65534 MireK\n504K - 15K" }
                    }

                    onHandleMoved: root.backend.mirekValue = ratioToMirek(handleRatio)
                    Component.onCompleted: handleRatio = mirekToRatio(root.backend.mirekValue)

                    Connections {
                        target: root.backend
                        function onMirekValueChanged() {
                            if (cCT_Mirek_picker.ratioToMirek(cCT_Mirek_picker.handleRatio) === root.backend.mirekValue)
                                return
                            cCT_Mirek_picker.handleRatio = cCT_Mirek_picker.mirekToRatio(root.backend.mirekValue)
                        }
                        function onColorChanged() {
                            cCT_Mirek_picker.handlePreviewColor = root.backend.render
                        }
                    }
                }

                LinearGradiantColorSelector {
                    id: cCT_Kelvin_picker
                    objectName: "kelvinPicker"
                    readonly property int minKelvin: 1000
                    readonly property int maxKelvin: 12000

                    function ratioToKelvin(ratio) {
                        return valueAtRatio(minKelvin, maxKelvin, ratio)
                    }
                    function kelvinToRatio(kelvin) {
                        if (kelvin > maxKelvin)
                            return 1.0
                        if (kelvin < minKelvin)
                            return 0.0
                        return (kelvin - minKelvin) / (maxKelvin - minKelvin)
                    }

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 50
                    Layout.minimumWidth: 200
                    backgroundSvgGradientPathUri: "resources/images/CCT_range_Gradient_1000K_to_12000K.svg"
                    wheelRatioStep: 1.0 / (maxKelvin - minKelvin)
                    handleColor: Theme.colors.widgetBorder
                    handleHoveredColor: Theme.colors.widgetBorderHover
                    specialValuesLabelsFont: Theme.fonts.textSmall
                    specialValuesLabelsColor: Theme.colors.textInfo
                    specialValuesList: ListModel {
                        ListElement { ratio: 0.0; text: "1000K" }
                        ListElement { ratio: 0.272727; text: "4000K" }
                        ListElement { ratio: 0.363636; text: "5000K" }
                        ListElement { ratio: 0.454545; text: "6000K" }
                        ListElement { ratio: 0.545454; text: "7000K" }
                        ListElement { ratio: 0.636363; text: "8000K" }
                        ListElement { ratio: 0.727272; text: "9000K" }
                        ListElement { ratio: 1.0; text: "12000K" }
                    }

                    onHandleMoved: root.backend.kelvinValue = ratioToKelvin(handleRatio)
                    Component.onCompleted: handleRatio = kelvinToRatio(root.backend.kelvinValue)

                    Connections {
                        target: root.backend
                        function onKelvinValueChanged() {
                            const kelvin = root.backend.kelvinValue
                            if (cCT_Kelvin_picker.ratioToKelvin(cCT_Kelvin_picker.handleRatio) === kelvin)
                                return
                            cCT_Kelvin_picker.handlePreviewEnabled = kelvin >= 1000 && kelvin <= 12000
                            cCT_Kelvin_picker.handleRatio = cCT_Kelvin_picker.kelvinToRatio(kelvin)
                        }
                        function onColorChanged() {
                            cCT_Kelvin_picker.handlePreviewColor = root.backend.render
                        }
                    }
                }
            }
        }

        Item {
            Layout.preferredWidth: basicControlsColumn.implicitWidth
            Layout.fillHeight: true
            Layout.minimumHeight: basicControlsColumn.height
            Layout.preferredHeight: 200
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter

            Column {
                id: basicControlsColumn
                spacing: 7
                width: implicitWidth
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right

                Row {
                    spacing: 7
                    SpinBox {
                        id: kelvinSpinBox
                        objectName: "kelvinSpinBox"
                        implicitWidth: 64
                        editable: true
                        from: root.backend.kelvinValueMin
                        to: root.backend.kelvinValueMax
                        onValueModified: root.backend.kelvinValue = value
                        Component.onCompleted: value = root.backend.kelvinValue
                        Connections {
                            target: root.backend
                            function onKelvinValueChanged() {
                                if (kelvinSpinBox.value !== root.backend.kelvinValue)
                                    kelvinSpinBox.value = root.backend.kelvinValue
                            }
                        }
                    }
                    Text {
                        width: 40
                        anchors.verticalCenter: parent.verticalCenter
                        text: "K"
                        font: Theme.fonts.text
                        color: Theme.colors.textBase
                    }
                }
                Row {
                    spacing: 7
                    SpinBox {
                        id: mirekSpinBox
                        objectName: "mirekSpinBox"
                        implicitWidth: 64
                        editable: true
                        from: root.backend.mirekValueMin
                        to: root.backend.mirekValueMax
                        onValueModified: root.backend.mirekValue = value
                        Component.onCompleted: value = root.backend.mirekValue
                        Connections {
                            target: root.backend
                            function onMirekValueChanged() {
                                if (mirekSpinBox.value !== root.backend.mirekValue)
                                    mirekSpinBox.value = root.backend.mirekValue
                            }
                        }
                    }
                    Text {
                        width: 40
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Mirek"
                        font: Theme.fonts.text
                        color: Theme.colors.textBase
                    }
                }
            }
        }
    }
}
