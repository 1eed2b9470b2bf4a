pragma Singleton
import QtQuick

// Every colour and font of the DALI tool's documents. Creating the theme
// registers the 22 font files of its Fonts folder with the font database;
// nothing here changes while the program runs.
QtObject {
    // The two groups are types of their own so that documents and the
    // linter see their members.
    component Colors: QtObject {
        readonly property color backGroundWhite: "#FFFFFF"
        readonly property color backGroundGrey: "#DFDFDF"
        readonly property color buttonBorder: "#FFFFFF"
        readonly property color widgetBackBase: backGroundGrey
        readonly property color widgetBackBaseHover: "#404040"
        readonly property color widgetBlue: "#0980FD"
        readonly property color widgetBlueHover: "#3D9CFF"
        readonly property color widgetBorder: "#777777"
        readonly property color widgetBorderHover: widgetBackBaseHover
        readonly property color widgetBackDisabled: widgetBackBase
        readonly property color switchBackgroundBase: "#A7A7A7"
        readonly property color textBase: "#555555"
        readonly property color textInvert: "#FFFFFF"
        readonly property color textDisabled: "#777777"
        readonly property color textTabUnselected: "#8A8A8A"
        readonly property color textInfo: widgetBackBaseHover
        readonly property color cardBorder: "#CCCCCC"
        readonly property color cardBackground: backGroundWhite
        readonly property color progressBarBackGround: "#D9D9D9"
        readonly property color greenValid: "#30DE2D"
        readonly property color greenValidHovered: "#59E957"
        readonly property color consoleText: greenValid
        readonly property color selectedText: textInvert
        readonly property color selectionBackground: widgetBlueHover
        readonly property color warning: "#FDA700"
        readonly property color error: "#DE302D"
        readonly property color textLinkColor: widgetBlue
        readonly property color busStatusNotAvailable: cardBorder
        readonly property color busStatusIdle: greenValid
        readonly property color busStatusNotPowered: error
        readonly property color busStatusTransmitting: "#00DDFF"
        readonly property color busStatusBusy: warning
        readonly property color busStatusUnknown: textBase
        readonly property color busStatusCalibrate: "#E375FF"
    }

    component Fonts: QtObject {
        // One loader per file, in this order; the loaders live as long as
        // the theme. A file that does not load leaves its loader in the
        // error state with the toolkit's warning.
        readonly property Instantiator fontInstantiator: Instantiator {
            model: [
                "Poppins-Regular",
                "Poppins-Black",
                "Poppins-BlackItalic",
                "Poppins-Bold",
                "Poppins-BoldItalic",
                "Poppins-ExtraBold",
                "Poppins-ExtraBoldItalic",
                "Poppins-ExtraLight",
                "Poppins-ExtraLightItalic",
                "Poppins-Italic",
                "Poppins-Light",
                "Poppins-LightItalic",
                "Poppins-Medium",
                "Poppins-MediumItalic",
                "Poppins-SemiBold",
                "Poppins-SemiBoldItalic",
                "Poppins-Thin",
                "Poppins-ThinItalic",
                "UbuntuMono-Bold",
                "UbuntuMono-BoldItalic",
                "UbuntuMono-Italic",
                "UbuntuMono-Regular"
            ]
            delegate: FontLoader {
                required property string modelData
                source: "Fonts/" + modelData + ".ttf"
            }
        }

        readonly property font titleSmall: Qt.font({ family: "Poppins", weight: Font.Bold, pixelSize: 8 })
        readonly property font title: Qt.font({ family: "Poppins", weight: Font.Bold, pixelSize: 10 })
        readonly property font titleBig: Qt.font({ family: "Poppins", weight: Font.Bold, pixelSize: 12 })
        readonly property font titleGiant: Qt.font({ family: "Poppins", weight: Font.DemiBold, pixelSize: 16 })
        readonly property font controlTextSmall: Qt.font({ family: "Poppins", weight: Font.DemiBold, pixelSize: 8 })
        readonly property font controlText: Qt.font({ family: "Poppins", weight: Font.DemiBold, pixelSize: 10 })
        readonly property font controlTextGiant: Qt.font({ family: "Poppins", weight: Font.DemiBold, pixelSize: 12 })
        readonly property font textSmall: Qt.font({ family: "Poppins", weight: Font.Normal, pixelSize: 8 })
        readonly property font text: Qt.font({ family: "Poppins", weight: Font.Normal, pixelSize: 10 })
        readonly property font textBig: Qt.font({ family: "Poppins", weight: Font.Normal, pixelSize: 12 })
        readonly property font hexadecimalLabel: Qt.font({ family: "Poppins", weight: Font.Normal, italic: true, pixelSize: 10 })
        readonly property font toolTip: Qt.font({ family: "Poppins", weight: Font.DemiBold, pixelSize: 10 })
        // The Ubuntu Mono files declare "Ubuntu Mono"; the program maps this
        // name to it (GearwickThemeFonts::installFamilySubstitutions).
        readonly property font consoleLog: Qt.font({ family: "UbuntuMono", weight: Font.Normal, pixelSize: 10 })
    }

    readonly property Colors colors: Colors {}
    readonly property Fonts fonts: Fonts {}
}
