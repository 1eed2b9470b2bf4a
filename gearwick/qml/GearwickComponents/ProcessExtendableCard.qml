import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import GearwickTheme

// One long operation on a card: what it is on the left (with details that
// open under "See more"), and on the right the element of the current step:
// start button, confirmation, progress, success or failure. The card runs
// nothing: its user starts the operation on accepted and reports through
// processProgress, processSucceed and processFailed.
Item {
    id: root

    enum CardState {
        Base,
        SelectedNeedConfirm,
        InProcess,
        ProcessSucceed,
        ProcessFailed
    }

    property alias visibleContentItem: visibleContentContainer.data
    property alias hiddenContentItem: hiddenContentContainer.data
    property string confirmationMessage: qsTr("Are you sure you wanna proceed ?")
    property string confirmationWarning: qsTr("This action cannot be canceled !")
    property string confirmButtonText: qsTr("Confirm")
    property string cancelButtonText: qsTr("Cancel")
    property string succeedStartAgainButtonText: qsTr("Start Again")
    property string succeedNextStepButtonText: qsTr("Next Step")
    property string faildRetryButtonText: qsTr("Retry")
    property bool showProcess: true
    property bool needConfirmation: false
    property int currentCardState: ProcessExtendableCard.CardState.Base
    property bool extended: false
    property int processProgressValue: 0
    property int processProgressMaxValue: 100
    property string successMessage: ""
    property string lastFailureError: ""

    // The height of the rectangle that bounds the items (their children
    // rectangle). Qt's childrenRect reports a binding loop here, where the
    // content is anchored to the container whose height follows it.
    function boundingHeight(items) {
        let top = Infinity
        let bottom = -Infinity
        for (let i = 0; i < items.length; ++i) {
            top = Math.min(top, items[i].y)
            bottom = Math.max(bottom, items[i].y + items[i].height)
        }
        return items.length > 0 ? bottom - top : 0
    }

    signal selected()
    signal accepted()
    signal rejected()
    signal succeedGoToNextStep()

    function processProgress(value, maxValue) {
        processProgressValue = value
        processProgressMaxValue = maxValue
    }

    function processSucceed(message) {
        successMessage = message
        currentCardState = ProcessExtendableCard.CardState.ProcessSucceed
    }

    function processFailed(error) {
        lastFailureError = error
        currentCardState = ProcessExtendableCard.CardState.ProcessFailed
    }

    // The bar: range 0 to the maximum; the progress while the card is in
    // process, 0 in every other state, so each run begins empty.
    function syncProgressBar() {
        progressBar.to = processProgressMaxValue
        progressBar.value = currentCardState === ProcessExtendableCard.CardState.InProcess
                ? processProgressValue : 0
    }

    // A hidden button keeps the keyboard focus and still takes Space: the
    // Confirm button pressed before a run would start the operation again,
    // without confirmation, at the next Space. When the step changes while
    // one of the card's buttons holds the focus, the focus goes to the new
    // step's main button, or to the card itself while no button shows.
    function moveFocusToCurrentStep() {
        const buttons = [selectButton, confirmationCancelButton, confirmButton, startAgainButton, nextStepButton,
                         failureCancelButton, retryButton]
        let focusInCard = root.activeFocus
        for (let i = 0; i < buttons.length && !focusInCard; ++i)
            focusInCard = buttons[i].activeFocus
        if (!focusInCard)
            return
        switch (currentCardState) {
        case ProcessExtendableCard.CardState.Base:
            selectButton.forceActiveFocus()
            break
        case ProcessExtendableCard.CardState.SelectedNeedConfirm:
            confirmButton.forceActiveFocus()
            break
        case ProcessExtendableCard.CardState.ProcessSucceed:
            nextStepButton.forceActiveFocus()
            break
        case ProcessExtendableCard.CardState.ProcessFailed:
            retryButton.forceActiveFocus()
            break
        default:
            root.forceActiveFocus()
            break
        }
    }

    onProcessProgressValueChanged: syncProgressBar()
    onProcessProgressMaxValueChanged: syncProgressBar()
    onCurrentCardStateChanged: {
        syncProgressBar()
        moveFocusToCurrentStep()
    }

    // These handlers are connected before any of the card's users, so the
    // card's own reaction runs first.
    onSelected: {
        if (needConfirmation)
            currentCardState = ProcessExtendableCard.CardState.SelectedNeedConfirm
        else
            accepted()
    }
    onAccepted: {
        processProgressValue = 0
        currentCardState = showProcess ? ProcessExtendableCard.CardState.InProcess
                                       : ProcessExtendableCard.CardState.Base
    }
    onRejected: currentCardState = ProcessExtendableCard.CardState.Base

    clip: true
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    Card {
        id: card
        anchors.fill: parent

        RowLayout {
            id: cardContent
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            spacing: card.horizontalMargins

            Column {
                id: contentItem
                Layout.fillWidth: true
                spacing: card.verticalMargins

                Rectangle {
                    id: visibleContentContainer
                    objectName: "visibleContentContainer"
                    width: contentItem.width
                    height: root.boundingHeight(children)
                    color: "transparent"
                }
                Column {
                    width: contentItem.width
                    spacing: 0
                    visible: hiddenContentContainer.children.length > 0

                    Rectangle {
                        id: hiddenContentContainer
                        objectName: "hiddenContentContainer"
                        width: parent.width
                        height: root.extended ? root.boundingHeight(children) : 0
                        visible: height > 0
                        clip: true
                        color: "transparent"
                        Behavior on height {
                            NumberAnimation {
                                duration: 300
                                easing.type: Easing.OutQuad
                            }
                        }
                    }
                    Text {
                        id: extendButton
                        objectName: "extendButton"
                        text: root.extended ? qsTr("See less") : qsTr("See more")
                        font: Theme.fonts.textSmall
                        color: Theme.colors.textDisabled
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.extended = !root.extended
                        }
                    }
                }
            }

            Button {
                id: selectButton
                objectName: "selectButton"
                visible: root.currentCardState === ProcessExtendableCard.CardState.Base
                text: root.needConfirmation ? qsTr("Select") : qsTr("Start")
                highlighted: !root.needConfirmation
                Layout.minimumWidth: implicitWidth
                onClicked: root.selected()
            }

            Rectangle {
                id: confirmationItem
                objectName: "confirmationItem"
                visible: root.currentCardState === ProcessExtendableCard.CardState.SelectedNeedConfirm
                implicitWidth: confirmationItemColumn.implicitWidth
                implicitHeight: confirmationItemColumn.implicitHeight
                Layout.minimumWidth: implicitWidth
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.warning
                radius: 5

                Column {
                    id: confirmationItemColumn
                    leftPadding: card.horizontalMargins
                    rightPadding: card.horizontalMargins
                    topPadding: card.verticalMargins
                    bottomPadding: card.verticalMargins
                    spacing: 12

                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 0
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: root.confirmationMessage
                            font: Theme.fonts.title
                            color: Theme.colors.textBase
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: root.confirmationWarning
                            font: Theme.fonts.title
                            color: Theme.colors.warning
                        }
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 10
                        Button {
                            id: confirmationCancelButton
                            objectName: "confirmationCancelButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.cancelButtonText
                            onClicked: root.rejected()
                        }
                        Button {
                            id: confirmButton
                            objectName: "confirmButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.confirmButtonText
                            highlighted: true
                            focus: true
                            onClicked: root.accepted()
                        }
                    }
                }
            }

            Row {
                id: progressItem
                objectName: "progressItem"
                visible: root.currentCardState === ProcessExtendableCard.CardState.InProcess
                spacing: 4
                Layout.minimumWidth: implicitWidth

                // The bar holds its value within its range when the value is
                // set, so the range is always set before the value: a value
                // above the old maximum that comes with a larger one is shown
                // at its place, not at the old end.
                ProgressBar {
                    id: progressBar
                    objectName: "progressBar"
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 164
                    from: 0
                    Component.onCompleted: root.syncProgressBar()
                }
                Text {
                    id: progressValueLabel
                    objectName: "progressValueLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    // Wide enough for the longest text it shows.
                    width: progressFontMetrics.boundingRect("100 %").width
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.fonts.titleSmall
                    color: Theme.colors.widgetBlue
                    text: Math.floor(progressBar.position * 100) + " %"
                    FontMetrics {
                        id: progressFontMetrics
                        font: progressValueLabel.font
                    }
                }
            }

            Rectangle {
                id: successResultItem
                objectName: "successResultItem"
                visible: root.currentCardState === ProcessExtendableCard.CardState.ProcessSucceed
                implicitWidth: successResultItemColumn.implicitWidth
                implicitHeight: successResultItemColumn.implicitHeight
                Layout.minimumWidth: implicitWidth
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.greenValid
                radius: 5

                Column {
                    id: successResultItemColumn
                    leftPadding: card.horizontalMargins
                    rightPadding: card.horizontalMargins
                    topPadding: card.verticalMargins
                    bottomPadding: card.verticalMargins
                    spacing: 12

                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 0
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Succeed !")
                            font: Theme.fonts.titleBig
                            color: Theme.colors.greenValid
                        }
                        Text {
                            objectName: "successMessageText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: root.successMessage !== ""
                            text: root.successMessage
                            font: Theme.fonts.title
                            color: Theme.colors.textBase
                            wrapMode: Text.WordWrap
                            width: Math.min(implicitWidth, successResultItemButtonRow.implicitWidth)
                        }
                    }
                    Row {
                        id: successResultItemButtonRow
                        objectName: "successResultItemButtonRow"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 10
                        Button {
                            id: startAgainButton
                            objectName: "startAgainButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.succeedStartAgainButtonText
                            onClicked: root.accepted()
                        }
                        Button {
                            id: nextStepButton
                            objectName: "nextStepButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.succeedNextStepButtonText
                            highlighted: true
                            focus: true
                            onClicked: root.succeedGoToNextStep()
                        }
                    }
                }
            }

            Rectangle {
                id: errorResultItem
                objectName: "errorResultItem"
                visible: root.currentCardState === ProcessExtendableCard.CardState.ProcessFailed
                implicitWidth: errorResultItemColumn.implicitWidth
                implicitHeight: errorResultItemColumn.implicitHeight
                Layout.minimumWidth: implicitWidth
                color: "transparent"
                border.width: 1
                border.color: Theme.colors.error
                radius: 5

                Column {
                    id: errorResultItemColumn
                    leftPadding: card.horizontalMargins
                    rightPadding: card.horizontalMargins
                    topPadding: card.verticalMargins
                    bottomPadding: card.verticalMargins
                    spacing: 12

                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 0
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Failed !")
                            font: Theme.fonts.titleBig
                            color: Theme.colors.error
                        }
                        Text {
                            objectName: "failureErrorText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Error : " + root.lastFailureError
                            font: Theme.fonts.title
                            color: Theme.colors.textBase
                            wrapMode: Text.WordWrap
                            width: Math.min(implicitWidth, errorResultItemButtonRow.implicitWidth)
                        }
                    }
                    Row {
                        id: errorResultItemButtonRow
                        objectName: "errorResultItemButtonRow"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 10
                        Button {
                            id: failureCancelButton
                            objectName: "failureCancelButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.cancelButtonText
                            onClicked: root.rejected()
                        }
                        Button {
                            id: retryButton
                            objectName: "retryButton"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.faildRetryButtonText
                            highlighted: true
                            focus: true
                            onClicked: root.accepted()
                        }
                    }
                }
            }
        }
    }
}
