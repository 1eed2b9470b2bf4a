import QtQuick
import QtQuick.Controls
import QtTest
import GearwickComponents

GearwickTestCase {
    id: testCase
    name: "Dialogs"

    function part(item, name) {
        const found = findChild(item, name)
        verify(found, name)
        return found
    }

    Component {
        id: inputDialog
        InputDialog {
            title: "Device password"
            // What the user's accepted handler saw, as the password request
            // hands it to the device manager.
            property var handedOver: []
            onAccepted: handedOver.push(enteredText)
        }
    }
    Component {
        id: signalSpy
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
    }

    // Rendered while it grows in, whole once opened.
    function openDialog(dialog) {
        dialog.open()
        waitForFrame(dialog.contentItem)
        tryCompare(dialog, "opened", true)
    }

    function type(text) {
        for (let i = 0; i < text.length; ++i)
            keySequence(text[i])
    }

    function test_returnAccepts_data() {
        return [
            { tag: "Return", key: Qt.Key_Return },
            { tag: "keypad Enter", key: Qt.Key_Enter }
        ]
    }

    function test_returnAccepts(data) {
        const dialog = createTemporaryObject(inputDialog, testCase)
        const accepted = spy(dialog, "accepted")
        const rejected = spy(dialog, "rejected")
        const closed = spy(dialog, "closed")
        compare(dialog.standardButtons, Dialog.Ok | Dialog.Cancel)
        openDialog(dialog)
        verify(part(dialog.contentItem, "textInput").activeFocus)
        type("kitchen")
        keyClick(data.key)
        compare(accepted.count, 1)
        compare(rejected.count, 0)
        compare(dialog.handedOver, ["kitchen"])
        closed.wait()
        compare(dialog.visible, false)
        compare(dialog.enteredText, "kitchen")
        compare(accepted.count, 1)
    }

    function test_escapeRejects() {
        const dialog = createTemporaryObject(inputDialog, testCase)
        const accepted = spy(dialog, "accepted")
        const rejected = spy(dialog, "rejected")
        openDialog(dialog)
        type("bus 2")
        keyClick(Qt.Key_Escape)
        compare(rejected.count, 1)
        compare(accepted.count, 0)
        tryCompare(dialog, "visible", false)
        compare(dialog.enteredText, "bus 2")
        compare(dialog.handedOver, [])
    }

    function test_okButtonAccepts() {
        const dialog = createTemporaryObject(inputDialog, testCase)
        const accepted = spy(dialog, "accepted")
        openDialog(dialog)
        type("gear")
        const ok = dialog.standardButton(Dialog.Ok)
        verify(ok)
        waitForFrame(ok)
        mouseClick(ok)
        compare(accepted.count, 1)
        compare(dialog.handedOver, ["gear"])
    }

    // A masked entry reaches the accepted handler, then leaves the dialog:
    // nothing typed stays behind once it has been used or dropped.
    function test_password_data() {
        return [
            { tag: "accepted", key: Qt.Key_Return, handedOver: ["s3cret"] },
            { tag: "rejected", key: Qt.Key_Escape, handedOver: [] }
        ]
    }

    function test_password(data) {
        const dialog = createTemporaryObject(inputDialog, testCase, { isPasswordInput: true })
        const field = part(dialog.contentItem, "textInput")
        compare(field.echoMode, TextInput.Password)
        compare(dialog.inputMethodHints,
                Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText)
        openDialog(dialog)
        type("s3cret")
        compare(dialog.enteredText, "s3cret")
        verify(field.displayText !== "s3cret")
        compare(field.displayText.length, 6)
        keyClick(data.key)
        compare(dialog.handedOver, data.handedOver)
        tryCompare(dialog, "visible", false)
        compare(dialog.enteredText, "")
    }

    TextInput {
        id: clipboardProbe
        width: 100
        height: 20
    }

    // What the clipboard holds after a copy and a cut from the field.
    function clipboardAfter(isPassword, cut) {
        clipboardProbe.text = "marker"
        clipboardProbe.selectAll()
        clipboardProbe.copy()
        const dialog = createTemporaryObject(inputDialog, testCase, { isPasswordInput: isPassword })
        openDialog(dialog)
        type("s3cret")
        const field = part(dialog.contentItem, "textInput")
        field.selectAll()
        if (cut)
            field.cut()
        else
            field.copy()
        clipboardProbe.text = ""
        clipboardProbe.paste()
        return clipboardProbe.text
    }

    function test_clipboard_data() {
        return [
            { tag: "password copy", password: true, cut: false, pasted: "marker" },
            { tag: "password cut", password: true, cut: true, pasted: "marker" },
            { tag: "plain copy", password: false, cut: false, pasted: "s3cret" }
        ]
    }

    function test_clipboard(data) {
        compare(clipboardAfter(data.password, data.cut), data.pasted)
    }

    function test_plainHints() {
        const dialog = createTemporaryObject(inputDialog, testCase)
        compare(dialog.inputMethodHints, Qt.ImhNone)
        compare(part(dialog.contentItem, "textInput").echoMode, TextInput.Normal)
    }

    function test_presetCleared() {
        const dialog = createTemporaryObject(inputDialog, testCase)
        openDialog(dialog)
        type("first")
        keyClick(Qt.Key_Return)
        tryCompare(dialog, "visible", false)
        dialog.enteredText = ""
        openDialog(dialog)
        compare(part(dialog.contentItem, "textInput").text, "")
    }

    function test_inputLayout_data() {
        return [
            { tag: "field only", text: "", caption: "", message: false, captionShown: false },
            { tag: "message and caption", text: "The device asks for its password.\nIt is set on the device.",
              caption: "Password", message: true, captionShown: true }
        ]
    }

    function test_inputLayout(data) {
        const dialog = createTemporaryObject(inputDialog, testCase, { text: data.text, inputTitle: data.caption })
        openDialog(dialog)
        const message = part(dialog.contentItem, "message")
        const column = part(dialog.contentItem, "inputColumn")
        compare(message.visible, data.message)
        compare(part(dialog.contentItem, "caption").visible, data.captionShown)
        if (!data.message) {
            compare(column.width, dialog.contentItem.width)
        } else {
            compare(message.y, column.y)
            verify(column.x > message.x + message.width)
        }
    }

    Component {
        id: messageDialog
        MessageDialog {
            title: "Error"
            standardButtons: Dialog.Ok
        }
    }

    // Device, process and library texts hold no markup for the dialog to
    // follow: they show as written unless the user asks for rich text.
    function test_messageFormat_data() {
        return [
            { tag: "default is plain", format: undefined, text: "<b>Bus 1</b> lost", shown: Text.PlainText },
            { tag: "rich on request", format: Text.RichText, text: "<b>Bus 1</b> lost", shown: Text.RichText }
        ]
    }

    function test_messageFormat(data) {
        const properties = { text: data.text }
        if (data.format !== undefined)
            properties.textFormat = data.format
        const dialog = createTemporaryObject(messageDialog, testCase, properties)
        const text = dialog.contentItem
        compare(text.objectName, "messageText")
        compare(text.textFormat, data.shown)
        compare(text.color, "#555555")
        compare(text.linkColor, "#0980fd")
        compare(text.wrapMode, Text.NoWrap)
    }

    function test_messageLines() {
        const dialog = createTemporaryObject(messageDialog, testCase,
                                             { text: "Line one\nLine two\nA third line that is long enough to be wide" })
        openDialog(dialog)
        const text = dialog.contentItem
        compare(text.lineCount, 3)
        verify(dialog.width >= text.implicitWidth)
    }

    function test_messageWithoutButtons() {
        const dialog = createTemporaryObject(messageDialog, testCase, { standardButtons: Dialog.NoButton, text: "Wait" })
        const rejected = spy(dialog, "rejected")
        openDialog(dialog)
        verify(!dialog.footer || !dialog.footer.visible)
        mouseClick(testCase, 5, 5)
        verify(dialog.visible)
        keyClick(Qt.Key_Escape)
        compare(rejected.count, 1)
        tryCompare(dialog, "visible", false)
    }

    // Only web addresses open; the dialog stays open and says nothing.
    function test_links_data() {
        return [
            { tag: "https", link: "https://help.quorvex.example/dali", opened: ["https://help.quorvex.example/dali"] },
            { tag: "http", link: "http://help.quorvex.example/", opened: ["http://help.quorvex.example/"] },
            { tag: "file", link: "file:///etc/passwd", opened: [] },
            { tag: "program scheme", link: "gearwick:reset", opened: [] },
            { tag: "javascript", link: "javascript:alert(1)", opened: [] },
            { tag: "relative", link: "help.html", opened: [] }
        ]
    }

    function test_links(data) {
        urlRecorder.clear()
        const dialog = createTemporaryObject(messageDialog, testCase, {
            textFormat: Text.RichText, text: "<a href=\"" + data.link + "\">Read the help</a>" })
        openDialog(dialog)
        const text = dialog.contentItem
        mouseMove(text, 10, text.height / 2)
        compare(text.hoveredLink, data.link)
        mouseClick(text, 10, text.height / 2)
        compare(urlRecorder.opened, data.opened)
        verify(dialog.visible)
        mouseMove(text, text.width + 30, text.height / 2)
        compare(text.hoveredLink, "")
    }
}
