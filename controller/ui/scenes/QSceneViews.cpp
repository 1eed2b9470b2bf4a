#include "QSceneViews.h"

#include "CSceneArchi.h"
#include "QDaliWidget.h"
#include "QFaderView.h"
#include "QSceneView.h"
#include "QTrovaPro2MainWindow.h"

QSceneView *QSceneViews::install(QTrovaPro2MainWindow *window)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    // Made in their places, which they would otherwise be moved to.
    QWidget *listPlace = window->placeOf(QTrovaPro2MainWindow::SceneView);
    auto *view = new QSceneView(window, listPlace ? listPlace : window);
    window->setView(QTrovaPro2MainWindow::SceneView, view);
    QWidget *faderPlace = window->placeOf(QTrovaPro2MainWindow::FaderView);
    auto *faders = new QFaderView(faderPlace ? faderPlace : window);
    window->setView(QTrovaPro2MainWindow::FaderView, faders);
    faders->hide();
    // The faders follow the engine only while they show: a hidden fader view
    // gets nothing at each engine refresh.
    QObject::connect(window, &QTrovaPro2MainWindow::periodicUpdate, faders, [faders] {
        if (faders->isVisible())
            QMetaObject::invokeMethod(faders, &QFaderView::periodicUpdate, Qt::QueuedConnection);
    });
    QObject::connect(window, &QTrovaPro2MainWindow::updateView, faders, &QFaderView::OnUpdateView);
    // The project is about to go: the faders let go of its sequence before
    // a refresh queued meanwhile or a paint can read it (the window lets
    // events through before it shows the next project).
    QObject::connect(window, &QTrovaPro2MainWindow::projectReleasing, faders, [faders] {
        QtSceneEditorInterface *editor = faders;
        editor->setScene(nullptr);
    });
    QDaliWidget *dali = QDaliWidget::install(window);
    QObject::connect(view, &QSceneView::selectionChanged, window, [window, view, faders, dali] {
        CSceneArchi *scene = view->currentScene();
        window->setEditedScene(scene);
        // The editor of the scene's kind; the others land with their editors.
        QtSceneEditorInterface *editor = faders;
        const bool steps = scene && scene->kind() == 3;
        editor->setScene(steps ? scene : nullptr);
        // The faders show only for a step sequence: nothing else is edited there.
        faders->setVisible(steps);
        const bool daliScene = scene && scene->kind() == 2;
        if (dali) {
            QtSceneEditorInterface *daliEditor = dali;
            daliEditor->setScene(daliScene ? scene : nullptr);
            daliEditor->refresh(false);
        }
        if (steps) {
            faders->OnUpdateView();
            window->showSceneEditor(QTrovaPro2MainWindow::FaderView);
        } else if (daliScene && dali) {
            window->showSceneEditor(QTrovaPro2MainWindow::DaliWidget);
        } else if (!daliScene) {
            // Timeline scenes and sequences: the timeline editor. So is no
            // scene (an empty project or zone): the timeline editor, empty,
            // whichever editor the scene before had.
            window->showSceneEditor(QTrovaPro2MainWindow::TimeLineWidget);
        }
    });
    view->OnUpdateView();
    return view;
}

QFaderView *QSceneViews::faderView(const QTrovaPro2MainWindow *window)
{
    return window ? qobject_cast<QFaderView *>(window->faderView()) : nullptr;
}
