import QtQuick

// A card whose lower part opens and closes over 300 ms: on hover, on click
// or when its user writes extended.
Item {
    id: root

    property alias visibleContentItem: visibleContentContainer.data
    property alias hiddenContentItem: hiddenContentContainer.data
    property bool extended: false
    property bool extendOnHover: false
    property bool extendOnClick: false

    // The height of the rectangle that bounds the items (their children
    // rectangle). Qt's childrenRect reports a binding loop here, where the
    // content is anchored to the container whose height follows it.
    function boundingHeight(items) {
        let top = Infinity
        let bottom = -Infinity
        for (let i = 0; i < items.length; ++i) {
            top = Math.min(top, items[i].y)
            bottom = Math.max(bottom, items[i].y + items[i].height)
        }
        return items.length > 0 ? bottom - top : 0
    }

    clip: true
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    // Below the card: it gets the clicks that no content item takes.
    MouseArea {
        id: extendArea
        objectName: "extendArea"
        anchors.fill: parent
        onClicked: {
            if (root.extendOnClick)
                root.extended = !root.extended
        }
    }

    // Hover of the whole card: a mouse area below the content would count
    // the pointer as gone while it rests on a control of the content.
    HoverHandler {
        onHoveredChanged: {
            if (root.extendOnHover)
                root.extended = hovered
        }
    }

    Card {
        id: card
        anchors.fill: parent

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            spacing: card.verticalMargins

            Rectangle {
                id: visibleContentContainer
                objectName: "visibleContentContainer"
                width: parent.width
                height: root.boundingHeight(children)
                color: "transparent"
            }
            Rectangle {
                id: hiddenContentContainer
                objectName: "hiddenContentContainer"
                width: parent.width
                height: root.extended ? root.boundingHeight(children) : 0
                visible: height > 0
                clip: true
                color: "transparent"
                Behavior on height {
                    NumberAnimation {
                        duration: 300
                        easing.type: Easing.OutQuad
                    }
                }
            }
        }
    }
}
