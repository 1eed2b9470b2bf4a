import QtQuick
import QtQuick.Controls

// A spin box for a real number with a fixed number of decimals: value counts
// integer steps of 10^-decimals. Pages react to realValue, which follows
// value, and set the number with setDecimalValue.
SpinBox {
    id: root

    property int decimals: 2
    readonly property int decimalFactor: Math.pow(10, decimals)
    readonly property real realValue: Number((value / decimalFactor).toFixed(decimals))

    // The step count of a real number. The product of the rounded number and
    // the factor can fall a hair short of the whole count (0.29 x 100 gives
    // 28.999...), which a plain conversion to int would cut to the step
    // below: it is rounded to the nearest step.
    function fromDecimal(decimal) {
        return Math.round(Number(Number(decimal).toFixed(decimals)) * decimalFactor)
    }

    function setDecimalValue(decimal) {
        if (decimal !== realValue)
            value = fromDecimal(decimal)
    }

    from: fromDecimal(0)
    to: fromDecimal(1)
    stepSize: 1
    editable: true
    validator: DoubleValidator {
        bottom: Math.min(root.from, root.to)
        top: Math.max(root.from, root.to)
        decimals: root.decimals
        notation: DoubleValidator.StandardNotation
    }
    textFromValue: function (value, locale) {
        return Number(value / root.decimalFactor).toLocaleString(locale, "f", root.decimals)
    }
    // A text the locale cannot read as a number (an empty one) keeps the
    // value as it is.
    valueFromText: function (text, locale) {
        let number = NaN
        try {
            number = Number.fromLocaleString(locale, text)
        } catch (error) {
            return root.value
        }
        return isFinite(number) ? Math.round(number * root.decimalFactor) : root.value
    }
}
