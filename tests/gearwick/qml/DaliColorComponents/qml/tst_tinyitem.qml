import QtQuick
import QtTest
import DaliColorComponents
import GearwickTheme
import "ColorTestHelpers.js" as Helpers

ColorTestCase {
    id: testCase
    name: "DaliColorTinyItem"

    Component {
        id: itemComponent
        DaliColorTinyItem {
            x: 10
            y: 10
        }
    }

    Component { id: cctComponent; DaliColorCct {} }
    Component { id: primaryComponent; DaliColorPrimaryN {} }
    Component { id: noColorComponent; DaliColorNoColor {} }
    Component { id: xyComponent; DaliColorXy {} }

    SignalSpy {
        id: modifiedSpy
        signalName: "daliColorModified"
    }

    function makeItem(properties) {
        const item = createTemporaryObject(itemComponent, testCase, properties)
        verify(item)
        modifiedSpy.clear()
        modifiedSpy.target = item
        waitForFrame(item)
        return {
            item: item,
            text: findChild(item, "colorValueText"),
            icon: findChild(item, "colorModeIcon"),
            render: findChild(item, "colorRender"),
            window: findChild(item, "colorPickerWindow"),
            picker: findChild(item, "colorPicker")
        }
    }

    function test_fresh() {
        const t = makeItem({})
        compare(t.item.implicitHeight, 20)
        compare(t.text.text, "MASK")
        verify(t.icon.visible)
        compare(t.icon.width, 16)
        verify(!t.render.visible)
        compare(t.item.implicitWidth, 3 + 16 + 3 + t.text.implicitWidth + 3)
    }

    function test_kinds_data() {
        return [
            { tag: "null", make: () => null, text: "Invalid", icon: false, render: false },
            { tag: "no colour", make: () => createTemporaryObject(noColorComponent, testCase), text: "Ignored", icon: true, render: false },
            { tag: "6000 K", make: () => createTemporaryObject(cctComponent, testCase), text: "6000K", icon: true, render: true },
            { tag: "xy", make: () => createTemporaryObject(xyComponent, testCase), text: "0.3, 0.3", icon: true, render: true },
            { tag: "primary", make: () => {
                const c = createTemporaryObject(primaryComponent, testCase)
                c.channel0 = 255
                return c
              }, text: "FF, 0, 0, 0, 0, 0", icon: true, render: false }
        ]
    }

    function test_kinds(data) {
        const t = makeItem({})
        t.item.daliColor = data.make()
        compare(t.text.text, data.text)
        compare(t.icon.visible, data.icon)
        compare(t.render.visible, data.render)
        // The row closes up over hidden parts at its next layout.
        const parts = (data.icon ? 16 + 3 : 0) + (data.render ? 16 + 3 : 0)
        tryCompare(t.item, "implicitWidth", 3 + parts + t.text.implicitWidth + 3)
    }

    function test_followsEditsInPlace() {
        const t = makeItem({})
        const cct = createTemporaryObject(cctComponent, testCase)
        t.item.daliColor = cct
        cct.kelvinValue = 2700
        compare(t.text.text, "2700K")
    }

    function test_title_data() {
        return [
            { tag: "no name", name: "", title: "Color selector" },
            { tag: "a name", name: "Power on level", title: "Color selector (Power on level)" }
        ]
    }

    function test_title(data) {
        const t = makeItem({ colorParameterName: data.name })
        compare(t.window.title, data.title)
        compare(t.window.flags & Qt.Dialog, Qt.Dialog)
        compare(t.window.modality, Qt.WindowModal)
    }

    function test_notEditable_data() {
        return [
            { tag: "not editable", props: { editable: false } },
            { tag: "disabled", props: { enabled: false } }
        ]
    }

    function test_notEditable(data) {
        const t = makeItem(data.props)
        mouseClick(t.item)
        verify(!t.window.visible)
    }

    function openPicker(t) {
        mouseClick(t.item)
        const window = t.window
        tryVerify(() => window.visible)
        compare(window.width, 480)
        compare(window.height, 360)
        return window
    }

    function test_cancelKeepsTheColour() {
        const t = makeItem({})
        const cct = createTemporaryObject(cctComponent, testCase, { mirekValue: 1500 })
        t.item.daliColor = cct
        const window = openPicker(t)
        const view = t.picker
        view.backend.cctColor.kelvinValue = 4000
        mouseClick(findChild(view, "cancelButton"))
        verify(!window.visible)
        compare(t.item.daliColor, cct)
        compare(cct.mirekValue, 1500)
        compare(modifiedSpy.count, 0)
    }

    function test_okReplacesTheColour_data() {
        return [
            { tag: "unchanged", kelvin: 0, mirek: 1500 },
            { tag: "edited", kelvin: 4000, mirek: 250 }
        ]
    }

    function test_okReplacesTheColour(data) {
        const t = makeItem({})
        const cct = createTemporaryObject(cctComponent, testCase, { mirekValue: 1500 })
        t.item.daliColor = cct
        const window = openPicker(t)
        const view = t.picker
        if (data.kelvin)
            view.backend.cctColor.kelvinValue = data.kelvin
        let visibleAtSignal = true
        t.item.daliColorModified.connect(() => visibleAtSignal = window.visible)
        mouseClick(findChild(view, "okButton"))
        compare(modifiedSpy.count, 1)
        verify(!visibleAtSignal)
        verify(t.item.daliColor !== cct)
        compare(t.item.daliColor.mirekValue, data.mirek)
        compare(cct.mirekValue, 1500)
        compare(findChild(t.item, "colorValueText").text, t.item.daliColor.textualValue)
    }

    function test_editedWithTheMouseInItsWindow() {
        const t = makeItem({})
        t.item.daliColor = createTemporaryObject(cctComponent, testCase)
        const window = openPicker(t)
        verify(waitForFrame(window.contentItem))
        // The middle of the mirek bar, then Ok, all with the mouse.
        Helpers.pressBarAt(testCase, findChild(t.picker, "mirekPicker"), 0.5)
        mouseClick(findChild(t.picker, "okButton"))
        compare(modifiedSpy.count, 1)
        compare(t.item.daliColor.mirekValue, 992)
        compare(t.item.daliColor.kelvinValue, 1008)
        compare(t.text.text, "1008K")
    }

    function test_capabilitiesReachTheSelector() {
        const t = makeItem({})
        const caps = Qt.createQmlObject("import DaliColorComponents; DaliColorCapabilities { xyCapable: false }", testCase)
        t.item.updatePickerColorCapabilities(caps)
        openPicker(t)
        verify(!findChild(t.picker, "modeRadio3").enabled)
        mouseClick(findChild(t.picker, "cancelButton"))
        caps.destroy()
    }

    function test_levelPresetPrimaries() {
        // A level preset keeps one byte a primary: the selector offers no more.
        const t = makeItem({ primaryNChannelTo: 255 })
        const primary = createTemporaryObject(primaryComponent, testCase)
        primary.channel2 = 200
        t.item.daliColor = primary
        openPicker(t)
        const row = findChild(t.picker, "channel2Row")
        compare(row.to, 255)
        compare(findChild(row, "spinBox").to, 255)
        compare(row.value, 200)
        mouseClick(findChild(t.picker, "okButton"))
        compare(t.item.daliColor.channel2, 200)
        compare(t.item.daliColor.channelCount, 6)
    }
}
