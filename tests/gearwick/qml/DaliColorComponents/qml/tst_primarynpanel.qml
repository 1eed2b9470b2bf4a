import QtQuick
import QtTest
import DaliColorComponents
import "ColorTestHelpers.js" as Helpers

ColorTestCase {
    id: testCase
    name: "DaliColorSelectorPrimaryNPanel"

    Component {
        id: panelComponent
        Item {
            property alias color: primary
            property alias elsewhere: elsewhere
            width: 700
            height: 320
            DaliColorPrimaryN {
                id: primary
            }
            DaliColorSelectorPrimaryNPanel {
                anchors.fill: parent
                backend: primary
            }
            Item {
                id: elsewhere
            }
        }
    }

    function makePanel() {
        const page = createTemporaryObject(panelComponent, testCase)
        verify(page)
        const rows = []
        for (let i = 0; i < 6; ++i)
            rows.push(findChild(page, "channel" + i + "Row"))
        return { page: page, color: page.color, rows: rows }
    }

    function test_channelCount_data() {
        return [
            { tag: "6", count: 6 },
            { tag: "3", count: 3 },
            { tag: "1", count: 1 },
            { tag: "0", count: 0 }
        ]
    }

    function test_channelCount(data) {
        const p = makePanel()
        for (let i = 0; i < 6; ++i)
            p.color.setChannel(i, 1000 + i)
        p.color.setChannelCount(data.count)
        for (let i = 0; i < 6; ++i) {
            compare(p.rows[i].enabled, i < data.count, "row " + i)
            compare(p.rows[i].value, i < data.count ? 1000 + i : 0, "row " + i)
        }
    }

    function test_typedLevel_data() {
        return [
            { tag: "row 2 to 1000", row: 2, text: "1000", level: 1000 },
            { tag: "row 0 to 65534", row: 0, text: "65534", level: 65534 },
            { tag: "row 5 to 0", row: 5, text: "0", level: 0 }
        ]
    }

    function test_typedLevel(data) {
        const p = makePanel()
        for (let i = 0; i < 6; ++i)
            p.color.setChannel(i, 10 * (i + 1))
        Helpers.typeInto(testCase, findChild(p.rows[data.row], "spinBox"), data.text)
        for (let i = 0; i < 6; ++i)
            compare(p.color.getChannel(i), i === data.row ? data.level : 10 * (i + 1), "channel " + i)
    }

    function test_draggedRow() {
        const p = makePanel()
        const slider = findChild(p.rows[2], "slider")
        const y = slider.height / 2
        mousePress(slider, slider.leftPadding + 1, y)
        for (let x = 20; x <= slider.width / 3; x += 20)
            mouseMove(slider, x, y, 10)
        mouseRelease(slider, slider.width / 3, y)
        verify(p.color.channel2 > 0)
        compare(p.color.channel2, p.rows[2].value)
        for (const i of [0, 1, 3, 4, 5])
            compare(p.color.getChannel(i), 0)
    }

    Component {
        id: backendPanelComponent
        Item {
            property alias backend: selector
            property alias initial: initial
            width: 700
            height: 320
            DaliColorSelectorMainBackend {
                id: selector
            }
            DaliColorPrimaryN {
                id: initial
            }
            DaliColorSelectorPrimaryNPanel {
                anchors.fill: parent
                backend: selector.primaryNColor
            }
        }
    }

    function test_changedElsewhere() {
        const page = createTemporaryObject(backendPanelComponent, testCase)
        page.initial.setChannel(1, 500)
        page.initial.setChannel(4, 40000)
        page.backend.setInitialColor(page.initial)
        compare(findChild(page, "channel1Row").value, 500)
        compare(findChild(page, "channel4Row").value, 40000)
        compare(findChild(page, "channel0Row").value, 0)
    }

    function test_fullLevelStays() {
        const p = makePanel()
        p.color.setChannel(3, 65535)
        const spin = findChild(p.rows[3], "spinBox")
        compare(spin.value, 65534)
        Helpers.focusAndLeave(spin, p.page.elsewhere)
        compare(p.color.channel3, 65535)
    }

    function test_sameNumberWritesNothing() {
        const p = makePanel()
        p.color.setChannel(0, 77)
        const spy = createTemporaryObject(spyComponent, testCase, { target: p.color })
        Helpers.typeInto(testCase, findChild(p.rows[0], "spinBox"), "77")
        compare(spy.count, 0)
        compare(p.color.channel0, 77)
    }

    Component {
        id: spyComponent
        SignalSpy {
            signalName: "colorChanged"
        }
    }
}
