/*
 * Both constructors give the menu's entry a style icon, or none while no style instance exists.
 */
#include "QKvlMenu.h"

#include "QKvlStyle.h"

QKvlMenu::QKvlMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    if (QKvlStyle::instance())
        setIcon(QKvlStyle::instance()->icon(-1, false));
}

QKvlMenu::QKvlMenu(QWidget *parent)
    : QMenu(parent)
{
    if (QKvlStyle::instance())
        setIcon(QKvlStyle::instance()->icon(-1, false));
}
