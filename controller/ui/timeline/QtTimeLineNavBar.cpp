/*
 * Sets up the custom scroll bar as a horizontal, rounded bar with grips, sized from the manager's
 * metrics.
 */
#include "QtTimeLineNavBar.h"

#include "QtTimeLineGenericManager.h"

QtTimeLineNavBar::QtTimeLineNavBar(QtTimeLineGenericManager *manager)
    : QtCustomScrollBar(manager)
{
    setGripsShown(true);
    setStyle(RoundedStyle);
    setOrientation(Horizontal);
    if (manager)
        setGripSize(manager->metric(39));
}

QtTimeLineNavBar::~QtTimeLineNavBar() = default;
