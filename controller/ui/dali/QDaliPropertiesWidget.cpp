/*
 * Keeps a panel in step with the DALI action of the block last given to setBlock(), and turns the
 * user's edits there into undo commands. OnUpdateView() reads the action's preset type and
 * arranges the panel around it, moving the single command list between the panel's own layout and
 * the preset form. The slots that edit start from liveRack(), because the block or its rack may
 * have gone since setBlock(). Rack data is read in short QTimerLocker scopes, and dialogs and undo
 * pushes run after those scopes have closed.
 */
#include "QDaliPropertiesWidget.h"

#include "AddDaliCommandCommand.h"
#include "CBlockRackWithDALI.h"
#include "CDaliAction.h"
#include "CDaliAction_NoPreset.h"
#include "CTimeLineBlockArchi.h"
#include "DaliEditorSupport.h"
#include "EditDaliCommandCommand.h"
#include "KvlUndoStack.h"
#include "LiveDaliRack.h"
#include "QDaliCommandTableView.h"
#include "QDaliPresetWidget_Color.h"
#include "QDaliPresetWidget_Dimmer.h"
#include "QDaliPresetWidget_Fade.h"
#include "QDaliPresetWidget_OnOff.h"
#include "QDaliPresetWidget_StartScene.h"
#include "QDaliPresetWidget_StartupConfig.h"
#include "QDialogDaliSettings.h"
#include "QImageButton.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "QTrovaPro2MainWindow.h"
#include "RemoveDaliCommandCommand.h"
#include "ReplaceDaliActionCommand.h"
#include "StyleLookup.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

void QDaliPropertiesWidget::setVariableListOpener(VariableListOpener opener)
{
    m_variableListOpener = std::move(opener);
    // An empty function hides the button again, in line with onVariableButtonClicked(), which does
    // nothing without an opener.
    m_variables->setVisible(bool(m_variableListOpener));
}

QDaliPropertiesWidget::QDaliPropertiesWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QDaliPropertiesWidget"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);

    m_list = new QDaliCommandTableView(this);
    // The list starts outside any layout; OnUpdateView() decides whether it goes into this panel
    // or into a preset form.
    m_list->hide();

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("DockToolBar"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(StyleLookup::scaled(8), 0, StyleLookup::scaled(8), 0);
    rowLayout->setSpacing(0);
    m_variables = new QImageButton(96, row, true);
    m_variables->setFixedSize(StyleLookup::scaled(12), StyleLookup::scaled(12));
    m_variables->setIconSize(QSize(StyleLookup::scaled(12), StyleLookup::scaled(12)));
    m_variables->setCheckable(false);
    m_variables->setToolTip(QtKvlWord::tr(QStringLiteral("Variables")));
    m_variables->setVisible(false);
    m_toolBar = new QToolBar(row);
    m_toolBar->setIconSize(QSize(StyleLookup::scaled(12), StyleLookup::scaled(12)));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_actions = new QActionGroup(this);
    m_actions->setExclusive(false);
    // The order of creation matters: onToolbarTriggered() tells the actions apart by their index
    // in the group, 0 for New, 1 for Edit and 2 for Delete. An action added in between would shift
    // the later ones.
    m_new = new QAction(StyleLookup::icon(2), QtKvlWord::tr(QStringLiteral("New")), m_actions);
    m_edit = new QAction(StyleLookup::icon(52), QtKvlWord::tr(QStringLiteral("Edit")), m_actions);
    m_delete = new QAction(StyleLookup::icon(88), QtKvlWord::tr(QStringLiteral("Delete")), m_actions);
    m_toolBar->addActions(m_actions->actions());
    // The button sits beside the toolbar, not in it, so it stays visible when a preset hides
    // m_toolBar.
    rowLayout->addWidget(m_variables);
    rowLayout->addStretch();
    rowLayout->addWidget(m_toolBar);
    m_layout->addWidget(row);

    connect(m_actions, &QActionGroup::triggered, this, &QDaliPropertiesWidget::onToolbarTriggered);
    connect(m_list, &QDaliCommandTableView::commandDoubleClicked, this,
            &QDaliPropertiesWidget::onCommandDoubleClicked);
    connect(m_variables, &QImageButton::clicked, this, &QDaliPropertiesWidget::onVariableButtonClicked);
}

QDaliPropertiesWidget::~QDaliPropertiesWidget() = default;

// Accepts a block only when its rack reports type 9 and also casts to CBlockRackWithDALI. For
// anything else, null included, clearing m_rack makes liveRack() return null, which turns the
// editing slots into no-ops.
void QDaliPropertiesWidget::setBlock(CTimeLineBlockArchi *block)
{
    CBlockRackWithDALI *rack = nullptr;
    if (block && block->rack() && block->rack()->rackType() == 9)
        rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
    if (!rack) {
        m_rack = nullptr;
        return;
    }
    // Both members must be set before the update, because liveRack() checks one against the other.
    m_block = block;
    m_rack = rack;
    OnUpdateView();
}

