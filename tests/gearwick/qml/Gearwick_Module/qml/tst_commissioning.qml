import QtQuick
import QtTest
import GearwickComponents
import Gearwick_Module

// The commissioning tab over simulated buses: the bus choice, PASSIVE at
// once and FULL or PARTIAL only after "Confirm", progress and result on the
// chosen card, the console lines, an unpowered bus, two buses apart, a
// start without a bus that locks nothing, and the interface unplugged while
// its bus is discovered.
ShellTestCase {
    id: testCase
    name: "Commissioning"

    Component {
        id: pageComponent
        GW_CommissioningPage {
            width: 1000
            height: 700
        }
    }

    property string pathUid: ""

    function openPage(buses, unpowered) {
        targetManager.autoLevelMonitoringActivated = false
        pathUid = openGear(8401, buses, unpowered)
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page !== null)
        tryVerify(() => page.currentBus !== null, 5000)
        tryVerify(() => findNamed(page, "discoverySwipeView").height > 0, 5000)
        waitForFrame(page)
        return page
    }

    function busPage(page, index) {
        return findObject(page, "busPage" + index)
    }

    function card(page, index, mode) {
        return findObject(busPage(page, index), "modeCard_" + mode)
    }

    function button(cardItem, name) {
        const item = findNamed(cardItem, name)
        verify(item !== null && item.visible, name)
        return item
    }

    function test_noDevice() {
        const page = createTemporaryObject(pageComponent, testCase)
        const combo = findNamed(page, "busComboBox")
        compare(combo.count, 0)
        compare(combo.enabled, false)
        compare(page.currentBus, null)
        compare(findNamed(page, "discoverySwipeView").visible, false)
        compare(findNamed(page, "busErrorMessage").visible, false)
    }

    function test_modesTexts() {
        const page = openPage([[{ address: 0 }]])
        const full = card(page, 0, "FULL")
        compare(full.needConfirmation, true)
        compare(card(page, 0, "PASSIVE").needConfirmation, false)
        compare(full.succeedNextStepButtonText, "Configure BUS")
        compare(button(full, "selectButton").text, "Select")
        compare(button(card(page, 0, "PASSIVE"), "selectButton").text, "Start")
    }

    function test_passiveStartsAtOnce() {
        const page = openPage([[{ address: 0 }, { address: 4 }]])
        const passive = card(page, 0, "PASSIVE")
        mouseClick(button(passive, "selectButton"))
        tryCompare(passive, "currentCardState", ProcessExtendableCard.CardState.ProcessSucceed, 10000)
        compare(findNamed(passive, "successMessageText").text, "Found 2 Gears")
        const lines = consoleBodies()
        compare(lines[0], "[BUS 1] Start PASSIVE Discovery")
        verify(lines.indexOf("[BUS 1] Discovery Succeed") > 0, lines.join("\n"))
        compare(busPage(page, 0).selectionLocked, false)
        // A background click puts every card back.
        mouseClick(findNamed(page, "backgroundArea"), 5, 5)
        compare(passive.currentCardState, ProcessExtendableCard.CardState.Base)
    }

    // The texts of a card take the width its content column has beside the
    // confirmation box, opened or not: no line runs under the clip.
    function test_textsFitBesideTheConfirmation_data() {
        return [{ tag: "full", mode: "FULL" }, { tag: "partial", mode: "PARTIAL" }, { tag: "passive", mode: "PASSIVE" }]
    }
    function test_textsFitBesideTheConfirmation(data) {
        const page = openPage([[{ address: 0 }]])
        const chosen = card(page, 0, data.mode)
        if (data.mode !== "PASSIVE") {
            mouseClick(button(chosen, "selectButton"))
            verify(findNamed(chosen, "confirmationItem").visible)
        }
        mouseClick(button(chosen, "extendButton"))
        const hidden = findNamed(chosen, "hiddenContentContainer")
        tryVerify(() => hidden.height > 0 && hidden.height === findNamed(chosen, "warningsText").height, 2000)
        waitForRendering(chosen)
        for (const [name, containerName] of [["warningsText", "hiddenContentContainer"],
                                              ["descriptionText", "visibleContentContainer"]]) {
            const text = findNamed(chosen, name)
            const container = findNamed(chosen, containerName)
            compare(text.width, container.width, name)
            verify(text.contentWidth <= container.width, name + " " + text.contentWidth + " > " + container.width)
            const right = text.mapToItem(chosen, text.width, 0).x
            const confirmation = findNamed(chosen, "confirmationItem")
            if (confirmation.visible)
                verify(right <= confirmation.mapToItem(chosen, 0, 0).x, name + " runs under the confirmation")
        }
        verify(findNamed(chosen, "warningsText").text.indexOf("re-attributed randomly") >= 0 || data.mode !== "FULL")
    }

    function test_confirmationGuardsFullAndPartial_data() {
        return [{ tag: "full", mode: "FULL", line: "[BUS 1] Start FULL Discovery" },
                { tag: "partial", mode: "PARTIAL", line: "[BUS 1] Start PARTIAL Discovery" }]
    }
    function test_confirmationGuardsFullAndPartial(data) {
        const page = openPage([[{ address: 0 }, { address: 4 }]])
        const chosen = card(page, 0, data.mode)
        mouseClick(button(chosen, "selectButton"))
        compare(chosen.currentCardState, ProcessExtendableCard.CardState.SelectedNeedConfirm)
        compare(busPage(page, 0).selectedDiscoveryMode, data.mode)
        // Cancel starts nothing.
        mouseClick(button(chosen, "confirmationCancelButton"))
        compare(chosen.currentCardState, ProcessExtendableCard.CardState.Base)
        compare(busPage(page, 0).selectedDiscoveryMode, "")
        wait(0)
        compare(consoleBodies().length, 0)
        // Confirmed, it runs; only its card stays enabled meanwhile.
        shellRig.holdBus(pathUid, 0, true)
        mouseClick(button(chosen, "selectButton"))
        mouseClick(button(chosen, "confirmButton"))
        compare(busPage(page, 0).selectionLocked, true)
        compare(consoleBodies()[0], data.line)
        compare(chosen.currentCardState, ProcessExtendableCard.CardState.InProcess)
        compare(card(page, 0, "PASSIVE").enabled, false)
        verify(chosen.enabled)
        verify(findNamed(page, "busComboBox").enabled)
        mouseClick(findNamed(page, "backgroundArea"), 5, 5)
        compare(busPage(page, 0).selectedDiscoveryMode, data.mode)
        shellRig.holdBus(pathUid, 0, false)
        tryCompare(chosen, "currentCardState", ProcessExtendableCard.CardState.ProcessSucceed, 10000)
        compare(chosen.processProgressValue, chosen.processProgressMaxValue)
        compare(busPage(page, 0).selectionLocked, false)
        verify(card(page, 0, "PASSIVE").enabled)
        // "Configure BUS" asks the host to go on.
        let asked = 0
        page.configureBusClicked.connect(() => ++asked)
        mouseClick(button(chosen, "nextStepButton"))
        compare(asked, 1)
        compare(chosen.currentCardState, ProcessExtendableCard.CardState.ProcessSucceed)
        // The full discovery addressed both gear anew, the partial kept them.
        const first = shellRig.simGear(pathUid, 0, 0).shortAddress
        const second = shellRig.simGear(pathUid, 0, 1).shortAddress
        verify(first <= 63 && second <= 63 && first !== second)
        if (data.mode === "PARTIAL")
            compare([first, second], [0, 4])
    }

    // The button a run was started with hides and keeps the keyboard
    // focus: a Space pressed while the discovery runs, or once it has
    // ended, must not start it again (a full discovery readdresses the
    // whole bus) but acts on the button the card shows, "Configure BUS".
    function test_spaceAfterStartRunsNothingAgain_data() {
        return [{ tag: "full", mode: "FULL", start: ["selectButton", "confirmButton"] },
                { tag: "partial", mode: "PARTIAL", start: ["selectButton", "confirmButton"] },
                { tag: "passive", mode: "PASSIVE", start: ["selectButton"] }]
    }
    function test_spaceAfterStartRunsNothingAgain(data) {
        const page = openPage([[{ address: 0 }, { address: 4 }]])
        const chosen = card(page, 0, data.mode)
        let asked = 0
        page.configureBusClicked.connect(() => ++asked)
        const starts = () => consoleBodies().filter(l => l === "[BUS 1] Start " + data.mode + " Discovery").length
        shellRig.holdBus(pathUid, 0, true)
        for (const name of data.start)
            mouseClick(button(chosen, name))
        compare(chosen.currentCardState, ProcessExtendableCard.CardState.InProcess)
        keyClick(Qt.Key_Space)
        shellRig.holdBus(pathUid, 0, false)
        tryCompare(chosen, "currentCardState", ProcessExtendableCard.CardState.ProcessSucceed, 10000)
        const addresses = [shellRig.simGear(pathUid, 0, 0).shortAddress, shellRig.simGear(pathUid, 0, 1).shortAddress]
        keyClick(Qt.Key_Space)
        wait(0)
        compare(starts(), 1, consoleBodies().join("\n"))
        compare(chosen.currentCardState, ProcessExtendableCard.CardState.ProcessSucceed)
        compare(asked, 1)
        compare([shellRig.simGear(pathUid, 0, 0).shortAddress, shellRig.simGear(pathUid, 0, 1).shortAddress],
                addresses)
    }

    function test_unpoweredBus() {
        const page = openPage([[{ address: 0 }], [{ address: 1 }]], [1])
        const combo = findNamed(page, "busComboBox")
        compare(combo.count, 2)
        compare(combo.currentText, "BUS 1")
        compare(findNamed(page, "busErrorMessage").visible, false)
        combo.currentIndex = 1
        compare(page.currentBus.universeName, "BUS 2")
        tryCompare(findNamed(page, "busErrorMessage"), "visible", true, 5000)
        compare(findNamed(page, "busErrorMessage").text, "BUS is not powered")
        // The first bus's cards are off while it is hidden.
        compare(card(page, 0, "PASSIVE").enabled, false)
        const passive = card(page, 1, "PASSIVE")
        mouseClick(button(passive, "selectButton"))
        tryCompare(passive, "currentCardState", ProcessExtendableCard.CardState.ProcessFailed, 10000)
        compare(findNamed(passive, "failureErrorText").text, "Error : The BUS is not powered")
        tryVerify(() => consoleBodies().some(l => l.startsWith("[BUS 2] Discovery Failed with error : 219 (")), 5000,
                  consoleBodies().join("\n"))
        // The start and the failure are told once each, under the bus's name.
        wait(0)
        const lines = consoleBodies()
        compare(lines[0], "[BUS 2] Start PASSIVE Discovery")
        compare(lines.filter(l => /discovery/i.test(l) && /fail/i.test(l)).length, 1, lines.join("\n"))
        compare(lines.filter(l => !l.startsWith("[BUS 2] ")), [], lines.join("\n"))
        compare(busPage(page, 1).selectionLocked, false)
        // Cancel returns to idle; the first bus shows no message.
        mouseClick(button(passive, "failureCancelButton"))
        compare(passive.currentCardState, ProcessExtendableCard.CardState.Base)
        combo.currentIndex = 0
        compare(findNamed(page, "busErrorMessage").visible, false)
    }

    function test_twoBusesKeepTheirOwnResults() {
        const page = openPage([[{ address: 0 }], [{ address: 1 }, { address: 2 }]])
        const combo = findNamed(page, "busComboBox")
        shellRig.holdBus(pathUid, 0, true)
        mouseClick(button(card(page, 0, "PASSIVE"), "selectButton"))
        combo.currentIndex = 1
        const second = card(page, 1, "PASSIVE")
        mouseClick(button(second, "selectButton"))
        tryCompare(second, "currentCardState", ProcessExtendableCard.CardState.ProcessSucceed, 10000)
        compare(findNamed(second, "successMessageText").text, "Found 2 Gears")
        compare(card(page, 0, "PASSIVE").currentCardState, ProcessExtendableCard.CardState.InProcess)
        compare(busPage(page, 0).selectionLocked, true)
        shellRig.holdBus(pathUid, 0, false)
        tryCompare(card(page, 0, "PASSIVE"), "currentCardState", ProcessExtendableCard.CardState.ProcessSucceed, 10000)
        compare(busPage(page, 0).selectionLocked, false)
    }

    // BUS 2 picked from the list by mouse, then BUS 1 again: each time the
    // bus picked shows its three cards whole, drawn on the page, and BUS 1
    // still shows the result of its discovery.
    function test_busesThereAndBack() {
        const page = openPage([[{ address: 0 }], [{ address: 1 }, { address: 2 }]])
        const combo = findNamed(page, "busComboBox")
        const view = findNamed(page, "discoverySwipeView")
        const passive = card(page, 0, "PASSIVE")
        mouseClick(button(passive, "selectButton"))
        tryCompare(passive, "currentCardState", ProcessExtendableCard.CardState.ProcessSucceed, 10000)
        const background = Qt.color(page.color)
        const shown = function(index) {
            const bus = busPage(page, index)
            tryCompare(view, "height", bus.implicitHeight, 5000, "BUS " + (index + 1))
            verify(view.height > 0)
            waitForFrame(page)
            const image = grabImage(page)
            for (const mode of ["FULL", "PARTIAL", "PASSIVE"]) {
                const modeCard = card(page, index, mode)
                verify(modeCard.enabled, mode)
                const bottom = modeCard.mapToItem(view, 0, modeCard.height).y
                verify(bottom <= view.height + 0.5, mode + " ends at " + bottom + " of " + view.height)
                const at = modeCard.mapToItem(page, 10, modeCard.height / 2)
                verify(!Qt.colorEqual(image.pixel(at.x, at.y), background), mode + " card not drawn")
            }
        }
        shown(0)
        chooseByMouse(combo, "BUS 2")
        compare(page.currentBus.universeName, "BUS 2")
        shown(1)
        chooseByMouse(combo, "BUS 1")
        compare(page.currentBus.universeName, "BUS 1")
        shown(0)
        compare(passive.currentCardState, ProcessExtendableCard.CardState.ProcessSucceed)
        compare(findNamed(passive, "successMessageText").text, "Found 1 Gear")
        chooseByMouse(combo, "BUS 2")
        shown(1)
    }

    function test_startWithoutBusLocksNothing() {
        const page = openPage([[{ address: 0 }]])
        page.currentBus = null
        const passive = card(page, 0, "PASSIVE")
        mouseClick(button(passive, "selectButton"))
        compare(busPage(page, 0).selectionLocked, false)
        compare(passive.currentCardState, ProcessExtendableCard.CardState.Base)
        wait(0)
        compare(consoleBodies().length, 0)
    }

    // The interface unplugged while a full discovery runs on its bus: the
    // discovery ends there, the window goes on (no wait for a bus that is
    // gone), the device leaves the list and the bus the page, and the
    // unplugged bus carries no frame afterwards.
    function test_unpluggedDuringDiscovery() {
        const page = openPage([[{ address: 0 }, { address: 4 }, { address: 9 }]])
        const full = card(page, 0, "FULL")
        shellRig.holdBus(pathUid, 0, true)
        mouseClick(button(full, "selectButton"))
        mouseClick(button(full, "confirmButton"))
        compare(full.currentCardState, ProcessExtendableCard.CardState.InProcess)
        tryVerify(() => busAt(0).discoveryRunning, 5000)
        const sent = shellRig.busFrames(pathUid, 0).length
        // The rig keeps its sight of the bus: the frames it carried.
        const gone = pathUid
        verify(shellRig.unplugKeepingFrames(gone))
        tryCompare(libFrlk.deviceListModel, "size", 0, 10000)
        tryCompare(deviceManager, "currentDevice", null, 10000)
        // The bus's jobs have ended once it left the page.
        tryCompare(page, "currentBus", null, 10000)
        compare(shellRig.busFrames(gone, 0).length, sent)
    }
}
