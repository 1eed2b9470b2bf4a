pragma ComponentBehavior: Bound

import QtQuick

// A bar filled with a gradient image and a handle that marks a ratio along it
// (0 at the left or bottom end, 1 at the right or top end). The user moves the
// handle by pressing, dragging or turning the wheel; each step ends with
// handleMoved. Out-of-range parts of the bar are darkened.
Item {
    id: root

    required property string backgroundSvgGradientPathUri
    property int orientation: Qt.Horizontal
    property var specialValuesList: ListModel {}
    property font specialValuesLabelsFont
    property color specialValuesLabelsColor
    property int specialValueSpacing: 5
    property int leftPadding: 5
    property int rightPadding: 5
    property int topPadding: 5
    property int bottomPadding: 5
    property real lowerRatio: 0.0
    property real higherRatio: 1.0
    property int handleThickness: 12
    property color handleColor: "#DFDFDF"
    property color handleHoveredColor: handleColor
    property bool handlePreviewEnabled: true
    property color handlePreviewColor: "#FFFFFF"
    property bool wheelEnabled: true
    property real wheelRatioStep: 0.01
    readonly property int handlePointingCoordinate: coordinateFromRatio(handleRatio)
    property real handleRatio: 0
    property bool enableDebugText: false

    readonly property bool horizontal: orientation !== Qt.Vertical
    readonly property real axisLength: horizontal ? width - leftPadding - rightPadding
                                                  : height - topPadding - bottomPadding

    signal handleMoved()

    implicitWidth: horizontal ? 800 : 100
    implicitHeight: horizontal ? 100 : 800

    function coordinateFromRatio(ratio) {
        if (horizontal)
            return leftPadding + axisLength * ratio
        return topPadding + axisLength * (1 - ratio)
    }

    function ratioFromCoordinate(coordinate) {
        const a = horizontal ? coordinateFromRatio(lowerRatio) : coordinateFromRatio(higherRatio)
        const b = horizontal ? coordinateFromRatio(higherRatio) : coordinateFromRatio(lowerRatio)
        const c = Math.max(a, Math.min(coordinate, b))
        if (axisLength <= 0)
            return lowerRatio
        if (horizontal)
            return (c - leftPadding) / axisLength
        return 1 - (c - topPadding) / axisLength
    }

    function setHandleRatio(ratio) {
        handleRatio = Math.max(lowerRatio, Math.min(ratio, higherRatio))
    }

    // The value at a ratio of the range lowest..highest, for a user that
    // maps the ratio onto its own unit. A wheel step adds a ratio that
    // floating point cannot hold exactly, so the sum may land a hair below
    // a whole number; that counts as the number, so that a step whose
    // value is then truncated moves by one unit, never none or two.
    function valueAtRatio(lowest, highest, ratio) {
        const value = lowest + (highest - lowest) * ratio
        const whole = Math.round(value)
        return Math.abs(value - whole) < 1e-6 ? whole : value
    }

    function pUserMoveTo(barCoordinate) {
        setHandleRatio(ratioFromCoordinate(barCoordinate + (horizontal ? leftPadding : topPadding)))
        handleMoved()
    }

    Component.onCompleted: setHandleRatio(lowerRatio)

    Item {
        id: backgroundItem
        x: root.leftPadding
        y: root.topPadding
        width: root.horizontal ? root.axisLength
                               : root.width - root.leftPadding - root.specialValueSpacing - specialValues.width - root.rightPadding
        height: root.horizontal ? root.height - root.topPadding - root.specialValueSpacing - specialValues.height - root.bottomPadding
                                : root.axisLength
        clip: true
        opacity: 0

        Image {
            id: backgroundImage
            anchors.fill: parent
            source: root.backgroundSvgGradientPathUri
            fillMode: Image.Stretch
            sourceSize.width: Math.max(1, width)
            sourceSize.height: Math.max(1, height)
        }

        Rectangle {
            id: lowForbiddenArea
            color: "#000000"
            opacity: 0.6
            x: root.horizontal ? 0 : 0
            y: root.horizontal ? 0 : root.axisLength * (1 - root.lowerRatio)
            width: root.horizontal ? root.axisLength * root.lowerRatio : parent.width
            height: root.horizontal ? parent.height : root.axisLength * root.lowerRatio
        }

        Rectangle {
            id: highForbiddenArea
            color: "#000000"
            opacity: 0.6
            x: root.horizontal ? root.axisLength * root.higherRatio : 0
            y: 0
            width: root.horizontal ? root.axisLength * (1 - root.higherRatio) : parent.width
            height: root.horizontal ? parent.height : root.axisLength * (1 - root.higherRatio)
        }

        MouseArea {
            id: barMouseArea
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            onPressed: (mouse) => {
                root.pUserMoveTo(root.horizontal ? mouse.x : mouse.y)
                mouse.accepted = false
            }
            onWheel: (wheel) => {
                if (!root.wheelEnabled)
                    return
                const steps = wheel.angleDelta.y / 120
                root.setHandleRatio(root.handleRatio + steps * root.wheelRatioStep)
                root.handleMoved()
                wheel.accepted = true
            }
        }

        DragHandler {
            id: handleDragHandler
            target: null
            acceptedButtons: Qt.LeftButton
            xAxis.enabled: root.horizontal
            yAxis.enabled: !root.horizontal
            // The axis' active value arrives with Qt 6.5; the translation of
            // the active drag gives the same steps.
            onActiveTranslationChanged: {
                if (!active)
                    return
                root.pUserMoveTo(root.horizontal ? centroid.position.x : centroid.position.y)
            }
        }
    }

    Item {
        id: specialValues
        visible: root.specialValuesList && root.specialValuesList.count > 0
        x: root.horizontal ? root.leftPadding : root.leftPadding + backgroundItem.width + root.specialValueSpacing
        y: root.horizontal ? root.topPadding + backgroundItem.height + root.specialValueSpacing : root.topPadding
        width: root.horizontal ? backgroundItem.width : labelsBox.maxWidth
        height: root.horizontal ? labelsBox.maxHeight : backgroundItem.height

        QtObject {
            id: labelsBox
            property real maxWidth: 0
            property real maxHeight: 0
            function update() {
                let w = 0
                let h = 0
                for (let i = 0; i < labelsRepeater.count; ++i) {
                    const label = labelsRepeater.itemAt(i)
                    if (!label)
                        continue
                    w = Math.max(w, label.implicitWidth)
                    h = Math.max(h, label.implicitHeight)
                }
                maxWidth = w
                maxHeight = h
            }
        }

        Repeater {
            id: labelsRepeater
            model: root.specialValuesList
            onItemAdded: labelsBox.update()
            onItemRemoved: labelsBox.update()

            delegate: Text {
                id: label
                required property var model
                readonly property real p: root.horizontal ? root.axisLength * model.ratio
                                                          : root.axisLength * (1 - model.ratio)
                text: model.text
                font: root.specialValuesLabelsFont
                color: root.specialValuesLabelsColor
                wrapMode: Text.NoWrap
                elide: Text.ElideNone
                width: implicitWidth
                height: implicitHeight
                onImplicitWidthChanged: labelsBox.update()
                onImplicitHeightChanged: labelsBox.update()
                x: root.horizontal ? Math.max(0, Math.min(p - implicitWidth / 2, specialValues.width - implicitWidth)) : 0
                y: root.horizontal ? 0 : Math.max(0, Math.min(p - implicitHeight / 2, specialValues.height - implicitHeight))
                verticalAlignment: root.horizontal ? Text.AlignTop : Text.AlignVCenter
                horizontalAlignment: !root.horizontal ? Text.AlignLeft
                                   : (p - implicitWidth / 2 <= 0) ? Text.AlignLeft
                                   : (p + implicitWidth / 2 >= specialValues.width) ? Text.AlignRight
                                   : Text.AlignHCenter
            }
        }
    }

    Rectangle {
        id: maskShape
        x: backgroundItem.x
        y: backgroundItem.y
        width: backgroundItem.width
        height: backgroundItem.height
        color: "black"
        radius: 10
        layer.enabled: true
        layer.smooth: true
        visible: false
    }

    MaskedEffect {
        x: backgroundItem.x
        y: backgroundItem.y
        width: backgroundItem.width
        height: backgroundItem.height
        source: backgroundItem
        maskSource: maskShape
    }

    Rectangle {
        id: handle
        readonly property bool highlighted: handleMouseArea.containsMouse || handleDragHandler.active
        property int handleBorderSize: handleMouseArea.containsMouse ? 1 : 3
        radius: root.handleThickness / 2
        width: root.horizontal ? root.handleThickness : 0.9 * backgroundItem.width
        height: root.horizontal ? 0.9 * backgroundItem.height : root.handleThickness
        x: root.horizontal ? root.handlePointingCoordinate - width / 2
                           : root.leftPadding + backgroundItem.width / 2 - width / 2
        y: root.horizontal ? root.topPadding + backgroundItem.height / 2 - height / 2
                           : root.handlePointingCoordinate - height / 2
        color: highlighted ? root.handleHoveredColor : root.handleColor

        Behavior on handleBorderSize {
            PropertyAnimation {
                duration: 50
                easing.type: Easing.InOutQuad
            }
        }

        Rectangle {
            id: handlePreview
            anchors.centerIn: parent
            width: parent.width - 2 * handle.handleBorderSize
            height: parent.height - 2 * handle.handleBorderSize
            radius: Math.max(0, handle.radius - handle.handleBorderSize)
            color: root.handlePreviewColor
            visible: root.handlePreviewEnabled
        }

        MouseArea {
            id: handleMouseArea
            anchors.fill: parent
            hoverEnabled: true
            onPressed: (mouse) => { mouse.accepted = false }
        }
    }

    Text {
        id: debugText
        x: root.leftPadding
        y: root.topPadding
        visible: root.enableDebugText
        text: "Handle middle coordinate : " + (handle.x + handle.width / 2) + "\n"
              + "Handle ratio : " + root.handleRatio + "\n"
              + "coordinate from Handle ratio : " + root.coordinateFromRatio(root.handleRatio) + "\n"
              + "lowerRatio : " + root.lowerRatio + "\n"
              + "higherRatio : " + root.higherRatio + "\n"
    }
}
