/*
 * Stacks foldable lists in one column and closes it with a pair of buttons. Both go to the end of
 * the same layout, so every addList() call belongs before addPatchButton(); a later list would
 * land below the buttons.
 */
#include "QWidgetProtocolsWindow.h"

#include "QKvlStyle.h"
#include "QWidgetFoldableList.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

QWidgetProtocolsWindow::QWidgetProtocolsWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetEffectWindow"));
    m_inner = QWidgetFoldableList::buildListColumn(this);
}

void QWidgetProtocolsWindow::addList(QWidgetFoldableList *list)
{
    // Null and a list already in the column are ignored, so lists() holds no duplicates.
    if (!list || m_lists.contains(list))
        return;
    m_inner->addWidget(list);
    m_lists.append(list);
}

void QWidgetProtocolsWindow::addPatchButton()
{
    // The button layout doubles as the "already built" mark; until the first call patchButton()
    // and rdmButton() return null.
    if (m_buttons)
        return;
    const int five = int(QKvlStyle::scaledValue(5));
    m_buttons = new QVBoxLayout;
    m_buttons->setContentsMargins(five, five, five, five);
    m_buttons->setSpacing(five);
    m_buttons->setAlignment(Qt::AlignTop);
    m_patch = new QPushButton(tr("Patch"), this);
    m_patch->setObjectName(QStringLiteral("StandardButton"));
    m_rdm = new QPushButton(tr("RDM"), this);
    m_rdm->setObjectName(QStringLiteral("StandardButton"));
    m_buttons->addWidget(m_patch);
    m_buttons->addWidget(m_rdm);
    m_inner->addLayout(m_buttons);
}
