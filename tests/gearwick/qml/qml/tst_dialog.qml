import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's dialog: a modal card centred on the window, at least half as
// wide as the window and never wider than the window less a margin, its
// header hidden without a title and its footer without buttons. Escape
// rejects; Return and the keypad's Enter accept only through an enabled
// button that accepts.
GearwickTestCase {
    id: testCase
    name: "StyleDialog"

    Component {
        id: dialogComponent
        Dialog {
            id: dialog
            property real bodyWidth: 300
            property real bodyHeight: 50
            title: "Error"
            standardButtons: Dialog.Ok
            contentItem: Item {
                implicitWidth: dialog.bodyWidth
                implicitHeight: dialog.bodyHeight
            }
        }
    }
    Component {
        id: signalSpy
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
    }

    function openDialog(dialog) {
        dialog.open()
        tryCompare(dialog, "opened", true)
    }

    function test_settings() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        verify(dialog.modal)
        compare(dialog.closePolicy, Popup.CloseOnEscape)
        compare(dialog.leftPadding, 20)
        compare(dialog.rightPadding, 20)
        compare(dialog.topPadding, 0)
        compare(dialog.bottomPadding, 0)
        compare(dialog.spacing, 0)
        compare(dialog.backgroundRadius, 10)
        compare(dialog.background.radius, 10)
        compare(dialog.background.color, Theme.colors.cardBackground)
        const header = dialog.header
        compare(header.text, "Error")
        compare(header.font.family, Theme.fonts.titleBig.family)
        compare(header.font.pixelSize, Theme.fonts.titleBig.pixelSize)
        compare(header.font.weight, Theme.fonts.titleBig.weight)
        compare(header.color, Theme.colors.textBase)
        compare(header.elide, Text.ElideRight)
        compare(header.leftPadding, 20)
        compare(header.rightPadding, 20)
        compare(header.topPadding, 25)
        compare(header.bottomPadding, 25)
        compare(header.background.color, "#00000000")
        compare(header.background.radius, 10)
        const footer = dialog.footer
        verify(footer.hasOwnProperty("contentModel"))
        compare(footer.leftPadding, 20)
        compare(footer.rightPadding, 20)
        compare(footer.topPadding, 20)
        compare(footer.bottomPadding, 20)
        compare(footer.standardButtons, Dialog.Ok)
    }

    // A title from a device or a message is shown as written.
    function test_titleIsPlainText() {
        const dialog = createTemporaryObject(dialogComponent, testCase, { title: "<b>Bus 1</b> & gear" })
        compare(dialog.header.textFormat, Text.PlainText)
        compare(dialog.header.text, "<b>Bus 1</b> & gear")
    }

    // Widths on the test window, 800 wide: at least half of it, at most the
    // window less 20.
    function test_width_data() {
        return [
            { tag: "narrow content", body: 300, buttons: Dialog.Ok | Dialog.Cancel, width: 400 },
            { tag: "content of 600", body: 600, buttons: Dialog.Ok | Dialog.Cancel, width: 640 },
            { tag: "lone button", body: 10, buttons: Dialog.Ok, width: 400 },
            { tag: "no buttons", body: 10, buttons: Dialog.NoButton, width: 400 },
            { tag: "wider than the window", body: 900, buttons: Dialog.Ok | Dialog.Cancel, width: 780 }
        ]
    }

    function test_width(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase,
                                             { bodyWidth: data.body, standardButtons: data.buttons, title: "Hi" })
        openDialog(dialog)
        compare(dialog.implicitWidth, data.width)
        compare(dialog.width, data.width)
        compare(dialog.contentItem.width, data.width - 40)
        compare(dialog.footer.width, data.width)
    }

    // A title wider than half the window widens the dialog to fit it.
    function test_longTitleWidens() {
        const dialog = createTemporaryObject(dialogComponent, testCase,
                                             { title: "The device did not answer the request for its list of buses in time" })
        openDialog(dialog)
        const header = dialog.header
        verify(header.implicitWidth > 400, header.implicitWidth)
        compare(dialog.implicitWidth, Math.min(header.implicitWidth, 780))
        verify(!header.truncated)
    }

    function test_parts_data() {
        return [
            { tag: "title and button", title: "Error", buttons: Dialog.Ok, header: true, footer: true },
            { tag: "title only", title: "Error", buttons: Dialog.NoButton, header: true, footer: false },
            { tag: "button only", title: "", buttons: Dialog.Ok, header: false, footer: true },
            { tag: "neither", title: "", buttons: Dialog.NoButton, header: false, footer: false }
        ]
    }

    // A hidden header or footer adds neither size nor room: the content
    // reaches the dialog's edge.
    function test_parts(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase,
                                             { title: data.title, standardButtons: data.buttons })
        openDialog(dialog)
        compare(dialog.header.visible, data.header)
        compare(dialog.footer.visible, data.footer)
        compare(dialog.implicitHeaderHeight > 0, data.header)
        compare(dialog.implicitFooterHeight, data.footer ? 60 : 0)
        const headerHeight = data.header ? dialog.header.implicitHeight : 0
        if (data.header)
            compare(headerHeight, Math.ceil(dialog.header.contentHeight) + 50)
        compare(dialog.implicitHeight, headerHeight + 50 + (data.footer ? 60 : 0))
        compare(dialog.contentItem.y, headerHeight)
        compare(dialog.contentItem.x, 20)
        compare(dialog.contentItem.y + dialog.contentItem.height, dialog.height - (data.footer ? 60 : 0))
    }

    // The dialog's centre on the window's centre, also after its size changed.
    function verifyCentred(dialog, overlay) {
        const corner = dialog.background.mapToItem(overlay, 0, 0)
        compare(corner.x + dialog.width / 2, overlay.width / 2)
        compare(corner.y + dialog.height / 2, overlay.height / 2)
    }

    function test_centred() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        openDialog(dialog)
        verifyCentred(dialog, dialog.Overlay.overlay)
        dialog.bodyWidth = 600
        dialog.bodyHeight = 200
        dialog.title = ""
        dialog.standardButtons = Dialog.Ok | Dialog.Cancel
        compare(dialog.width, 640)
        verifyCentred(dialog, dialog.Overlay.overlay)
    }

    // Return and Enter accept only while an enabled button accepts.
    function test_returnKey_data() {
        const rows = []
        const cases = [
            { name: "Ok", buttons: Dialog.Ok, accepts: true },
            { name: "Ok and Cancel", buttons: Dialog.Ok | Dialog.Cancel, accepts: true },
            { name: "Open and Close", buttons: Dialog.Open | Dialog.Close, accepts: true },
            { name: "Save and Discard", buttons: Dialog.Save | Dialog.Discard, accepts: true },
            { name: "Yes and No", buttons: Dialog.Yes | Dialog.No, accepts: true },
            { name: "Cancel only", buttons: Dialog.Cancel, accepts: false },
            { name: "Close only", buttons: Dialog.Close, accepts: false },
            { name: "No and Cancel", buttons: Dialog.No | Dialog.Cancel, accepts: false },
            { name: "Ok disabled", buttons: Dialog.Ok | Dialog.Cancel, disable: Dialog.Ok, accepts: false }
        ]
        for (const c of cases) {
            rows.push({ tag: c.name + ", Return", buttons: c.buttons, disable: c.disable, key: Qt.Key_Return, accepts: c.accepts })
            rows.push({ tag: c.name + ", Enter", buttons: c.buttons, disable: c.disable, key: Qt.Key_Enter, accepts: c.accepts })
        }
        return rows
    }

    function test_returnKey(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase, { standardButtons: data.buttons })
        if (data.disable !== undefined)
            dialog.standardButton(data.disable).enabled = false
        const accepted = spy(dialog, "accepted")
        const rejected = spy(dialog, "rejected")
        const closed = spy(dialog, "closed")
        openDialog(dialog)
        verify(dialog.footer.activeFocus)
        keyClick(data.key)
        compare(accepted.count, data.accepts ? 1 : 0)
        compare(rejected.count, 0)
        if (data.accepts) {
            compare(dialog.result, Dialog.Accepted)
            closed.wait()
            compare(dialog.visible, false)
        } else {
            verify(dialog.visible)
            verify(dialog.opened)
            // The dialog still closes as it should.
            keyClick(Qt.Key_Escape)
            compare(rejected.count, 1)
            closed.wait()
            compare(accepted.count, 0)
        }
    }

    // Content that has the focus keeps Return to itself.
    function test_returnInContent() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        const accepted = spy(dialog, "accepted")
        const field = createTemporaryObject(fieldComponent, dialog.contentItem)
        openDialog(dialog)
        field.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(accepted.count, 0)
        verify(dialog.opened)
    }
    Component {
        id: fieldComponent
        TextInput { width: 100; height: 20 }
    }

    function test_closePolicy_data() {
        return [
            { tag: "Escape", policy: -1, key: Qt.Key_Escape, closes: true },
            { tag: "press outside", policy: -1, press: true, closes: false },
            { tag: "press outside, widened policy", policy: Popup.CloseOnEscape | Popup.CloseOnPressOutside,
              press: true, closes: true }
        ]
    }

    // Escape and, where the caller asks for it, a press outside reject.
    function test_closePolicy(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        if (data.policy !== -1)
            dialog.closePolicy = data.policy
        const rejected = spy(dialog, "rejected")
        const accepted = spy(dialog, "accepted")
        const closed = spy(dialog, "closed")
        openDialog(dialog)
        if (data.press)
            mouseClick(testCase, 5, 5)
        else
            keyClick(data.key)
        if (data.closes) {
            compare(rejected.count, 1)
            closed.wait()
            compare(dialog.visible, false)
        } else {
            compare(rejected.count, 0)
            verify(dialog.opened)
        }
        compare(accepted.count, 0)
    }

    // Opening grows and fades the dialog in from 0.9 and 0; closing runs
    // the other way and ends with the dialog gone.
    function test_openAndClose() {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        const closed = spy(dialog, "closed")
        dialog.open()
        compare(dialog.scale, 0.9)
        compare(dialog.opacity, 0)
        tryCompare(dialog, "opened", true)
        compare(dialog.scale, 1)
        compare(dialog.opacity, 1)
        dialog.close()
        compare(dialog.scale, 1)
        compare(dialog.opacity, 1)
        verify(dialog.visible)
        closed.wait()
        compare(dialog.visible, false)
    }

    // The window behind is dimmed in the page grey while the dialog is open,
    // by half for a modal dialog and by a fifth for a modeless one that
    // dims: the strength lies in the colour, since the template writes the
    // shown dimmer's opacity to 1. Each change of that opacity is animated.
    function test_dimmers_data() {
        return [
            { tag: "modal", modal: true, component: "modal", strength: 0.5 },
            { tag: "modeless", modal: false, component: "modeless", strength: 0.2 }
        ]
    }

    Component {
        id: whiteComponent
        Rectangle {
            anchors.fill: parent
            color: "#FFFFFF"
        }
    }

    function test_dimmers(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase, { modal: data.modal, dim: true })
        const dimmerComponent = dialog.Overlay[data.component]
        const made = dimmerComponent.createObject(testCase)
        verify(Qt.colorEqual(Qt.rgba(made.color.r, made.color.g, made.color.b, 1), Theme.colors.backGroundGrey))
        fuzzyCompare(made.color.a, data.strength, 0.01)
        made.opacity = 0
        compare(made.opacity, 1)
        tryCompare(made, "opacity", 0)
        made.destroy()

        // What the window shows behind the open dialog, in a corner that
        // the dialog leaves free: white, dimmed.
        createTemporaryObject(whiteComponent, testCase)
        waitForFrame(testCase)
        const free = Qt.point(5, 5)
        compare(grabImage(testCase).pixel(free.x, free.y), Qt.color("#FFFFFF"))
        openDialog(dialog)
        const overlay = dialog.Overlay.overlay
        let dimmer = null
        for (let i = 0; i < overlay.children.length; ++i) {
            const child = overlay.children[i]
            if (child.color !== undefined && Qt.colorEqual(child.color, dimmerColour(data.strength)))
                dimmer = child
        }
        verify(dimmer)
        verify(dimmer.visible)
        compare(dimmer.width, overlay.width)
        compare(dimmer.height, overlay.height)
        const grey = 0xDF
        const expected = Math.round(255 - (255 - grey) * data.strength)
        tryVerify(function () {
            const shown = grabImage(testCase).pixel(free.x, free.y)
            return Math.abs(shown.r * 255 - expected) <= 2
        }, 2000, "the dimmed white")
        const closed = spy(dialog, "closed")
        dialog.close()
        closed.wait()
        // Faded out and taken away.
        tryVerify(function () { return !dimmer || dimmer.opacity === undefined || dimmer.opacity === 0 || !dimmer.visible })
        tryVerify(() => Qt.colorEqual(grabImage(testCase).pixel(free.x, free.y), "#FFFFFF"), 2000, "white again")
    }

    function dimmerColour(strength) {
        const grey = Theme.colors.backGroundGrey
        return Qt.rgba(grey.r, grey.g, grey.b, strength)
    }

    Component {
        id: windowComponent
        Window {
            id: window
            property alias dialog: dialog
            property real bodyWidth: 100
            width: 300
            height: 400
            visible: true
            Dialog {
                id: dialog
                title: "Firmware"
                standardButtons: Dialog.Ok | Dialog.Cancel
                contentItem: Item {
                    implicitWidth: window.bodyWidth
                    implicitHeight: 40
                }
            }
        }
    }

    // Windows of several widths: half the window at least, the content and
    // 40 where it is wider, never more than the window less 20, so over a
    // narrow window Ok and Cancel stay where the mouse reaches them.
    function test_windowWidths_data() {
        return [
            { tag: "1000 wide, content 300", window: 1000, body: 300, width: 500 },
            { tag: "1000 wide, content 600", window: 1000, body: 600, width: 640 },
            { tag: "640 wide, content 600", window: 640, body: 600, width: 620 },
            { tag: "300 wide, content 600", window: 300, body: 600, width: 280 },
            { tag: "200 wide, content 600", window: 200, body: 600, width: 180 }
        ]
    }

    function test_windowWidths(data) {
        const window = createTemporaryObject(windowComponent, testCase, { width: data.window, bodyWidth: data.body })
        waitForFrame(window.contentItem)
        const dialog = window.dialog
        const accepted = spy(dialog, "accepted")
        openDialog(dialog)
        compare(dialog.width, data.width)
        verifyCentred(dialog, dialog.Overlay.overlay)
        for (const button of [Dialog.Ok, Dialog.Cancel]) {
            const item = dialog.standardButton(button)
            const left = item.mapToItem(window.contentItem, 0, 0)
            verify(left.x >= 0 && left.x + item.width <= data.window, button + ": " + left.x)
            verify(left.y >= 0 && left.y + item.height <= window.height)
        }
        mouseClick(dialog.standardButton(Dialog.Ok))
        compare(accepted.count, 1)
    }

    // The dialog follows the window: still centred, still half its width.
    function test_followsWindow() {
        const window = createTemporaryObject(windowComponent, testCase, { width: 800, height: 600 })
        waitForFrame(window.contentItem)
        const dialog = window.dialog
        openDialog(dialog)
        compare(dialog.width, 400)
        window.width = 1000
        tryCompare(dialog, "width", 500)
        verifyCentred(dialog, dialog.Overlay.overlay)
        window.width = 700
        tryCompare(dialog, "width", 350)
        verifyCentred(dialog, dialog.Overlay.overlay)
    }
}
