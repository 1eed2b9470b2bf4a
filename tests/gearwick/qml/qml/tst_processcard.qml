import QtQuick
import QtTest
import GearwickComponents

GearwickTestCase {
    id: testCase
    name: "ProcessCard"
    width: 900

    Component {
        id: processCard
        ProcessExtendableCard {
            width: 880
            property var order: []
            onSelected: order.push("selected")
            onAccepted: order.push("accepted")
            onRejected: order.push("rejected")
            onSucceedGoToNextStep: order.push("next")
            visibleContentItem: Text {
                text: "Full discovery"
            }
        }
    }
    Component {
        id: detailedCard
        ProcessExtendableCard {
            width: 880
            property alias details: detailsItem
            visibleContentItem: Text {
                text: "Full discovery"
            }
            hiddenContentItem: Rectangle {
                id: detailsItem
                anchors.left: parent.left
                anchors.right: parent.right
                height: 60
            }
        }
    }

    function child(card, name) {
        const item = findChild(card, name)
        verify(item, name)
        return item
    }

    // Clicks a button of the card once the card's layout has placed it.
    function click(card, name) {
        const button = child(card, name)
        verify(button.visible, name)
        waitForFrame(card)
        mouseClick(button)
    }

    // Which right-hand element each state shows.
    function test_states_data() {
        return [
            { tag: "Base", state: ProcessExtendableCard.CardState.Base, shown: "selectButton" },
            { tag: "SelectedNeedConfirm", state: ProcessExtendableCard.CardState.SelectedNeedConfirm, shown: "confirmationItem" },
            { tag: "InProcess", state: ProcessExtendableCard.CardState.InProcess, shown: "progressItem" },
            { tag: "ProcessSucceed", state: ProcessExtendableCard.CardState.ProcessSucceed, shown: "successResultItem" },
            { tag: "ProcessFailed", state: ProcessExtendableCard.CardState.ProcessFailed, shown: "errorResultItem" },
            { tag: "5", state: 5, shown: "" }
        ]
    }

    function test_states(data) {
        const card = createTemporaryObject(processCard, testCase, { currentCardState: data.state })
        for (const name of ["selectButton", "confirmationItem", "progressItem", "successResultItem", "errorResultItem"])
            compare(child(card, name).visible, name === data.shown, name)
        verify(child(card, "visibleContentContainer").visible)
    }

    // A click through each step, with the signals the user sees, in order.
    function test_road_data() {
        return [
            { tag: "start without confirmation", confirm: false, show: true,
              clicks: ["selectButton"], state: ProcessExtendableCard.CardState.InProcess,
              order: ["accepted", "selected"] },
            { tag: "start without process", confirm: false, show: false,
              clicks: ["selectButton"], state: ProcessExtendableCard.CardState.Base,
              order: ["accepted", "selected"] },
            { tag: "select, then cancel", confirm: true, show: true,
              clicks: ["selectButton", "confirmationCancelButton"], state: ProcessExtendableCard.CardState.Base,
              order: ["selected", "rejected"] },
            { tag: "select, then confirm", confirm: true, show: true,
              clicks: ["selectButton", "confirmButton"], state: ProcessExtendableCard.CardState.InProcess,
              order: ["selected", "accepted"] },
            { tag: "confirm without process", confirm: true, show: false,
              clicks: ["selectButton", "confirmButton"], state: ProcessExtendableCard.CardState.Base,
              order: ["selected", "accepted"] }
        ]
    }

    function test_road(data) {
        const card = createTemporaryObject(processCard, testCase,
                                           { needConfirmation: data.confirm, showProcess: data.show })
        compare(child(card, "selectButton").text, data.confirm ? "Select" : "Start")
        compare(child(card, "selectButton").highlighted, !data.confirm)
        for (const name of data.clicks)
            click(card, name)
        compare(card.currentCardState, data.state)
        compare(card.order, data.order)
    }

    function test_confirmationTexts() {
        const card = createTemporaryObject(processCard, testCase, { needConfirmation: true })
        compare(card.confirmationMessage, "Are you sure you wanna proceed ?")
        compare(card.confirmationWarning, "This action cannot be canceled !")
        click(card, "selectButton")
        compare(child(card, "confirmButton").text, "Confirm")
        compare(child(card, "confirmationCancelButton").text, "Cancel")
        verify(child(card, "confirmButton").highlighted)
    }

    // Progress: the bar's fraction as a whole percentage after " %".
    function test_progress_data() {
        return [
            { tag: "100 of 200", value: 100, max: 200, text: "50 %", position: 0.5 },
            { tag: "37 of 100", value: 37, max: 100, text: "37 %", position: 0.37 },
            { tag: "full", value: 80, max: 80, text: "100 %", position: 1 },
            { tag: "no maximum", value: 0, max: 0, text: "0 %", position: 0 },
            { tag: "over the maximum", value: 300, max: 200, text: "100 %", position: 1 },
            { tag: "beyond the old maximum", value: 150, max: 200, text: "75 %", position: 0.75 }
        ]
    }

    function test_progress(data) {
        const card = createTemporaryObject(processCard, testCase)
        click(card, "selectButton")
        compare(card.currentCardState, ProcessExtendableCard.CardState.InProcess)
        compare(child(card, "progressValueLabel").text, "0 %")
        card.processProgress(data.value, data.max)
        compare(card.processProgressValue, data.value)
        compare(card.processProgressMaxValue, data.max)
        tryCompare(child(card, "progressBar"), "position", data.position)
        tryCompare(child(card, "progressValueLabel"), "text", data.text)
        compare(card.currentCardState, ProcessExtendableCard.CardState.InProcess)
    }

    // The label keeps the width of its longest text, so the bar never moves.
    function test_progressLabelWidth() {
        const card = createTemporaryObject(processCard, testCase)
        click(card, "selectButton")
        // Measured once the card's layout has placed the shown bar.
        waitForFrame(card)
        const label = child(card, "progressValueLabel")
        const bar = child(card, "progressBar")
        const barX = bar.mapToItem(card, 0, 0).x
        card.processProgress(100, 100)
        tryCompare(label, "text", "100 %")
        verify(label.width >= label.implicitWidth - 0.5, label.width + " " + label.implicitWidth)
        compare(bar.mapToItem(card, 0, 0).x, barX)
    }

    function test_progressOutsideProcess() {
        const card = createTemporaryObject(processCard, testCase)
        card.processProgress(40, 80)
        compare(card.processProgressValue, 40)
        compare(child(card, "progressBar").position, 0)
        compare(card.currentCardState, ProcessExtendableCard.CardState.Base)
        click(card, "selectButton")
        compare(card.processProgressValue, 0)
        compare(card.processProgressMaxValue, 80)
    }

    function test_success_data() {
        return [
            { tag: "with a message", message: "12 gear found", shown: true },
            { tag: "empty message", message: "", shown: false }
        ]
    }

    function test_success(data) {
        const card = createTemporaryObject(processCard, testCase)
        click(card, "selectButton")
        card.processSucceed(data.message)
        compare(card.currentCardState, ProcessExtendableCard.CardState.ProcessSucceed)
        compare(card.successMessage, data.message)
        compare(child(card, "successMessageText").visible, data.shown)
        verify(child(card, "nextStepButton").visible)
        compare(child(card, "nextStepButton").text, "Next Step")
        compare(child(card, "startAgainButton").text, "Start Again")
        click(card, "nextStepButton")
        compare(card.currentCardState, ProcessExtendableCard.CardState.ProcessSucceed)
        compare(card.order, ["accepted", "selected", "next"])
    }

    function test_failure_data() {
        return [
            { tag: "with an error", error: "bus powered down", text: "Error : bus powered down" },
            { tag: "empty error", error: "", text: "Error : " }
        ]
    }

    function test_failure(data) {
        const card = createTemporaryObject(processCard, testCase)
        card.processFailed(data.error)
        compare(card.currentCardState, ProcessExtendableCard.CardState.ProcessFailed)
        compare(child(card, "failureErrorText").text, data.text)
        compare(child(card, "retryButton").text, "Retry")
        click(card, "failureCancelButton")
        compare(card.currentCardState, ProcessExtendableCard.CardState.Base)
        compare(card.order, ["rejected"])
    }

    // Start Again and Retry go straight back into the process, without the
    // confirmation, from progress 0.
    function test_again_data() {
        return [
            { tag: "start again", fail: false, button: "startAgainButton" },
            { tag: "retry", fail: true, button: "retryButton" }
        ]
    }

    function test_again(data) {
        const card = createTemporaryObject(processCard, testCase, { needConfirmation: true })
        card.processProgress(60, 100)
        if (data.fail)
            card.processFailed("no answer")
        else
            card.processSucceed("")
        click(card, data.button)
        compare(card.currentCardState, ProcessExtendableCard.CardState.InProcess)
        compare(card.processProgressValue, 0)
        compare(card.order, ["accepted"])
    }

    function test_longMessageWraps() {
        const card = createTemporaryObject(processCard, testCase)
        const text = child(card, "successMessageText")
        const row = child(card, "successResultItemButtonRow")
        card.processSucceed("short")
        compare(text.width, text.implicitWidth)
        card.processSucceed("A message much longer than the two buttons of the success box below it")
        compare(text.width, row.implicitWidth)
        verify(text.lineCount > 1)
        verify(child(card, "successResultItem").width <= Math.max(row.implicitWidth, 200) + 50)
    }

    function test_userWritesState() {
        const card = createTemporaryObject(processCard, testCase)
        card.processSucceed("done")
        card.currentCardState = ProcessExtendableCard.CardState.Base
        verify(child(card, "selectButton").visible)
        verify(!child(card, "successResultItem").visible)
    }

    function test_disabled() {
        const card = createTemporaryObject(processCard, testCase, { enabled: false })
        click(card, "selectButton")
        compare(card.order, [])
        compare(card.currentCardState, ProcessExtendableCard.CardState.Base)
    }

    function test_details() {
        const plain = createTemporaryObject(processCard, testCase)
        verify(!child(plain, "extendButton").parent.visible)

        const card = createTemporaryObject(detailedCard, testCase)
        const seeMore = child(card, "extendButton")
        const container = child(card, "hiddenContentContainer")
        verify(seeMore.parent.visible)
        compare(seeMore.text, "See more")
        const closedHeight = card.implicitHeight
        waitForFrame(card)
        mouseClick(seeMore)
        verify(card.extended)
        compare(seeMore.text, "See less")
        tryVerify(() => container.height > 0 && container.height < 60)
        tryCompare(container, "height", 60)
        verify(card.implicitHeight > closedHeight)
        card.processSucceed("")
        verify(card.extended)
        mouseClick(seeMore)
        verify(!card.extended)
        compare(seeMore.text, "See more")
        tryCompare(container, "visible", false)
    }
}
