/*
 * Turns the results of the two calendar trigger dialogs into undo commands, through handlers set
 * on the dialog classes. Each handler builds a command, connects the window's views to it, pushes
 * it and then queues a view refresh, in that order. The handlers hold the window by a guarded
 * pointer, so once it is gone they still push commands, just without views to refresh.
 */
#include "TrovaPro2TimeTriggerEditors.h"

#include "AddTimeTriggerCommand.h"
#include "CSAConfigScene.h"
#include "CSADevicePage.h"
#include "CTimeTrigger.h"
#include "CTimeTriggerChange.h"
#include "CTimeTriggerValues.h"
#include "EditTimeTriggerCommand.h"
#include "EditTimeTriggersCommand.h"
#include "KvlUndoStack.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlTimeTriggerCreationDialog.h"
#include "QtKvlTimeTriggerDialog.h"

#include <QPointer>

namespace
{
// One refresh of the window's views once the dialog has closed.
void queueRefresh(const QPointer<QTrovaPro2MainWindow> &window)
{
    if (!window)
        return;
    // Queued, so the update waits for the event loop instead of running inside the dialog's
    // handler.
    QMetaObject::invokeMethod(
        window.data(),
        [window] {
            if (window)
                window->OnUpdateView();
        },
        Qt::QueuedConnection);
}

// withTriggerTab also connects the trigger tab: the single-trigger handler leaves it out, the
// creation handler asks for it. A missing view is skipped.
void connectViews(QKvlUndoCommand *command, QTrovaPro2MainWindow *window, bool withTriggerTab)
{
    if (!window)
        return;
    if (QWidget *view = window->standAlonePageView())
        connectUpdateView(command, view);
    if (withTriggerTab) {
        if (QWidget *view = window->triggerTabView())
            connectUpdateView(command, view);
    }
}
} // namespace

void TrovaPro2TimeTriggerEditors::install(QTrovaPro2MainWindow *window)
{
    QPointer<QTrovaPro2MainWindow> host(window);

    QtKvlTimeTriggerDialog::setUndoHandler(
        [host](CSAConfigScene *entry, CTimeTrigger *trigger, bool isNew, const TimeTriggerValues &values) {
            if (!entry || !trigger)
                return false;
            QObject *properties = host ? host->propertiesView() : nullptr;
            QKvlUndoCommand *command = nullptr;
            if (isNew) {
                command = new AddTimeTriggerCommand(entry, trigger, -1, nullptr, properties);
            } else {
                // The dialog's choices in the command's form: what the trigger
                // becomes with them.
                CTimeTrigger edited(*trigger);
                // Applied to a copy, so the trigger itself still holds its old values when the
                // command is built.
                values.applyTo(edited);
                CSAControllerDevice *controller = entry->page() ? entry->page()->device() : nullptr;
                command = new EditTimeTriggerCommand(controller, trigger, CTimeTriggerValues::of(edited), nullptr,
                                                     properties);
            }
            connectViews(command, host, false);
            pushUndoCommand(command);
            queueRefresh(host);
            return true;
        });

    QtKvlTimeTriggerCreationDialog::setCommitHandler([host](CSAConfigScene *entry, const TimeTriggerEdits &edits) {
        if (!entry) {
            // With no entry there is no command to hand the added triggers to, so they are freed
            // here instead of leaking.
            for (const TimeTriggerEdits::Added &added : edits.added)
                delete added.trigger;
            return;
        }
        auto *command = new EditTimeTriggersCommand(entry, nullptr, host ? host->propertiesView() : nullptr);
        QList<CTimeTrigger *> added;
        QList<int> indexes;
        for (const TimeTriggerEdits::Added &a : edits.added) {
            added.append(a.trigger);
            indexes.append(a.index);
        }
        command->setAddedTriggers(added, indexes);
        command->setRemovedTriggers(edits.removed);
        QList<CTimeTriggerChange> changes;
        for (const TimeTriggerEdits::Edited &e : edits.edited)
            changes.append({e.trigger, e.newText, e.oldText});
        command->setChangedTriggers(changes);
        connectViews(command, host, true);
        // The dialog is still open over the views: they follow once it has
        // closed, through the one queued refresh.
        QPointer<QKvlUndoCommand> pushed(command);
        // The push can delete the command, as QUndoStack does when it merges one into the step
        // before, so afterwards it is reached only through the guarded pointer.
        command->blockSignals(true);
        pushUndoCommand(command);
        // Unblocked again so that a later undo or redo can signal the views connected above.
        if (pushed)
            pushed->blockSignals(false);
        queueRefresh(host);
    });
}

void TrovaPro2TimeTriggerEditors::uninstall()
{
    QtKvlTimeTriggerDialog::setUndoHandler({});
    QtKvlTimeTriggerCreationDialog::setCommitHandler({});
}
