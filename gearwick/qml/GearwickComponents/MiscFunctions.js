.pragma library

// The hexadecimal text shown after a DALI value: " 0x" and the value's
// digits in a field of 1, 2, 4, 8... bytes, just wide enough for the range
// from..to (either order). A range with a negative bound is signed and a
// negative value is written in two's complement of the field's width. A
// value wider than the field keeps all its digits.
function hexadecimalString(from, to, value) {
    var signed = from < 0 || to < 0
    var magnitude = Math.max(Math.abs(from), Math.abs(to))
    // A two's-complement field holds one more negative value than positive.
    if (signed && magnitude !== from && magnitude !== to)
        magnitude = magnitude - 1
    var bits = 0
    for (var rest = magnitude; rest >= 1; rest = Math.floor(rest / 2))
        ++bits
    if (signed)
        ++bits
    var bytes = 1
    while (bytes * 8 < bits)
        bytes *= 2
    var field = value >= 0 ? value : Math.pow(2, 8 * bytes) + value
    var digits = field.toString(16)
    while (digits.length < 2 * bytes)
        digits = "0" + digits
    return " 0x" + digits
}
