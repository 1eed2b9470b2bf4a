import QtQuick
import QtTest

// The test case of this folder: shown, so that its items render and take
// the mouse, and failing any test function that prints a warning.
TestCase {
    width: 900
    height: 700
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.?/)
    }
}
