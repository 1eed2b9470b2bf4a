import QtQuick
import Qt5Compat.GraphicalEffects

// Draws its source only where the mask is opaque. The one place that knows
// which effect does the masking on this Qt version.
OpacityMask {
    cached: false
}
