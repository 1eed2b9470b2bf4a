import QtQuick
import QtTest

// The test case of the gear settings documents: a device with a DT6 gear at
// short address 3 and a colour-temperature DT8 gear at 5 on its first bus,
// opened and discovered before each test function.
ShellTestCase {
    id: gearCase

    // Target tree rows: the bus (its broadcast), then its gears.
    readonly property var busRows: [0]
    readonly property var dt6Rows: [0, 0, 0]
    readonly property var dt8Rows: [0, 0, 1]

    function init() {
        failOnWarning(/.?/)
        openWith([{ address: 3, types: [6] }, { address: 5, types: [8], colourFeatures: 0x02 }])
    }

    // Leaves the device of the test and opens one whose bus holds that gear
    // (see shellRig.plugGears), discovered, with an empty console.
    function openWith(gears) {
        shellRig.reset()
        tryCompare(libFrlk.deviceListModel, "size", 0, 10000)
        shellRig.plugGears(9401, gears)
        verify(shellRig.openAndDiscover())
        verify(shellRig.drainBus())
        shellRig.clearConsole()
    }

    function cleanup() {
        shellRig.clearSelection()
        levelPresetsModel.clearPresets()
        shellRig.drainBus()
    }

    function select(rows) {
        verify(shellRig.selectNode(rows))
        verify(targetManager.currentTarget !== null)
    }

    // The frames the bus carried since the last clearFrames, once its jobs ran.
    function busFrames() {
        verify(shellRig.drainBus())
        return shellRig.frames()
    }

    // Creates an item and lets its positioners lay it out (a click before
    // the first frame would land on unplaced items).
    function makeShown(component, properties) {
        const item = createTemporaryObject(component, gearCase, properties)
        verify(item)
        waitForFrame(item)
        return item
    }

    // Sends one raw command line as the Live tab's sequence card does (its
    // value into DTR0 first where the command reads it): the gear changes,
    // the tool's record of the gear stays as it was read.
    function sendLine(gear, command, value) {
        const lines = gear.sequenceListModel
        lines.addCommand(command, value)
        const line = lines.get(lines.size - 1)
        compare(line.commandName, command)
        gear.parentUniverse.sendDaliCommand(line)
        verify(shellRig.drainBus())
        lines.removeCommand(lines.size - 1)
    }

    // A colour chosen in a colour swatch's selector window, as a user does:
    // a click on the swatch, the mode's radio button, then each field
    // ([names leading to it], number) typed, and Ok.
    function pickColourInSwatch(swatch, modeIndex, fields) {
        mouseClick(swatch)
        const window = findChild(swatch, "colorPickerWindow")
        tryVerify(() => window.visible)
        window.requestActivate()
        tryVerify(() => window.active)
        const picker = findChild(swatch, "colorPicker")
        waitForFrame(picker)
        const radio = findChild(picker, "modeRadio" + modeIndex)
        verify(radio.enabled)
        mouseClick(radio)
        for (const field of fields) {
            let spin = picker
            for (const name of field[0])
                spin = findChild(spin, name)
            verify(spin, field[0].join("/"))
            tryVerify(() => spin.visible)
            typeIntoSpinBox(spin, String(field[1]))
        }
        mouseClick(findChild(picker, "okButton"))
        tryVerify(() => !window.visible)
    }

    function clickNamed(parentItem, name) {
        const item = findNamed(parentItem, name)
        verify(item, name)
        verify(item.visible, name + " visible")
        mouseClick(item)
        return item
    }
}
