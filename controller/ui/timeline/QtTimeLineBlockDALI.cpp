#include "QtTimeLineBlockDALI.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

#include <QAction>
#include <QMenu>

QtTimeLineBlockDALI::QtTimeLineBlockDALI(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockDALI::initAppearance();
}

int QtTimeLineBlockDALI::kind() const
{
    return 9;
}

bool QtTimeLineBlockDALI::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return operation != OpResizeEnd && operation != OpResizeStart && operation != OpLoop && operation != OpFade;
}

void QtTimeLineBlockDALI::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}

void QtTimeLineBlockDALI::buildMenu(QMenu *menu)
{
    QAction *make = m_manager->createAction(m_manager->translate(QStringLiteral("Make Dali Sequence")), menu, false);
    make->setData(QStringLiteral("dalisequence"));
    make->setEnabled(true);
    menu->addAction(make);
    menu->addSeparator();
}

bool QtTimeLineBlockDALI::handleMenuAction(QContextMenuEvent *event, QAction *action)
{
    if (action->data().toString() != QLatin1String("dalisequence"))
        return false;
    Q_UNUSED(event)
    return m_manager->makeSequence(m_block);
}
