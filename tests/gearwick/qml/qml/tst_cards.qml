import QtQuick
import QtQuick.Controls
import QtTest
import GearwickComponents

GearwickTestCase {
    id: testCase
    name: "Cards"

    Component {
        id: emptyCard
        Card {}
    }
    Component {
        id: oneChildCard
        Card {
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                height: 100
            }
        }
    }
    Component {
        id: twoChildCard
        Card {
            Item {
                width: 10
                height: 30
            }
            Item {
                y: 50
                width: 10
                height: 20
            }
        }
    }

    function test_cardSize_data() {
        return [
            { tag: "empty", component: emptyCard, height: 40 },
            { tag: "one child 100 high", component: oneChildCard, height: 140 },
            { tag: "30 high and 20 high 50 lower", component: twoChildCard, height: 110 }
        ]
    }

    function test_cardSize(data) {
        const card = createTemporaryObject(data.component, testCase)
        verify(card)
        compare(card.implicitWidth, 620)
        compare(card.implicitHeight, data.height)
        compare(card.verticalMargins, 20)
        compare(card.horizontalMargins, 25)
        compare(card.radius, 10)
        compare(card.color, "#ffffff")
    }

    function test_cardContentArea() {
        const card = createTemporaryObject(oneChildCard, testCase, { width: 300 })
        const content = card.frame[0]
        compare(content.width, 250)
        compare(content.mapToItem(card, 0, 0).x, 25)
        compare(content.mapToItem(card, 0, 0).y, 20)
        compare(card.implicitHeight, 140)
    }

    function test_cardMarginsReadOnly() {
        const card = createTemporaryObject(emptyCard, testCase)
        let failed = false
        try {
            card.verticalMargins = 3
        } catch (error) {
            failed = true
        }
        verify(failed)
        compare(card.verticalMargins, 20)
    }

    Component {
        id: cardInItem
        Item {
            property alias card: inner
            Card {
                id: inner
            }
        }
    }

    function test_cardDisabled_data() {
        return [
            { tag: "the card itself", own: true },
            { tag: "an item around it", own: false }
        ]
    }

    function test_cardDisabled(data) {
        const holder = createTemporaryObject(cardInItem, testCase)
        const target = data.own ? holder.card : holder
        compare(holder.card.opacity, 1)
        target.enabled = false
        compare(holder.card.opacity, 0.5)
        target.enabled = true
        compare(holder.card.opacity, 1)
    }

    Component {
        id: extendableCard
        ExtendableCard {
            width: 400
            property alias hidden: hiddenItem
            property alias button: contentButton
            visibleContentItem: Item {
                anchors.left: parent.left
                anchors.right: parent.right
                height: 30
                MouseArea {
                    id: contentButton
                    width: 20
                    height: 20
                }
            }
            hiddenContentItem: Rectangle {
                id: hiddenItem
                anchors.left: parent.left
                anchors.right: parent.right
                height: 50
            }
        }
    }
    Component {
        id: bareExtendableCard
        ExtendableCard {
            width: 400
            visibleContentItem: Item {
                anchors.left: parent.left
                anchors.right: parent.right
                height: 30
            }
        }
    }

    function hiddenContainer(card) {
        return findChild(card, "hiddenContentContainer")
    }

    // Closed: 20 + 30 + 20. Open: 20 + 30 + 20 + 50 + 20, reached over 300 ms.
    // The heights in between are not sampled: on a loaded machine a frame
    // may come late enough to carry the animation to its end at once. A
    // change that took no time would already be whole when the flag is set.
    function test_extendableOpenClose() {
        const card = createTemporaryObject(extendableCard, testCase)
        compare(card.implicitWidth, 620)
        compare(card.implicitHeight, 70)
        const container = hiddenContainer(card)
        verify(!container.visible)
        card.extended = true
        verify(container.height < 50, container.height)
        verify(card.implicitHeight < 140, card.implicitHeight)
        tryVerify(() => container.visible)
        tryCompare(card, "implicitHeight", 140)
        compare(container.height, 50)
        compare(hiddenContainer(card).width, 400 - 60)

        card.extended = false
        verify(container.visible)
        verify(card.implicitHeight > 70, card.implicitHeight)
        tryCompare(container, "visible", false)
        tryCompare(card, "implicitHeight", 70)
    }

    function test_extendableTurnsBack() {
        const card = createTemporaryObject(extendableCard, testCase)
        const container = hiddenContainer(card)
        card.extended = true
        tryVerify(() => container.height > 10)
        card.extended = false
        const reached = container.height
        tryVerify(() => container.height < reached)
        verify(container.visible)
        tryCompare(container, "visible", false)
        tryCompare(card, "implicitHeight", 70)
    }

    function test_extendableHiddenGrows() {
        const card = createTemporaryObject(extendableCard, testCase)
        card.hidden.height = 80
        compare(card.implicitHeight, 70)
        card.extended = true
        tryCompare(card, "implicitHeight", 170)
        card.hidden.height = 100
        tryVerify(() => card.implicitHeight > 170 && card.implicitHeight < 190)
        tryCompare(card, "implicitHeight", 190)
    }

    function test_extendableWithoutHidden() {
        const card = createTemporaryObject(bareExtendableCard, testCase)
        compare(card.implicitHeight, 70)
        card.extended = true
        compare(hiddenContainer(card).height, 0)
        verify(!hiddenContainer(card).visible)
        compare(card.implicitHeight, 70)
    }

    function test_extendablePointer_data() {
        return [
            { tag: "no flag", hover: false, click: false, afterEnter: false, afterClick: false, afterExit: false },
            { tag: "on hover", hover: true, click: false, afterEnter: true, afterClick: true, afterExit: false },
            { tag: "on click", hover: false, click: true, afterEnter: false, afterClick: true, afterExit: true },
            { tag: "both", hover: true, click: true, afterEnter: true, afterClick: false, afterExit: false }
        ]
    }

    function test_extendablePointer(data) {
        const card = createTemporaryObject(extendableCard, testCase,
                                           { extendOnHover: data.hover, extendOnClick: data.click })
        mouseMove(card, 200, 60)
        compare(card.extended, data.afterEnter, "entered")
        mouseClick(card, 200, 60)
        compare(card.extended, data.afterClick, "clicked")
        mouseMove(testCase, 790, 590)
        compare(card.extended, data.afterExit, "left")
    }

    Component {
        id: hoverCardWithButton
        ExtendableCard {
            width: 400
            extendOnHover: true
            property alias button: hoverButton
            visibleContentItem: Item {
                anchors.left: parent.left
                anchors.right: parent.right
                height: 40
                Button {
                    id: hoverButton
                    text: "Identify"
                    hoverEnabled: true
                }
            }
            hiddenContentItem: Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                height: 50
            }
        }
    }

    // The pointer over a control of the content is still over the card.
    function test_extendableHoverOverContent() {
        const card = createTemporaryObject(hoverCardWithButton, testCase)
        waitForFrame(card)
        mouseMove(card, 350, 30)
        verify(card.extended)
        mouseMove(card.button, 10, 10)
        verify(card.button.hovered)
        verify(card.extended)
        mouseMove(testCase, 790, 590)
        verify(!card.extended)
    }

    function test_extendableClickOnContentButton() {
        const card = createTemporaryObject(extendableCard, testCase, { extendOnClick: true })
        const clicked = createTemporaryObject(clickSpy, testCase, { target: card.button })
        mouseClick(card.button)
        compare(clicked.count, 1)
        verify(!card.extended)
        mouseClick(card, 200, 40)
        verify(card.extended)
    }

    Component {
        id: clickSpy
        SignalSpy {
            signalName: "clicked"
        }
    }
}
