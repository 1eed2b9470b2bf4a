import QtQuick
import QtQuick.Controls
import GearwickTheme
import Gearwick_Module

// The About box: the tool's icon and the maker's logo, what the tool is
// for, the tool's and the hardware library's versions and the rights line.
Dialog {
    id: root
    title: ""
    standardButtons: Dialog.NoButton
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // The content is made with the dialog; its ids are used only inside it.
    contentItem: Rectangle { // qmllint disable deferred-property-id
        implicitWidth: 600
        implicitHeight: 300
        color: "transparent"
        border.width: 0
        radius: 5

        Image {
            id: aboutDialogAppIcon
            objectName: "aboutDialogAppIcon"
            x: 40
            y: 40
            width: 96
            height: 96
            sourceSize.width: 96
            sourceSize.height: 96
            fillMode: Image.PreserveAspectFit
            source: "images/GW-icon/GW-icon.svg"
        }

        Image {
            objectName: "aboutDialogLogo"
            anchors.right: parent.right
            anchors.rightMargin: 40
            anchors.verticalCenter: aboutDialogAppIcon.verticalCenter
            width: 290
            height: 50
            sourceSize.width: 290
            sourceSize.height: 50
            fillMode: Image.PreserveAspectFit
            source: "images/MakerLogo.svg"
        }

        Text {
            objectName: "aboutDescription"
            anchors.top: aboutDialogAppIcon.bottom
            anchors.topMargin: 10
            anchors.bottom: footer.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 40
            anchors.rightMargin: 40
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font: Theme.fonts.text
            color: Theme.colors.textBase
            text: "Gearwick is a tool linked to the Trova Pro 2 programming software, designed to manage and control DALI lighting systems.\n"
                  + "It allows users to configure, monitor, and adjust DALI-compatible lighting devices efficiently."
        }

        Column {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            spacing: 10

            Column {
                id: versionsColumn
                x: 40
                Text {
                    objectName: "aboutProgramVersion"
                    textFormat: Text.PlainText
                    font: Theme.fonts.controlText
                    color: Theme.colors.textBase
                    text: "Gearwick v" + GW_MajorVersionStr + "." + GW_MinorVersionStr + "." + GW_BugVersionStr + "-"
                          + GW_BuildVersionStr + " (GIT:" + GW_RevisionStr + ") from " + GW_BuildDateStr
                }
                Text {
                    objectName: "aboutLibraryVersion"
                    textFormat: Text.PlainText
                    font: Theme.fonts.controlText
                    color: Theme.colors.textBase
                    text: "FRLK v" + Frlk.versionName
                }
            }

            Rectangle {
                id: separator
                objectName: "aboutSeparator"
                x: 60
                width: footer.width - 120
                height: 1
                border.width: 0
                color: Theme.colors.backGroundGrey
            }

            Text {
                objectName: "aboutRights"
                property string copyrightYearString: ""
                x: 40
                textFormat: Text.PlainText
                font: Theme.fonts.textSmall
                color: Theme.colors.textBase
                text: "Copyright \u00A9 " + copyrightYearString + " Quorvex AG. All rights reserved."
                Component.onCompleted: copyrightYearString = String(GW_BuildDateStr).slice(-4)
            }
        }
    }
}
