import QtQuick
import QtTest
import GearwickComponents
import GearwickTheme

GearwickTestCase {
    id: testCase
    name: "IconButtons"

    readonly property string images: GearwickComponents_Constants.imagePath

    Component {
        id: iconButton
        IconButton {
            iconSource: GearwickComponents_Constants.imagePath + "Plus_Icon.svg"
        }
    }
    Component { id: duplicateButton; DuplicateButton {} }
    Component { id: playButton; PlayButton {} }
    Component { id: playInstantButton; PlayInstantButton {} }
    Component { id: plusButton; PlusButton {} }
    Component { id: refreshButton; RefreshButton {} }
    Component { id: restoreButton; RestoreButton {} }
    Component { id: sendButton; SendButton {} }
    Component { id: trashButton; TrashButton {} }
    Component {
        id: clickSpy
        SignalSpy {
            signalName: "clicked"
        }
    }

    function part(button, name) {
        const item = findChild(button, name)
        verify(item, name)
        return item
    }

    function iconFile(button) {
        const source = part(button, "icon").source.toString()
        return source === "" ? "" : source.substring(images.length)
    }

    function test_defaults() {
        const button = createTemporaryObject(iconButton, testCase)
        compare(button.width, 20)
        compare(button.height, 20)
        compare(button.framing, IconButton.Framing.ButtonBackground)
        compare(button.iconSize.width, 12)
        compare(button.iconSize.height, 12)
        const icon = part(button, "icon")
        tryCompare(icon, "status", Image.Ready)
        compare(icon.x, 4)
        compare(icon.y, 4)
        compare(icon.width, 12)
        compare(icon.height, 12)
        compare(part(button, "background").color, "#dfdfdf")
        verify(!part(button, "label").visible)
    }

    function test_label() {
        const button = createTemporaryObject(iconButton, testCase, { text: "Save" })
        const icon = part(button, "icon")
        const label = part(button, "label")
        tryCompare(icon, "status", Image.Ready)
        compare(icon.x, 11)
        compare(label.x, 11 + 12 + 7)
        compare(button.implicitWidth, 37 + label.implicitWidth)
        compare(label.font.family, "Poppins")
        compare(label.font.weight, Font.DemiBold)
        compare(label.color, "#555555")
    }

    function test_taller() {
        const button = createTemporaryObject(iconButton, testCase, { width: 30, height: 30 })
        compare(part(button, "icon").x, 9)
        compare(part(button, "icon").y, 9)
        compare(button.iconSize.width, 12)
        const refresh = createTemporaryObject(refreshButton, testCase, { width: 30, height: 30 })
        compare(part(refresh, "icon").x, 4)
        compare(part(refresh, "icon").y, 3)
    }

    // The variants' icons in the four looks: normal, hovered, highlighted,
    // highlighted and hovered; and their background colours.
    function test_variants_data() {
        return [
            { tag: "DuplicateButton", component: duplicateButton, size: [14, 14], position: [3, 3],
              icons: ["Duplicate_Icon.svg", "Duplicate_Icon-Darker.svg", "", ""],
              backgrounds: ["transparent", "transparent", "transparent", "transparent"] },
            { tag: "PlayButton", component: playButton, size: [14, 14], position: [3, 3],
              icons: ["Play_Icon.svg", "Play_Icon-Darker.svg", "Play_Icon-ColorInverted.svg", "Play_Icon-ColorInverted.svg"],
              backgrounds: ["transparent", "transparent", "transparent", "transparent"] },
            { tag: "PlayInstantButton", component: playInstantButton, size: [14, 14], position: [3, 3],
              icons: ["PlayInstant_Icon.svg", "PlayInstant_Icon-Darker.svg", "", ""],
              backgrounds: ["transparent", "transparent", "transparent", "transparent"] },
            { tag: "PlusButton", component: plusButton, size: [14, 14], position: [3, 3],
              icons: ["Plus_Icon.svg", "Plus_Icon-Darker.svg", "", ""],
              backgrounds: ["transparent", "transparent", "transparent", "transparent"] },
            { tag: "RefreshButton", component: refreshButton, size: [12, 14], position: [4, 3],
              icons: ["Refresh_Icon.svg", "Refresh_Icon-ColorInverted.svg", "Refresh_Icon.svg", "Refresh_Icon.svg"],
              backgrounds: ["#dfdfdf", "#404040", "#0980fd", "#3d9cff"] },
            { tag: "RestoreButton", component: restoreButton, size: [12, 12], position: [4, 4],
              icons: ["Restore_Icon.svg", "Restore_Icon-ColorInverted.svg", "Restore_Icon.svg", "Restore_Icon.svg"],
              backgrounds: ["#dfdfdf", "#404040", "#0980fd", "#3d9cff"] },
            { tag: "SendButton", component: sendButton, size: [12, 12], position: [4, 4],
              icons: ["Send_Icon.svg", "Send_Icon-ColorInverted.svg", "Send_Icon-ColorInverted.svg", "Send_Icon-ColorInverted.svg"],
              backgrounds: ["#dfdfdf", "#0980fd", "#0980fd", "#3d9cff"] },
            { tag: "TrashButton", component: trashButton, size: [14, 14], position: [3, 3],
              icons: ["Trash_Icon.svg", "Trash_Icon-Darker.svg", "", ""],
              backgrounds: ["transparent", "transparent", "transparent", "transparent"] }
        ]
    }

    function colourText(colour) {
        return colour.a === 0 ? "transparent" : colour.toString()
    }

    function test_variants(data) {
        const button = createTemporaryObject(data.component, testCase, { x: 100, y: 100 })
        verify(!button.highlighted)
        compare(button.iconSize.width, data.size[0])
        compare(button.iconSize.height, data.size[1])
        compare(button.iconPosition.x, data.position[0])
        compare(button.iconPosition.y, data.position[1])
        const background = part(button, "background")
        for (let look = 0; look < 4; ++look) {
            button.highlighted = look >= 2
            if (look % 2 === 1)
                mouseMove(button, 10, 10)
            else
                mouseMove(testCase, 5, 5)
            compare(button.hovered, look % 2 === 1, "hovered " + look)
            compare(iconFile(button), data.icons[look], "icon " + look)
            compare(colourText(background.color), data.backgrounds[look], "background " + look)
        }
        mouseMove(testCase, 5, 5)
    }

    // A labelled send button marked as the card's main action, and a
    // labelled trash button with a background, as the card footers use them.
    function test_footerButtons() {
        const send = createTemporaryObject(sendButton, testCase, { x: 100, y: 100, text: "Save", highlighted: true })
        compare(part(send, "background").color, "#0980fd")
        compare(iconFile(send), "Send_Icon-ColorInverted.svg")
        compare(part(send, "label").color, "#ffffff")
        mouseMove(send, 5, 10)
        compare(part(send, "background").color, "#3d9cff")
        mouseMove(testCase, 5, 5)

        const trash = createTemporaryObject(trashButton, testCase,
                                            { x: 100, y: 140, text: "Delete", framing: IconButton.Framing.ButtonBackground })
        compare(part(trash, "background").color, "#dfdfdf")
        mouseMove(trash, 5, 10)
        compare(part(trash, "background").color, "#404040")
        compare(iconFile(trash), "Trash_Icon-ColorInverted.svg")
        compare(part(trash, "label").color, "#ffffff")
        trash.framing = IconButton.Framing.NoBackground
        compare(iconFile(trash), "Trash_Icon-Darker.svg")
        compare(part(trash, "background").color.a, 0)
        mouseMove(testCase, 5, 5)
    }

    function test_click() {
        const button = createTemporaryObject(plusButton, testCase, { x: 100, y: 100 })
        const spy = createTemporaryObject(clickSpy, testCase, { target: button })
        mouseClick(button)
        compare(spy.count, 1)
        mouseClick(button, 10, 10, Qt.RightButton)
        compare(spy.count, 1)
    }

    function test_pressAndDragOut() {
        const button = createTemporaryObject(sendButton, testCase, { x: 100, y: 100 })
        const spy = createTemporaryObject(clickSpy, testCase, { target: button })
        mousePress(button, 10, 10)
        verify(button.pressed)
        tryCompare(button, "scale", 0.95)
        mouseMove(button, 60, 10)
        verify(button.pressed)
        verify(!button.hovered)
        compare(part(button, "background").color, "#dfdfdf")
        compare(button.scale, 0.95)
        mouseRelease(button, 60, 10)
        compare(spy.count, 0)
        tryCompare(button, "scale", 1)
    }

    Component {
        id: buttonWithToolTip
        SendButton {
            x: 100
            y: 100
            property alias area: area
            GlobalToolTipArea {
                id: area
                toolTip: "Send the level"
                toolTipManager: globalToolTipManager
            }
        }
    }

    function test_disabled() {
        const button = createTemporaryObject(buttonWithToolTip, testCase, { enabled: false })
        const spy = createTemporaryObject(clickSpy, testCase, { target: button })
        compare(part(button, "icon").opacity, 0.5)
        compare(part(button, "background").color, "#dfdfdf")
        compare(part(button, "background").opacity, 1)
        mouseMove(button, 10, 10)
        verify(!button.hovered)
        compare(iconFile(button), "Send_Icon.svg")
        compare(globalToolTipManager.toolTip, "Send the level")
        mouseClick(button)
        compare(spy.count, 0)
        mouseMove(testCase, 5, 5)
        compare(globalToolTipManager.toolTip, "")
        button.enabled = true
        compare(part(button, "icon").opacity, 1)
        mouseMove(button, 10, 10)
        verify(button.hovered)
        compare(iconFile(button), "Send_Icon-ColorInverted.svg")
        compare(globalToolTipManager.toolTip, "Send the level")
        mouseClick(button)
        compare(spy.count, 1)
        mouseMove(testCase, 5, 5)
        compare(globalToolTipManager.toolTip, "")
    }

    Component {
        id: iconMore
        IconMore {}
    }

    function test_iconMore_data() {
        return [
            { tag: "none", count: 0, text: "..." },
            { tag: "five", count: 5, text: "+5" }
        ]
    }

    function test_iconMore(data) {
        const badge = createTemporaryObject(iconMore, testCase, { moreCount: data.count })
        const text = part(badge, "moreText")
        compare(text.text, data.text)
        compare(text.x, 20 / 3)
        compare(badge.implicitWidth, text.width + 40 / 3)
        compare(badge.radius, 10)
        compare(text.font.pixelSize, 10)
        const small = createTemporaryObject(iconMore, testCase, { moreCount: data.count, height: 14, font: Theme.fonts.textSmall })
        compare(part(small, "moreText").font.pixelSize, 8)
        compare(small.radius, 7)
    }

    Component {
        id: borderHighlight
        BorderHighlight {
            borderColor: "red"
        }
    }

    function test_borderHighlight() {
        const frame = createTemporaryObject(borderHighlight, testCase)
        compare(frame.border.width, 2)
        compare(frame.border.color, "#ff0000")
        compare(frame.color.a, 0)
    }
}
