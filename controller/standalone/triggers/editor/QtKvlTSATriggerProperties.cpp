/*
 * Shows one rule as rows for its event, conditions and actions, and keeps the edited state in
 * m_data. Loading a rule fills m_data, and updateView brings the rows in line with it, keeping
 * rows whose object is still listed in place. An edit inside a row runs the other way: gather
 * rebuilds m_data from the rows before triggerEdited goes out. The plus and minus buttons change
 * m_data first, then update the rows, then announce. Conditions and conditionData, like actions
 * and actionData, are parallel lists: an entry must be inserted or removed in both at the same
 * index.
 */
#include "QtKvlTSATriggerProperties.h"

#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "QKvlStyle.h"
#include "QtKvlTSATriggerPropertiesElementAction.h"
#include "QtKvlTSATriggerPropertiesElementCondition.h"
#include "QtKvlWord.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

int panelScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

// UDP and RS232 sending start on this port or serial number.
constexpr int kDefaultNetworkValue = 2430;

QString lockedText(const QString &word)
{
    return QtKvlWord::tr(word) + QStringLiteral(" (") + QtKvlWord::tr(QStringLiteral("locked")) +
           QStringLiteral(")");
}

} // namespace

QtKvlTSATriggerProperties::QtKvlTSATriggerProperties(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QtKvlTSATriggerProperties"));
    setMouseTracking(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Must exist before caption and separator are called, since both make their widgets children
    // of it.
    m_content = new QWidget(this);
    outer->addWidget(m_content);
    // The stretch takes the spare height, so the sections stay at the top of the panel.
    outer->addStretch();

    auto *layout = new QVBoxLayout(m_content);
    const int margin = panelScaled(8);
    layout->setContentsMargins(margin, margin, margin, margin);
    m_eventCaption = caption(QStringLiteral("Triggering event"));
    m_eventLayout = new QVBoxLayout;
    m_firstLine = separator();
    m_conditionsCaption = caption(QStringLiteral("Conditions"));
    m_conditionsLayout = new QVBoxLayout;
    m_secondLine = separator();
    m_actionsCaption = caption(QStringLiteral("Actions"));
    m_actionsLayout = new QVBoxLayout;
    for (QVBoxLayout *section : {m_eventLayout, m_conditionsLayout, m_actionsLayout}) {
        section->setContentsMargins(0, 0, 0, 0);
        section->setSpacing(0);
    }
    layout->addWidget(m_eventCaption);
    layout->addLayout(m_eventLayout);
    layout->addWidget(m_firstLine);
    layout->addWidget(m_conditionsCaption);
    layout->addLayout(m_conditionsLayout);
    layout->addWidget(m_secondLine);
    layout->addWidget(m_actionsCaption);
    layout->addLayout(m_actionsLayout);

    setMinimumWidth(panelScaled(280));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_content->setVisible(false);
}

QLabel *QtKvlTSATriggerProperties::caption(const QString &text)
{
    auto *label = new QLabel(QtKvlWord::tr(text), m_content);
    label->setContentsMargins(panelScaled(2), 0, 0, 0);
    return label;
}

QFrame *QtKvlTSATriggerProperties::separator()
{
    auto *line = new QFrame(m_content);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(int(2 * qApp->devicePixelRatio()));
    return line;
}

CSAControllerDevice *QtKvlTSATriggerProperties::device() const
{
    return m_rule ? m_rule->device() : nullptr;
}

// Goes from top to bottom, event first, so with several refusing rows the uppermost is returned.
// The event row is null until the first updateView, hence the null check in the loop.
QtKvlTSATriggerPropertiesElement *QtKvlTSATriggerProperties::refusingRow() const
{
    QList<QtKvlTSATriggerPropertiesElement *> rows;
    rows << m_eventRow;
    for (QtKvlTSATriggerPropertiesElementCondition *row : m_conditionRows)
        rows << row;
    for (QtKvlTSATriggerPropertiesElementAction *row : m_actionRows)
        rows << row;
    for (QtKvlTSATriggerPropertiesElement *row : qAsConst(rows)) {
        if (row && !row->refusal().isEmpty())
            return row;
    }
    return nullptr;
}

// Having no rule counts as locked, so an empty panel gets no placeholder condition and its event
// row is disabled.
bool QtKvlTSATriggerProperties::isLocked() const
{
    return !m_rule || m_rule->origin() != CSATrigger::User;
}

void QtKvlTSATriggerProperties::setTriggerData(CSATrigger *rule, const CSATriggerData &data)
{
    m_rule = rule;
    m_data = data;
    updateView();
}

void QtKvlTSATriggerProperties::setTrigger(CSATrigger *rule)
{
    setTriggerData(rule, CSATriggerData::fromTrigger(rule));
}

// Callers take the row out of its list and layout first. Cutting its connections to this panel
// keeps a late signal of the dying row from reaching gather or the button slots.
void QtKvlTSATriggerProperties::dropRow(QWidget *row)
{
    // The row's own signal may be running: hide it now, delete it later.
    row->disconnect(this);
    row->hide();
    row->deleteLater();
}

// The position must be the same in the list and in the layout, as the update methods address rows
// by index. The edited signal is left to the caller, which connects it only after filling the row,
// so that loading values is not taken for an edit.
QtKvlTSATriggerPropertiesElementCondition *QtKvlTSATriggerProperties::newConditionRow(int position)
{
    auto *row = new QtKvlTSATriggerPropertiesElementCondition(this);
    connect(row, &QtKvlTSATriggerPropertiesElement::minusButtonClicked, this,
            &QtKvlTSATriggerProperties::onElementMinusButtonClicked);
    connect(row, &QtKvlTSATriggerPropertiesElement::plusButtonClicked, this,
            &QtKvlTSATriggerProperties::onElementPlusButtonClicked);
    m_conditionRows.insert(position, row);
    m_conditionsLayout->insertWidget(position, row);
    row->setEventMode(false);
    return row;
}

QtKvlTSATriggerPropertiesElementAction *QtKvlTSATriggerProperties::newActionRow(int position)
{
    auto *row = new QtKvlTSATriggerPropertiesElementAction(this);
    connect(row, &QtKvlTSATriggerPropertiesElement::minusButtonClicked, this,
            &QtKvlTSATriggerProperties::onElementMinusButtonClicked);
    connect(row, &QtKvlTSATriggerPropertiesElement::plusButtonClicked, this,
            &QtKvlTSATriggerProperties::onElementPlusButtonClicked);
    m_actionRows.insert(position, row);
    m_actionsLayout->insertWidget(position, row);
    return row;
}

// Works in two passes: rows whose condition is no longer listed go, then missing ones are
// inserted. With rows A, B and data A, N, B, index 1 holds B instead of N, so a row for N is
// inserted there and B matches at index 2. Rows are not moved, so the conditions that stay must
// keep their relative order. A kept row is not filled again; conditionData is read for new rows
// only.
void QtKvlTSATriggerProperties::updateConditionRows(bool locked)
{
    // Runs backwards so that removing a row does not shift the indexes still to be visited.
    for (int i = m_conditionRows.size() - 1; i >= 0; --i) {
        QtKvlTSATriggerPropertiesElementCondition *row = m_conditionRows.at(i);
        // Compare this pointer only, do not follow it: the minus button may have deleted the
        // condition just before this runs.
        CSATriggerCondition *condition = row->condition();
        const bool listed = condition && m_data.conditions.contains(condition);
        // The empty row survives only while there is nothing to list; the first condition added
        // replaces it.
        const bool placeholder = !condition && i == 0 && m_data.conditions.isEmpty() && !locked;
        if (listed || placeholder)
            continue;
        m_conditionRows.removeAt(i);
        m_conditionsLayout->removeWidget(row);
        dropRow(row);
    }
    if (locked)
        return;
    // With no conditions a single empty row without buttons stands in. As long as it holds no
    // condition, gather skips it.
    if (m_conditionRows.isEmpty() && m_data.conditions.isEmpty()) {
        QtKvlTSATriggerPropertiesElementCondition *row = newConditionRow(0);
        connect(row, &QtKvlTSATriggerPropertiesElement::edited, this, &QtKvlTSATriggerProperties::onElementEdited);
        row->setButtonsVisible(false, false);
        return;
    }
    for (int i = 0; i < m_data.conditions.size(); ++i) {
        QtKvlTSATriggerPropertiesElementCondition *row = m_conditionRows.value(i, nullptr);
        if (!row || row->condition() != m_data.conditions.at(i)) {
            row = newConditionRow(i);
            row->setCondition(m_data.conditions.at(i), m_data.conditionData.value(i));
            connect(row, &QtKvlTSATriggerPropertiesElement::edited, this, &QtKvlTSATriggerProperties::onElementEdited);
        }
        row->setButtonsVisible(true, true);
    }
}

// Follows the same two passes as updateConditionRows, but a locked rule gets its rows as well,
// only disabled.
void QtKvlTSATriggerProperties::updateActionRows(bool locked)
{
    for (int i = m_actionRows.size() - 1; i >= 0; --i) {
        QtKvlTSATriggerPropertiesElementAction *row = m_actionRows.at(i);
        CSATriggerAction *action = row->action();
        const bool listed = action && m_data.actions.contains(action);
        const bool placeholder = !action && i == 0 && m_data.actions.isEmpty();
        if (listed || placeholder)
            continue;
        m_actionRows.removeAt(i);
        m_actionsLayout->removeWidget(row);
        dropRow(row);
    }
    if (m_actionRows.isEmpty() && m_data.actions.isEmpty()) {
        QtKvlTSATriggerPropertiesElementAction *row = newActionRow(0);
        connect(row, &QtKvlTSATriggerPropertiesElement::edited, this, &QtKvlTSATriggerProperties::onElementEdited);
        row->setButtonsVisible(false, false);
    }
    for (int i = 0; i < m_data.actions.size(); ++i) {
        QtKvlTSATriggerPropertiesElementAction *row = m_actionRows.value(i, nullptr);
        if (!row || row->action() != m_data.actions.at(i)) {
            row = newActionRow(i);
            row->setAction(m_data.actions.at(i), m_data.actionData.value(i));
            connect(row, &QtKvlTSATriggerPropertiesElement::edited, this, &QtKvlTSATriggerProperties::onElementEdited);
        }
        // Unlike conditions, a single action gets false as the second flag; from two actions on,
        // each row gets true.
        row->setButtonsVisible(!locked, m_data.actions.size() > 1);
    }
    // Runs over the rows rather than the data, so the placeholder and rows kept from an earlier
    // update follow the lock state too.
    for (QtKvlTSATriggerPropertiesElementAction *row : qAsConst(m_actionRows))
        row->setEnabled(!locked);
}

void QtKvlTSATriggerProperties::updateView()
{
    const bool locked = isLocked();
    m_content->setVisible(m_rule != nullptr);
    m_eventCaption->setText(locked ? lockedText(QStringLiteral("Triggering event"))
                                   : QtKvlWord::tr(QStringLiteral("Triggering event")));
    m_actionsCaption->setText(locked ? lockedText(QStringLiteral("Action"))
                                     : QtKvlWord::tr(QStringLiteral("Actions")));

    if (!m_eventRow) {
        m_eventRow = new QtKvlTSATriggerPropertiesElementCondition(this);
        connect(m_eventRow, &QtKvlTSATriggerPropertiesElement::edited, this,
                &QtKvlTSATriggerProperties::onElementEdited);
        m_eventRow->setEventMode(true);
        m_eventLayout->addWidget(m_eventRow);
    }
    // Without a rule the row lets go of the last event too: the dialog may
    // delete that rule next.
    disconnect(m_eventRow, &QtKvlTSATriggerPropertiesElement::edited, this,
               &QtKvlTSATriggerProperties::onElementEdited);
    // Must run while edited is disconnected: a signal sent from here would start gather while the
    // rows below still belong to the previous rule, and their contents would overwrite the new
    // m_data.
    m_eventRow->setCondition(m_rule ? m_rule->event() : nullptr, m_data.eventData);
    // The disconnect above also keeps this connection single; otherwise each update would add one
    // more call of onElementEdited per edit.
    connect(m_eventRow, &QtKvlTSATriggerPropertiesElement::edited, this,
            &QtKvlTSATriggerProperties::onElementEdited);
    m_eventRow->setEnabled(!locked);

    m_conditionsCaption->setVisible(!locked);
    m_secondLine->setVisible(!locked);
    updateConditionRows(locked);
    updateActionRows(locked);
    update();
}

// Rows without a condition or action are left out, so a lone placeholder gives empty lists. Object
// and data are appended in the same step, which keeps the parallel lists aligned.
void QtKvlTSATriggerProperties::gather()
{
    m_data.trigger = m_rule;
    if (m_eventRow)
        m_data.eventData = m_eventRow->conditionData();
    m_data.conditions.clear();
    m_data.conditionData.clear();
    for (QtKvlTSATriggerPropertiesElementCondition *row : qAsConst(m_conditionRows)) {
        if (!row->condition())
            continue;
        m_data.conditions.append(row->condition());
        m_data.conditionData.append(row->conditionData());
    }
    m_data.actions.clear();
    m_data.actionData.clear();
    for (QtKvlTSATriggerPropertiesElementAction *row : qAsConst(m_actionRows)) {
        if (!row->action())
            continue;
        m_data.actions.append(row->action());
        m_data.actionData.append(row->actionData());
    }
}

// Gathers first, so the result holds what the rows contain now, even if no edited signal came for
// it.
CSATriggerData QtKvlTSATriggerProperties::triggerData()
{
    gather();
    return m_data;
}

// Leaves the rows as they are instead of calling updateView, so the widget being edited is not
// replaced during its own signal.
void QtKvlTSATriggerProperties::onElementEdited()
{
    gather();
    emit triggerEdited();
}

// Relies on sender() to find the row, so it works only as a slot of a row's signal. The new object
// goes right behind the row's own: index 1 gives position 2, while an empty or unlisted one gives
// 0, the front.
void QtKvlTSATriggerProperties::onElementPlusButtonClicked()
{
    if (auto *row = qobject_cast<QtKvlTSATriggerPropertiesElementAction *>(sender())) {
        auto *action = new CSATriggerAction(row->kindForCategory(-1, -1));
        sTriggerActionData data = action->data();
        int subIndex = -1;
        if (CSATriggerAction::editorCategory(data.type, subIndex) == 12 && data.value == 0)
            data.value = kDefaultNetworkValue;
        // Written back before the insert below, so the action and its copy in actionData start
        // with the same values.
        action->setData(data);
        action->setTrigger(m_rule);
        const int at = row->action() ? m_data.actions.indexOf(row->action()) + 1 : 0;
        m_data.actions.insert(at, action);
        m_data.actionData.insert(at, data);
    } else if (auto *crow = qobject_cast<QtKvlTSATriggerPropertiesElementCondition *>(sender())) {
        auto *condition = new CSATriggerCondition(crow->kindForCategory(-1, -1));
        const sTriggerConditionData data = condition->data();
        condition->setTrigger(m_rule);
        const int at = crow->condition() ? m_data.conditions.indexOf(crow->condition()) + 1 : 0;
        m_data.conditions.insert(at, condition);
        m_data.conditionData.insert(at, data);
    }
    updateView();
    emit triggerEdited();
}

// Takes the entry out of m_data and deletes the object only if the rule does not list it. One that
// belongs to the rule stays there untouched. The row itself goes in updateView, through
// deleteLater, because its signal is still running.
void QtKvlTSATriggerProperties::onElementMinusButtonClicked()
{
    QObject *from = sender();
    if (!from)
        return;
    if (auto *row = qobject_cast<QtKvlTSATriggerPropertiesElementAction *>(from)) {
        CSATriggerAction *action = row->action();
        const int at = action ? m_data.actions.indexOf(action) : -1;
        if (at >= 0) {
            m_data.actions.removeAt(at);
            m_data.actionData.removeAt(at);
        }
        // Made here with plus: nobody else holds it.
        if (action && (!m_rule || m_rule->indexOfAction(action) < 0))
            delete action;
    } else if (auto *crow = qobject_cast<QtKvlTSATriggerPropertiesElementCondition *>(from)) {
        CSATriggerCondition *condition = crow->condition();
        const int at = condition ? m_data.conditions.indexOf(condition) : -1;
        if (at >= 0) {
            m_data.conditions.removeAt(at);
            m_data.conditionData.removeAt(at);
        }
        // The same ownership test as for actions: an index below zero means the rule does not hold
        // this condition.
        if (condition && (!m_rule || m_rule->indexOfCondition(condition) < 0))
            delete condition;
    } else {
        // A sender of another kind changes nothing, so the rows are refreshed without announcing
        // an edit.
        updateView();
        return;
    }
    updateView();
    emit triggerEdited();
}

// A QWidget subclass does not draw its style sheet background by itself; painting PE_Widget
// through the style makes it appear.
void QtKvlTSATriggerProperties::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void QtKvlTSATriggerProperties::resizeEvent(QResizeEvent *event)
{
    update();
    QWidget::resizeEvent(event);
}
