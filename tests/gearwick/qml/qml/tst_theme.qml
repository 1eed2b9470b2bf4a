import QtQuick
import QtTest
import GearwickTheme

GearwickTestCase {
    id: testCase
    name: "Theme"

    function test_colour_data() {
        return [
            { tag: "backGroundWhite", value: "#ffffff" },
            { tag: "backGroundGrey", value: "#dfdfdf" },
            { tag: "buttonBorder", value: "#ffffff" },
            { tag: "widgetBackBase", value: "#dfdfdf" },
            { tag: "widgetBackBaseHover", value: "#404040" },
            { tag: "widgetBlue", value: "#0980fd" },
            { tag: "widgetBlueHover", value: "#3d9cff" },
            { tag: "widgetBorder", value: "#777777" },
            { tag: "widgetBorderHover", value: "#404040" },
            { tag: "widgetBackDisabled", value: "#dfdfdf" },
            { tag: "switchBackgroundBase", value: "#a7a7a7" },
            { tag: "textBase", value: "#555555" },
            { tag: "textInvert", value: "#ffffff" },
            { tag: "textDisabled", value: "#777777" },
            { tag: "textTabUnselected", value: "#8a8a8a" },
            { tag: "textInfo", value: "#404040" },
            { tag: "cardBorder", value: "#cccccc" },
            { tag: "cardBackground", value: "#ffffff" },
            { tag: "progressBarBackGround", value: "#d9d9d9" },
            { tag: "greenValid", value: "#30de2d" },
            { tag: "greenValidHovered", value: "#59e957" },
            { tag: "consoleText", value: "#30de2d" },
            { tag: "selectedText", value: "#ffffff" },
            { tag: "selectionBackground", value: "#3d9cff" },
            { tag: "warning", value: "#fda700" },
            { tag: "error", value: "#de302d" },
            { tag: "textLinkColor", value: "#0980fd" },
            { tag: "busStatusNotAvailable", value: "#cccccc" },
            { tag: "busStatusIdle", value: "#30de2d" },
            { tag: "busStatusNotPowered", value: "#de302d" },
            { tag: "busStatusTransmitting", value: "#00ddff" },
            { tag: "busStatusBusy", value: "#fda700" },
            { tag: "busStatusUnknown", value: "#555555" },
            { tag: "busStatusCalibrate", value: "#e375ff" }
        ]
    }

    function test_colour(data) {
        const colour = Theme.colors[data.tag]
        verify(colour !== undefined, data.tag)
        compare(colour.toString(), data.value)
        compare(colour.a, 1)
    }

    function test_colourCount() {
        let count = 0
        for (const key in Theme.colors) {
            if (typeof Theme.colors[key] === "object" && Theme.colors[key] !== null
                    && Theme.colors[key].hsvHue !== undefined)
                ++count
        }
        compare(count, 34)
    }

    // The face each role finds once the theme has loaded its files: family,
    // style and weight of what a text of that role is drawn with.
    function test_font_data() {
        return [
            { tag: "titleSmall", family: "Poppins", weight: Font.Bold, size: 8, italic: false, face: "Poppins", style: "Bold" },
            { tag: "title", family: "Poppins", weight: Font.Bold, size: 10, italic: false, face: "Poppins", style: "Bold" },
            { tag: "titleBig", family: "Poppins", weight: Font.Bold, size: 12, italic: false, face: "Poppins", style: "Bold" },
            { tag: "titleGiant", family: "Poppins", weight: Font.DemiBold, size: 16, italic: false, face: "Poppins", style: "SemiBold" },
            { tag: "controlTextSmall", family: "Poppins", weight: Font.DemiBold, size: 8, italic: false, face: "Poppins", style: "SemiBold" },
            { tag: "controlText", family: "Poppins", weight: Font.DemiBold, size: 10, italic: false, face: "Poppins", style: "SemiBold" },
            { tag: "controlTextGiant", family: "Poppins", weight: Font.DemiBold, size: 12, italic: false, face: "Poppins", style: "SemiBold" },
            { tag: "textSmall", family: "Poppins", weight: Font.Normal, size: 8, italic: false, face: "Poppins", style: "Regular" },
            { tag: "text", family: "Poppins", weight: Font.Normal, size: 10, italic: false, face: "Poppins", style: "Regular" },
            { tag: "textBig", family: "Poppins", weight: Font.Normal, size: 12, italic: false, face: "Poppins", style: "Regular" },
            { tag: "hexadecimalLabel", family: "Poppins", weight: Font.Normal, size: 10, italic: true, face: "Poppins", style: "Italic" },
            { tag: "toolTip", family: "Poppins", weight: Font.DemiBold, size: 10, italic: false, face: "Poppins", style: "SemiBold" },
            { tag: "consoleLog", family: "UbuntuMono", weight: Font.Normal, size: 10, italic: false, face: "Ubuntu Mono", style: "Regular" }
        ]
    }

    Component {
        id: sampleText
        Text {
            text: "Gearwick 0x1f"
        }
    }

    function test_font(data) {
        const role = Theme.fonts[data.tag]
        compare(role.family, data.family)
        compare(role.weight, data.weight)
        compare(role.pixelSize, data.size)
        // Set as a pixel size: the point size shown is derived from it.
        compare(role.pointSize, data.size * 72 / 96)
        compare(role.italic, data.italic)
        compare(role.letterSpacing, 0)
        compare(role.capitalization, Font.MixedCase)
        verify(!role.underline && !role.overline && !role.strikeout)

        const sample = createTemporaryObject(sampleText, testCase, { font: role })
        verify(sample)
        compare(sample.fontInfo.family, data.face)
        compare(sample.fontInfo.styleName, data.style)
        compare(sample.fontInfo.weight, data.weight)
        compare(sample.fontInfo.italic, data.italic)
        compare(sample.fontInfo.pixelSize, data.size)
    }

    // Every face of the 22 files is in the font database, loaded from the
    // module's resources in the order of the list.
    function test_fontFiles() {
        const loaders = Theme.fonts.fontInstantiator
        compare(loaders.count, 22)
        compare(loaders.objectAt(0).source.toString(), "Fonts/Poppins-Regular.ttf")
        compare(loaders.objectAt(21).source.toString(), "Fonts/UbuntuMono-Regular.ttf")
        for (let i = 0; i < loaders.count; ++i)
            tryCompare(loaders.objectAt(i), "status", FontLoader.Ready, 5000, loaders.objectAt(i).source)
        const families = Qt.fontFamilies()
        verify(families.indexOf("Poppins") >= 0, "Poppins")
        verify(families.indexOf("Ubuntu Mono") >= 0, "Ubuntu Mono")
    }

    // The faces no role uses are there as well (the roles' four Poppins
    // faces and Ubuntu Mono Regular are checked above).
    function test_faces_data() {
        return [
            { tag: "Thin", weight: 250, italic: false, family: "Poppins" },
            { tag: "ThinItalic", weight: 250, italic: true, family: "Poppins" },
            { tag: "ExtraLight", weight: 275, italic: false, family: "Poppins" },
            { tag: "ExtraLightItalic", weight: 275, italic: true, family: "Poppins" },
            { tag: "Light", weight: 300, italic: false, family: "Poppins" },
            { tag: "LightItalic", weight: 300, italic: true, family: "Poppins" },
            { tag: "SemiBoldItalic", weight: 600, italic: true, family: "Poppins" },
            { tag: "ExtraBoldItalic", weight: 800, italic: true, family: "Poppins" },
            { tag: "Medium", weight: 500, italic: false, family: "Poppins" },
            { tag: "MediumItalic", weight: 500, italic: true, family: "Poppins" },
            { tag: "ExtraBold", weight: 800, italic: false, family: "Poppins" },
            { tag: "Black", weight: 900, italic: false, family: "Poppins" },
            { tag: "BlackItalic", weight: 900, italic: true, family: "Poppins" },
            { tag: "BoldItalic", weight: 700, italic: true, family: "Poppins" },
            { tag: "Mono Bold", weight: 700, italic: false, family: "Ubuntu Mono" },
            { tag: "Mono BoldItalic", weight: 700, italic: true, family: "Ubuntu Mono" },
            { tag: "Mono Italic", weight: 400, italic: true, family: "Ubuntu Mono" }
        ]
    }

    function test_faces(data) {
        const sample = createTemporaryObject(sampleText, testCase, {
            "font.family": data.family, "font.weight": data.weight, "font.italic": data.italic, "font.pixelSize": 10 })
        verify(sample)
        compare(sample.fontInfo.family, data.family)
        compare(sample.fontInfo.weight, data.weight)
        compare(sample.fontInfo.italic, data.italic)
    }

    // The licences travel with the fonts, in the same resource folder.
    function test_licences_data() {
        return [
            { tag: "Poppins", file: "Poppins-OFL-1.1.txt", words: "SIL Open Font License, Version 1.1" },
            { tag: "Ubuntu Mono", file: "UbuntuMono-UFL-1.0.txt", words: "UBUNTU FONT LICENCE Version 1.0" }
        ]
    }

    function test_licences(data) {
        const text = testResources.text(":/qt/qml/GearwickTheme/Fonts/" + data.file)
        verify(text.indexOf(data.words) >= 0, data.file)
    }

    function test_readOnly() {
        let failed = false
        try {
            Theme.colors.textBase = "red"
        } catch (error) {
            failed = true
        }
        verify(failed)
        compare(Theme.colors.textBase.toString(), "#555555")
    }
}
