import QtQuick
import QtQuick.Controls
import QtTest
import GearwickTheme

// The style's dialog button box: the style's buttons, at least 60 wide, in a
// row against the right padding of 20 with 10 between them, on a strip one
// pixel inside the box; a lone button makes the box ask for twice its width.
GearwickTestCase {
    id: testCase
    name: "StyleDialogButtonBox"

    Component {
        id: boxComponent
        DialogButtonBox {
            x: 10
            y: 10
        }
    }
    Component {
        id: signalSpy
        SignalSpy {}
    }

    function spy(target, signalName) {
        return createTemporaryObject(signalSpy, testCase, { target: target, signalName: signalName })
    }

    // The buttons of a box from left to right, with their places in the box.
    function buttonsOf(box) {
        const buttons = []
        for (let i = 0; i < box.count; ++i) {
            const button = box.itemAt(i)
            const place = button.mapToItem(box, 0, 0)
            buttons.push({ button: button, x: place.x, y: place.y, width: button.width, height: button.height })
        }
        buttons.sort(function (a, b) { return a.x - b.x })
        return buttons
    }

    function test_settings() {
        const box = createTemporaryObject(boxComponent, testCase, { standardButtons: DialogButtonBox.Ok })
        compare(box.spacing, 10)
        compare(box.leftPadding, 20)
        compare(box.rightPadding, 20)
        compare(box.topPadding, 20)
        compare(box.bottomPadding, 20)
        compare(box.alignment, Qt.AlignRight)
        compare(box.contentItem.orientation, ListView.Horizontal)
        compare(box.contentItem.boundsBehavior, Flickable.StopAtBounds)
        compare(box.contentItem.snapMode, ListView.SnapToItem)
        compare(box.contentItem.spacing, 10)
    }

    // Buttons, their widths and the box's implicit size.
    function test_layout_data() {
        return [
            { tag: "Ok alone", buttons: DialogButtonBox.Ok, count: 1 },
            { tag: "Ok and Cancel", buttons: DialogButtonBox.Ok | DialogButtonBox.Cancel, count: 2 },
            { tag: "Open and Close", buttons: DialogButtonBox.Open | DialogButtonBox.Close, count: 2 },
            { tag: "Yes, No and Cancel", buttons: DialogButtonBox.Yes | DialogButtonBox.No | DialogButtonBox.Cancel, count: 3 },
            { tag: "no button", buttons: DialogButtonBox.NoButton, count: 0 }
        ]
    }

    function test_layout(data) {
        const box = createTemporaryObject(boxComponent, testCase, { standardButtons: data.buttons })
        compare(box.count, data.count)
        waitForFrame(box)
        const buttons = buttonsOf(box)
        let row = 0
        let tallest = 0
        for (let i = 0; i < buttons.length; ++i) {
            const b = buttons[i].button
            verify(b.hasOwnProperty("variation"), "the style's button")
            compare(b.implicitHeight, 20)
            compare(b.font.pixelSize, Theme.fonts.controlText.pixelSize)
            compare(b.implicitWidth, Math.max(b.implicitContentWidth + 16, 60))
            compare(buttons[i].width, b.implicitWidth)
            verify(buttons[i].width >= 60)
            row += buttons[i].width + (i > 0 ? 10 : 0)
            tallest = Math.max(tallest, b.implicitHeight)
        }
        compare(box.implicitWidth, (data.count === 1 ? 2 * row : row) + 40)
        compare(box.implicitHeight, Math.max(40, tallest + 40))
        if (data.count === 0)
            return
        // At its implicit size: against the right padding, 10 between
        // buttons, the room a lone button reserves left empty on the left.
        compare(box.width, box.implicitWidth)
        const last = buttons[buttons.length - 1]
        compare(last.x + last.width, box.width - 20)
        for (let j = 1; j < buttons.length; ++j)
            compare(buttons[j].x, buttons[j - 1].x + buttons[j - 1].width + 10)
        compare(buttons[0].x, data.count === 1 ? 20 + row : 20)
        for (let k = 0; k < buttons.length; ++k)
            compare(buttons[k].y, 20)
    }

    // One button of width 60: 160 by 60, the button at x 80 to 140.
    function test_loneButton() {
        const box = createTemporaryObject(boxComponent, testCase, { standardButtons: DialogButtonBox.Ok })
        waitForFrame(box)
        const only = buttonsOf(box)[0]
        compare(only.width, 60)
        compare(box.implicitWidth, 160)
        compare(box.implicitHeight, 60)
        compare(only.x, 80)
        compare(only.x + only.width, 140)
    }

    // A long caption widens only its own button, to its text plus 16.
    function test_longCaption() {
        const box = createTemporaryObject(boxComponent, testCase,
                                          { standardButtons: DialogButtonBox.Ok | DialogButtonBox.Cancel })
        const ok = box.standardButton(DialogButtonBox.Ok)
        const cancel = box.standardButton(DialogButtonBox.Cancel)
        ok.text = "Commission every gear of the bus"
        waitForFrame(box)
        verify(ok.implicitContentWidth > 44, ok.implicitContentWidth)
        compare(ok.width, ok.implicitContentWidth + 16)
        compare(cancel.width, 60)
        compare(box.implicitWidth, ok.width + 10 + 60 + 40)
    }

    // Given more room, the buttons keep their widths against the right.
    function test_widerBox() {
        const box = createTemporaryObject(boxComponent, testCase,
                                          { standardButtons: DialogButtonBox.Ok | DialogButtonBox.Cancel, width: 400 })
        waitForFrame(box)
        const buttons = buttonsOf(box)
        compare(buttons[0].width, 60)
        compare(buttons[1].width, 60)
        compare(buttons[1].x + 60, 380)
        compare(buttons[0].x, 380 - 60 - 10 - 60)
    }

    function test_strip_data() {
        return [
            { tag: "200 by 60", width: 200, height: 60 },
            { tag: "implicit", width: -1, height: -1 }
        ]
    }

    function test_strip(data) {
        const properties = { standardButtons: DialogButtonBox.Ok }
        if (data.width > 0) {
            properties.width = data.width
            properties.height = data.height
        }
        const box = createTemporaryObject(boxComponent, testCase, properties)
        const strip = box.background
        compare(strip.x, 1)
        compare(strip.y, 1)
        compare(strip.width, box.width - 2)
        compare(strip.height, box.height - 2)
        compare(strip.color, Theme.colors.cardBackground)
        compare(strip.radius, 0)
        compare(strip.implicitHeight, 40)
        waitForFrame(box)
        const image = grabImage(box)
        compare(image.pixel(box.width / 2 - 30, box.height / 2), Theme.colors.cardBackground)
    }

    // A click emits clicked with the button, then accepted or rejected.
    function test_roles_data() {
        return [
            { tag: "Ok", button: DialogButtonBox.Ok, outcome: "accepted" },
            { tag: "Open", button: DialogButtonBox.Open, outcome: "accepted" },
            { tag: "Save", button: DialogButtonBox.Save, outcome: "accepted" },
            { tag: "Yes", button: DialogButtonBox.Yes, outcome: "accepted" },
            { tag: "Cancel", button: DialogButtonBox.Cancel, outcome: "rejected" },
            { tag: "Close", button: DialogButtonBox.Close, outcome: "rejected" },
            { tag: "No", button: DialogButtonBox.No, outcome: "rejected" }
        ]
    }

    function test_roles(data) {
        const box = createTemporaryObject(boxComponent, testCase,
                                          { standardButtons: data.button | DialogButtonBox.Help })
        const order = []
        box.clicked.connect(function (button) { order.push(button === box.standardButton(data.button) ? "clicked" : "other") })
        box.accepted.connect(function () { order.push("accepted") })
        box.rejected.connect(function () { order.push("rejected") })
        const button = box.standardButton(data.button)
        waitForFrame(box)
        mouseClick(button)
        compare(order, ["clicked", data.outcome])
    }

    // Buttons come and go with standardButtons.
    function test_buttonsFollowStandardButtons() {
        const box = createTemporaryObject(boxComponent, testCase, { standardButtons: DialogButtonBox.Ok })
        compare(box.implicitWidth, 160)
        box.standardButtons = DialogButtonBox.Ok | DialogButtonBox.Cancel
        compare(box.count, 2)
        compare(box.implicitWidth, 60 + 10 + 60 + 40)
        box.standardButtons = DialogButtonBox.NoButton
        compare(box.count, 0)
        compare(box.implicitHeight, 40)
    }
}
