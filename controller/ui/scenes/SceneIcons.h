#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

// The scene panes' icons by style glyph id: the panes' own pictures,
// coloured as the style colours its glyph icons; other glyphs come from the
// style.
namespace SceneIcons {

QIcon icon(int glyph, bool selected = false);
// One picture per check state (a play/pause button, a switch).
QIcon toggleIcon(int uncheckedGlyph, int checkedGlyph);
// One glyph as a picture in one colour (null without a style).
QImage image(int glyph, const QColor &color);

} // namespace SceneIcons
