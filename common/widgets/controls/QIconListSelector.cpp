/*
 * Stacks an optional title over a row of fixed-size icon buttons and reports a click as the
 * position of the button's action in the list given to the constructor.
 */
#include "QIconListSelector.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "QKvlStyle.h"

QIconListSelector::QIconListSelector(const QList<QAction *> &actions, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_actions(actions)
{
    auto scaledInt = [](float v) { return int(QKvlStyle::scaledValue(v)); };
    auto *layout = new QVBoxLayout(this);
    const int m1 = scaledInt(1);
    layout->setContentsMargins(m1, m1, m1, m1);
    layout->setSpacing(0);
    // With an empty title no label is made: titleLabel() stays null and the layout keeps its zero
    // spacing.
    if (!title.isEmpty()) {
        m_titleLabel = new QLabel(title, this);
        m_titleLabel->setObjectName(QStringLiteral("menuTitle"));
        layout->addWidget(m_titleLabel);
        layout->setSpacing(scaledInt(1));
    }
    auto *container = new QWidget(this);
    m_row = new QHBoxLayout(container);
    m_row->setSpacing(scaledInt(3));
    layout->addWidget(container);
    m_group = new QButtonGroup(this);
    connect(m_group, &QButtonGroup::idClicked, this, &QIconListSelector::iconSelected);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    for (int i = 0; i < actions.size(); ++i) {
        auto *button = new QPushButton(container);
        button->setObjectName(QStringLiteral("ColorListSelector"));
        button->setFixedSize(scaledInt(18), scaledInt(18));
        button->setIcon(actions.at(i)->icon());
        m_row->addWidget(button);
        // The button id is the list index, so idClicked() can feed iconSelected() directly; three
        // actions get the ids 0, 1 and 2.
        m_group->addButton(button, i);
    }
}
