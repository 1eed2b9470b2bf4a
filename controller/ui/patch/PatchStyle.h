#pragma once

#include <QColor>

// Style units and style colours for the patch panes: through the
// application's style when there is one, else plain values (tests, tools).
namespace PatchStyle {

int scaled(float units);
QColor color(int index);

} // namespace PatchStyle
