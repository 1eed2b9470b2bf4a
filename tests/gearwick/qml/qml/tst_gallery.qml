import QtQuick
import QtTest
import QtQuick.Controls
import GearwickTheme

// The gallery as a new user would see it: it builds without a warning, every
// part is drawn, and with GEARWICK_GALLERY_PNG set the picture is saved there.
TestCase {
    id: testCase
    name: "Gallery"
    width: 1400
    height: 1320
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.?/)
    }

    Component {
        id: galleryComponent
        ComponentGallery {}
    }

    function test_gallery() {
        const gallery = createTemporaryObject(galleryComponent, testCase)
        verify(gallery)
        gallery.inputDialog.open()
        gallery.inputDialog.enteredText = "secret"
        gallery.messageDialog.open()
        tryCompare(gallery.inputDialog, "opened", true)
        tryCompare(gallery.messageDialog, "opened", true)
        gallery.styleDialog.open()
        gallery.styleMenu.open()
        tryCompare(gallery.styleDialog, "opened", true)
        tryCompare(gallery.styleMenu, "opened", true)
        // The sub-menu opens from its entry, beside the menu.
        const subMenuEntry = gallery.styleMenu.itemAt(5)
        mouseClick(subMenuEntry)
        tryCompare(gallery.styleSubMenu, "opened", true)
        gallery.styleMenu.currentIndex = 5
        gallery.styleSubMenu.currentIndex = 0
        mouseMove(gallery.hoverTarget, 10, 10)
        verify(gallery.hoverTarget.hovered)
        tryCompare(gallery.styleProgress, "position", 0.37)
        waitForRendering(gallery)
        const image = grabImage(gallery)
        if (galleryShotPath !== "")
            image.save(galleryShotPath)
        // The page background, a white card and the blue of the highlighted
        // Save button.
        compare(image.pixel(2, 2), "#dfdfdf")
        const save = gallery.sendHighlighted.mapToItem(gallery, 2, 2)
        compare(image.pixel(save.x, save.y), "#0980fd")
        // The style's highlighted button and a checked, modified box.
        const primary = gallery.styleHighlighted.mapToItem(gallery, 3, 3)
        compare(image.pixel(primary.x, primary.y), "#0980fd")
        const box = gallery.styleCheckBox.indicator.mapToItem(gallery, 6, 2)
        compare(image.pixel(box.x, box.y), "#0980fd")
        const hovered = gallery.hoverTarget.mapToItem(gallery, 2, 2)
        compare(image.pixel(hovered.x, hovered.y), "#0980fd")
        // An on switch, the bar of a progress bar, the selected tab.
        const track = gallery.styleSwitchOn.mapToItem(gallery, 4, 7)
        compare(image.pixel(track.x, track.y), "#0980fd")
        const bar = gallery.styleProgress.mapToItem(gallery, 20, 5)
        compare(image.pixel(bar.x, bar.y), "#0980fd")
        const tab = gallery.styleTabBar.itemAt(1).mapToItem(gallery, 3, 3)
        compare(image.pixel(tab.x, tab.y), "#ffffff")
        const unselected = gallery.styleTabBar.itemAt(0).mapToItem(gallery, 3, 3)
        compare(image.pixel(unselected.x, unselected.y), "#ffffff")
        // Every entry of the menu is drawn, the Action's and the sub-menu's
        // too.
        for (let i = 0; i < gallery.styleMenu.count; ++i)
            verify(gallery.styleMenu.itemAt(i).height > 0, "entry " + i)
        mouseMove(testCase, 1, 1)
        gallery.styleSubMenu.close()
        gallery.styleMenu.close()
        gallery.styleDialog.close()
        gallery.inputDialog.close()
        gallery.messageDialog.close()
    }

    Component {
        id: narrowWindow
        Window {
            property alias dialog: dialog
            width: 300
            height: 420
            visible: true
            color: Theme.colors.backGroundGrey
            Text {
                x: 10
                y: 10
                text: "The page behind the dialog"
                font: Theme.fonts.titleBig
                color: Theme.colors.textBase
            }
            Dialog {
                id: dialog
                title: "Connection lost"
                standardButtons: Dialog.Ok | Dialog.Cancel
                contentItem: Text {
                    text: "The interface stopped answering on its network address; check its cable."
                    font: Theme.fonts.text
                    color: Theme.colors.textBase
                    elide: Text.ElideRight
                }
            }
        }
    }

    // A dialog wider than a narrow window keeps inside it: Ok and Cancel
    // can be clicked. With GEARWICK_GALLERY_PNG set, the picture is saved
    // beside the gallery's ("-narrow-dialog.png").
    function test_narrowWindowDialog() {
        const window = createTemporaryObject(narrowWindow, testCase)
        waitForRendering(window.contentItem)
        const dialog = window.dialog
        dialog.open()
        tryCompare(dialog, "opened", true)
        waitForRendering(window.contentItem)
        const image = grabImage(window.contentItem)
        if (galleryShotPath !== "")
            image.save(galleryShotPath.replace(/\.png$/, "") + "-narrow-dialog.png")
        const ok = dialog.standardButton(Dialog.Ok)
        const place = ok.mapToItem(window.contentItem, ok.width / 2, ok.height / 2)
        verify(place.x > 0 && place.x < window.width, place.x)
        compare(image.pixel(place.x - ok.width / 2 + 3, place.y), "#dfdfdf")
        const accepted = []
        dialog.accepted.connect(function () { accepted.push(true) })
        mouseClick(ok)
        compare(accepted, [true])
    }
}
