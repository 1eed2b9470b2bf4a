import QtQuick

// A chart picture with a round cursor; the user picks a point of the chart by
// pressing or dragging inside its plot box. Values are in chart units.
Item {
    id: root

    property real xChartMin: 0.0
    property real xChartMax: 1.0
    property real yChartMin: 0.0
    property real yChartMax: 1.0
    property real xChartMinItemXRatio: 0.1
    property real xChartMaxItemXRatio: 0.9
    property real yChartMinItemYRatio: 0.9
    property real yChartMaxItemYRatio: 0.1
    readonly property point chartOriginItemPoint: Qt.point(itemXFromChartX(0), itemYFromChartY(0))
    readonly property int xChartMinItemX: picture_TopLeft.x + xChartMinItemXRatio * picture_realSize.width
    readonly property int xChartMaxItemX: picture_TopLeft.x + xChartMaxItemXRatio * picture_realSize.width
    readonly property int yChartMinItemY: picture_TopLeft.y + yChartMinItemYRatio * picture_realSize.height
    readonly property int yChartMaxItemY: picture_TopLeft.y + yChartMaxItemYRatio * picture_realSize.height
    required property string backgroundChartPathUri
    property real pickerChartX: 0
    property real pickerChartY: 0
    readonly property point pickerItemPoint: Qt.point(itemXFromChartX(pickerChartX), itemYFromChartY(pickerChartY))
    property color pickerBorderColor: "#DFDFDF"
    property color pickerPreviewColor: "#FFFFFF"
    property bool pickerPreviewEnabled: true
    readonly property point picture_TopLeft: Qt.point(width / 2 - pSide / 2, height / 2 - pSide / 2)
    readonly property point picture_BottomRight: Qt.point(width / 2 + pSide / 2, height / 2 + pSide / 2)
    readonly property size picture_realSize: Qt.size(picture_BottomRight.x - picture_TopLeft.x,
                                                      picture_BottomRight.y - picture_TopLeft.y)
    readonly property real pSide: Math.min(width, height)

    function chartXFromItemX(ix) {
        if (ix <= xChartMinItemX)
            return xChartMin
        if (ix >= xChartMaxItemX)
            return xChartMax
        return xChartMin + (ix - xChartMinItemX) / (xChartMaxItemX - xChartMinItemX) * (xChartMax - xChartMin)
    }

    function chartYFromItemY(iy) {
        if (iy <= yChartMaxItemY)
            return yChartMax
        if (iy >= yChartMinItemY)
            return yChartMin
        return yChartMin + (yChartMinItemY - iy) / (yChartMinItemY - yChartMaxItemY) * (yChartMax - yChartMin)
    }

    function itemXFromChartX(cx) {
        if (cx <= xChartMin)
            return xChartMinItemX
        if (cx >= xChartMax)
            return xChartMaxItemX
        return xChartMinItemX + ((cx - xChartMin) / (xChartMax - xChartMin)) * (xChartMaxItemX - xChartMinItemX)
    }

    function itemYFromChartY(cy) {
        if (cy <= yChartMin)
            return yChartMinItemY
        if (cy >= yChartMax)
            return yChartMaxItemY
        return yChartMaxItemY + ((yChartMax - cy) / (yChartMax - yChartMin)) * (yChartMinItemY - yChartMaxItemY)
    }

    Image {
        id: picture
        x: 0
        y: 0
        width: root.width
        height: root.height
        source: root.backgroundChartPathUri
        fillMode: Image.PreserveAspectFit
    }

    Rectangle {
        id: pickerCursor
        objectName: "pickerCursor"
        width: 20
        height: width
        radius: width / 2
        x: root.pickerItemPoint.x - width / 2
        y: root.pickerItemPoint.y - height / 2
        color: root.pickerBorderColor

        Rectangle {
            x: 2
            y: 2
            width: parent.width - 4
            height: parent.height - 4
            radius: width / 2
            color: root.pickerPreviewColor
            visible: root.pickerPreviewEnabled
        }
    }

    MouseArea {
        objectName: "plotArea"
        x: root.xChartMinItemX
        y: root.yChartMaxItemY
        width: root.xChartMaxItemX - root.xChartMinItemX
        height: root.yChartMinItemY - root.yChartMaxItemY
        propagateComposedEvents: false
        preventStealing: true
        hoverEnabled: false

        function handleMouse(mouse) {
            if (!(mouse.buttons & Qt.LeftButton))
                return
            root.pickerChartX = root.chartXFromItemX(root.xChartMinItemX + mouse.x)
            root.pickerChartY = root.chartYFromItemY(root.yChartMaxItemY + mouse.y)
            mouse.accepted = true
        }

        onPressed: (mouse) => handleMouse(mouse)
        onPositionChanged: (mouse) => handleMouse(mouse)
    }
}
