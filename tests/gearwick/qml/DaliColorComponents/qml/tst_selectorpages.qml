import QtQuick
import QtQuick.Window
import QtTest
import DaliColorComponents
import GearwickTheme

// The selector of a DT8 gear of each kind in a window of its own, each page
// shown by a click on its mode; with GEARWICK_COLOR_SHOTS set, a picture of
// each page is saved there.
ColorTestCase {
    id: testCase
    name: "DaliColorSelectorPages"

    Component {
        id: windowComponent
        Window {
            property alias view: view
            property alias capabilities: capabilities
            width: 640
            height: 420
            color: Theme.colors.backGroundWhite
            DaliColorSelectorMainView {
                id: view
                anchors.fill: parent
            }
            DaliColorCapabilities {
                id: capabilities
            }
        }
    }

    Component { id: cctComponent; DaliColorCct { kelvinValue: 3000 } }
    Component { id: rgbwafComponent; DaliColorRgbwaf { rgbHtmlCode: "#3080E0" } }
    Component { id: xyComponent; DaliColorXy { xDouble: 0.45; yDouble: 0.41 } }

    function test_gear_data() {
        return [
            { tag: "colour temperature only", page: 1, file: "cct",
              caps: { xyCapable: false, tcCapable: true, numberOfprimaries: 0, numberOfRgbwafChannels: 0 },
              initial: () => createTemporaryObject(cctComponent, testCase) },
            { tag: "RGBWAF", page: 2, file: "rgbwaf",
              caps: { xyCapable: false, tcCapable: false, numberOfprimaries: 0, numberOfRgbwafChannels: 6 },
              initial: () => createTemporaryObject(rgbwafComponent, testCase) },
            { tag: "xy", page: 3, file: "xy",
              caps: { xyCapable: true, tcCapable: false, numberOfprimaries: 0, numberOfRgbwafChannels: 0 },
              initial: () => createTemporaryObject(xyComponent, testCase) },
            { tag: "six primaries", page: 4, file: "primaryn",
              caps: { xyCapable: false, tcCapable: false, numberOfprimaries: 6, numberOfRgbwafChannels: 0 },
              initial: () => null },
            { tag: "no colour", page: 0, file: "nocolor",
              caps: { xyCapable: false, tcCapable: true, numberOfprimaries: 0, numberOfRgbwafChannels: 0 },
              initial: () => createTemporaryObject(cctComponent, testCase) }
        ]
    }

    function test_gear(data) {
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window)
        for (const key in data.caps)
            window.capabilities[key] = data.caps[key]
        window.view.backend.setDaliColorCapabilities(window.capabilities)
        window.view.backend.setInitialColor(data.initial())
        window.show()
        verify(waitForFrame(window.contentItem))
        const radio = findChild(window.view, "modeRadio" + data.page)
        verify(radio.enabled)
        mouseClick(radio)
        const stack = findChild(window.view, "panelsStack")
        compare(stack.currentIndex, data.page)
        verify(stack.children[data.page].visible)
        verify(radio.checked)
        verify(findChild(window.view, "okButton").enabled)
        // The preview labels fade to their colours.
        for (const name of ["initialLabel", "newLabel"]) {
            const label = findChild(window.view, name)
            tryVerify(() => Qt.colorEqual(label.color, window.view.lightDark(label.parent.color, "black", "white")))
        }
        // (grabImage draws the window as it is now: no frame to wait for.)
        if (colorShotsFolder !== "")
            grabImage(window.contentItem).save(colorShotsFolder + "/selector-" + data.file + ".png")
        const tabBar = findChild(window.view, "tabBar")
        if (data.page === 2) {
            // The RGBWAF page's second tab, reached by a click on its button.
            mouseClick(tabBar.itemAt(1))
            compare(tabBar.currentIndex, 1)
            verify(findChild(window.view, "whiteRow").visible)
            if (colorShotsFolder !== "")
                grabImage(window.contentItem).save(colorShotsFolder + "/selector-rgbwaf-channels.png")
        }
        window.close()
    }
}
