import QtQuick
import QtQuick.Controls
import QtTest
import Gearwick_Module
import GearwickTheme

// The error dialogs: the text each failure shows, the take-over and the
// password questions, and the state notification after they close.
ShellTestCase {
    id: testCase
    name: "ErrorDialogs"

    Component {
        id: dialogsComponent
        GW_ErrorDialogs {}
    }

    function dialogNamed(dialogs, name) {
        for (let i = 0; i < dialogs.resources.length; ++i) {
            if (dialogs.resources[i].objectName === name)
                return dialogs.resources[i]
        }
        for (let j = 0; j < dialogs.data.length; ++j) {
            if (dialogs.data[j].objectName === name)
                return dialogs.data[j]
        }
        return null
    }

    function closeDialog(dialog) {
        dialog.close()
        tryCompare(dialog, "visible", false)
    }

    function test_generalErrors_data() {
        return [
            { tag: "all four", code: 17, title: "Discovery failed !", event: "Discovery failed on BUS 1.",
              description: "detail",
              lines: ["Discovery failed on BUS 1.", "Error : 17 detail", Frlk.getErrorDescription(17)] },
            { tag: "code only", code: 219, title: "Error !", event: "", description: "",
              lines: ["Error : 219", Frlk.getErrorDescription(219)] }
        ]
    }
    function test_generalErrors(data) {
        const dialogs = createTemporaryObject(dialogsComponent, testCase)
        const dialog = dialogNamed(dialogs, "messageDialog")
        shellRig.sendError(data.code, data.title, data.event, data.description)
        tryCompare(dialog, "opened", true)
        compare(dialog.title, data.title)
        compare(dialog.text, data.lines.join("\n"))
        compare(dialog.textFormat, Text.PlainText)
        closeDialog(dialog)
    }

    function test_messageIsShownUnchanged() {
        const dialogs = createTemporaryObject(dialogsComponent, testCase)
        const dialog = dialogNamed(dialogs, "messageDialog")
        shellRig.sendMessage("Discovery failed !", "Discovery failed on BUS 2 : The BUS is not powered.")
        tryCompare(dialog, "opened", true)
        compare(dialog.text, "Discovery failed on BUS 2 : The BUS is not powered.")
        // A second one replaces the first in place.
        shellRig.sendMessage("Other", "<b>not markup</b>")
        compare(dialog.title, "Other")
        compare(dialog.text, "<b>not markup</b>")
        closeDialog(dialog)
    }

    function test_openFailures_data() {
        return [
            { tag: "with message", firmware: false, message: "Cannot Open Device X / Y" },
            { tag: "empty message", firmware: false, message: "" },
            { tag: "firmware", firmware: true, message: "" }
        ]
    }
    function test_openFailures(data) {
        const dialogs = createTemporaryObject(dialogsComponent, testCase)
        const dialog = dialogNamed(dialogs, "messageDialog")
        if (data.firmware)
            shellRig.emitFirmwareVersionError()
        else
            shellRig.emitOpenFail(data.message)
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Error !")
        const lines = dialog.text.split("\n")
        compare(lines[0], "Device Failed to Open")
        compare(lines[1], "Error : " + libFrlk.lastError + (data.message !== "" ? " " + data.message : ""))
        compare(lines[2], libFrlk.lastErrorDescription)
        closeDialog(dialog)
    }

    function test_deviceInUse_data() {
        return [
            { tag: "named", name: "TrovaPro2" },
            { tag: "unknown", name: "[Unknown]" }
        ]
    }
    function test_deviceInUse(data) {
        const dialogs = createTemporaryObject(dialogsComponent, testCase)
        const dialog = dialogNamed(dialogs, "deviceAlreadyUsedDialog")
        shellRig.emitDeviceAlreadyUsed(data.name)
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "Open Failed ! Device In Use")
        compare(dialog.text, "This device is currently being used by \"" + data.name + "\"\n"
                + "Are you sure you want to connect to this device? \n"
                + "WARNING: this device will be disconnected from \"" + data.name + "\"")
        closeDialog(dialog)
    }

    // Escape on the device-in-use question calls nothing but still has the
    // device announce its state.
    function test_escapeOnDeviceInUse() {
        const pathUid = shellRig.plug(8201)
        enumerateFor(1)
        selectAndWait(pathUid, 5)
        const dialogs = createTemporaryObject(dialogsComponent, testCase)
        const dialog = dialogNamed(dialogs, "deviceAlreadyUsedDialog")
        notified.target = deviceManager.currentDevice
        notified.signalName = "deviceStateChangedNotify"
        shellRig.emitDeviceAlreadyUsed("TrovaPro2")
        tryCompare(dialog, "opened", true)
        notified.clear()
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        tryVerify(function() { return notified.count >= 1 })
        compare(deviceManager.currentDevice.state, 5)
    }

    SignalSpy { id: notified }

    // The password field is empty at every showing and after every closing.
    function test_passwordFieldEmptied() {
        const dialogs = createTemporaryObject(dialogsComponent, testCase)
        const dialog = dialogNamed(dialogs, "needPasswordDialog")
        compare(dialog.title, "Device needs password")
        compare(dialog.isPasswordInput, true)
        shellRig.emitNeedPassword()
        tryCompare(dialog, "opened", true)
        compare(dialog.enteredText, "")
        dialog.enteredText = "typed"
        dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(dialog.enteredText, "")
        shellRig.emitNeedPassword()
        tryCompare(dialog, "opened", true)
        compare(dialog.enteredText, "")
        closeDialog(dialog)
    }
}
