import QtQuick
import QtTest
import GearwickComponents
import "qrc:/qt/qml/GearwickComponents/MiscFunctions.js" as MiscByAddress

GearwickTestCase {
    id: testCase
    name: "Hexadecimal"

    function test_hexadecimalString_data() {
        return [
            { tag: "0..255 10", from: 0, to: 255, value: 10, text: " 0x0a" },
            { tag: "0..255 255", from: 0, to: 255, value: 255, text: " 0xff" },
            { tag: "0..255 0", from: 0, to: 255, value: 0, text: " 0x00" },
            { tag: "0..16 3", from: 0, to: 16, value: 3, text: " 0x03" },
            { tag: "0..63 63", from: 0, to: 63, value: 63, text: " 0x3f" },
            { tag: "0..256 255", from: 0, to: 256, value: 255, text: " 0x00ff" },
            { tag: "0..256 1", from: 0, to: 256, value: 1, text: " 0x0001" },
            { tag: "0..65535 4096", from: 0, to: 65535, value: 4096, text: " 0x1000" },
            { tag: "0..65536 1", from: 0, to: 65536, value: 1, text: " 0x00000001" },
            { tag: "0..2^24-1 1", from: 0, to: 16777215, value: 1, text: " 0x00000001" },
            { tag: "0..2^32 1", from: 0, to: 4294967296, value: 1, text: " 0x0000000000000001" },
            { tag: "-128..127 -1", from: -128, to: 127, value: -1, text: " 0xff" },
            { tag: "-128..127 -128", from: -128, to: 127, value: -128, text: " 0x80" },
            { tag: "-128..127 127", from: -128, to: 127, value: 127, text: " 0x7f" },
            { tag: "-100..100 -100", from: -100, to: 100, value: -100, text: " 0x9c" },
            { tag: "-128..128 -1", from: -128, to: 128, value: -1, text: " 0xffff" },
            { tag: "-129..127 -1", from: -129, to: 127, value: -1, text: " 0xffff" },
            { tag: "-32768..32767 -2", from: -32768, to: 32767, value: -2, text: " 0xfffe" },
            { tag: "255..0 10", from: 255, to: 0, value: 10, text: " 0x0a" },
            { tag: "0..255 300", from: 0, to: 255, value: 300, text: " 0x12c" },
            { tag: "0..255 -1", from: 0, to: 255, value: -1, text: " 0xff" },
            { tag: "0..0 0", from: 0, to: 0, value: 0, text: " 0x00" },
            { tag: "-1..0 -1", from: -1, to: 0, value: -1, text: " 0xff" }
        ]
    }

    function test_hexadecimalString(data) {
        compare(MiscFunctions.hexadecimalString(data.from, data.to, data.value), data.text)
        compare(MiscByAddress.hexadecimalString(data.from, data.to, data.value), data.text)
    }

    Image {
        id: plusIcon
        source: GearwickComponents_Constants.imagePath + "Plus_Icon.svg"
    }

    function test_imagePath() {
        compare(GearwickComponents_Constants.imagePath, "qrc:/qt/qml/GearwickComponents/Images/")
        tryCompare(plusIcon, "status", Image.Ready)
        compare(plusIcon.sourceSize.width, 14)
        compare(plusIcon.sourceSize.height, 14)
        let failed = false
        try {
            GearwickComponents_Constants.imagePath = "elsewhere"
        } catch (error) {
            failed = true
        }
        verify(failed)
    }

    // Every file the buttons and pages name is in the resources, at the view
    // box of its drawing.
    Component {
        id: iconImage
        Image {}
    }

    function test_images_data() {
        const rows = []
        const sets = [
            ["Duplicate", ["", "-Darker", "-ColorInverted"], 14, 14],
            ["Play", ["", "-Darker", "-ColorInverted"], 14, 14],
            ["PlayInstant", ["", "-Darker", "-ColorInverted"], 14, 14],
            ["Plus", ["", "-Darker", "-ColorInverted"], 14, 14],
            ["Refresh", ["", "-ColorInverted"], 12, 14],
            ["Restore", ["", "-ColorInverted"], 13, 12],
            ["Send", ["", "-ColorInverted"], 12, 12],
            ["Trash", ["", "-Darker", "-ColorInverted"], 14, 14],
            ["Info", ["", "-Darker"], 800, 800]
        ]
        for (const set of sets) {
            for (const suffix of set[1])
                rows.push({ tag: set[0] + "_Icon" + suffix + ".svg", width: set[2], height: set[3] })
        }
        return rows
    }

    function test_images(data) {
        const image = createTemporaryObject(iconImage, testCase,
                                            { source: GearwickComponents_Constants.imagePath + data.tag })
        tryCompare(image, "status", Image.Ready)
        compare(image.sourceSize.width, data.width)
        compare(image.sourceSize.height, data.height)
    }
}
