import QtQuick
import QtQuick.Layouts
import GearwickTheme

// One framed line of settings: a title (and an optional small icon) at the
// left, the row's content at the right end. What a page declares inside it
// goes after the spacer of the content row.
Rectangle {
    id: root

    property string titleText: "Incroyable mais vrai !"
    property int leftPadding: 10
    property int rightPadding: 10
    property int spacing: 7
    property alias icon: titleIcon
    default property alias control: encapsulatedControl.data

    implicitWidth: 400
    implicitHeight: Math.max(30, encapsulatedControl.implicitHeight + 10)
    color: "transparent"
    border.width: 1
    border.color: Theme.colors.cardBorder
    radius: 5

    Row {
        id: titleRow
        objectName: "titleRow"
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Text {
            id: titleLabel
            objectName: "titleLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.titleText
            font: Theme.fonts.controlText
            color: Theme.colors.textBase
        }
        Image {
            id: titleIcon
            objectName: "titleIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: status !== Image.Null
            width: sourceSize.width
            height: sourceSize.height
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignHCenter
            verticalAlignment: Image.AlignVCenter
        }
    }

    RowLayout {
        id: encapsulatedControl
        objectName: "encapsulatedControl"
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: titleRow.right
        anchors.leftMargin: root.spacing
        anchors.right: parent.right
        anchors.rightMargin: root.rightPadding
        layoutDirection: Qt.LeftToRight

        Item {
            Layout.fillWidth: true
        }
    }
}
