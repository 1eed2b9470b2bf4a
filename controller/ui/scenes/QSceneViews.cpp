#include "QSceneViews.h"

#include "CSceneArchi.h"
#include "QSceneView.h"
#include "QTrovaPro2MainWindow.h"

QSceneView *QSceneViews::install(QTrovaPro2MainWindow *window)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    auto *view = new QSceneView(window);
    window->setView(QTrovaPro2MainWindow::SceneView, view);
    QObject::connect(view, &QSceneView::selectionChanged, window,
                     [window, view] { window->setEditedScene(view->currentScene()); });
    view->OnUpdateView();
    return view;
}
