/*
 * Adapts the base button for this controller: the constructor fixes the caption settings,
 * textMetrics() and updateLayout() derive the caption's size and area from the widget, and
 * updateFromControl() takes the caption from the device. setOn() can also switch the designer's
 * tab.
 */
#include "QTrovaPro2TouchButtonControlWidget.h"

#include "CSATouchDevice.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "ITouchDesigner.h"
#include "QtKvlCustomTabWidget.h"
#include "TouchCaptionMetrics.h"

QTrovaPro2TouchButtonControlWidget::QTrovaPro2TouchButtonControlWidget(CTouchControl *control,
                                                                       QTouchPageWidget *page)
    : QTouchButtonControlWidget(control, page)
{
    setTextPosition(0);
    setTextLineUnits(-1);
    setStatusDotVisible(false);
    setSwatchVisible(false);
}

void QTrovaPro2TouchButtonControlWidget::textMetrics(int &maxLines, int &units) const
{
    maxLines = 3;
    units = TouchCaptionMetrics::units(size(), 0.125);
}

void QTrovaPro2TouchButtonControlWidget::updateLayout(float zoom)
{
    QTouchButtonControlWidget::updateLayout(zoom);
    // Must follow the base layout, so that this rectangle is the one that stays.
    setTextRect(TouchCaptionMetrics::insetRect(rect(), zoom));
}

void QTrovaPro2TouchButtonControlWidget::updateFromControl()
{
    if (!ITouchDesigner::currentDevice())
        return;
    QTouchButtonControlWidget::updateFromControl();
    setCaption(ITouchDesigner::deviceCaption(control()));
    update();
}

void QTrovaPro2TouchButtonControlWidget::setOn(bool on)
{
    QTouchButtonControlWidget::setOn(on);
    // While signals are blocked the state still changes but no tab switch follows, so code can set
    // the button without moving the designer to another page.
    if (signalsBlocked() || !control() || control()->type() != CTouchControl::NavigationButton
        || control()->target() != 8)
        return;
    ITouchDesigner *designer = ITouchDesigner::current();
    CSATouchDevice *device = designer ? designer->touchDevice() : nullptr;
    QtKvlCustomTabWidget *tabs = designer ? designer->pageTabWidget() : nullptr;
    if (!device || !tabs)
        return;
    // The page index is used as the tab index, so the tabs must stand in the order of pages(). If
    // no page has the identity, the current tab stays.
    const QList<CTrovaPro2TouchPage *> &pages = device->pages();
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i)->identity() == control()->pageId()) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
}