// The stored rack counts as live while the lookup for m_block still yields that same pointer. A
// block that has been given a different rack is therefore treated like one that has gone, until
// setBlock() is called again.
CBlockRackWithDALI *QDaliPropertiesWidget::liveRack() const
{
    if (!m_rack)
        return nullptr;
    QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::liveRack"));
    return liveDaliRack(m_block) == m_rack ? m_rack : nullptr;
}

void QDaliPropertiesWidget::OnUpdateView()
{
    CBlockRackWithDALI *rack = liveRack();
    if (!rack) {
        // The block left the show: nothing of it is read any more.
        if (m_rack) {
            m_list->setRack(nullptr);
            m_rack = nullptr;
        }
        return;
    }
    CDaliAction *action = nullptr;
    int type = -1;
    {
        QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::OnUpdateView"));
        // Type -1 covers two cases from here on: a rack without an action, and an action that
        // itself reports -1.
        action = rack->action();
        type = action ? action->presetType() : -1;
    }
    // Types 0 and 1 share one form. An action of type 1 becomes kind 0, so an existing form of
    // kind 0 is kept and just receives the new action.
    const int kind = type == 1 ? 0 : type;
    if (m_preset && m_preset->presetType() == kind) {
        m_preset->setDaliAction(action);
    } else if (m_preset) {
        // The list has to be taken back before the form goes: as a child of the form it would be
        // destroyed along with it, and m_list would dangle.
        m_preset->hideCommandList(m_list);
        m_list->setParent(this);
        m_list->hide();
        m_layout->removeWidget(m_preset);
        m_preset->hide();
        // Deletion is deferred because this update may be running inside a signal that the form
        // itself has sent, such as convertToCommands.
        m_preset->deleteLater();
        m_preset = nullptr;
    }
    // Reached with no form either at first or after the old one was dropped above. Kind -1 creates
    // none, which leaves the place to the bare list.
    if (!m_preset && kind >= 0 && kind <= 6) {
        switch (kind) {
        case 0: m_preset = new QDaliPresetWidget_OnOff(this); break;
        case 2: m_preset = new QDaliPresetWidget_StartScene(this); break;
        case 3: m_preset = new QDaliPresetWidget_Dimmer(this); break;
        case 4: m_preset = new QDaliPresetWidget_Color(this); break;
        case 5: m_preset = new QDaliPresetWidget_Fade(this); break;
        case 6: m_preset = new QDaliPresetWidget_StartupConfig(this); break;
        default: break;
        }
        if (m_preset) {
            connect(m_preset, &QDaliPresetWidget::convertToCommands, this,
                    &QDaliPropertiesWidget::onPresetConvertToCommand);
            m_layout->insertWidget(0, m_preset, 0);
            m_preset->setDaliAction(action);
            m_preset->show();
        }
    }
    if (type == -1) {
        m_list->viewport()->setEnabled(true);
        m_toolBar->show();
        m_layout->removeWidget(m_list);
        m_list->setParent(this);
        // Index 0 puts the list above the button row, and stretch 1 gives it the spare height. A
        // preset form goes to the same place with stretch 0.
        m_layout->insertWidget(0, m_list, 1);
        m_list->show();
    } else {
        // Disabling just the viewport blocks clicks on the rows while the scroll bars, which are
        // not its children, keep working.
        m_list->viewport()->setEnabled(false);
        m_toolBar->hide();
        if (m_preset) {
            m_layout->removeWidget(m_list);
            m_preset->showCommandList(m_list);
        }
    }
    m_list->setRack(rack);
}

QWidget *QDaliPropertiesWidget::dialogParent()
{
    // Over the main window: the dock may be a window of its own.
    QWidget *window = DaliEditorSupport::mainWindow();
    return window ? window : this;
}

bool QDaliPropertiesWidget::runDialog(QDialogDaliSettings *dialog)
{
    // An installed runner replaces exec() entirely, so its return value alone decides whether the
    // edit is applied.
    if (m_runner)
        return m_runner(dialog);
    dialog->setModal(true);
    return dialog->exec() == QDialog::Accepted;
}

