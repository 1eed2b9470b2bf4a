#pragma once

#include <QIcon>

// The scene panes' icons by style glyph id: the panes' own pictures,
// coloured as the style colours its glyph icons; other glyphs come from the
// style.
namespace SceneIcons {

QIcon icon(int glyph, bool selected = false);
// One picture per check state (a play/pause button, a switch).
QIcon toggleIcon(int uncheckedGlyph, int checkedGlyph);

} // namespace SceneIcons
