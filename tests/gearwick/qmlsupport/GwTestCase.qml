import QtQuick
import QtTest

// The test case of the tool's Qt Quick tests: shown, so that its items
// render and take the mouse, and failing any test function that prints a
// warning. Each folder's test case sizes it.
TestCase {
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.?/)
    }

    // Draws a frame of the item's window and waits until it is on screen:
    // waitForRendering alone waits for a frame the window may not need, and
    // when nothing changed since the last one it waits out its timeout.
    function waitForFrame(item) {
        if (item && item.Window.window)
            item.Window.window.update()
        return waitForRendering(item)
    }
}
