/*
 * Reads fonts, colours and icons from the installed style, asking for it again at each call, so
 * nothing here goes stale when the style changes.
 */
#include "StyleLookup.h"

#include "QKvlStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QStyledItemDelegate>

QFont StyleLookup::regularFont()
{
    if (QKvlStyle *style = QKvlStyle::instance())
        return style->regularFont();
    return QApplication::font();
}

QFont StyleLookup::semiBoldFont()
{
    if (QKvlStyle *style = QKvlStyle::instance())
        return style->semiBoldFont();
    QFont font = QApplication::font();
    font.setWeight(QFont::DemiBold);
    return font;
}

int StyleLookup::scaled(float value)
{
    // The cast drops the fraction instead of rounding: a scaled 12.9 becomes 12.
    return int(QKvlStyle::scaledValue(value));
}

QColor StyleLookup::styleColor(int index)
{
    // A negative index, or one at or past colorCount(), gets the same grey as a missing style.
    QKvlStyle *style = QKvlStyle::instance();
    if (style && index >= 0 && index < style->colorCount())
        return style->color(index);
    return QColor(128, 128, 128);
}

QIcon StyleLookup::icon(int glyph)
{
    // A glyph without a picture gives no icon: the tool bar shows the
    // action's text instead of a blank button.
    QKvlStyle *style = QKvlStyle::instance();
    if (!style || style->glyphResource(glyph).isEmpty())
        return QIcon();
    return style->icon(glyph, false);
}

void StyleLookup::useStyledDelegate(QComboBox *combo)
{
    // The combo is the delegate's parent, so the delegate is freed with it.
    if (combo)
        combo->setItemDelegate(new QStyledItemDelegate(combo));
}
