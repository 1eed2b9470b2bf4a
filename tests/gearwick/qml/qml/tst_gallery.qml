import QtQuick
import QtTest

// The gallery as a new user would see it: it builds without a warning, every
// part is drawn, and with GEARWICK_GALLERY_PNG set the picture is saved there.
TestCase {
    id: testCase
    name: "Gallery"
    width: 1400
    height: 1040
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
        mouseMove(gallery.hoverTarget, 10, 10)
        verify(gallery.hoverTarget.hovered)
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
        mouseMove(testCase, 1, 1)
        gallery.inputDialog.close()
        gallery.messageDialog.close()
    }
}
