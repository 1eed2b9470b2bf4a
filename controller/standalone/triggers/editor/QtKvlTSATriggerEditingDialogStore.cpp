// Storing the edited rules: the OK path of the rule editor.
#include "QtKvlTSATriggerEditingDialog.h"

#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerChange.h"
#include "CSATriggerCondition.h"
#include "EditConfigUniverseCommand.h"
#include "EditTSATriggersCommand.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QDialogMessage.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlTSATriggerListTable.h"
#include "QtKvlTSATriggerProperties.h"
#include "QtKvlTSATriggerPropertiesElement.h"
#include "QtKvlWord.h"

#include <memory>
#include <vector>

namespace {

QString storeText(const QString &text)
{
    return QtKvlWord::tr(text);
}

// The change record of a kept rule and its working copy; actions and
// conditions new to the rule take their values now.
CSATriggerChange changeOf(CSATrigger *rule, const CSATriggerData &copy)
{
    // The element lists and the data lists of a copy run side by side, so one index serves both.
    // The fills below rest on that, and the old values are read from the rule before anything is
    // written to it.
    CSATriggerChange change;
    change.trigger = rule;
    change.newTrigger = copy.data;
    change.oldTrigger = rule->data();
    change.newEvent = copy.eventData;
    change.oldEvent = rule->event()->data();
    // Matching goes by pointer, and the values are taken at the copy's index e, not at j, because
    // the two lists may differ in order and length. With A, B in the rule and B, C in the copy, A
    // is removed at index 0, B is changed with the copy's values at 0, and the second loop adds C
    // at index 1.
    for (int j = 0; j < rule->actionCount(); ++j) {
        CSATriggerAction *action = rule->actionAt(j);
        const int e = copy.actions.indexOf(action);
        if (e >= 0) {
            change.changedActions.append(action);
            change.newActionSettings.append(copy.actionData.value(e));
            change.oldActionSettings.append(action->data());
        } else {
            change.removedActions.append(action);
            // A removed index counts in the rule's present list, while an added index below counts
            // in the copy's list.
            change.removedActionIndexes.append(j);
        }
    }
    for (int j = 0; j < copy.actions.size(); ++j) {
        CSATriggerAction *action = copy.actions.at(j);
        if (rule->indexOfAction(action) >= 0)
            continue;
        // The element is not in the rule yet, so it is written directly and no old values are
        // recorded for it.
        action->setData(copy.actionData.value(j));
        change.addedActions.append(action);
        change.addedActionIndexes.append(j);
    }
    for (int j = 0; j < rule->conditionCount(); ++j) {
        CSATriggerCondition *condition = rule->conditionAt(j);
        const int e = copy.conditions.indexOf(condition);
        if (e >= 0) {
            change.changedConditions.append(condition);
            change.newConditionSettings.append(copy.conditionData.value(e));
            change.oldConditionSettings.append(condition->data());
        } else {
            change.removedConditions.append(condition);
            change.removedConditionIndexes.append(j);
        }
    }
    for (int j = 0; j < copy.conditions.size(); ++j) {
        CSATriggerCondition *condition = copy.conditions.at(j);
        if (rule->indexOfCondition(condition) >= 0)
            continue;
        condition->setData(copy.conditionData.value(j));
        change.addedConditions.append(condition);
        change.addedConditionIndexes.append(j);
    }
    return change;
}

// A new rule takes the event, conditions and actions of its working copy;
// what it held and the copy no longer lists goes.
void applyToNewRule(CSATrigger *rule, const CSATriggerData &copy)
{
    // Written straight to the rule without a change record, as the device does not hold it yet.
    // Its own data, such as name and active state, was set by storeTriggers() while the order was
    // gathered.
    rule->event()->setData(copy.eventData);
    // Runs from the end, so a removal does not shift the indexes still to be visited. The rule
    // lets go of the element before it is deleted and so keeps no dangling pointer.
    for (int j = rule->conditionCount() - 1; j >= 0; --j) {
        CSATriggerCondition *condition = rule->conditionAt(j);
        if (!copy.conditions.contains(condition)) {
            rule->removeCondition(condition);
            delete condition;
        }
    }
    for (int j = rule->actionCount() - 1; j >= 0; --j) {
        CSATriggerAction *action = rule->actionAt(j);
        if (!copy.actions.contains(action)) {
            rule->removeAction(action);
            delete action;
        }
    }
    for (int j = 0; j < copy.conditions.size(); ++j) {
        CSATriggerCondition *condition = copy.conditions.at(j);
        condition->setData(copy.conditionData.value(j));
        // Taking the element out and putting it in at j brings the rule to the copy's order, also
        // for elements it already held. With A, B in the rule and B, A in the copy, B goes to 0
        // and then A to 1.
        rule->removeCondition(condition);
        rule->addCondition(condition, j);
    }
    for (int j = 0; j < copy.actions.size(); ++j) {
        CSATriggerAction *action = copy.actions.at(j);
        action->setData(copy.actionData.value(j));
        rule->removeAction(action);
        rule->addAction(action, j);
    }
}

} // namespace

