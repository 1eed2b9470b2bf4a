import QtQuick
import QtTest
import DaliColorComponents

TestCase {
    id: testCase
    name: "DaliColorQml"
    width: 300
    height: 200
    visible: true
    when: windowShown

    // A colour field with its picker, as a page lays them out.
    Component {
        id: pageComponent

        Item {
            property alias backend: selector
            property alias swatch: swatch
            property alias label: label
            property alias modes: modes
            width: 300
            height: 200

            DaliColorSelectorMainBackend {
                id: selector
            }
            Rectangle {
                id: swatch
                width: 20
                height: 20
                color: selector.newColor ? selector.newColor.render : "transparent"
            }
            Text {
                id: label
                y: 30
                text: selector.newColor ? selector.newColor.textualValue : ""
            }
            Row {
                y: 60
                Repeater {
                    id: modes
                    model: selector.colorModesList
                    delegate: Text {
                        required property string modeString
                        required property bool isSupported
                        required property int mode
                        text: modeString
                        enabled: isSupported
                    }
                }
            }
        }
    }

    DaliColorCapabilities {
        id: limitedTarget
        tcCapable: false
        numberOfRgbwafChannels: 3
        numberOfprimaries: 0
    }

    function test_colourValueBindings() {
        var warm = createTemporaryQmlObject("import DaliColorComponents; DaliColorCct { kelvinValue: 2700 }", testCase)
        compare(warm.textualValue, "2700K")
        compare(warm.mirekValue, 370)
        compare(warm.colorMode, DaliColor.CM_CCT)
        verify(warm.renderAvailable)
        compare(warm.render.toString(), "#ffa657")
        warm.mirekValue = 166
        compare(warm.kelvinValue, 6024)
    }

    function test_pickerFollowsTheWorkingColour() {
        var page = createTemporaryObject(pageComponent, testCase)
        var warm = createTemporaryQmlObject("import DaliColorComponents; DaliColorCct { kelvinValue: 2700 }", testCase)
        page.backend.setInitialColor(warm)
        compare(page.backend.currentColorMode, DaliColor.CM_CCT)
        compare(page.label.text, "2700K")
        compare(page.swatch.color.toString(), "#ffa657")
        verify(page.backend.initialColor !== null)
        compare(page.backend.initialColor.textualValue, "2700K")

        page.backend.cctColor.kelvinValue = 6000
        compare(page.label.text, "6000K")
        compare(page.swatch.color.toString(), "#fff6ec")
        // What the user sees: the swatch drawn in the working colour.
        waitForRendering(page)
        var picture = grabImage(page.swatch)
        compare(picture.pixel(10, 10), Qt.rgba(255 / 255, 246 / 255, 236 / 255, 1))
        compare(page.backend.initialColor.textualValue, "2700K")

        var accepted = page.backend.cloneNewColor()
        compare(accepted.textualValue, "6000K")
        page.backend.cctColor.kelvinValue = 3000
        compare(accepted.textualValue, "6000K")

        page.backend.currentColorMode = DaliColor.CM_XY
        compare(page.label.text, "0.3, 0.3")
    }

    function test_modeListFollowsTheTarget() {
        var page = createTemporaryObject(pageComponent, testCase)
        var list = page.backend.colorModesList
        compare(list.size, 5)
        compare(page.modes.count, 5)
        compare(page.modes.itemAt(1).text, "CCT")
        verify(page.modes.itemAt(1).enabled)
        compare(page.modes.itemAt(3).mode, DaliColor.CM_XY)

        page.backend.setDaliColorCapabilities(limitedTarget)
        verify(page.modes.itemAt(0).enabled)
        verify(!page.modes.itemAt(1).enabled)
        verify(page.modes.itemAt(2).enabled)
        verify(page.modes.itemAt(3).enabled)
        verify(!page.modes.itemAt(4).enabled)
        compare(page.backend.rgbwafColor.channelCount, 3)
        compare(page.backend.daliColorCapabilities.numberOfRgbwafChannels, 3)
        compare(list.get(3).modeString, "XY")
        compare(list.colorModeIndex(DaliColor.CM_XY), 3)
        compare(list.get(7), null)
    }

    function test_uncreatableTypesSayWhy_data() {
        return [
            { tag: "abstract colour", source: "DaliColor {}", reason: "DaliColor is an abstract class" },
            { tag: "mode list", source: "ColorModesListModel {}", reason: "This must be instanciated from c++" }
        ]
    }

    function test_uncreatableTypesSayWhy(data) {
        var message = ""
        try {
            Qt.createQmlObject("import DaliColorComponents; " + data.source, testCase)
        } catch (error) {
            message = error.qmlErrors[0].message
        }
        verify(message.indexOf(data.reason) >= 0, message)
    }
}
