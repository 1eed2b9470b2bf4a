import QtQuick
import QtTest

// The test case of this folder: shown, so that its items render and take the
// mouse; every test function starts without devices and fails on any
// warning.
TestCase {
    id: shellCase
    width: 1000
    height: 700
    visible: true
    when: windowShown

    function init() {
        failOnWarning(/.?/)
        shellRig.reset()
        tryCompare(libFrlk.deviceListModel, "size", 0, 10000)
    }

    // Enumerates and waits for that many devices in the list.
    function enumerateFor(count) {
        libFrlk.enumerateAssyncStart()
        tryCompare(libFrlk, "isEnumerating", false, 10000)
        tryCompare(libFrlk.deviceListModel, "size", count, 10000)
    }

    // The device of the list with that path uid, or null.
    function deviceOf(pathUid) {
        const list = libFrlk.deviceListModel
        for (let i = 0; i < list.size; ++i) {
            if (list.get(i).pathUid === pathUid)
                return list.get(i)
        }
        return null
    }

    // Makes the device current and waits for its state.
    function selectAndWait(pathUid, state) {
        deviceManager.setCurrentDevicePathUid(pathUid)
        verify(deviceManager.currentDevice !== null)
        tryCompare(deviceManager.currentDevice, "state", state, 10000)
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children
        for (let i = 0; i < kids.length; ++i) {
            const found = findNamed(kids[i], name)
            if (found)
                return found
        }
        return null
    }
}
