import QtQuick
import QtTest
import Gearwick_Module
import GearwickTheme

// The console view over the console manager: its header, its lines as plain
// text, following the newest line, wrapping, the cap on the lines kept.
ShellTestCase {
    id: testCase
    name: "ConsoleView"

    Component {
        id: consoleComponent
        GW_ConsoleView { width: 280; height: 300 }
    }

    function listOf(view) { return findNamed(view, "consoleView") }

    function test_emptyLog() {
        const view = createTemporaryObject(consoleComponent, testCase)
        compare(listOf(view).count, 0)
        compare(listOf(view).currentIndex, -1)
    }

    function test_followsTheNewestLine() {
        const view = createTemporaryObject(consoleComponent, testCase)
        const list = listOf(view)
        for (let i = 0; i < 60; ++i)
            ConsoleManager.log("line " + i)
        tryCompare(list, "count", 60)
        tryCompare(list, "currentIndex", 59)
        verify(list.atYEnd)
        list.positionViewAtBeginning()
        verify(!list.atYEnd)
        ConsoleManager.log("<b>newest</b>")
        tryCompare(list, "currentIndex", 60)
        tryVerify(function() { return list.atYEnd })
        let last = null
        tryVerify(function() { last = list.itemAtIndex(60); return last !== null })
        verify(last.text.endsWith("] <b>newest</b>"))
        compare(last.textFormat, Text.PlainText)
    }

    function test_emptiedLog() {
        const view = createTemporaryObject(consoleComponent, testCase)
        const list = listOf(view)
        ConsoleManager.log("one")
        ConsoleManager.log("two")
        tryCompare(list, "currentIndex", 1)
        tryVerify(function() { return list.itemAtIndex(1) !== null })
        ConsoleManager.clear()
        tryCompare(list, "count", 0)
        tryCompare(list, "currentIndex", -1)
    }

    function test_shortAndLongLines() {
        const view = createTemporaryObject(consoleComponent, testCase)
        const list = listOf(view)
        ConsoleManager.log("short")
        ConsoleManager.log("long ".repeat(60))
        tryCompare(list, "count", 2)
        let shortLine = null
        let longLine = null
        tryVerify(function() {
            shortLine = list.itemAtIndex(0)
            longLine = list.itemAtIndex(1)
            return shortLine !== null && longLine !== null
        })
        verify(shortLine.width < list.width)
        compare(longLine.width, list.width)
        verify(longLine.lineCount > 1)
        compare(longLine.y - (shortLine.y + shortLine.height), 4)
    }
}
