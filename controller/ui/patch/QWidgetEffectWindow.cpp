#include "QWidgetEffectWindow.h"

#include "QWidgetEffectList.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidgetEffectWindow::QWidgetEffectWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetEffectWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    m_inner = new QVBoxLayout(inner);
    m_inner->setContentsMargins(0, 0, 0, 0);
    m_inner->setSpacing(0);
    m_inner->setAlignment(Qt::AlignTop);
    scroll->setWidget(inner);
    layout->addWidget(scroll);
}

void QWidgetEffectWindow::addList(QWidgetEffectList *list)
{
    if (!list || m_lists.contains(list))
        return;
    m_inner->addWidget(list);
    m_lists.append(list);
}

void QWidgetEffectWindow::showListsOfKind(int filter)
{
    for (QWidgetEffectList *list : qAsConst(m_lists)) {
        const int kind = list->kind();
        const bool shown = filter == 1 || filter == 2 ? kind == filter : kind != 1 && kind != 2;
        list->setVisible(shown);
    }
}
