import QtQuick

// A frame to lay over an item while a page is laid out, to see its bounds.
Rectangle {
    default required property color borderColor

    color: "transparent"
    border.width: 2
    border.color: borderColor
}
