.pragma library

// Types a number into an editable spin box the way a user does: focus, select
// the text, type, Return.
function typeInto(testCase, spinBox, text) {
    spinBox.forceActiveFocus()
    spinBox.contentItem.selectAll()
    for (let i = 0; i < text.length; ++i)
        testCase.keyClick(text[i])
    testCase.keyClick(Qt.Key_Return)
}

// Puts the focus into a field and takes it away again without typing.
function focusAndLeave(spinBox, elsewhere) {
    spinBox.forceActiveFocus()
    elsewhere.forceActiveFocus()
}

// Presses a gradient bar at a ratio along its axis (in the middle across it).
function pressBarAt(testCase, bar, ratio) {
    const horizontal = bar.orientation !== Qt.Vertical
    const along = bar.coordinateFromRatio(ratio)
    if (horizontal)
        testCase.mouseClick(bar, along, bar.topPadding + 5)
    else
        testCase.mouseClick(bar, bar.leftPadding + 5, along)
}

// Presses a gradient bar at a ratio and drags along its axis to another ratio
// (which may lie beyond the bar's ends).
function dragBar(testCase, bar, fromRatio, toRatio) {
    const horizontal = bar.orientation !== Qt.Vertical
    const across = horizontal ? bar.topPadding + 5 : bar.leftPadding + 5
    const start = bar.coordinateFromRatio(fromRatio)
    const end = bar.coordinateFromRatio(toRatio)
    const at = (along) => horizontal ? [along, across] : [across, along]
    testCase.mousePress(bar, at(start)[0], at(start)[1])
    for (let i = 1; i <= 10; ++i) {
        const p = at(start + (end - start) * i / 10)
        testCase.mouseMove(bar, p[0], p[1], 10)
    }
    testCase.mouseRelease(bar, at(end)[0], at(end)[1])
}
