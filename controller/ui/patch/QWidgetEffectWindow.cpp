/*
 * Collects effect lists in one scrolling column and shows those of the wanted kind.
 */
#include "QWidgetEffectWindow.h"

#include "QWidgetEffectList.h"
#include "QWidgetFoldableList.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidgetEffectWindow::QWidgetEffectWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetEffectWindow"));
    m_inner = QWidgetFoldableList::buildListColumn(this);
}

void QWidgetEffectWindow::addList(QWidgetEffectList *list)
{
    // A list already in the column is not added again.
    if (!list || m_lists.contains(list))
        return;
    m_inner->addWidget(list);
    m_lists.append(list);
}

void QWidgetEffectWindow::showListsOfKind(int filter)
{
    for (QWidgetEffectList *list : qAsConst(m_lists)) {
        const int kind = list->kind();
        // Filter 2 shows kind 2 alone; filter 0 or 5 shows the lists of neither kind 1 nor 2.
        const bool shown = filter == 1 || filter == 2 ? kind == filter : kind != 1 && kind != 2;
        list->setVisible(shown);
    }
}
