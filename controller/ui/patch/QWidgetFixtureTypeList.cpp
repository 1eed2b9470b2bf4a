/*
 * Titles a foldable list from its protocol number: 2 gives "Led Pixel", while -1 or 4 sets no
 * title.
 */
#include "QWidgetFixtureTypeList.h"

QWidgetFixtureTypeList::QWidgetFixtureTypeList(QWidget *parent, int protocol)
    : QWidgetFoldableList(parent, true)
{
    static const char *const titles[] = {"DMX", "Dali", "Led Pixel", "Relay"};
    if (protocol >= 0 && protocol < 4)
        setTitle(QString::fromLatin1(titles[protocol]));
}
