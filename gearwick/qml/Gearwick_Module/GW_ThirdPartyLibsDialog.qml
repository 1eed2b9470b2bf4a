import QtQuick
import QtQuick.Controls
import GearwickTheme

// The components from other projects that the tool is built with: a list of
// them and, for the one chosen, its name, version, project and source
// addresses, licence name and licence text.
Dialog {
    id: root
    title: "Third-part legal notes"
    standardButtons: Dialog.Ok

    // A link whose target and visible text are the address, every character
    // of the address that means something in markup escaped.
    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                           .replace(/'/g, "&#39;").replace(/"/g, "&quot;")
    }
    function link(address) {
        const e = escaped(address)
        return "<a href='" + e + "'>" + e + "</a>"
    }

    // The content is made with the dialog; its ids are used only inside it.
    contentItem: Rectangle { // qmllint disable deferred-property-id
        implicitWidth: mainWindow.contentItem.width / 2
        implicitHeight: mainWindow.contentItem.height / 2
        color: Theme.colors.cardBorder
        radius: 5

        ListView {
            id: thirdPartListView
            objectName: "thirdPartListView"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 4
            width: 180
            spacing: 4
            clip: true
            model: typeof libFrlk !== "undefined" && libFrlk !== null && libFrlk.thirdParts ? libFrlk.thirdParts : 0
            // The first row is current as soon as there is a model.
            function selectFirst() {
                if (model != null)
                    currentIndex = 0
            }
            onModelChanged: selectFirst()
            Component.onCompleted: selectFirst()

            delegate: Rectangle {
                id: row
                required property int index
                required property string name
                required property string version
                readonly property bool isCurrentItem: ListView.view.currentIndex === index
                objectName: "thirdPartRow_" + index
                width: ListView.view.width
                height: 40
                radius: 4
                color: isCurrentItem ? Theme.colors.widgetBlue : Theme.colors.backGroundWhite

                Column {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: row.name
                        font: Theme.fonts.controlText
                        color: row.isCurrentItem ? Theme.colors.textInvert : Theme.colors.textBase
                    }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: row.version
                        font: Theme.fonts.text
                        color: row.isCurrentItem ? Theme.colors.textInvert : Theme.colors.textBase
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: row.ListView.view.currentIndex = row.index
                }
            }
        }

        Rectangle {
            id: detailedPage
            objectName: "detailedPage"
            readonly property var currentItem: thirdPartListView.currentIndex >= 0
                                               && thirdPartListView.currentIndex < thirdPartListView.count
                                               ? thirdPartListView.model.get(thirdPartListView.currentIndex) : null
            function present(role) {
                return currentItem !== null && currentItem !== undefined && currentItem[role] !== undefined
                        && currentItem[role] !== ""
            }
            anchors.left: thirdPartListView.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 4
            color: Theme.colors.backGroundWhite
            radius: 4

            Grid {
                id: thirdPartDetailedPageForm
                objectName: "thirdPartDetailedPageForm"
                x: 20
                y: 20
                columns: 2
                columnSpacing: 10
                rowSpacing: 10

                component Label: Text {
                    font: Theme.fonts.title
                    color: Theme.colors.textBase
                }
                component PlainValue: Text {
                    property string role
                    readonly property bool isPresent: detailedPage.present(role)
                    textFormat: Text.PlainText
                    font: Theme.fonts.text
                    color: isPresent ? Theme.colors.textBase : Theme.colors.textDisabled
                    text: isPresent ? detailedPage.currentItem[role] : "undefined"
                }
                component LinkValue: Text {
                    id: linkValue
                    property string role
                    readonly property bool isPresent: detailedPage.present(role)
                    textFormat: isPresent ? Text.StyledText : Text.PlainText
                    linkColor: Theme.colors.textLinkColor
                    font: Theme.fonts.text
                    color: isPresent ? Theme.colors.widgetBlue : Theme.colors.textDisabled
                    text: isPresent ? root.link(detailedPage.currentItem[role]) : "undefined"
                    // The stored address is opened, not the anchor's target.
                    onLinkActivated: Qt.openUrlExternally(detailedPage.currentItem[role])
                    HoverHandler {
                        enabled: linkValue.hoveredLink !== ""
                        cursorShape: Qt.PointingHandCursor
                    }
                }

                Label { text: "Name: " }
                PlainValue { objectName: "nameValue"; role: "name" }
                Label { text: "Version: " }
                PlainValue { objectName: "versionValue"; role: "version" }
                Label { text: "Project: " }
                LinkValue { objectName: "projectValue"; role: "projectUrl" }
                Label { text: "Sources: " }
                LinkValue { objectName: "sourcesValue"; role: "curstomProjectSrcUrl" }
                Label { text: "License: " }
                PlainValue { objectName: "licenseValue"; role: "licenseName" }
            }

            Rectangle {
                objectName: "licenseBox"
                anchors.top: thirdPartDetailedPageForm.bottom
                anchors.topMargin: 10
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 10
                color: Theme.colors.backGroundWhite
                border.width: 1
                border.color: Theme.colors.cardBorder
                radius: 3
                clip: true
                visible: detailedPage.present("licenseText")

                ScrollView {
                    anchors.fill: parent
                    TextArea {
                        objectName: "licenseText"
                        readOnly: true
                        wrapMode: TextEdit.NoWrap
                        textFormat: TextEdit.PlainText
                        font: Theme.fonts.text
                        color: Theme.colors.textInfo
                        text: detailedPage.present("licenseText") ? detailedPage.currentItem.licenseText : ""
                    }
                }
            }
        }
    }
}
