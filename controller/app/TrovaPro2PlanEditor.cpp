#include "TrovaPro2PlanEditor.h"

#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QDialogPatch.h"
#include "QFixtureView.h"
#include "QTrovaPro2MainWindow.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineManagerArchi.h"
#include "QtKvlWord.h"

#include <QAction>

QFixtureView *TrovaPro2PlanEditor::install(QTrovaPro2MainWindow *window)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    auto *editor = new QFixtureView(window, false);
    editor->setRelayTest([](CFixture *fixture) {
        auto *dmx = dynamic_cast<CTrovaPro2DmxFixture *>(fixture);
        return dmx && dmx->isRelay();
    });
    editor->setForcedOnHandler([window](const QList<CFixtureBeam *> &beams) {
        auto *project = dynamic_cast<CTrovaPro2Project *>(window->project());
        if (!project)
            return;
        if (beams.isEmpty())
            project->ClearFixturesForcedOn();
        else
            project->SetFixturesForcedOn(beams);
    });
    window->setView(QTrovaPro2MainWindow::FixtureView, editor);
    window->setView(QTrovaPro2MainWindow::FixtureListView, editor->listPanel());
    // The window's refresh raises the editor's periodicUpdate itself (it is
    // the plan view): connecting the window's signal too would refresh the
    // plan twice a tick.
    // The tick pauses playback while the user has the Builder tab open. The
    // tab the editor starts on is not published: the project opened at
    // start-up plays until the user turns to a tab.
    // The panels follow the tab shown, the one it starts on too.
    window->setPlanTab(editor->currentTab());
    QObject::connect(editor, &QFixtureView::currentModeChanged, window, [window](int tab) {
        window->setBuilderTabShown(tab == QFixtureView::BuilderTab);
        window->setPlanTab(tab);
    });
    // The patch dialog runs modally on the tab asked for, follows the plan's
    // updates, and the plan is built again when it is accepted; the window's patch button opens it on
    // its DMX tab. The dialog lights its own choice and puts it out as it
    // closes: the plan's selection is lit again afterwards.
    QObject::connect(editor, &QFixtureView::patchDialogRequested, editor, [window, editor](int tab) {
        QDialogPatch dialog(tab, window);
        dialog.setViews(editor, nullptr);
        // While it runs it shows what every redo and undo leaves, also of a
        // command an earlier patch dialog made (whose own views are gone).
        QObject::connect(editor, &QFixtureView::viewUpdated, &dialog, &QDialogPatch::OnUpdateView);
        if (dialog.exec() == QDialog::Accepted)
            editor->updateView();
        editor->relightSelection();
    });
    // A block added from the plan is the one chosen in the timeline editor
    // (drawn selected, its panel shown), as a click on it would choose it.
    QObject::connect(editor, &QFixtureView::blockCreated, window, [window](CTimeLineBlockArchi *block) {
        auto *timeLines = qobject_cast<QtTimeLineArchiWidget *>(window->timeLineWidget());
        if (!timeLines || !block || !block->timeLine())
            return;
        QtTimeLineManagerArchi *manager = timeLines->manager();
        manager->clearBlockSelection();
        manager->clearTimeLineSelection();
        manager->selectBlock(block, true);
        timeLines->updateView(false);
        manager->notifySelectionChanged();
    });
    auto *patch = new QAction(QtKvlWord::tr(QStringLiteral("Patch"), 0, -1, false), window);
    patch->setObjectName(QStringLiteral("PatchAction"));
    QObject::connect(patch, &QAction::triggered, editor, [editor] { editor->openPatchDialog(QDialogPatch::DmxTab); });
    window->addToolAction(patch);
    editor->updateView();
    return editor;
}
