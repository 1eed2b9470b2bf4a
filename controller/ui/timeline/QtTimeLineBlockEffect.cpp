/*
 * Takes the kind, and with it the colour, from the model's rack type. The constructor can only
 * colour for the fallback kind, so initAppearance() has to run again once a block is bound. Menu
 * actions unknown here go on to the base class, which handles Split.
 */
#include "QtTimeLineBlockEffect.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

#include <QAction>
#include <QMenu>

QtTimeLineBlockEffect::QtTimeLineBlockEffect(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockEffect::initAppearance();
}

int QtTimeLineBlockEffect::kind() const
{
    return m_block ? m_block->rackType() : 1;
}

bool QtTimeLineBlockEffect::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return true;
}

void QtTimeLineBlockEffect::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}

void QtTimeLineBlockEffect::buildMenu(QMenu *menu)
{
    QAction *make = m_manager->createAction(m_manager->translate(QStringLiteral("Make Dmx Sequence")), menu, false);
    make->setData(QStringLiteral("dmxsequence"));
    // For other rack types the entry stays in the menu but is greyed out.
    make->setEnabled(m_block && (m_block->rackType() == 10 || m_block->rackType() == 11));
    menu->addAction(make);
    menu->addSeparator();
    QtTimeLineBlockArchi::buildMenu(menu);
}

bool QtTimeLineBlockEffect::handleMenuAction(QContextMenuEvent *event, QAction *action)
{
    if (action->data().toString() != QLatin1String("dmxsequence"))
        return QtTimeLineBlockArchi::handleMenuAction(event, action);
    Q_UNUSED(event)
    return m_manager->makeSequence(m_block);
}
