/*
 * Keeps a vertical stack of line widgets, with m_lines and the layout in the same order and at
 * most one line for a trigger. Lines are found by comparing trigger pointers, and removals all
 * pass through removeLineAt(). The table deletes its line widgets but not the triggers they show.
 */
#include "QtKvlTimeTriggerCreationTable.h"

#include "CTimeTrigger.h"
#include "QtKvlTimeTriggerCreationTableItem.h"

#include <QVBoxLayout>

QtKvlTimeTriggerCreationTable::QtKvlTimeTriggerCreationTable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceTable"));
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_linesLayout = new QVBoxLayout;
    m_linesLayout->setContentsMargins(0, 0, 0, 0);
    m_linesLayout->setSpacing(1);
    m_linesLayout->setAlignment(Qt::AlignTop);
    layout->addLayout(m_linesLayout);
    layout->addStretch(2);
}

void QtKvlTimeTriggerCreationTable::addLine(CTimeTrigger *trigger)
{
    // A trigger added again loses its old line, including any pending edit, and gets a fresh one
    // at the end.
    onLineDeleted(trigger);
    auto *line = new QtKvlTimeTriggerCreationTableItem(trigger, this);
    line->setVisible(true);
    m_lines.append(line);
    m_linesLayout->addWidget(line);
    // Queued so that the line is removed after the click handler of its own button has returned.
    connect(line, &QtKvlTimeTriggerCreationTableItem::deleteButtonClicked, this,
            &QtKvlTimeTriggerCreationTable::onLineDeleted, Qt::QueuedConnection);
}

void QtKvlTimeTriggerCreationTable::clearLines()
{
    // Relies on removeLineAt() shrinking m_lines; an override that did not would make this loop
    // endless.
    while (!m_lines.isEmpty())
        removeLineAt(m_lines.size() - 1);
}

void QtKvlTimeTriggerCreationTable::removeLineAt(int index)
{
    if (index < 0 || index >= m_lines.size())
        return;
    QtKvlTimeTriggerCreationTableItem *line = m_lines.takeAt(index);
    m_linesLayout->removeWidget(line);
    // The line has left m_lines at once but the widget lives until the event loop deletes it, so
    // it is hidden meanwhile.
    line->hide();
    line->deleteLater();
}

QtKvlTimeTriggerCreationTableItem *QtKvlTimeTriggerCreationTable::lineAt(int index) const
{
    // An index out of range gives null.
    return m_lines.value(index, nullptr);
}

QtKvlTimeTriggerCreationTableItem *QtKvlTimeTriggerCreationTable::lineForTrigger(const CTimeTrigger *trigger) const
{
    for (QtKvlTimeTriggerCreationTableItem *line : m_lines) {
        if (line->trigger() == trigger)
            return line;
    }
    return nullptr;
}

void QtKvlTimeTriggerCreationTable::onLineDeleted(CTimeTrigger *trigger)
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // Only the pointer is compared, and a trigger without a line changes nothing.
        if (m_lines.at(i)->trigger() == trigger) {
            removeLineAt(i);
            return;
        }
    }
}

void QtKvlTimeTriggerCreationTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QtKvlTimeTriggerCreationTableItem *line : m_lines)
        line->resize(width(), line->height());
}
