import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme
import GearwickComponents
import Gearwick_Module

// The "Commissioning" tab: the user picks one bus of the current device and
// runs a FULL, PARTIAL or PASSIVE discovery on it, each on its own card that
// asks for confirmation where needed, shows the progress and the result,
// and after a success offers to go on to the bus configuration.
Rectangle {
    id: root
    color: Theme.colors.backGroundGrey
    enabled: root.daliInterfaceAvailable
    // The cards are centred and do not scroll by themselves: the page needs
    // their height and a margin above and below.
    implicitHeight: contentLayout.implicitHeight + 2 * 20

    readonly property bool currentDeviceAvailable: typeof deviceManager !== "undefined" && deviceManager !== null
                                                   && deviceManager.currentDevice !== null
                                                   && deviceManager.currentDevice !== undefined
    readonly property bool daliInterfaceAvailable: root.currentDeviceAvailable
                                                   && deviceManager.currentDevice.daliInterface !== null
                                                   && deviceManager.currentDevice.daliInterface !== undefined
                                                   && deviceManager.currentDevice.daliInterface.isAvailable
    readonly property bool daliUniverseModelAvailable: root.daliInterfaceAvailable
                                                       && deviceManager.currentDevice.daliInterface.daliUniverseModel !== null
    readonly property var daliUniverseModel: root.daliUniverseModelAvailable
                                             ? deviceManager.currentDevice.daliInterface.daliUniverseModel : 0
    property var currentBus: null

    function log(text) {
        if (typeof ConsoleManager !== "undefined" && ConsoleManager !== null)
            ConsoleManager.log(text)
    }

    // The start of each mode on a given bus; true when a start was made.
    property var startDiscoveryOnUniverse: ({
        "FULL": function (bus) {
            root.log("[%1] Start FULL Discovery".arg(bus.universeName))
            bus.startFullDiscover()
        },
        "PARTIAL": function (bus) {
            root.log("[%1] Start PARTIAL Discovery".arg(bus.universeName))
            bus.startPartialDiscover()
        },
        "PASSIVE": function (bus) {
            root.log("[%1] Start PASSIVE Discovery".arg(bus.universeName))
            bus.startPassiveDiscover()
        }
    })

    signal configureBusClicked()
    signal backgroundClicked()

    ListModel {
        id: discoveryModesInfosModel
    }

    Component.onCompleted: {
        const nl = "\r\n"
        discoveryModesInfosModel.append({
            mode: "FULL",
            title: "Full discovery",
            description: ["RESET all the bus configuration and addresses. Then discover the BUS and set new random addresses.",
                          "\u2192 New installation"].join(nl),
            warnings: ["You are about to start a FULL discover process. Before start, please understand the risks :",
                       "- RESET all gears addresses, new addresses will be re-attributed randomly",
                       "- RESET  all groups configuration",
                       "- RESET  default levels and fades settings",
                       "- CLEAR scenes",
                       "",
                       "You would mainly do this to setup a new bus, or to clear a messy one",
                       "This may take a few minutes."].join(nl),
            needConfirmation: true
        })
        discoveryModesInfosModel.append({
            mode: "PARTIAL",
            title: "Partial discovery",
            description: ["Check if the current gears are still on the BUS, and discover potential new gears. It doesn't modify already addressed gears and groups configurations.",
                          "\u2192 BUS modification"].join(nl),
            warnings: ["You are about to start a PARTIAL discover process. Before start, please understand the risks :",
                       "- Removes addresses that are no longer on the BUS",
                       "- New addresses will be attributed randomly to non-addressed gears (using removed addresses first)",
                       "- Does NOT reset groups configuration",
                       "- Does NOT reset default levels and fades settings",
                       "- Does NOT clear scenes",
                       "",
                       "You would mainly do this to update an already configured bus, when :",
                       "- Some gears are removed",
                       "- Some gears are added",
                       "- Some gears are replaced",
                       "This may take a few minutes."].join(nl),
            needConfirmation: true
        })
        discoveryModesInfosModel.append({
            mode: "PASSIVE",
            title: "Passive discovery",
            description: ["Read the current Bus configuration, without applying any modification.",
                          "\u2192 Bus inspection"].join(nl),
            warnings: ["You are about to start a PASSIVE discover process. This doesn't modify gears settings :",
                       "- Does NOT modify, add or remove any addresses on the Bus",
                       "- Does NOT reset groups configuration",
                       "- Does NOT reset default levels and fades settings",
                       "- Does NOT clear scenes",
                       "",
                       "You would mainly do this to read an already configured Bus, and you don't want to modify addresses and gears configuration.",
                       "This may take a few minutes."].join(nl),
            needConfirmation: false
        })
    }

    MouseArea {
        id: backgroundArea
        objectName: "backgroundArea"
        anchors.fill: parent
        onClicked: root.backgroundClicked()
    }

    ColumnLayout {
        id: contentLayout
        anchors.centerIn: parent
        width: 620

        Card {
            id: busCard
            objectName: "busCard"
            Layout.fillWidth: true

            RowLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 10

                Text {
                    id: headerTitle
                    objectName: "headerTitle"
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    text: qsTr("Select BUS")
                    font: Theme.fonts.titleBig
                    color: Theme.colors.textBase
                }
                Text {
                    id: busErrorMessage
                    objectName: "busErrorMessage"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    text: "BUS is not powered"
                    font: Theme.fonts.text
                    color: Theme.colors.error
                    visible: root.currentBus !== null && root.currentBus !== undefined && root.currentBus.isAvailable
                             && root.currentBus.busStatus === GW_DaliUniverse.BS_POWER_DOWN
                }
                Item {
                    Layout.fillWidth: !busErrorMessage.visible
                }
                ComboBox {
                    id: busComboBox
                    objectName: "busComboBox"
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    model: root.daliUniverseModel
                    textRole: "universeName"
                    enabled: count > 0
                    onModelChanged: {
                        if (model !== null && model !== undefined && model !== 0) {
                            currentIndex = -1
                            currentIndex = 0
                        } else {
                            currentIndex = -1
                        }
                    }
                    onCurrentIndexChanged: {
                        const m = root.daliUniverseModel
                        if (m === null || m === undefined || m === 0 || currentIndex < 0)
                            root.currentBus = null
                        else
                            root.currentBus = m.get(currentIndex)
                    }
                }
            }
        }

        // One page per bus; only the combo box changes the page shown.
        StackLayout {
            id: discoverySwipeView
            objectName: "discoverySwipeView"
            // The shown bus page's own height, written by that page (0
            // while none is shown).
            property real currentPageHeight: 0
            Layout.fillWidth: true
            Layout.preferredHeight: busPagesRepeater.count > 0 && currentIndex >= 0 ? currentPageHeight : 0
            clip: true
            visible: root.daliUniverseModelAvailable
            currentIndex: busComboBox.currentIndex

            Repeater {
                id: busPagesRepeater
                objectName: "busPagesRepeater"
                model: root.daliUniverseModel

                delegate: Rectangle {
                    id: discoveryModesRootItem
                    required property var object
                    required property string universeName
                    required property int index

                    readonly property bool isCurrentItem: discoveryModesRootItem.index === discoverySwipeView.currentIndex
                    property string selectedDiscoveryMode: ""
                    property bool selectionLocked: false

                    signal discoveryProgress(int aProgress, int aProgressMax, string aMsg)
                    signal discoverySucceed(string aMessage)
                    signal discoveryFailed(int aError, string aMsg)

                    objectName: "busPage" + index

                    // The page leaving writes nothing back: restoring the
                    // value it found would undo the height the page coming
                    // in has just written, whichever of the two goes first.
                    Binding {
                        target: discoverySwipeView
                        property: "currentPageHeight"
                        value: discoveryModesRootItem.implicitHeight
                        when: discoveryModesRootItem.isCurrentItem
                        restoreMode: Binding.RestoreNone
                    }
                    color: "transparent"
                    implicitWidth: modesColumn.implicitWidth
                    implicitHeight: modesColumn.implicitHeight

                    onSelectedDiscoveryModeChanged: {
                        for (let i = 0; i < modesRepeater.count; ++i) {
                            const card = modesRepeater.itemAt(i)
                            if (card && card.mode !== selectedDiscoveryMode)
                                card.currentCardState = ProcessExtendableCard.CardState.Base
                        }
                    }

                    Connections {
                        target: root
                        function onBackgroundClicked() {
                            if (discoveryModesRootItem.isCurrentItem && !discoveryModesRootItem.selectionLocked)
                                discoveryModesRootItem.selectedDiscoveryMode = ""
                        }
                    }

                    Connections {
                        target: discoveryModesRootItem.object
                        function onDiscoveryProgress(aProgress, aProgressMax, aMsg) {
                            if (aMsg !== "")
                                root.log("[%1] ".arg(discoveryModesRootItem.universeName) + aMsg)
                            discoveryModesRootItem.discoveryProgress(aProgress, aProgressMax, aMsg)
                        }
                        function onDiscoverySucceed(aMsg) {
                            root.log("[%1] Discovery Succeed".arg(discoveryModesRootItem.universeName))
                            discoveryModesRootItem.discoverySucceed(aMsg)
                        }
                        function onDiscoveryFailed(aError, aMsg) {
                            root.log("[%1] Discovery Failed with error : %2 (%3) %4"
                                     .arg(discoveryModesRootItem.universeName).arg(aError)
                                     .arg(Frlk.getErrorDescription(aError)).arg(aMsg))
                            discoveryModesRootItem.discoveryFailed(aError, aMsg)
                        }
                    }

                    ColumnLayout {
                        id: modesColumn
                        anchors.fill: parent

                        Repeater {
                            id: modesRepeater
                            model: discoveryModesInfosModel

                            delegate: ProcessExtendableCard {
                                id: modeCard
                                required property var model
                                readonly property string mode: modeCard.model.mode

                                objectName: "modeCard_" + modeCard.mode
                                implicitWidth: 620
                                needConfirmation: modeCard.model.needConfirmation
                                succeedNextStepButtonText: "Configure BUS"
                                enabled: discoveryModesRootItem.isCurrentItem
                                         && (!discoveryModesRootItem.selectionLocked
                                             || discoveryModesRootItem.selectedDiscoveryMode === modeCard.mode)

                                // Both columns take the card's content width, which
                                // the select, confirmation or result element beside
                                // them leaves.
                                visibleContentItem: Column {
                                    width: parent.width
                                    spacing: 5
                                    Text {
                                        width: parent.width
                                        text: modeCard.model.title
                                        font: Theme.fonts.titleGiant
                                        color: Theme.colors.textBase
                                    }
                                    Text {
                                        objectName: "descriptionText"
                                        width: parent.width
                                        text: modeCard.model.description
                                        font: Theme.fonts.text
                                        color: Theme.colors.textBase
                                        wrapMode: Text.WordWrap
                                    }
                                }
                                hiddenContentItem: Column {
                                    width: parent.width
                                    spacing: 5
                                    Text {
                                        objectName: "warningsText"
                                        width: parent.width
                                        text: modeCard.model.warnings
                                        font: Theme.fonts.text
                                        color: Theme.colors.textBase
                                        wrapMode: Text.WordWrap
                                    }
                                }

                                onSelected: discoveryModesRootItem.selectedDiscoveryMode = modeCard.mode
                                onAccepted: {
                                    // Only a start made locks the bus page: a
                                    // start on no bus would wait forever.
                                    if (root.currentBus === null || root.currentBus === undefined) {
                                        modeCard.currentCardState = ProcessExtendableCard.CardState.Base
                                        return
                                    }
                                    discoveryModesRootItem.selectionLocked = true
                                    root.startDiscoveryOnUniverse[modeCard.mode](root.currentBus)
                                }
                                onRejected: {
                                    discoveryModesRootItem.selectionLocked = false
                                    discoveryModesRootItem.selectedDiscoveryMode = ""
                                }
                                onSucceedGoToNextStep: {
                                    discoveryModesRootItem.selectionLocked = false
                                    root.configureBusClicked()
                                }

                                Connections {
                                    target: discoveryModesRootItem
                                    function onDiscoveryProgress(aProgress, aProgressMax, aMsg) {
                                        if (discoveryModesRootItem.selectedDiscoveryMode === modeCard.mode)
                                            modeCard.processProgress(aProgress, aProgressMax)
                                    }
                                    function onDiscoverySucceed(aMessage) {
                                        if (discoveryModesRootItem.selectedDiscoveryMode !== modeCard.mode)
                                            return
                                        modeCard.processSucceed(aMessage)
                                        discoveryModesRootItem.selectionLocked = false
                                    }
                                    function onDiscoveryFailed(aError, aMsg) {
                                        if (discoveryModesRootItem.selectedDiscoveryMode !== modeCard.mode)
                                            return
                                        if (aError === Frlk.Frlk_Error_Dali_BusNotPowered)
                                            modeCard.processFailed("The BUS is not powered")
                                        else
                                            modeCard.processFailed("%2 (%3) %4".arg(aError)
                                                                   .arg(Frlk.getErrorDescription(aError)).arg(aMsg))
                                        discoveryModesRootItem.selectionLocked = false
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