void QDaliPropertiesWidget::onToolbarTriggered(QAction *triggered)
{
    CBlockRackWithDALI *rack = liveRack();
    if (!rack)
        return;
    CDaliAction *action = nullptr;
    {
        QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::onToolbarTriggered"));
        action = rack->action();
    }
    if (!action)
        return;
    const int operation = m_actions->actions().indexOf(triggered);
    if (operation == 0) {
        // The dialog's event loop can outlive the dialog's parent, which takes the dialog with it.
        // The QPointer is then null, so the edit is dropped and the final delete does nothing.
        QPointer<QDialogDaliSettings> dialog = new QDialogDaliSettings(dialogParent());
        if (runDialog(dialog) && dialog) {
            sDaliCommand edited;
            dialog->editedCommand(edited);
            auto *command = new sDaliCommand;
            {
                // Builds a first version of the command just to fetch the rack's targets under the
                // lock; they are set aside because the assignment of the edited values overwrites
                // them.
                QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::onToolbarTriggered"));
                *command = sDaliCommand(rack->targets(), edited.id, edited.deviceType, 0);
            }
            // The dialog edits no target here: the new command keeps the
            // rack's.
            const QList<sDaliTarget> targets = command->targets;
            *command = edited;
            // Targets returned by the dialog win; the rack's fill in for an empty list.
            if (command->targets.isEmpty())
                command->targets = targets;
            int count = 0;
            {
                QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::onToolbarTriggered"));
                // The count serves as the insert position: with three commands it is 3, the index
                // just after the last one.
                count = action->commandCount();
            }
            DaliEditorSupport::pushRefreshingEditors(new AddDaliCommandCommand(command, action, count, nullptr, this),
                                                     false, true);
        }
        delete dialog;
    } else if (operation == 1) {
        // The selection is read before it is cleared, since clearing it would leave nothing to
        // read. With several rows selected, the first one returned is edited.
        const QList<sDaliCommand *> selected = m_list->selectedCommands();
        m_list->clearSelection();
        if (selected.isEmpty())
            return;
        int index = -1;
        {
            QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::onToolbarTriggered"));
            index = action->indexOfCommand(selected.first());
        }
        editCommand(index);
    } else if (operation == 2) {
        const QList<sDaliCommand *> selected = m_list->selectedCommands();
        m_list->clearSelection();
        if (selected.isEmpty())
            return;
        // The empty selection has already returned above, so each macro that is opened here is
        // also closed.
        beginUndoMacro(QtKvlWord::tr(QStringLiteral("Remove Commands")));
        DaliEditorSupport::pushRefreshingEditors(new RemoveDaliCommandCommand(selected, action, nullptr, this), false,
                                                 true);
        endUndoMacro();
    }
}

void QDaliPropertiesWidget::editCommand(int index)
{
    CBlockRackWithDALI *rack = liveRack();
    if (!rack)
        return;
    sDaliCommand *entry = nullptr;
    {
        QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::editCommand"));
        entry = rack->action() ? rack->action()->commandAt(index) : nullptr;
    }
    if (!entry)
        return;
    QPointer<QDialogDaliSettings> dialog = new QDialogDaliSettings(dialogParent());
    dialog->setCommand(entry, false, true);
    if (runDialog(dialog) && dialog) {
        sDaliCommand edited;
        dialog->editedCommand(edited);
        // The entry may have gone while the dialog was open.
        bool still = false;
        {
            QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::editCommand"));
            // The entry is looked up by address and not dereferenced, as it may have been freed
            // meanwhile. The order of the tests matters too: the rack must prove live before its
            // action is asked for.
            still = liveRack() == rack && rack->action() && rack->action()->indexOfCommand(entry) >= 0;
        }
        if (still)
            DaliEditorSupport::pushRefreshingEditors(new EditDaliCommandCommand(entry, edited, nullptr, this), false,
                                                     true);
    }
    delete dialog;
}

void QDaliPropertiesWidget::onCommandDoubleClicked(int index)
{
    editCommand(index);
}

// Builds a CDaliAction_NoPreset from the current action and swaps it in through an undo command,
// so the conversion can be taken back. Without an action nothing is pushed.
void QDaliPropertiesWidget::onPresetConvertToCommand()
{
    CBlockRackWithDALI *rack = liveRack();
    if (!m_preset || !rack)
        return;
    CDaliAction *plain = nullptr;
    {
        QTimerLocker lock(QStringLiteral("QDaliPropertiesWidget::onPresetConvertToCommand"));
        if (rack->action())
            plain = new CDaliAction_NoPreset(*rack->action(), rack);
    }
    if (plain)
        DaliEditorSupport::pushRefreshingEditors(new ReplaceDaliActionCommand(rack, plain, nullptr, this), false,
                                                 true);
}

void QDaliPropertiesWidget::onVariableButtonClicked()
{
    if (!m_variableListOpener)
        return;
    // The opener may run an event loop of its own; while it does, the blocked button cannot emit
    // clicked and open a second list.
    const QSignalBlocker blocker(m_variables);
    // A copy: what the list runs may give the panel another opener.
    const VariableListOpener opener = m_variableListOpener;
    opener(this);
    OnUpdateView();
}
