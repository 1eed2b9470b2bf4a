import QtQuick
import QtTest
import Gearwick_Module

// The "Other options" card over the simulated gear: the dimming curve of
// the DT6 gear changed and reset on the bus, the card's option for other
// gear, and Send with no curve chosen.
GearSettingsTestCase {
    id: testCase
    name: "GearOtherOptionsCard"
    width: 900
    height: 700

    Component {
        id: cardComponent
        GW_GearOtherOptionsCard { width: 900 }
    }

    function makeCard(address) {
        return makeShown(cardComponent, { gearTarget: address === undefined ? null : shellRig.gearAt(address) })
    }

    function test_optionsByGear_data() {
        return [
            { tag: "DT6 gear", address: 3, options: true },
            { tag: "DT8 gear", address: 5, options: false },
            { tag: "no gear", address: undefined, options: false }
        ]
    }
    function test_optionsByGear(data) {
        const card = makeCard(data.address)
        compare(card.hasOtherOptions, data.options)
        compare(findNamed(card, "dimmingCurveLine").visible, data.options)
        const box = findNamed(card, "dimmingCurveComboBox")
        compare(box.enabled, data.options)
        // Without a gear the box keeps whatever it showed.
        if (data.address !== undefined)
            compare(box.displayText, "Logarithmic (default)")
        verify(!box.contentModified)
    }

    function test_changeAndReset() {
        const card = makeCard(3)
        const box = findNamed(card, "dimmingCurveComboBox")
        const send = findNamed(card, "sendDimmingCurveButton")
        verify(!send.enabled)
        box.currentIndex = 1
        verify(box.contentModified)
        verify(send.enabled)
        compare(shellRig.simGear(3).dimmingCurve, 0)
        shellRig.clearFrames()
        clickNamed(card, "sendDimmingCurveButton")
        verify(shellRig.drainBus())
        tryCompare(box, "contentModified", false)
        compare(shellRig.simGear(3).dimmingCurve, 1)
        compare(box.displayText, "Linear")
        verify(!send.enabled)
        verify(shellRig.frames().length > 0)
        clickNamed(card, "resetDimmingCurveButton")
        verify(shellRig.drainBus())
        tryCompare(box, "displayText", "Logarithmic (default)")
        compare(shellRig.simGear(3).dimmingCurve, 0)
        const lines = shellRig.consoleLines()
        compare(lines[0], "[BUS 1][Gear 3] Change dimming curve to linear(1)...")
        compare(lines[lines.length - 1], "[BUS 1][Gear 3] Dimming curve is now logarithmic(0)")
    }

    // No entry chosen (as for a gear reporting an unknown curve): the mark
    // is on and Send does nothing.
    function test_sendWithoutChoice() {
        const card = makeCard(3)
        const box = findNamed(card, "dimmingCurveComboBox")
        box.currentIndex = -1
        verify(box.contentModified)
        shellRig.clearFrames()
        clickNamed(card, "sendDimmingCurveButton")
        verify(shellRig.drainBus())
        compare(shellRig.frames(), [])
        compare(shellRig.consoleLines(), [])
    }
}
