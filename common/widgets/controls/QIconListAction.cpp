/*
 * Builds a fresh selector widget for each menu that shows the action, and turns the index of a
 * clicked button back into the QAction at that position.
 */
#include "QIconListAction.h"

#include "QIconListSelector.h"
#include "QKvlStyle.h"

QIconListAction::QIconListAction(QObject *parent)
    : QWidgetAction(parent)
{
}

void QIconListAction::addIconAction(QAction *action)
{
    m_actions.append(action);
}

QWidget *QIconListAction::createWidget(QWidget *parent)
{
    auto *selector = new QIconListSelector(m_actions, text(), parent);
    const int m5 = int(QKvlStyle::scaledValue(5));
    selector->setContentsMargins(m5, m5, m5, m5);
    // The lambda keeps its own copy of the list, so its indexes still match the buttons built here
    // after addIconAction() appends more.
    const QList<QAction *> actions = m_actions;
    connect(selector, &QIconListSelector::iconSelected, this, [this, actions](int index) {
        if (index >= 0 && index < actions.size())
            emit triggered(actions.at(index));
        trigger();
    });
    return selector;
}
