import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import GearwickTheme

// The tool's drop-down choice: a flat box with a thin grey border, the
// current text in the title font, an optional icon read from a model role
// and a chevron at the right edge. The list grows out of the box and comes
// to rest with the current row over it.
T.ComboBox {
    id: control

    property bool contentModified: false
    property color textAndBorderColor: hovered && enabled ? Theme.colors.widgetBorderHover : Theme.colors.widgetBorder
    property string iconPathRole: "iconPath"
    property int paddingBase: 5

    // The icon path of the current item as the model gives it: "" without a
    // current item, undefined where the model gives none.
    readonly property var currentIconSource: {
        if (currentIndex === -1)
            return ""
        if (Array.isArray(model)) {
            const element = model[currentIndex]
            return element !== null && typeof element === "object" ? element[iconPathRole] : undefined
        }
        if (model instanceof ListModel) {
            const element = model.get(currentIndex)
            return element ? element[iconPathRole] : undefined
        }
        return undefined
    }
    readonly property int implicitFullContentWidth: Math.floor(implicitContentWidth + contentItemTextField.leftPadding
                                                               + contentItemTextField.rightPadding)

    // A resource path or address for a row's icon, or undefined.
    function qrcPathOrUndefined(path) {
        if (path === undefined)
            return undefined
        if (path.startsWith("qrc:/"))
            return path
        if (path.startsWith(":/"))
            return "qrc" + path
        return undefined
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitFullContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    spacing: paddingBase
    leftPadding: paddingBase
    rightPadding: paddingBase + indicator.width + spacing
    topPadding: 0
    bottomPadding: 0
    wheelEnabled: true
    editable: false
    opacity: enabled ? 1 : 0.5
    clip: true
    implicitContentWidthPolicy: T.ComboBox.WidestText

    // The closed box takes a resource path as an address, like the rows do,
    // and never fetches an icon from the network; file addresses and
    // relative paths stay as they are.
    QtObject {
        id: iconRules

        function closedBoxSource(path: var): string {
            if (path === undefined || path === null)
                return ""
            const text = String(path)
            if (text.startsWith(":/"))
                return "qrc" + text
            const scheme = /^([A-Za-z][A-Za-z0-9+.-]*):/.exec(text)
            if (scheme && scheme[1].toLowerCase() !== "qrc" && scheme[1].toLowerCase() !== "file")
                return ""
            return text
        }

        // The popup's height for the rows it holds, inside the window less
        // its margins.
        function fittedPopupHeight(): real {
            return Math.min(listView.implicitHeight,
                            control.Window.height - control.popup.topMargin - control.popup.bottomMargin)
        }

        // Items came or went while the list was open: its height follows
        // once the rows are laid out.
        property bool heightPending: false
    }

    onCountChanged: {
        if (!popup.opened)
            return
        iconRules.heightPending = true
        popup.height = iconRules.fittedPopupHeight()
    }

    indicator: Item {}

    contentItem: T.TextField {
        id: contentItemTextField

        leftPadding: contentItemIcon.visible ? contentItemIcon.width + control.spacing : 0
        rightPadding: control.editable && activeFocus ? 3 : control.spacing
        topPadding: 0
        bottomPadding: 0
        text: control.editable ? control.editText : control.displayText
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: control.selectTextByMouse
        color: control.contentModified
               ? (control.hovered && control.enabled ? Theme.colors.widgetBlueHover : Theme.colors.widgetBlue)
               : control.textAndBorderColor
        font: Theme.fonts.title
        selectionColor: control.palette.highlight
        selectedTextColor: control.palette.highlightedText
        verticalAlignment: Text.AlignVCenter

        Image {
            id: contentItemIcon
            x: 0
            anchors.verticalCenter: contentItemTextField.verticalCenter
            height: contentItemTextField.height * 0.8
            width: height
            fillMode: Image.PreserveAspectFit
            sourceSize.width: Math.floor(width)
            sourceSize.height: Math.floor(height)
            source: iconRules.closedBoxSource(control.currentIconSource)
            mipmap: true
            antialiasing: true
            visible: !!control.currentIconSource && !(control.editable && contentItemTextField.activeFocus)
        }
    }

    background: Rectangle {
        implicitWidth: 71
        implicitHeight: 18
        color: "transparent"
        border.color: control.textAndBorderColor
        border.width: 1
        radius: 2

        Image {
            x: control.width - width - control.leftPadding
            y: control.topPadding + (control.availableHeight - height) / 2
            sourceSize.width: 6
            sourceSize.height: 3
            source: GearwickControls_Constants.imagePath
                    + (control.hovered && control.enabled ? "ComboBoxIcon-Hover.svg" : "ComboBoxIcon.svg")
        }
    }

    popup: T.Popup {
        id: popup
        width: control.width
        topMargin: 6
        bottomMargin: 6

        onClosed: iconRules.heightPending = false

        contentItem: ListView {
            id: listView
            clip: true
            implicitHeight: contentHeight
            model: control.popup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            highlightRangeMode: ListView.ApplyRange
            snapMode: ListView.NoSnap

            onImplicitHeightChanged: {
                if (iconRules.heightPending && control.popup.opened)
                    control.popup.height = iconRules.fittedPopupHeight()
            }

            Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {}

            highlight: Rectangle {
                color: Theme.colors.widgetBackBase
                radius: 2
                opacity: 0.4
            }
        }

        background: Rectangle {
            color: Theme.colors.backGroundWhite
            border.width: 0
            radius: 2

            Rectangle {
                anchors.fill: parent
                border.color: control.textAndBorderColor
                border.width: 1
                radius: 2
            }
        }

        enter: Transition {
            NumberAnimation {
                property: "height"
                from: control.height
                to: iconRules.fittedPopupHeight()
                duration: 200
                easing.type: Easing.Bezier
                easing.bezierCurve: [0.244, 0.253, 0.45, 0.94, 1, 1]
            }
            NumberAnimation {
                property: "y"
                from: 0
                to: -control.currentIndex * control.implicitHeight
                duration: 200
                easing.type: Easing.Bezier
                easing.bezierCurve: [0.244, 0.253, 0.45, 0.94, 1, 1]
            }
        }

        exit: Transition {
            NumberAnimation {
                property: "height"
                from: popup.height
                to: control.height
                duration: 200
                easing.type: Easing.Bezier
                easing.bezierCurve: [0.244, 0.253, 0.45, 0.94, 1, 1]
            }
            NumberAnimation {
                property: "y"
                from: popup.y
                to: 0
                duration: 200
                easing.type: Easing.Bezier
                easing.bezierCurve: [0.244, 0.253, 0.45, 0.94, 1, 1]
            }
        }
    }

    // Qt 6.4's linter takes no id of the document for visible inside the
    // combo box's delegate, although the engine resolves it: the rows read
    // the box through its id, as Qt's own styles do.
    // qmllint disable unqualified
    delegate: Basic.ItemDelegate {
        id: delegate

        required property var model
        required property int index

        // A role of this row's item; an array's element is the item itself.
        function role(name: string): var {
            if (Array.isArray(control.model)) {
                const element = control.model[index]
                return element !== null && typeof element === "object" ? element[name] : undefined
            }
            return name === "" ? delegate.model.modelData : delegate.model[name]
        }

        width: control.width
        height: Math.max(control.implicitHeight, implicitContentHeight)
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        leftPadding: control.leftPadding
        rightPadding: control.rightPadding
        topPadding: 0
        bottomPadding: 0

        contentItem: Row {
            anchors.verticalCenter: delegate.verticalCenter
            spacing: control.spacing

            Image {
                id: delegateIcon
                readonly property string iconSource: {
                    const value = delegate.role(control.iconPathRole)
                    return value === undefined || value === null ? "" : String(value)
                }
                anchors.verticalCenter: parent.verticalCenter
                height: delegateTextItem.height * 0.8
                width: height
                fillMode: Image.PreserveAspectFit
                source: control.qrcPathOrUndefined(iconSource) ?? ""
                visible: iconSource !== ""
                mipmap: true
                antialiasing: true
            }

            Text {
                id: delegateTextItem
                anchors.verticalCenter: parent.verticalCenter
                text: {
                    if (Array.isArray(control.model) && control.textRole === "")
                        return String(control.model[delegate.index])
                    const value = delegate.role(control.textRole)
                    return value === undefined || value === null ? "" : String(value)
                }
                // Item texts come from the back end: never read as markup.
                textFormat: Text.PlainText
                color: control.textAndBorderColor
                font: control.currentIndex === delegate.index ? Theme.fonts.title : Theme.fonts.textBig
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
            }
        }

        background: Rectangle {
            color: "transparent"
        }
    }
    // qmllint enable unqualified
}
