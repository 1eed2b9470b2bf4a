import QtQuick
import QtQuick.Controls
import GearwickTheme
import GearwickComponents

// The devices the hardware library found, one card per device, and a Refresh
// button that starts a new search. The whole view is locked while a search
// runs.
Rectangle {
    id: root
    color: Theme.colors.cardBorder

    readonly property bool deviceListModelAvailable: typeof libFrlk !== "undefined" && libFrlk !== null
                                                      && libFrlk.deviceListModel !== null
    readonly property bool currentDeviceAvailable: typeof deviceManager !== "undefined" && deviceManager !== null
                                                    && deviceManager.currentDevice !== null
    readonly property string currentDevicePathUid: currentDeviceAvailable ? deviceManager.currentDevice.pathUid : ""
    readonly property bool deviceToDisplay: deviceListModelAvailable && libFrlk.deviceListModel.size > 0

    enabled: typeof libFrlk !== "undefined" && libFrlk !== null && !libFrlk.isEnumerating

    // The row of the current device, the first match; -1 without one. The
    // row count is read so that the search runs again when rows come or go.
    function currentRow() {
        if (!deviceListModelAvailable || !currentDeviceAvailable)
            return -1
        const list = libFrlk.deviceListModel
        const rows = list.size
        for (let i = 0; i < rows; ++i) {
            const device = list.get(i)
            if (device && device.pathUid === currentDevicePathUid)
                return i
        }
        return -1
    }

    Item {
        id: listArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: enumerateButton.top

        ListView {
            id: deviceListView
            objectName: "deviceList"
            anchors.fill: parent
            topMargin: 10
            bottomMargin: 10
            leftMargin: 15
            rightMargin: 15
            spacing: 10
            snapMode: ListView.NoSnap
            clip: true
            visible: root.deviceToDisplay
            model: root.deviceListModelAvailable ? libFrlk.deviceListModel : null
            currentIndex: root.deviceListModelAvailable && libFrlk.deviceListModel.size >= 0 ? root.currentRow() : -1
            delegate: GW_DeviceSelectionViewDelegate {}
        }

        Text {
            objectName: "noDeviceText"
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "No device connected"
            font: Theme.fonts.text
            color: Theme.colors.textInfo
            visible: !root.deviceToDisplay
        }
    }

    Button {
        id: enumerateButton
        objectName: "enumerateButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        text: "Refresh"
        onClicked: libFrlk.enumerateAssyncStart()

        GlobalToolTipArea {
            toolTipManager: globalToolTipManager
            toolTip: "Refresh list of connected devices"
        }
    }
}
