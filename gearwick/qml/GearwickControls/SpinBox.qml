import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import GearwickTheme

// The tool's integer editor: a grey frame, the number centred in its left
// part and two arrow buttons in a column 12 wide at the right edge, cut off
// by two divider lines. The template keeps the value handling; this
// document adds the typing rules below and reports the end of an edit.
T.SpinBox {
    id: control

    property bool contentModified: false
    property bool valueChangeOnKeyPress: false
    // Qt 6.4's template has no live (it came with 6.6); the build of a newer
    // Qt replaces this line and the template's own property takes over.
    property bool live: true

    implicitWidth: implicitBackgroundWidth + upIndicator.width + leftPadding + rightPadding
    implicitHeight: implicitBackgroundHeight + topPadding + bottomPadding

    from: 0
    to: 100
    editable: true
    wheelEnabled: true
    clip: true
    font: Theme.fonts.controlText
    opacity: enabled ? 1 : 0.5

    validator: IntValidator {
        locale: control.locale.name // qmllint disable type
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    // A step is an edit that the end of the edit reports again; a commit
    // of the text is that end.
    onValueModified: editState.editedSinceFocus = !editState.committing
    // A value that the typing did not write ends the hold on the typed text.
    onValueChanged: {
        if (!editState.writing)
            editState.holdTyped = false
    }

    // The document's own bookkeeping, kept off the control's interface.
    QtObject {
        id: editState

        // Typed or stepped since the text field took the focus: only then
        // does the end of an edit report valueModified, so moving the focus
        // through the field resends nothing.
        property bool editedSinceFocus: false

        // A number written while the user types must not rewrite the text
        // being typed with its formatted form ("0.4" would become "0.40"
        // under the cursor and the next digit would be lost): the field
        // keeps the typed text until the edit ends or the value changes
        // from elsewhere.
        property bool holdTyped: false
        property string typedText: ""
        property bool writing: false

        // Return or Enter was released: the template commits the text now.
        property bool committing: false

        function endCommit() {
            committing = false
        }

        // Return and Enter commit the text (the template acts on one of
        // the two events); every key goes on to the field and the template.
        function passKey(event: KeyEvent) {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                committing = true
                Qt.callLater(endCommit)
            }
            event.accepted = false
        }

        // Qt 6.4's template leaves a text that is not yet a value (above
        // the range, say) in the field when the focus leaves: the text's
        // number is clamped into the range and committed as the template
        // does on Return.
        function commitOnLeaving(text: string) {
            const number = numberFromText(text)
            if (number === undefined || clamped(number) === control.value)
                return
            control.value = clamped(number)
            control.valueModified()
        }

        function writeTyped(number: int, typed: string) {
            typedText = typed
            holdTyped = true
            writing = true
            control.value = number
            writing = false
        }

        // The number valueFromText makes of a text, or undefined where it
        // makes none (an emptied field, a lone sign).
        function numberFromText(text: string): var {
            let number
            try {
                number = control.valueFromText(text, control.locale) // qmllint disable type
            } catch (error) {
                return undefined
            }
            if (typeof number !== "number" || isNaN(number))
                return undefined
            return Math.round(number)
        }

        function clamped(number: int): int {
            return Math.max(Math.min(control.from, control.to), Math.min(Math.max(control.from, control.to), number))
        }
    }

    contentItem: TextInput {
        id: textField
        font: control.font
        color: control.contentModified ? Theme.colors.widgetBlue : Theme.colors.textDisabled
        text: editState.holdTyped ? editState.typedText : control.displayText
        selectionColor: control.palette.highlight
        selectedTextColor: control.palette.highlightedText
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        anchors.left: control.left
        anchors.top: control.top
        anchors.bottom: control.bottom
        anchors.right: upIndicator.left
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints

        onActiveFocusChanged: {
            if (activeFocus) {
                editState.editedSinceFocus = false
                return
            }
            if (control.editable)
                editState.commitOnLeaving(text)
            editState.holdTyped = false
        }

        Keys.onPressed: (event) => editState.passKey(event)
        Keys.onReleased: (event) => editState.passKey(event)

        onTextEdited: {
            editState.editedSinceFocus = true
            if (editState.holdTyped)
                editState.typedText = text
            const number = editState.numberFromText(text)
            // Only a number inside the range is written while typing; the
            // commit at the end of the edit clamps the rest.
            if (number === undefined || editState.clamped(number) !== number)
                return
            if (control.valueChangeOnKeyPress) {
                editState.writeTyped(number, text)
                control.valueModified()
            } else if (control.live && number !== control.value) {
                editState.writeTyped(number, text)
            }
        }

        onEditingFinished: {
            editState.holdTyped = false
            if (!control.live) {
                // Commit first, so that the report carries the new value
                // and the template's own commit finds nothing left to do.
                const number = editState.numberFromText(text)
                if (number !== undefined && editState.clamped(number) !== control.value)
                    control.value = editState.clamped(number)
            }
            if (!editState.editedSinceFocus)
                return
            control.valueModified()
            editState.editedSinceFocus = false
        }
    }

    up.indicator: Rectangle {
        id: upIndicator
        implicitWidth: 12
        implicitHeight: 9
        height: control.height / 2
        anchors.right: control.right
        anchors.top: control.top
        color: "transparent"
        radius: 2
        border.width: 0

        Rectangle {
            height: upIndicator.radius
            anchors.bottom: upIndicator.bottom
            anchors.left: upIndicator.left
            anchors.right: upIndicator.right
            color: upIndicator.color
            border.width: 0
        }
        Rectangle {
            width: upIndicator.radius
            anchors.left: upIndicator.left
            anchors.top: upIndicator.top
            anchors.bottom: upIndicator.bottom
            color: upIndicator.color
            border.width: 0
        }
        Image {
            id: upIndicatorIcon
            anchors.centerIn: upIndicator
            source: GearwickControls_Constants.imagePath + "SpinBoxUp.svg"
            sourceSize.width: 6
            sourceSize.height: 3
            fillMode: Image.PreserveAspectFit
            mipmap: true
            scale: control.up.pressed ? 0.8 : 1

            Behavior on scale {
                PropertyAnimation {
                    duration: 50
                    easing.type: Easing.InOutQuad
                }
            }
        }

        states: [
            State {
                name: "UpHovered"
                when: control.up.hovered && control.enabled
                PropertyChanges {
                    target: upIndicator
                    color: Theme.colors.widgetBackBaseHover
                }
                PropertyChanges {
                    target: upIndicatorIcon
                    source: GearwickControls_Constants.imagePath + "SpinBoxUp-ColorsInverted.svg"
                }
            },
            State {
                name: "UpDisabled"
                when: control.value === control.to
                PropertyChanges {
                    target: upIndicator
                    color: Theme.colors.widgetBackDisabled
                }
            }
        ]
    }

    down.indicator: Rectangle {
        id: downIndicator
        implicitWidth: 12
        implicitHeight: 9
        height: control.height / 2
        anchors.right: control.right
        anchors.bottom: control.bottom
        color: "transparent"
        radius: 2
        border.width: 0

        Rectangle {
            height: downIndicator.radius
            anchors.top: downIndicator.top
            anchors.left: downIndicator.left
            anchors.right: downIndicator.right
            color: downIndicator.color
            border.width: 0
        }
        Rectangle {
            width: downIndicator.radius
            anchors.left: downIndicator.left
            anchors.top: downIndicator.top
            anchors.bottom: downIndicator.bottom
            color: downIndicator.color
            border.width: 0
        }
        Image {
            id: downIndicatorIcon
            anchors.centerIn: downIndicator
            source: GearwickControls_Constants.imagePath + "SpinBoxDown.svg"
            sourceSize.width: 6
            sourceSize.height: 3
            fillMode: Image.PreserveAspectFit
            mipmap: true
            scale: control.down.pressed ? 0.8 : 1

            Behavior on scale {
                PropertyAnimation {
                    duration: 50
                    easing.type: Easing.InOutQuad
                }
            }
        }

        states: [
            State {
                name: "DownHovered"
                when: control.down.hovered && control.enabled
                PropertyChanges {
                    target: downIndicator
                    color: Theme.colors.widgetBackBaseHover
                }
                PropertyChanges {
                    target: downIndicatorIcon
                    source: GearwickControls_Constants.imagePath + "SpinBoxDown-ColorsInverted.svg"
                }
            },
            State {
                name: "DownDisabled"
                when: control.value === control.from
                PropertyChanges {
                    target: downIndicator
                    color: Theme.colors.widgetBackDisabled
                }
            }
        ]
    }

    background: Rectangle {
        id: backgroundRectangle
        implicitWidth: 30
        implicitHeight: 18
        color: "transparent"
        border.width: 0
        radius: 2
    }

    // The frame lies over the text and the arrow fills; the dividers take
    // its colour.
    Rectangle {
        id: topRectangle
        anchors.fill: control
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.widgetBorder
        radius: 2
        z: 1

        Shape {
            anchors.fill: topRectangle

            ShapePath {
                strokeWidth: 1
                strokeColor: topRectangle.border.color
                fillColor: "transparent"
                startX: upIndicator.x
                startY: 0
                PathLine {
                    relativeX: 0
                    relativeY: topRectangle.height
                }
            }
            ShapePath {
                strokeWidth: 1
                strokeColor: topRectangle.border.color
                fillColor: "transparent"
                startX: upIndicator.x
                startY: topRectangle.height / 2
                PathLine {
                    relativeX: upIndicator.width
                    relativeY: 0
                }
            }
        }
    }

    states: [
        State {
            name: "Hovered"
            when: control.hovered && control.enabled
            PropertyChanges {
                target: textField
                color: control.contentModified ? Theme.colors.widgetBlue : Theme.colors.widgetBackBaseHover
            }
            PropertyChanges {
                target: topRectangle
                border.color: Theme.colors.widgetBackBaseHover
            }
        }
    ]
}
