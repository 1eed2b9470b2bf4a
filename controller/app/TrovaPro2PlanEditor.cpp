#include "TrovaPro2PlanEditor.h"

#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "QFixtureView.h"
#include "QTrovaPro2MainWindow.h"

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
    QObject::connect(window, &QTrovaPro2MainWindow::periodicUpdate, editor, &QFixtureView::periodicUpdate);
    // The tick pauses playback while the user has the Builder tab open. The
    // tab the editor starts on is not published: the project opened at
    // start-up plays until the user turns to a tab.
    QObject::connect(editor, &QFixtureView::currentModeChanged, window,
                     [window](int tab) { window->setBuilderTabShown(tab == QFixtureView::BuilderTab); });
    editor->updateView();
    return editor;
}