bool QtKvlTSATriggerEditingDialog::checkTriggers()
{
    // The check runs on throwaway rules built from the working copies, so neither the device's
    // rules nor the new ones are touched. This vector owns them; the plain pointers in the list
    // below are valid only as long as it lives, which is until the report has been made.
    std::vector<std::unique_ptr<CSATrigger>> temporary;
    QList<CSATrigger *> rules;
    for (CSATrigger *rule : qAsConst(m_working)) {
        auto it = m_copies.constFind(rule);
        // Inactive rules are left out, so their issues do not keep OK from storing them.
        if (it == m_copies.constEnd() || !it->data.active)
            continue;
        auto checked = std::make_unique<CSATrigger>(it->data.name, QString());
        checked->setData(it->data);
        checked->event()->setData(it->eventData);
        for (const sTriggerConditionData &data : it->conditionData) {
            // Fresh elements are made from the data; the copy's own pointers may belong to a real
            // rule and must not be put into a second one.
            auto *condition = new CSATriggerCondition(data.type);
            condition->setData(data);
            checked->addCondition(condition, -1);
        }
        for (const sTriggerActionData &data : it->actionData) {
            auto *action = new CSATriggerAction(data.type);
            action->setData(data);
            checked->addAction(action, -1);
        }
        rules.append(checked.get());
        temporary.push_back(std::move(checked));
    }
    // Stays true when there is no manager: the report is then empty and accept() goes on to store.
    bool valid = true;
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    m_report = manager ? manager->triggerReport(rules, valid) : QString();
    return valid;
}

void QtKvlTSATriggerEditingDialog::accept()
{
    // With no device there is nothing to store, so the new rules are freed and the dialog closes
    // as accepted.
    if (!m_device) {
        freeNewTriggers();
        QDialogBorderless::accept();
        return;
    }
    // A value refused in the rule shown is told under its field: the
    // dialog stays open for it to be mended (the rule holds the value
    // before).
    if (m_properties->refusingRow())
        return;
    // Report and verdict are separate: with a report but a true verdict the user sees the issues
    // and the rules are still stored. Only a false verdict keeps the dialog open.
    const bool valid = checkTriggers();
    if (!m_report.isEmpty())
        QBorderlessMessageBox::information(this, storeText(QStringLiteral("Triggers")),
                                           storeText(QStringLiteral("Issues were found in your trigger settings.")) +
                                               QStringLiteral("\n\n") + m_report);
    if (!valid)
        return;
    // Storing comes first because the universe question is worked out from the device and not from
    // the working copies. Answering no to it leaves the stored rules as they are.
    storeTriggers();
    askDmxInUniverses();
    QDialogBorderless::accept();
}

