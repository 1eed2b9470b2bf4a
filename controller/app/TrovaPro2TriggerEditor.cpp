/*
 * Fills the trigger rule editor's shared host table with view lookups. They run when the editor
 * asks, not at install, so a view set later is found, and each gives null once the window is gone.
 */
#include "TrovaPro2TriggerEditor.h"

#include "ITriggerOutputsView.h"
#include "QTriggerTabView.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlTSATriggerEditingDialog.h"

#include <QPointer>

void TrovaPro2TriggerEditor::install(QTrovaPro2MainWindow *window)
{
    QPointer<QTrovaPro2MainWindow> host(window);
    QtKvlTSATriggerEditingDialog::Host &editor = QtKvlTSATriggerEditingDialog::host();
    editor.propertiesView = [host]() -> QObject * { return host ? host->propertiesView() : nullptr; };
    editor.triggerTabView = [host]() -> QObject * { return host ? host->triggerTabView() : nullptr; };
    editor.pageView = [host]() -> QObject * { return host ? host->standAlonePageView() : nullptr; };
    editor.outputsView = [host]() -> QObject * {
        auto *tabs = host ? qobject_cast<QTriggerTabView *>(host->triggerTabView()) : nullptr;
        if (!tabs)
            return nullptr;
        // The routing view once it is installed, else the empty tab.
        if (auto *view = dynamic_cast<QObject *>(tabs->outputsView()))
            return view;
        return tabs->outputsPlaceholder();
    };
}

void TrovaPro2TriggerEditor::uninstall()
{
    // Assigning a fresh Host clears the whole table at once, which also releases the lambdas and
    // their window pointers.
    QtKvlTSATriggerEditingDialog::host() = QtKvlTSATriggerEditingDialog::Host();
}
