/*
 * Shows the time triggers of one date as lines placed by firing time. addAction finds the action's
 * trigger, insertIndexFor picks the place and insertLine puts the line there. The line list, the
 * stored times and the line layout share one index, so an insertion must touch all three.
 */
#include "QTimeTriggerList.h"

#include "CSAConfigScene.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CTimeTrigger.h"
#include "QTimeTriggerListItem.h"
#include "QtKvlTimeTriggerDialog.h"
#include "TriggerViewServices.h"

#include <QVBoxLayout>

#include <algorithm>

QTimeTriggerList::QTimeTriggerList(const QDate &date, QWidget *parent)
    : QWidget(parent)
    , m_date(date)
{
    setObjectName(QStringLiteral("DeviceTable"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setAlignment(Qt::AlignTop);
    m_lineLayout = new QVBoxLayout;
    m_lineLayout->setContentsMargins(0, 0, 0, 0);
    m_lineLayout->setSpacing(1);
    m_lineLayout->setAlignment(Qt::AlignTop);
    outer->addLayout(m_lineLayout);
    // The stretch sits in the outer layout, so that positions in the line layout match list
    // indices.
    outer->addStretch(2);
}

const CTimeTrigger *QTimeTriggerList::triggerOfAction(const CSATriggerAction *action)
{
    CSATrigger *rule = action ? action->ownerTrigger() : nullptr;
    CSATriggerCondition *event = rule ? rule->event() : nullptr;
    return event ? event->timeTrigger() : nullptr;
}

void QTimeTriggerList::addAction(CSATriggerAction *action)
{
    auto *line = new QTimeTriggerListItem(action, m_date, this);
    insertLine(line, insertIndexFor(triggerOfAction(action)));
}

void QTimeTriggerList::insertLine(QTimeTriggerListItem *line, int index)
{
    line->setVisible(true);
    // The layout holds the lines in list order, so the new line goes to the
    // same place in both.
    if (index < 0 || index > m_lines.size())
        index = m_lines.size();
    m_lines.insert(index, line);
    // Stored so that the search in insertIndexFor() need not work out every line's time again.
    m_lineTimes.insert(index, timeOnDate(triggerOfAction(line->action())));
    m_lineLayout->insertWidget(index, line);
    connect(line, &QTimeTriggerListItem::editClicked, this, &QTimeTriggerList::onEditClicked, Qt::UniqueConnection);
    line->update();
    update();
}

QTime QTimeTriggerList::timeOnDate(const CTimeTrigger *trigger) const
{
    if (!trigger)
        return QTime();
    int hour = 0;
    int minute = 0;
    trigger->getTime(hour, minute);
    switch (trigger->getFirstMode()) {
    case CTimeTrigger::TimeRepeat:
    case CTimeTrigger::TimeOnce:
        return QTime(hour, minute);
    case CTimeTrigger::TimeSun: {
        const QTime sun = triggerViewServices().sunTime(trigger->getSunFlag() == 1, m_date);
        if (!sun.isValid() || (hour == 0 && minute == 0))
            return sun;
        // The first time holds the offset around 12:00; addSecs wraps at midnight.
        return sun.addSecs((hour * 60 + minute - 12 * 60) * 60);
    }
    default:
        return QTime();
    }
}

int QTimeTriggerList::insertIndexFor(const CTimeTrigger *trigger) const
{
    if (!trigger)
        return -1;
    const QTime time = timeOnDate(trigger);
    // The lines are in time order (a null time before every valid one): the
    // first line firing later follows every line at the same time.
    const auto later = [](const QTime &t, const QTime &other) {
        return other.isValid() && (!t.isValid() || other > t);
    };
    // For stored times 08:00, 10:00, 10:00, 12:00 a new 10:00 gets index 3, after its equals. When
    // no line is later the result is -1, which insertLine() turns into an append.
    const auto it = std::upper_bound(m_lineTimes.cbegin(), m_lineTimes.cend(), time, later);
    return it == m_lineTimes.cend() ? -1 : int(it - m_lineTimes.cbegin());
}

void QTimeTriggerList::refreshLines()
{
    for (QTimeTriggerListItem *line : qAsConst(m_lines)) {
        line->relayout();
        line->update();
    }
}

void QTimeTriggerList::onEditClicked(CSAConfigScene *entry)
{
    if (!entry)
        return;
    auto *dialog = new QtKvlTimeTriggerDialog(entry, this);
    // The dialog gets the entry's last trigger; an entry without triggers opens it with none set.
    if (entry->triggerCount() > 0)
        dialog->setTrigger(entry->triggerAt(entry->triggerCount() - 1));
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Blocks until the dialog closes, after which it deletes itself, so the pointer must not be
    // used below. The lines are refreshed whether or not the user accepted.
    dialog->exec();
    refreshLines();
}
