#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QComboBox;

// What widgets read of the application style (QKvlStyle::instance()): its
// fonts, colour table, glyph icons and scaled sizes, each with a stand-in
// when no style is installed (tests without one).
class StyleLookup
{
public:
    static QFont regularFont();
    static QFont semiBoldFont();
    static int scaled(float value);
    // The style's colour table entry (a fixed grey without a style).
    static QColor styleColor(int index);
    // The glyph's icon; none for a glyph without a picture.
    static QIcon icon(int glyph);
    // Combo boxes follow the style sheet in their popup rows.
    static void useStyledDelegate(QComboBox *combo);
};