void QtKvlTSATriggerEditingDialog::storeTriggers()
{
    // The rows hold pointers into the working copies; they let go first.
    m_properties->setTrigger(nullptr);

    // The table's rows are the new order. The derived rules fill the first rows and are skipped:
    // with 2 of them and 5 rows, rows 2 to 4 are read.
    QList<CSATrigger *> order;
    for (int row = m_derived.size(); row < m_table->model()->rowCount(); ++row) {
        CSATrigger *rule = m_table->triggerAtRow(row);
        if (!rule || order.contains(rule))
            continue;
        auto it = m_copies.constFind(rule);
        if (m_device->indexOfTrigger(rule) < 0 && it != m_copies.constEnd())
            rule->setData(it->data);
        order.append(rule);
    }

    QList<CSATriggerChange> changes;
    QList<CSATrigger *> removed;
    // A device rule that has no row any more counts as removed. One that has a row and a copy gets
    // a change record, whether or not its values differ.
    for (int i = 0; i < m_device->triggerCount(false); ++i) {
        CSATrigger *rule = m_device->triggerAt(i);
        auto it = m_copies.find(rule);
        if (!order.contains(rule)) {
            removed.append(rule);
        } else if (it != m_copies.end()) {
            // The record must be made before the lists are emptied, as it reads them. Empty lists
            // leave freeWorkingCopy() no element to delete that the command still needs.
            changes.append(changeOf(rule, *it));
            // The command holds the elements now.
            it->actions.clear();
            it->conditions.clear();
        }
    }

    QList<CSATrigger *> added;
    QList<int> positions;
    for (CSATrigger *rule : qAsConst(order)) {
        if (m_device->indexOfTrigger(rule) >= 0)
            continue;
        auto it = m_copies.find(rule);
        if (it != m_copies.end()) {
            applyToNewRule(rule, *it);
            it->actions.clear();
            it->conditions.clear();
        }
        // Each new rule gets position -1; its place among the others is carried by the order list,
        // which already contains it.
        added.append(rule);
        positions.append(-1);
    }

    auto *command = new EditTSATriggersCommand(m_device);
    command->setNewOrder(order);
    command->setAddedTriggers(added, positions);
    command->setRemovedTriggers(removed);
    command->setChangedTriggers(changes);
    connectRuleViews(command);
    // The new rules belong to the command and the device from here on.
    for (CSATrigger *rule : qAsConst(added))
        m_new.removeAll(rule);
    // Pushed last, when the command has its order, its rules and its view connections.
    pushUndoCommand(command);
}

void QtKvlTSATriggerEditingDialog::askDmxInUniverses()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!manager)
        return;
    // The numbers count from 1 and universe indexes from 0, hence the + 1 below: the universe with
    // index 0 matches number 1.
    const QList<int> numbers = manager->dmxInUniversesOfTriggers(m_device);
    QList<CSADeviceUniverse *> conflicting;
    for (int i = 0; i < m_device->universeCount(true); ++i) {
        CSADeviceUniverse *universe = m_device->universeAt(i);
        if (universe && universe->output() == 0 && numbers.contains(universe->index() + 1) && universe->type() != 0)
            conflicting.append(universe);
    }
    if (conflicting.isEmpty())
        return;
    QString text = storeText(QStringLiteral("Your triggers contain DMX In settings for a universe which is currently in "
                                     "Output mode")) +
                   QStringLiteral(":\n");
    for (const CSADeviceUniverse *universe : qAsConst(conflicting))
        text += QStringLiteral(" - %1 %2\n").arg(storeText(QStringLiteral("Universe"))).arg(universe->index() + 1);
    text += QStringLiteral("\n") + storeText(QStringLiteral("Switch to Input mode")) + QStringLiteral("?");
    if (!QDialogMessage::question(storeText(QStringLiteral("DMX In")), text))
        return;
    const Host &h = host();
    // The macro joins the edits of all listed universes into one undo step, apart from the step
    // that stored the rules.
    beginUndoMacro(storeText(QStringLiteral("Edit universe")));
    for (CSADeviceUniverse *universe : qAsConst(conflicting)) {
        CSADeviceUniverseSettings settings;
        // The present settings are read first, so the type is the only value the command changes.
        universe->getSettings(settings);
        settings.type = 0;
        auto *command = new EditConfigUniverseCommand(universe, settings);
        connectHostView(command, h.propertiesView);
        connectHostView(command, h.outputsView);
        connectHostView(command, h.triggerTabView);
        pushUndoCommand(command);
    }
    endUndoMacro();
}
