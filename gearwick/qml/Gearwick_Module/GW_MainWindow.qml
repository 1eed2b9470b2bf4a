import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The DALI tool's window: four page tabs enabled by the current device's
// buses, the target-tree column, the current device over the console with
// the sliding list of found devices, the help menu and the version footer.
ApplicationWindow {
    id: mainWindow
    objectName: "gearwickMainWindow"
    // The size the window is laid out for, and its minimum where the
    // screen holds it. On a smaller screen the back end lowers the minimum
    // to the screen's work area (GW_WindowFit) and the body scrolls.
    readonly property int designWidth: 1280
    readonly property int designHeight: 832
    width: designWidth
    height: designHeight
    minimumWidth: designWidth
    minimumHeight: designHeight
    visible: true
    title: qsTr("ZQ Gearwick v" + GW_MajorVersionStr + "." + GW_MinorVersionStr + "." + GW_BugVersionStr)
    color: Theme.colors.backGroundGrey

    readonly property bool isMacOs: Qt.platform.os === "osx"
    readonly property bool currentDeviceAvailable: typeof deviceManager !== "undefined" && deviceManager !== null
                                                    && deviceManager.currentDevice !== null
    readonly property var currentDaliInterface: currentDeviceAvailable ? deviceManager.currentDevice.daliInterface
                                                                       : null
    readonly property bool daliInterfaceAvailable: currentDaliInterface !== null && currentDaliInterface !== undefined
                                                   && currentDaliInterface.isAvailable
    readonly property bool hasDaliBusAuthorized: daliInterfaceAvailable && currentDaliInterface.busCount > 0

    onHasDaliBusAuthorizedChanged: {
        for (let i = 1; i <= 3; ++i)
            pagesModel.setProperty(i, "pageEnabled", hasDaliBusAuthorized)
    }

    ListModel {
        id: pagesModel
        property bool completed: false
        Component.onCompleted: {
            append({ name: "Commissioning", showTargetTree: false, pageEnabled: true })
            append({ name: "Live", showTargetTree: true, pageEnabled: mainWindow.hasDaliBusAuthorized })
            append({ name: "BUS config", showTargetTree: true, pageEnabled: mainWindow.hasDaliBusAuthorized })
            append({ name: "Gear settings", showTargetTree: true, pageEnabled: mainWindow.hasDaliBusAuthorized })
            completed = true
        }
    }

    // Only macOS shows a menu bar, with the help menu in it; elsewhere the
    // bar stays hidden and the information button opens the help menu.
    menuBar: MenuBar {
        visible: mainWindow.isMacOs
        Component.onCompleted: {
            if (mainWindow.isMacOs)
                addMenu(appInfosMenu)
        }
    }

    Menu {
        id: appInfosMenu
        objectName: "appInfosMenu"
        title: "Help"
        MenuItem {
            objectName: "thirdPartyNoticesItem"
            text: "Third-Party Notices..."
            onClicked: thirdPartyLibsDialog.open()
        }
        MenuItem {
            objectName: "legalNoticesItem"
            text: "Legal Notices..."
            onClicked: Qt.openUrlExternally(GW_LegalNoticesUrl)
        }
        MenuItem {
            objectName: "aboutItem"
            text: "About Gearwick"
            onClicked: aboutDialog.open()
        }
    }

    GW_MainTabBar {
        id: mainTabBar
        objectName: "mainTabBar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        model: pagesModel
    }

    Row {
        id: mainToolBar
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: mainTabBar.verticalCenter
        height: mainTabBar.height
        spacing: 5

        IconButton {
            id: infoButton
            objectName: "infoButton"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 20
            implicitHeight: 20
            visible: !mainWindow.isMacOs
            iconSource: GearwickComponents_Constants.imagePath + "Info_Icon.svg"
            iconSource_hovered: GearwickComponents_Constants.imagePath + "Info_Icon-Darker.svg"
            iconSource_higlighted: ""
            iconSource_higlightedHovered: ""
            backgroundColor: "transparent"
            backgroundColor_highlighted: "transparent"
            backgroundColor_hovered: "transparent"
            backgroundColor_highlightedHovered: "transparent"
            highlighted: false
            iconSize: Qt.size(implicitHeight, mainToolBar.implicitHeight)
            onClicked: {
                if (appInfosMenu.opened) {
                    appInfosMenu.close()
                    return
                }
                appInfosMenu.x = mainToolBar.x + infoButton.x + infoButton.width - appInfosMenu.width
                appInfosMenu.y = mainToolBar.y + infoButton.y + infoButton.height
                appInfosMenu.open()
            }
        }
    }

    // Between the tab bar and the footer. Where the window is smaller than
    // its designed size the body scrolls under two scroll bars beside it,
    // moved by the bars, the wheel and the touchpad (a drag stays with the
    // control under it), so every control stays in reach; the tab bar and
    // the footer (with the tool tips) stay in view. The pages that scroll
    // by themselves take the height there is, so their own scroll reaches
    // their end; the body scrolls up and down only for a page that needs
    // more than that.
    Rectangle {
        id: body
        objectName: "body"
        anchors.top: mainTabBar.bottom
        anchors.bottom: footerArea.top
        anchors.left: parent.left
        anchors.right: parent.right
        color: Theme.colors.backGroundGrey

        // The content holds up to 16 pixels less than the designed width
        // (the tightest row, the Live page's level row, has 19 to spare):
        // a window frame's room on a screen as wide as the design, or a
        // scroll bar's, brings no bar.
        readonly property real leastWidth: mainWindow.designWidth - 16
        // What the page shown needs: its implicit height, none for the pages
        // that scroll by themselves.
        readonly property real pageHeight: {
            const page = [commissioningPage, busLivePage, busConfigPage, gearSettingsPage][mainTabBar.currentIndex]
            return page ? page.implicitHeight : 0
        }
        readonly property bool narrowerThanLeast: leastWidth > width
        readonly property bool scrollsVertically: pageHeight > height - (narrowerThanLeast ? horizontalBar.implicitHeight
                                                                                           : 0)
        readonly property bool scrollsHorizontally: leastWidth > width - (scrollsVertically ? verticalBar.implicitWidth
                                                                                           : 0)

        Flickable {
            id: bodyFlickable
            objectName: "bodyFlickable"
            anchors.left: parent.left
            anchors.top: parent.top
            width: parent.width - (body.scrollsVertically ? verticalBar.implicitWidth : 0)
            height: parent.height - (body.scrollsHorizontally ? horizontalBar.implicitHeight : 0)
            // Scrolled across, the content takes its designed width.
            contentWidth: body.scrollsHorizontally ? mainWindow.designWidth - (body.scrollsVertically
                                                                               ? verticalBar.implicitWidth : 0)
                                                   : width
            contentHeight: Math.max(height, body.pageHeight)
            // The bars, the wheel and the touchpad move it (bodyWheelArea); a
            // drag belongs to the controls.
            interactive: false
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            // Moves the body by a wheel's or touchpad's turn; true when it
            // moved.
            function scrollBy(dx, dy) {
                const x = Math.max(0, Math.min(contentX - dx, contentWidth - width))
                const y = Math.max(0, Math.min(contentY - dy, contentHeight - height))
                const moved = x !== contentX || y !== contentY
                contentX = x
                contentY = y
                return moved
            }

            ScrollBar.vertical: ScrollBar {
                id: verticalBar
                objectName: "bodyVerticalScrollBar"
                parent: body
                anchors.top: bodyFlickable.top
                anchors.left: bodyFlickable.right
                anchors.bottom: bodyFlickable.bottom
                policy: ScrollBar.AlwaysOn
                visible: body.scrollsVertically
            }
            ScrollBar.horizontal: ScrollBar {
                id: horizontalBar
                objectName: "bodyHorizontalScrollBar"
                parent: body
                anchors.left: bodyFlickable.left
                anchors.top: bodyFlickable.bottom
                anchors.right: bodyFlickable.right
                policy: ScrollBar.AlwaysOn
                visible: body.scrollsHorizontally
            }

            Item {
                id: bodyContent
                objectName: "bodyContent"
                width: bodyFlickable.contentWidth
                height: bodyFlickable.contentHeight

                // Under everything else: takes the turns that the controls and
                // the views with a scroll of their own leave.
                MouseArea {
                    id: bodyWheelArea
                    objectName: "bodyWheelArea"
                    anchors.fill: parent
                    acceptedButtons: Qt.NoButton
                    onWheel: wheel => {
                        // A touchpad tells pixels; a wheel turns in steps of
                        // 15 degrees (120), each a few lines.
                        const step = Qt.styleHints.wheelScrollLines * 20 / 120
                        let dx = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.x
                                                                                       : wheel.angleDelta.x * step
                        let dy = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y
                                                                                       : wheel.angleDelta.y * step
                        // Shift turns the wheel across.
                        if ((wheel.modifiers & Qt.ShiftModifier) && dx === 0) {
                            dx = dy
                            dy = 0
                        }
                        wheel.accepted = bodyFlickable.scrollBy(dx, dy)
                    }
                }

                GW_TargetTreeView {
                    id: targetTreeView
                    objectName: "targetTreeView"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.topMargin: 1
                    anchors.bottom: parent.bottom
                    enabled: mainWindow.currentDeviceAvailable
                    visible: width > 0
                    width: !pagesModel.completed ? 0
                           : (pagesModel.get(mainTabBar.currentIndex) !== undefined
                              && pagesModel.get(mainTabBar.currentIndex).showTargetTree) ? 180 : 0
                    Behavior on width {
                        NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
                    }
                }

                Rectangle {
                    id: pageArea
                    objectName: "pageArea"
                    anchors.left: targetTreeView.right
                    anchors.right: rightPanel.left
                    anchors.top: parent.top
                    anchors.topMargin: 1
                    anchors.bottom: parent.bottom
                    color: Theme.colors.backGroundGrey

                    StackLayout {
                        id: pagesLayout
                        anchors.fill: parent
                        currentIndex: mainTabBar.currentIndex

                        GW_CommissioningPage {
                            id: commissioningPage
                            objectName: "commissioningPage"
                            enabled: true
                            onConfigureBusClicked: mainTabBar.setCurrentIndex(2)
                        }
                        GW_BusLivePage {
                            id: busLivePage
                            objectName: "busLivePage"
                            enabled: mainWindow.hasDaliBusAuthorized
                        }
                        GW_BusConfigPage {
                            id: busConfigPage
                            objectName: "busConfigPage"
                            enabled: mainWindow.hasDaliBusAuthorized
                        }
                        GW_GearSettingsPage {
                            id: gearSettingsPage
                            objectName: "gearSettingsPage"
                            enabled: mainWindow.hasDaliBusAuthorized
                        }
                    }
                }

                Rectangle {
                    id: rightPanel
                    objectName: "rightPanel"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 2
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 2
                    width: 280
                    color: Theme.colors.backGroundGrey

                    ColumnLayout {
                        id: panelLayout
                        anchors.fill: parent
                        spacing: 2

                        GW_DeviceView {
                            id: deviceView
                            objectName: "deviceView"
                            Layout.fillWidth: true
                            Layout.minimumHeight: implicitHeight
                            Layout.preferredHeight: implicitHeight
                            inChange: deviceSelectionView.displayed
                            onChangeDeviceClicked: deviceSelectionView.displayed = !deviceSelectionView.displayed
                        }
                        GW_ConsoleView {
                            id: consoleView
                            objectName: "consolePanel"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                        }
                    }

                    GW_DeviceSelectionView {
                        id: deviceSelectionView
                        objectName: "deviceSelectionView"
                        property bool displayed: false
                        anchors.top: parent.top
                        anchors.topMargin: panelLayout.anchors.topMargin + deviceView.height + panelLayout.spacing
                        anchors.bottom: parent.bottom
                        anchors.left: rightPanel.right
                        width: rightPanel.width

                        states: State {
                            name: "displayedState"
                            when: deviceSelectionView.displayed
                            AnchorChanges {
                                target: deviceSelectionView
                                anchors.left: rightPanel.left // qmllint disable type
                            }
                        }
                        transitions: Transition {
                            AnchorAnimation { duration: 150; easing.type: Easing.OutQuad }
                        }
                    }
                }
    
            }
        }
    }

    Rectangle {
        id: footerArea
        objectName: "footerArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 30
        color: Theme.colors.backGroundWhite
        border.width: 0

        Text {
            id: toolTipText
            objectName: "toolTipText"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: versionRow.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            font: Theme.fonts.toolTip
            color: Theme.colors.textBase
            text: typeof globalToolTipManager !== "undefined" && globalToolTipManager ? globalToolTipManager.toolTip
                                                                                       : ""
        }

        Row {
            id: versionRow
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            leftPadding: 10
            rightPadding: 10
            spacing: 7

            IconButton {
                id: supportButton
                objectName: "supportButton"
                anchors.verticalCenter: parent.verticalCenter
                iconSource: "qrc:/qt/qml/Gearwick_Module/images/ContactSupportIcon.svg"
                iconSource_hovered: "qrc:/qt/qml/Gearwick_Module/images/ContactSupportIcon_Inverted.svg"
                iconSize: Qt.size(13, 13)
                framing: IconButton.Framing.ButtonBackground
                highlighted: false
                text: "Found a bug ? (Beta)"
                onClicked: Qt.openUrlExternally(GW_SupportUrl)

                GlobalToolTipArea {
                    toolTipManager: globalToolTipManager
                    toolTip: "This software is in Beta version. Did you find a bug ? Contact our support to report an issue."
                }
            }

            Text {
                id: versionText
                objectName: "versionText"
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                font: Theme.fonts.textSmall
                color: Theme.colors.textBase
                text: qsTr("Gearwick v" + GW_MajorVersionStr + "." + GW_MinorVersionStr + "." + GW_BugVersionStr + "-"
                           + GW_BuildVersionStr + "-GIT:" + GW_RevisionStr + "-(" + GW_BuildDateStr + ")"
                           + " - Frlk " + Frlk.versionName)
            }
        }

        Rectangle {
            anchors.left: versionRow.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 1
            color: Theme.colors.widgetBackBase
            border.width: 0
        }
    }

    Connections {
        target: typeof deviceManager !== "undefined" ? deviceManager : null
        enabled: target !== null
        function onCurrentDeviceChanged() { deviceSelectionView.displayed = false }
    }

    Connections {
        target: mainWindow.currentDaliInterface !== undefined ? mainWindow.currentDaliInterface : null
        enabled: target !== null
        function onInterfaceChanged() {
            if (mainWindow.currentDaliInterface && mainWindow.currentDaliInterface.isAvailable)
                mainTabBar.setCurrentIndex(0)
        }
    }

    Connections {
        target: typeof libFrlk !== "undefined" && libFrlk !== null ? libFrlk.deviceListModel : null
        enabled: target !== null
        function onRowsInserted() {
            if (typeof deviceManager !== "undefined" && deviceManager !== null && deviceManager.currentDevice !== null
                    && deviceManager.currentDevice.state === Frlk.Frlk_DS_Open)
                return
            deviceSelectionView.displayed = true
        }
    }

    GW_ErrorDialogs {
        id: errorDialogs
    }

    GW_ThirdPartyLibsDialog {
        id: thirdPartyLibsDialog
        objectName: "thirdPartyLibsDialog"
    }

    GW_AboutGearwickDialog {
        id: aboutDialog
        objectName: "aboutDialog"
    }
}
