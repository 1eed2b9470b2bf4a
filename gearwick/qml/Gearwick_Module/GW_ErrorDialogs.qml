import QtQuick
import QtQuick.Controls
import GearwickComponents
import Gearwick_Module

// Tells the user about the errors raised outside any page: failed bus
// discoveries and failed opens of the current device. A device held by
// another program can be taken over, and a device that asks for its
// software password can be opened with it.
Item {
    id: root
    width: 0
    height: 0

    function nonEmpty(text) {
        return text !== undefined && text !== null && text !== ""
    }

    function generalErrorText(code, eventMessage, userDescription) {
        return (nonEmpty(eventMessage) ? eventMessage + "\n" : "")
                + "Error : " + code + (nonEmpty(userDescription) ? " " + userDescription : "") + "\n"
                + Frlk.getErrorDescription(code)
    }

    function openFailText(message) {
        return "Device Failed to Open\n"
                + "Error : " + libFrlk.lastError + (nonEmpty(message) ? " " + message : "") + "\n"
                + libFrlk.lastErrorDescription
    }

    function deviceInUseText(softName) {
        return "This device is currently being used by \"" + softName + "\"\n"
                + "Are you sure you want to connect to this device? \n"
                + "WARNING: this device will be disconnected from \"" + softName + "\""
    }

    function showMessage(title, text) {
        messageDialog.title = title
        messageDialog.text = text
        messageDialog.open()
    }

    function notifyDeviceState() {
        if (typeof deviceManager !== "undefined" && deviceManager !== null && deviceManager.currentDevice !== null)
            deviceManager.currentDevice.deviceStateChangedNotify()
    }

    Connections {
        target: typeof appManager !== "undefined" ? appManager : null
        function onError(aError, aTitle, aEventMessage, aErrorUserDescription) {
            root.showMessage(aTitle, root.generalErrorText(aError, aEventMessage, aErrorUserDescription))
        }
        function onMessage(aTitle, aMessage) {
            root.showMessage(aTitle, aMessage)
        }
    }

    Connections {
        target: typeof deviceManager !== "undefined" ? deviceManager : null
        function onGui_openFail(msg) {
            root.showMessage("Error !", root.openFailText(msg))
        }
        function onGui_openFail_firmwareVersionError() {
            root.showMessage("Error !", root.openFailText(""))
        }
        function onGui_openFail_deviceAlreadyUsed(softName) {
            openFail_deviceAlreadyUsedDialog.text = root.deviceInUseText(softName)
            openFail_deviceAlreadyUsedDialog.open()
        }
        function onGui_openFail_needPassword() {
            openFail_needPasswordDialog.enteredText = ""
            openFail_needPasswordDialog.open()
        }
    }

    MessageDialog {
        id: messageDialog
        objectName: "messageDialog"
        standardButtons: Dialog.Ok
    }

    MessageDialog {
        id: openFail_deviceAlreadyUsedDialog
        objectName: "deviceAlreadyUsedDialog"
        title: "Open Failed ! Device In Use"
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: deviceManager.closeCurrentDeviceInOtherFrlkInstanceThenOpen()
        onClosed: root.notifyDeviceState()
    }

    InputDialog {
        id: openFail_needPasswordDialog
        objectName: "needPasswordDialog"
        title: "Device needs password"
        isPasswordInput: true
        text: "You need to enter a password to open this device through network.\n"
              + "This correspond to the \"Software password\" setting"
        onAccepted: deviceManager.openCurrentDeviceWithPassword(enteredText)
        onClosed: root.notifyDeviceState()
    }
}
