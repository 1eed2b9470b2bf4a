/*
 * Builds the flat buttons and dresses actions with glyphs and fonts from the current Vsca2_Style.
 * Each helper asks for the instance when called and leaves out what depends on it when there is
 * none, so the style must be set before the widgets are created.
 */
#include "VscaWidgets.h"

#include "Vsca2_Style.h"

#include <QAction>
#include <QIcon>
#include <QPushButton>

QPushButton *createIconButton(int glyph, int iconSize, const QSize &buttonSize, QWidget *parent, bool checkable)
{
    auto *button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(buttonSize);
    button->setFlat(true);
    button->setCheckable(checkable);
    // Style sheet selectors match on this name, so renaming it detaches the button from its rules.
    button->setObjectName(checkable ? QStringLiteral("iconicChk") : QStringLiteral("iconic"));
    if (Vsca2_Style *style = Vsca2_Style::instance())
        button->setIcon(*style->icon(glyph));
    // An icon size of 20 gives 16 pixels; 0 gives 12.
    const int side = iconSize > 0 ? iconSize - 4 : 12;
    button->setIconSize(QSize(side, side));
    return button;
}

QPushButton *createTextButton(const QString &text, int glyph, int iconSize, const QColor &iconColor,
                              const QSize &buttonSize, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(buttonSize);
    button->setFlat(true);
    button->setObjectName(QStringLiteral("std"));
    Vsca2_Style *style = Vsca2_Style::instance();
    if (style) {
        if (QFont *font = style->loadTextFont())
            button->setFont(*font);
    }
    // A glyph of -1 or a size of 0 leaves a text-only button. The icon has a single pixmap in the
    // caller's colour, so iconColor() of the style plays no part.
    if (style && iconSize > 0 && glyph != -1) {
        const QSize side(iconSize, iconSize);
        button->setIcon(QIcon(QPixmap(style->glyphPixmap(ushort(glyph), side, iconColor))));
        button->setIconSize(side);
    }
    return button;
}

void applyActionLook(QAction *action, ushort glyph, const QString &text, const QString &tip, QAbstractButton *button)
{
    Vsca2_Style *style = Vsca2_Style::instance();
    if (action) {
        if (style)
            action->setIcon(*style->icon(glyph));
        action->setIconText(text);
        action->setText(text);
        action->setToolTip(tip);
        action->setStatusTip(tip);
    }
    if (button) {
        // A one-time copy: later changes to the action's enabled state do not reach the button.
        if (action)
            button->setEnabled(action->isEnabled());
        button->setText(QString(QChar(glyph)));
        button->setToolTip(tip);
        button->setStatusTip(tip);
    }
}
