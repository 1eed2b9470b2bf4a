/*
 * Picks an icon for actions created from text alone, using the style's toggleIcon() if checkable
 * and icon() otherwise; with no style instance the action gets none.
 */
#include "QKvlAction.h"

#include "QKvlStyle.h"

QKvlAction::QKvlAction(const QIcon &icon, const QString &text, QObject *parent, bool checkable)
    : QAction(text, parent)
{
    setCheckable(checkable);
    setIcon(icon);
}

QKvlAction::QKvlAction(const QString &text, QObject *parent, bool checkable)
    : QAction(text, parent)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (checkable) {
        setCheckable(true);
        if (style)
            setIcon(style->toggleIcon(-1, 89, false));
    } else if (style) {
        setIcon(style->icon(-1, false));
    }
}
